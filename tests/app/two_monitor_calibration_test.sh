#!/usr/bin/env bash
# A whole demo calibration on the second of two monitors, on a real X server (Xorg's dummy driver,
# two RandR monitors: LEFT 1920 x 1080, primary, and RIGHT 1280 x 1024 beside it) under icewm,
# driven by an X11 mouse. The calibration window must cover exactly RIGHT; each press at the save
# question must land within 2 px of its target; and the calibration saved, read back with
# tactoractl, must bring a touch at each target within 2 px of it.
# Usage: two_monitor_calibration_test.sh CASE DISPLAY TACTORA TACTORACTL
#   right     --demo-mapping RIGHT: the desktop already maps the touches there
#   desktop   --demo-mapping desktop: "Touch this screen" is touched on RIGHT, the warning that the
#             touches span the whole desktop appears, and its fix is accepted
#   desktop-declined
#             the same with the fix declined: the calibration still runs on RIGHT, and the check
#             presses show the wrong mapping, landing far from their targets; Exit then
# Every wait is for something to show on the screen or in the program's output, never a fixed time.
# With TACTORA_TEST_SHOTS set to a folder, the screen is captured there: the warning (desktop case),
# the first target, and the check presses at the save question.
set -euo pipefail
case_name=$1 display=$2 tactora=$3 tactoractl=$4
left_w=1920 left_h=1080 right_x=1920 right_w=1280 right_h=1024

fail() {
  echo "two-monitor calibration ($case_name): $*" >&2
  [ -f "$work/log" ] && grep -v '^[<~-]' "$work/log" | tail -20 >&2
  # Where a person would look first: the screen as it was.
  [ -n "${TACTORA_TEST_FAILURE_SHOT:-}" ] && import -window root "$TACTORA_TEST_FAILURE_SHOT" 2>/dev/null
  exit 1
}
for tool in Xorg xrandr xprop xdotool icewm import python3; do
  command -v "$tool" >/dev/null || { echo "$tool is not installed" >&2; exit 1; }
done
here=$(cd "$(dirname "$0")" && pwd)
source "$here/../../scripts/virtual-display.sh"
work=$(mktemp -d)
app="" x_server="" holding_display=false
lock=/tmp/.X${display#:}-lock
# The server on the display, from its lock file: start.sh leaves it running when it gives up, and a
# run that was killed leaves it too. Holding the display's lock, any server there is such a one.
stop_x_server() {
  "$holding_display" || return 0
  local pid=${x_server:-$( [ -f "$lock" ] && tr -d ' \n' <"$lock")}
  [ -n "$pid" ] || return 0
  kill "$pid" 2>/dev/null || true
  for _ in $(seq 100); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
  kill -KILL "$pid" 2>/dev/null || true
  rm -f "$lock" "/tmp/.X11-unix/X${display#:}"
  x_server=""
}
stop() {
  if [ -n "$app" ]; then { kill -KILL "$app"; wait "$app"; } 2>/dev/null || true; fi
  _virtual_display_stop
  stop_x_server
  rm -rf "$work"
}
trap stop EXIT

# The shared folder beside the source tree has the X server's set-up.
two_monitors="$here/../../../shared/two-monitors/start.sh"
[ -x "$two_monitors" ] || [ -f "$two_monitors" ] || fail "$two_monitors is missing"
# CTest's resource lock keeps the display to one test of one run; another run at the same time (a
# second build tree) would start its server on the same display and talk to the wrong one.
exec 9>"/tmp/.tactora-two-monitors-${display#:}.lock"
flock 9
holding_display=true
stop_x_server
# start.sh gives the server ten seconds to answer, which a loaded machine may need more than.
for attempt in 1 2 3; do
  x_server=$(bash "$two_monitors" "$display" "${left_w}x$left_h" "${right_w}x$right_h") || x_server=""
  DISPLAY=$display xrandr --listmonitors 2>/dev/null | grep ' RIGHT ' >/dev/null && break
  stop_x_server
  [ "$attempt" -lt 3 ] || fail "Xorg with two monitors did not start on $display"
done
export DISPLAY=$display
# RandR keeps the pointer on the CRTCs' areas (RRConstrainCursorHarder in the X server's
# randr/rrcrtc.c), and the dummy driver's one CRTC shows LEFT alone: stretched over the whole frame
# buffer, it lets the pointer reach RIGHT. The monitors stay as they were defined.
width=$((left_w + right_w)) height=$((left_h > right_h ? left_h : right_h))
read -r -a modeline < <(cvt "$width" "$height" 60 | sed -n 's/^Modeline "[^"]*" *//p')
xrandr --newmode "${width}x$height" "${modeline[@]}"
xrandr --addmode DUMMY0 "${width}x$height"
xrandr --output DUMMY0 --mode "${width}x$height"
xdotool mousemove $((left_w + 10)) 10
[ "$(xdotool getmouselocation | sed 's/^x:\([0-9]*\).*/\1/')" -eq $((left_w + 10)) ] || fail "the pointer cannot reach RIGHT"
start_window_manager

shot() { [ -z "${TACTORA_TEST_SHOTS:-}" ] || import -window root "$TACTORA_TEST_SHOTS/$1.png"; }
# Waits up to a minute for a condition, checking Tactora is still there.
until_true() {
  local what=$1; shift
  for _ in $(seq 600); do
    "$@" && return 0
    running || fail "Tactora ended while waiting for $what"
    sleep 0.1
  done
  fail "no $what after a minute"
}
# The colour at a point of the screen, as rrggbb.
source "$here/drive_demo_calibration.sh"
geometry_of() { xdotool getwindowgeometry --shell "$1" | sed -n 's/^\(X\|Y\|WIDTH\|HEIGHT\)=//p' | tr '\n' ' '; }
# A visible window named $1 whose left edge is on RIGHT.
window_on_right() {
  local id
  for id in $(xdotool search --onlyvisible --name "$1" 2>/dev/null); do
    read -r x _ < <(geometry_of "$id")
    [ "$x" -ge "$right_x" ] && { echo "$id"; return 0; }
  done
  return 1
}

export XDG_STATE_HOME="$work/state-home"
[ "$case_name" = right ] && mapping=RIGHT || mapping=desktop
answer=y
[ "$case_name" = desktop-declined ] && answer=n
# --trace: the controller's replies tell when the result is applied.
"$tactora" --demo-state "$work/state.json" --demo-mapping "$mapping" --trace >"$work/log" 2>&1 &
app=$!

panel=$(window '^Tactora \(Build on')
eval "$(xdotool getwindowgeometry --shell "$panel")"
xdotool mousemove $((X + 196 * WIDTH / 260)) $((Y + 133 * HEIGHT / 185)) click 1

if [ "$mapping" = desktop ]; then
  until_true '"Touch this screen" on RIGHT' window_on_right '^Tactora: Touch this screen$' >/dev/null
  xdotool mousemove $((right_x + right_w / 2)) $((right_h / 2)) click 1
  box=$(window '^Tactora$')
  shot calibration-two-monitors-warning
  xdotool windowactivate --sync "$box" key "$answer"
fi

until_true 'calibration window on RIGHT' window_on_right '^Tactora Calibration$' >/dev/null
calibration=$(window_on_right '^Tactora Calibration$')
covers() { [ "$(geometry_of "$calibration")" = "$right_x 0 $right_w $right_h " ]; }
until_true 'calibration window covering RIGHT' covers
grep -q 'Calibrating on monitor "RIGHT" (1280 x 1024' "$work/log" || fail "the run was not logged as on RIGHT"

# Targets clockwise from the top left, one tenth in from each edge of RIGHT. A point inside each
# circle, clear of its cross, shows its state: blue awaiting a touch, green taken.
mx=$((right_w / 10)) my=$((right_h / 10))
targets=("$mx $my" "$((right_w - mx)) $my" "$((right_w - mx)) $((right_h - my))" "$mx $((right_h - my))")
first_target_shot() { shot "calibration-two-monitors-$case_name"; }
on_first_target=first_target_shot touch_the_targets "$right_x" 3 3
press_each_target_for_the_check "$right_x"
shot "calibration-two-monitors-check-$case_name"
# Within 2 px of its target each; with the wrong mapping kept, each far off.
[ "$answer" = y ] && expect=near || expect=far
python3 "$here/demo_calibration_checks.py" presses "$work/log" "$expect" "${targets[@]// /,}" ||
  fail "a check press did not land $expect its target"

gone() { ! xdotool search --onlyvisible --name '^Tactora Calibration$' >/dev/null 2>&1; }
if [ "$answer" = n ]; then
  xdotool windowactivate --sync "$calibration" key Escape
  until_true 'the calibration window to close after Escape' gone
  echo "two-monitor calibration ($case_name): the window covered RIGHT, the check presses showed the wrong mapping"
  exit 0
fi

# Save, on the one-third line 150 pixels above the bottom edge of RIGHT.
xdotool mousemove $((right_x + right_w / 3)) $((right_h - 150 + 15)) click 1
until_true 'the calibration window to close after Save' gone

# The saved calibration, read back: where a touch at each target lands on RIGHT, through the
# simulated sensor (raw 200 at the panel's left and top edges, 3700 across), the controller's
# calibration and the desktop's mapping onto RIGHT.
"$tactoractl" --demo-state "$work/state.json" --quiet info --json >"$work/saved.json" ||
  fail "tactoractl could not read the saved calibration"
python3 "$here/demo_calibration_checks.py" saved "$work/saved.json" "$right_w" "$right_h" "${targets[@]// /,}" ||
  fail "the saved calibration misses a target by more than 2 px"
echo "two-monitor calibration ($case_name): the window covered RIGHT, presses and the saved calibration within 2 px"
