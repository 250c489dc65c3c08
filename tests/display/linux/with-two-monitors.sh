#!/usr/bin/env bash
# Runs a command on an X server with two RandR monitors, LEFT (1920x1080, primary) and RIGHT
# (1280x1024) side by side, on display :91, which no other test takes; the tests that use it hold
# a CTest resource lock on it. Xorg with the dummy driver, as ../shared/two-monitors/start.sh starts
# it (Xvfb refuses RandR monitors). Needs root, xserver-xorg-core, xserver-xorg-video-dummy and
# x11-xserver-utils (scripts/deps.sh test).
# Usage: with-two-monitors.sh COMMAND [ARGUMENTS...]
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
start=$here/../../../../shared/two-monitors/start.sh
display=:91
lock=/tmp/.X${display#:}-lock
[ -x "$(command -v Xorg)" ] || { echo "with-two-monitors: Xorg is not installed (scripts/deps.sh test)" >&2; exit 1; }
[ -f "$start" ] || { echo "with-two-monitors: $start is missing" >&2; exit 1; }

# Listing the tests (gtest_discover_tests, at build time) needs no server, and must not wait on a
# run that holds the display.
for argument in "$@"; do [ "$argument" != --gtest_list_tests ] || exec "$@"; done

# CTest's resource lock keeps this display to one test of one run; another run at the same time
# (a second build tree) would start its server on the same display and talk to the wrong one.
exec 9>"/tmp/.tactora-two-monitors-${display#:}.lock"
flock 9

server=""
# The server's process, from its lock file: start.sh leaves it running when it gives up.
server_of_lock() { [ -f "$lock" ] && tr -d ' \n' <"$lock" || true; }
stop_server() {
  local pid=${server:-$(server_of_lock)}
  [ -n "$pid" ] || return 0
  kill "$pid" 2>/dev/null || true
  for _ in $(seq 100); do kill -0 "$pid" 2>/dev/null || return 0; sleep 0.1; done
  kill -KILL "$pid" 2>/dev/null || true
}
trap stop_server EXIT

# A server left by a run that was killed holds the display: end it only if it is no longer alive.
if [ -f "$lock" ] && ! kill -0 "$(server_of_lock)" 2>/dev/null; then rm -f "$lock" "/tmp/.X11-unix/X${display#:}"; fi

# start.sh gives the server ten seconds to answer; on a loaded machine it may need more, so a start
# that gave up is stopped and tried again.
for attempt in 1 2 3; do
  if server=$(bash "$start" "$display" 1920x1080 1280x1024) && [ -n "$server" ] &&
    DISPLAY=$display xrandr --listmonitors 2>/dev/null | grep -q '^Monitors: 2'; then
    break
  fi
  server=""
  stop_server
  [ "$attempt" -lt 3 ] || { echo "with-two-monitors: Xorg with two monitors did not start on $display" >&2; exit 1; }
done
export DISPLAY=$display
"$@"
