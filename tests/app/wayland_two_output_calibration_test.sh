#!/usr/bin/env bash
# A whole demo calibration on the second of two Wayland outputs: Weston's X11 backend with two
# outputs (X1 1920 x 1080, X2 1280 x 1024 to its right) and its desktop shell, nested in an Xvfb
# where each output is an X window of its own, placed side by side; Tactora on Qt's Wayland
# platform with the demo mapping on X2, driven by an X11 mouse on those windows.
# A Wayland client cannot see where its windows are, so the window's place is read from the
# screen: the calibration must cover all of X2 and none of X1, its first target must show one
# tenth in from X2's edges; each press at the save question must land within 2 px of its target;
# and the saved calibration, read back with tactoractl, must bring a touch at each target within
# 2 px of it.
# Usage: wayland_two_output_calibration_test.sh CASE DISPLAY TACTORA TACTORACTL
#   right     --demo-mapping X2: the desktop already maps the touches there
#   desktop   --demo-mapping desktop: "Touch this screen" covers each output, is touched on X2, and
#             the warning that the touches span the whole desktop is answered Yes
# Every wait is for something to show on the screen or in the program's output, never a fixed time.
# With TACTORA_TEST_SHOTS set to a folder, the first target and the check presses are captured.
set -euo pipefail
case_name=$1 display=$2 tactora=$3 tactoractl=$4
x1_w=1920 x1_h=1080 x2_x=1920 x2_w=1280 x2_h=1024
# The desktop shell's background, set below: what shows where no window is. Not a grey, so that no
# smoothed edge of the calibration's black lines and text can have it.
background=206040

fail() {
  echo "Wayland two-output calibration ($case_name): $*" >&2
  [ -f "$work/log" ] && grep -v '^[<>]' "$work/log" | tail -20 >&2
  [ -f "$work/weston.log" ] && tail -20 "$work/weston.log" >&2
  [ -n "${TACTORA_TEST_FAILURE_SHOT:-}" ] && import -window root "$TACTORA_TEST_FAILURE_SHOT" 2>/dev/null
  exit 1
}
for tool in Xvfb weston xdotool xwininfo import convert python3; do
  command -v "$tool" >/dev/null || { echo "$tool is not installed" >&2; exit 1; }
done
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
app="" compositor="" x_server=""
stop() {
  local pid
  for pid in "$app" "$compositor" "$x_server"; do
    if [ -n "$pid" ]; then { kill -KILL "$pid"; wait "$pid"; } 2>/dev/null || true; fi
  done
  rm -rf "$work"
}
trap stop EXIT
running() { [ -r "/proc/$app/stat" ] && [ "$(sed 's/.*) //' "/proc/$app/stat" | cut -d' ' -f1)" != Z ]; }
# Waits up to a minute for a condition; with Tactora started, checks it is still there.
until_true() {
  local what=$1; shift
  for _ in $(seq 600); do
    "$@" && return 0
    [ -z "$app" ] || running || fail "Tactora ended while waiting for $what"
    sleep 0.1
  done
  fail "no $what after a minute"
}

# CTest's resource lock keeps the display to one test of one run; another run at the same time (a
# second build tree) would take it first.
exec 9>"/tmp/.tactora-two-monitors-${display#:}.lock"
flock 9
lock=/tmp/.X${display#:}-lock
# A server left by a run that was killed holds the display: cleared only when it is no longer alive.
if [ -f "$lock" ] && ! kill -0 "$(tr -d ' \n' <"$lock")" 2>/dev/null; then rm -f "$lock" "/tmp/.X11-unix/X${display#:}"; fi
Xvfb "$display" -screen 0 "$((x1_w + x2_w))x${x1_h}x24" -nolisten tcp >"$work/xvfb.log" 2>&1 &
x_server=$!
export DISPLAY=$display
# Answered by this Xvfb, not another server that already held the display.
x_answers() { kill -0 "$x_server" 2>/dev/null || fail "Xvfb could not start on $display"; xwininfo -root >/dev/null 2>&1; }
until_true "X server on $display" x_answers

# Sizes of their own for the two outputs, the shell's panel off, a plain background.
cat >"$work/weston.ini" <<EOF
[core]
idle-time=0
[shell]
panel-position=none
background-color=0xff$background
[output]
name=X1
mode=${x1_w}x$x1_h
[output]
name=X2
mode=${x2_w}x$x2_h
EOF
export XDG_RUNTIME_DIR="$work/runtime"
mkdir -m 700 "$XDG_RUNTIME_DIR"
socket=tactora-wayland-monitors
weston --config="$work/weston.ini" --backend=x11-backend.so --shell=desktop-shell.so --output-count=2 \
  --socket="$socket" --idle-time=0 >"$work/weston.log" 2>&1 &
compositor=$!
# Each output's X window, by the name Weston gives it.
output_window() { xwininfo -root -children 2>/dev/null | sed -n "s/^ *\(0x[0-9a-f]*\) \"Weston Compositor - $1\".*/\1/p"; }
outputs_shown() { [ -S "$XDG_RUNTIME_DIR/$socket" ] && [ -n "$(output_window X1)" ] && [ -n "$(output_window X2)" ]; }
until_true "Weston's two output windows" outputs_shown
x1=$(output_window X1) x2=$(output_window X2)
# Both windows open at the X screen's origin; X2 goes where Weston's layout has it, right of X1.
xdotool windowmove "$x2" "$x2_x" 0
x2_placed() { xwininfo -id "$x2" | grep -q "Absolute upper-left X: *$x2_x$"; }
until_true "X2's window right of X1's" x2_placed
# Weston takes the pointer from the X window's enter event: the pointer, which sat inside X1's
# window from the start, crosses into X2's and back. The shell opens the panel on the output with
# the pointer; the pointer waits in X1's bottom right corner, where Weston's arrow is off the output
# but for its tip.
xdotool mousemove $((x2_x + x2_w / 2)) $((x2_h / 2))
xdotool mousemove $((x1_w - 1)) $((x1_h - 1))

# --trace: the controller's frames tell when the calibration starts and the result is applied.
# Without Qt's own window frames, what a window shows on an output is its content alone.
export XDG_STATE_HOME="$work/state-home"
[ "$case_name" = right ] && mapping=X2 || mapping=desktop
env -u DISPLAY WAYLAND_DISPLAY="$socket" QT_QPA_PLATFORM=wayland QT_WAYLAND_DISABLE_WINDOWDECORATION=1 \
  "$tactora" --demo-state "$work/state.json" --demo-mapping "$mapping" --trace >"$work/log" 2>&1 &
app=$!

# What stands out from the background on output $1 (its X window $2, $3 x $4), the same twice
# running (first frames may come in parts), the pointer's tip in the bottom right corner left out.
# WIDTH HEIGHT X Y, in the output's pixels.
shown_on() {
  import -window "$2" "$work/$1.png" 2>/dev/null || return 1
  convert "$work/$1.png" -crop "$(($3 - 4))x$(($4 - 4))+0+0" -trim info:- 2>/dev/null | sed -n 's/.* \([0-9]*\)x\([0-9]*\) [0-9]*x[0-9]*+\([0-9]*\)+\([0-9]*\) .*/\1 \2 \3 \4/p'
}
settled_on() {
  local now; now=$(shown_on "$@")
  [ -n "$now" ] && [ "$now" != "$(($3 - 4)) $(($4 - 4)) 0 0" ] && [ "$now" = "${shown:-}" ] && return 0
  shown=$now
  return 1
}
# The panel, once it has read the controller.
panel_settled() { grep -q '^< A5 50 ' "$work/log" && settled_on X1 "$x1" "$x1_w" "$x1_h"; }
shown=""
until_true 'the panel on X1' panel_settled
read -r WIDTH HEIGHT X Y <<<"$shown"
# The Calibration button's centre, from its place in the panel's 260 x 185 dialog-unit template.
xdotool mousemove $((X + 196 * WIDTH / 260)) $((Y + 133 * HEIGHT / 185)) click 1

# The colour at a point of the X screen, as RRGGBB.
source "$here/drive_demo_calibration.sh"
covered() { ! colour_is "$1" "$2" "$background"; }
if [ "$mapping" = desktop ]; then
  # "Touch this screen" over each output, corner to corner; touched on X2.
  for corner in "1 1" "$((x1_w - 2)) $((x1_h - 2))" "$((x2_x + 1)) 1" "$((x2_x + x2_w - 2)) $((x2_h - 2))"; do
    until_true "\"Touch this screen\" at $corner" covered $corner
  done
  xdotool mousemove $((x2_x + x2_w / 2)) $((x2_h / 2)) click 1
  # The warning, once the choice is gone from X2, with the pointer in X2's corner; Yes by its key,
  # which Weston gives the window it has just shown.
  xdotool mousemove $((x2_x + x2_w - 1)) $((x2_h - 1))
  until_true 'the choice gone from X2' colour_is $((x2_x + 1)) 1 "$background"
  warning_settled() { settled_on X2 "$x2" "$x2_w" "$x2_h"; }
  shown=""
  until_true 'the warning on X2' warning_settled
  xdotool key y
fi
logged_on_x2() { grep -q 'Calibrating on monitor "X2" (1280 x 1024' "$work/log"; }
until_true 'the run logged as on X2' logged_on_x2

# Targets clockwise from the top left, one tenth in from each edge of X2. A point inside each
# circle, clear of its cross, shows its state: blue awaiting a touch, green taken. Weston draws the
# pointer into the output, its arrow down and right of its tip: the point is up and left.
mx=$((x2_w / 10)) my=$((x2_h / 10))
targets=("$mx $my" "$((x2_w - mx)) $my" "$((x2_w - mx)) $((x2_h - my))" "$mx $((x2_h - my))")
until_true 'the first target on X2' colour_is $((x2_x + mx - 3)) $((my - 3)) "$blue"
# The pointer, which Weston draws, out of the way: in the middle of X2, between the lines of text.
xdotool mousemove $((x2_x + x2_w / 2)) $((x2_h * 3 / 4))
[ -z "${TACTORA_TEST_SHOTS:-}" ] || import -window root "$TACTORA_TEST_SHOTS/calibration-wayland-two-outputs-$case_name.png"

# All of X2 is the calibration window: no background shows anywhere on it, and its corners and the
# middles of its edges have the window's own colour.
import -window "$x2" "$work/x2.png"
convert "$work/x2.png" -depth 8 -format %c histogram:info:- | grep -qi "#$background" &&
  fail "the background shows on X2 beside the calibration window"
own=$(colour_at $((x2_x + 1)) 1)
[ "$own" != "$background" ] && [ "$own" != 000000 ] || fail "X2's top left corner is $own, not the calibration window"
for point in "$((x2_w - 2)) 1" "1 $((x2_h - 2))" "$((x2_w - 2)) $((x2_h - 2))" "$((x2_w / 2)) 1" "1 $((x2_h / 2))" \
  "$((x2_w - 2)) $((x2_h / 2))" "$((x2_w / 2)) $((x2_h - 2))"; do
  read -r px py <<<"$point"
  colour_is $((x2_x + px)) "$py" "$own" || fail "X2 at $px,$py is $(colour_at $((x2_x + px)) "$py"), not the calibration window's $own"
done
# None of X1 is: its column next to X2 is the background all the way down, and no target shows.
import -window "$x1" "$work/x1.png"
edge=$(convert "$work/x1.png" -crop "1x$x1_h+$((x1_w - 1))+0" -depth 8 -format %c histogram:info:- | sed -n 's/.*#\([0-9A-Fa-f]\{6\}\).*/\1/p' | tr a-f A-F | sort -u | tr '\n' ' ')
[ "$edge" = "$background " ] || fail "X1's edge next to X2 shows $edge, not only the background"
convert "$work/x1.png" -depth 8 -format %c histogram:info:- | grep -qi "#$blue" && fail "a target shows on X1"

touch_the_targets "$x2_x" -3 -3
press_each_target_for_the_check "$x2_x"
[ -z "${TACTORA_TEST_SHOTS:-}" ] || import -window root "$TACTORA_TEST_SHOTS/calibration-wayland-two-outputs-check-$case_name.png"
python3 "$here/demo_calibration_checks.py" presses "$work/log" near "${targets[@]// /,}" ||
  fail "a check press did not land within 2 px of its target"

# Save, on the one-third line 150 pixels above the bottom edge of X2; the window goes, and the
# background shows again where it was.
saves_before=$(grep -c '^> 5A 70 ' "$work/log" || true)
xdotool mousemove $((x2_x + x2_w / 3)) $((x2_h - 150 + 15)) click 1
until_true 'the calibration window to close after Save' colour_is $((x2_x + 1)) 1 "$background"
# The setting is saved in the controller when the run ends.
saved() { [ "$(grep -c '^> 5A 70 ' "$work/log")" -gt "$saves_before" ]; }
until_true 'the setting saved' saved

"$tactoractl" --demo-state "$work/state.json" --quiet info --json >"$work/saved.json" ||
  fail "tactoractl could not read the saved calibration"
python3 "$here/demo_calibration_checks.py" saved "$work/saved.json" "$x2_w" "$x2_h" "${targets[@]// /,}" ||
  fail "the saved calibration misses a target by more than 2 px"
echo "Wayland two-output calibration ($case_name): the window covered X2 alone, presses and the saved calibration within 2 px"
