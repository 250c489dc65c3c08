#!/usr/bin/env bash
# Runs a whole calibration by hand, as a person would, in `Tactora --demo` under a virtual X
# server: an X11 mouse presses and holds each target in turn, then presses Save.
# Usage: scripts/demo-calibration.sh [--window-manager] [--sigterm] TACTORA_BINARY [SCREENSHOT_DIR]
#   --window-manager  runs under icewm, whose taskbar takes the bottom of the screen, as in a
#                     desktop session
#   --sigterm         ends with SIGTERM at the save question instead of Save, as a logout does: the
#                     program must end the calibration itself and exit with status 0, with the
#                     controller's retained setting as it was before the run (seen through
#                     --demo-state and --trace)
# With SCREENSHOT_DIR, the calibration screen is captured in its first and its last state, and once
# more after presses near two targets and on the centre target have tried the result.
set -euo pipefail

window_manager="" sigterm=""
while [ $# -gt 0 ]; do
  case "$1" in
    --window-manager) window_manager=icewm; shift ;;
    --sigterm) sigterm=1; shift ;;
    *) break ;;
  esac
done
tactora="$1"
shots="${2:-}"
width=1920 height=1080

fail() { echo "demo calibration: $*" >&2; exit 1; }
for tool in Xvfb xprop xdotool import $window_manager; do command -v "$tool" >/dev/null || fail "$tool is not installed"; done

source "$(dirname "$0")/virtual-display.sh"
start_virtual_display "$width" "$height"
[ -n "$window_manager" ] && start_window_manager
app=""
# The program first, then the display under it.
stop() {
  if [ -n "$app" ]; then kill "$app" 2>/dev/null || true; fi
  _virtual_display_stop
  rm -rf "$work"
}
trap stop EXIT

work=$(mktemp -d)
# What Save replaces is kept here, not in the home of whoever runs it.
export XDG_STATE_HOME="$work/state-home"
if [ -n "$sigterm" ]; then
  "$tactora" --demo-state "$work/state.json" --trace 2>"$work/trace" &
else
  "$tactora" --demo &
fi
app=$!
panel=$(window '^Tactora \(Build on')
eval "$(xdotool getwindowgeometry --shell "$panel")"

# The Calibration button's centre, from its place in the panel's 260 x 185 dialog-unit template.
xdotool mousemove $((X + 196 * WIDTH / 260)) $((Y + 133 * HEIGHT / 185)) click 1
window '^Tactora Calibration$' >/dev/null
sleep 1
[ -n "$shots" ] && import -window root "$shots/calibration-state0.png"

# Targets clockwise from the top left, one tenth in from each edge; each held until it turns green.
for target in "$((width / 10)) $((height / 10))" "$((width - width / 10)) $((height / 10))" \
              "$((width - width / 10)) $((height - height / 10))" "$((width / 10)) $((height - height / 10))"; do
  xdotool mousemove $target mousedown 1
  sleep 1.5
  xdotool mouseup 1
  sleep 0.5
done
sleep 1
[ -n "$shots" ] && import -window root "$shots/calibration-state12.png"
if [ -n "$shots" ]; then
  # A few presses as a user would try the result: near two targets, not quite on them, and on the
  # centre target that checks it.
  for press in "$((width / 10 + 6)) $((height / 10 - 4))" "$((width - width / 10 - 3)) $((height / 10 + 5))" \
               "$((width / 2 + 4)) $((height / 2 - 3))"; do
    xdotool mousemove $press click 1
    sleep 0.3
  done
  import -window root "$shots/calibration-check.png"
fi

if [ -n "$sigterm" ]; then
  kill -TERM "$app"
  # The restore, the leave frame, right click back on and the save take well under a second; a
  # program still there after ten is stopped for good, and fails.
  (sleep 10 && kill -KILL "$app" 2>/dev/null) &
  deadline=$!
  status=0
  wait "$app" || status=$?
  app=""
  kill "$deadline" 2>/dev/null || true
  # Its standard error without the touch reports read.
  traced() { echo "--- standard error, reads left out:" >&2; grep -v '^<' "$work/trace" | tail -30 >&2; }
  [ "$status" -eq 0 ] || { traced; fail "Tactora ended with status $status on SIGTERM instead of ending the calibration and exiting"; }
  # The written frames by command byte, in order, and the set-X frames' values.
  commands=$(sed -n 's/^> 5A \([0-9A-F][0-9A-F]\) .*/\1/p' "$work/trace" | tr '\n' ' ')
  set_x=$(grep '^> 5A 53 ' "$work/trace" | cut -d' ' -f2-8) || true
  [ "$(wc -l <<<"$set_x")" -eq 2 ] || { traced; fail "not one applied result and one restore: $commands"; }
  [ "$(head -1 <<<"$set_x")" != "$(tail -1 <<<"$set_x")" ] || fail "the run applied the calibration it already had"
  # After the restore: calibration mode left, right click back on (it is on in the demo), saved.
  [[ "$commands" == *" 50 53 73 66 52 70 50 " ]] || { traced; fail "did not end as Exit does: $commands"; }
  # What the controller retains now is what it retained when the panel first read it.
  first=$(grep -m1 '^< A5 50 ' "$work/trace" | cut -d' ' -f2-21)
  kept=$(for byte in $(grep -o '"parameter_block": *\[[0-9, ]*\]' "$work/state.json" | tr -cd '0-9 ,' | tr ',' ' '); do
           printf '%02X ' "$byte"
         done)
  [ "${kept% }" = "$first" ] || fail "the controller retains $kept, not $first as before the run"
  echo "demo calibration: four targets taken, result discarded on SIGTERM, setting as before, exit status 0"
  exit 0
fi

# Save, on the one-third line 150 pixels above the bottom edge.
xdotool mousemove $((width / 3)) $((height - 150 + 15)) click 1
for _ in $(seq 50); do
  xdotool search --onlyvisible --name '^Tactora Calibration$' >/dev/null 2>&1 || break
  sleep 0.1
done
xdotool search --onlyvisible --name '^Tactora Calibration$' >/dev/null 2>&1 && fail "the calibration screen did not close after Save"
running || fail "Tactora is no longer running"
# The calibration that Save replaced was kept, so that Undo last change can bring it back.
grep -q '"kept"' "$XDG_STATE_HOME"/tactora/controller-*.json 2>/dev/null || fail "Save kept nothing to undo"
echo "demo calibration: four targets taken, result saved"
