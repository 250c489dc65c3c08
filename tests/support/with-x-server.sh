#!/usr/bin/env bash
# Runs a command on an X server of its own (Xvfb) and no window manager: for tests that only ask the
# X server something, so that nothing else has to start first.
# Usage: with-x-server.sh COMMAND [ARGUMENTS...]
set -euo pipefail
source "$(dirname "$0")/../../scripts/virtual-display.sh"
command -v Xvfb >/dev/null || { echo "with-x-server: Xvfb is not installed (scripts/deps.sh test)" >&2; exit 1; }
start_virtual_display 640 480
"$@"
