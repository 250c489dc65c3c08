#!/usr/bin/env bash
# Runs a command on an X server of its own (Xvfb), under a real window manager with a taskbar
# (icewm), with Qt on its X11 platform: window frames, the manager's placement, a work area shorter
# than the screen and modal boxes that really block are then there to test.
# Usage: with-window-manager.sh [--screen WIDTHxHEIGHT] COMMAND [ARGUMENTS...]  (1280x1024 by default)
set -euo pipefail
source "$(dirname "$0")/../../scripts/virtual-display.sh"

size=1280x1024
if [ "${1:-}" = --screen ]; then
  size=$2
  shift 2
fi
for tool in Xvfb icewm xprop; do
  command -v "$tool" >/dev/null || { echo "with-window-manager: $tool is not installed (scripts/deps.sh test)" >&2; exit 1; }
done
start_virtual_display "${size%x*}" "${size#*x}"
start_window_manager
QT_QPA_PLATFORM=xcb "$@"
