#!/usr/bin/env bash
# Runs a command on an X server of its own (Xvfb), under a real window manager (icewm), with Qt on
# its X11 platform: window frames, the manager's placement and modal boxes that really block are
# then there to test. Usage: with-window-manager.sh COMMAND [ARGUMENTS...]
set -euo pipefail

fail() { echo "with-window-manager: $*" >&2; exit 1; }
for tool in Xvfb icewm xprop; do
  command -v "$tool" >/dev/null || fail "$tool is not installed (scripts/deps.sh test)"
done

# Xvfb picks a free display itself and writes its number to the descriptor it is given, so that
# several of these can run side by side.
numbers=$(mktemp -u)
mkfifo "$numbers"
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$numbers" >/dev/null 2>&1 &
xvfb=$!
wm=""
# A home of its own, so that no one's window manager settings take part.
home=$(mktemp -d)
cleanup() {
  [ -n "$wm" ] && kill "$wm" 2>/dev/null
  kill "$xvfb" 2>/dev/null
  wait 2>/dev/null || true
  rm -rf "$numbers" "$home"
}
trap cleanup EXIT
read -r display <"$numbers" || fail "Xvfb did not start"
export DISPLAY=":$display"

HOME="$home" icewm >/dev/null 2>&1 &
wm=$!
# The manager is up once it has announced itself on the root window.
for _ in $(seq 100); do
  xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
  sleep 0.1
done
xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' || fail "icewm did not start"

status=0
QT_QPA_PLATFORM=xcb "$@" || status=$?
exit "$status"
