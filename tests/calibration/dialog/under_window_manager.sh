#!/usr/bin/env bash
# Runs a Qt program on a virtual X server of 1920 x 1080 under a window manager with a taskbar
# (icewm), as a desktop session has them: the taskbar takes the bottom of the screen.
# Usage: under_window_manager.sh PROGRAM [ARGUMENT...]
set -euo pipefail
source "$(dirname "$0")/../../../scripts/virtual-display.sh"

for tool in Xvfb xdpyinfo icewm xprop; do
  command -v "$tool" >/dev/null || { echo "under_window_manager: $tool is not installed" >&2; exit 1; }
done
start_virtual_display 1920 1080
start_window_manager
QT_QPA_PLATFORM=xcb "$@"
