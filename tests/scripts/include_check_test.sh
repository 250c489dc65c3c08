#!/usr/bin/env bash
# The include check fails on an include that points the wrong way, and names it; it passes the
# same tree without it.
set -euo pipefail
checker="$1/scripts/check-includes.sh"
tree=$(mktemp -d)
trap 'rm -rf "$tree"' EXIT
mkdir -p "$tree"/{device/linux,device/windows,control,calibration/dialog,ui/linux,ui/windows,panel,app/linux,app/windows}
echo '#include "device/protocol.h"' >"$tree/control/settings.cpp"
echo '#include "calibration/solver.h"' >"$tree/calibration/dialog/calibration_dlg.cpp"
echo '#include "calibration/dialog/geometry.h"' >"$tree/panel/tactora_dlg.cpp"
"$checker" "$tree" || { echo "a tree whose includes point one way was refused"; exit 1; }

fails_with() {  # file, include, what the report must name
  echo "#include \"$2\"" >>"$tree/$1"
  if report=$("$checker" "$tree"); then echo "accepted $1 including $2"; exit 1; fi
  grep -qF "$1:" <<<"$report" || { echo "the report does not name $1: $report"; exit 1; }
  sed -i '$d' "$tree/$1"
}
fails_with device/linux/hidraw.cpp panel/tactora_dlg.h
fails_with control/settings.cpp calibration/worker.h
fails_with calibration/worker.cpp calibration/dialog/geometry.h
fails_with ui/message_box.cpp panel/main_icon.h
fails_with panel/tactora_dlg.cpp app/tactora_app.h
fails_with device/windows/hid_class_backend.cpp device/linux/utf.h
fails_with device/linux/hidraw_backend.cpp device/windows/win32_error.h
fails_with control/settings.cpp device/windows/hid_class_backend.h
fails_with panel/tactora_dlg.cpp device/linux/hotplug_monitor.h
fails_with app/device_environment.cpp device/linux/hidraw_backend.h
fails_with app/linux/system_environment.cpp device/windows/hotplug_monitor.h
fails_with app/windows/system_environment.cpp device/linux/hotplug_monitor.h
fails_with ui/windows/window_destroyed_watch.cpp panel/tactora_dlg.h
echo "every wrong include was caught"
