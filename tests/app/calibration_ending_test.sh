#!/usr/bin/env bash
# How a calibration ends when something other than its own buttons ends it, tried on the whole
# program: Tactora --demo-state --trace on a virtual X server under icewm, driven by an X11 mouse.
# Whatever ends the run, the controller must be left as Exit leaves it: the calibration it had put
# back when a result was applied, calibration mode left, right click back on, the setting saved,
# and its retained setting what it was before the run.
# Usage: calibration_ending_test.sh CASE TACTORA_BINARY
#   x-killed-sampling      the X server dies while the first target waits for a touch
#   x-killed-at-question   the X server dies at the save question, with a result applied
#   sigterm-over-box       SIGTERM while the failed-solve message box is open: gone within a second
#                          (TACTORA_TEST_END_LIMIT_MS, for builds that a sanitizer slows)
#   window-closed          another client closes the calibration window (xdotool windowclose)
#   alt-f4                 the window manager's close key on the calibration window
#   untouched              nobody touches the screen: the run leaves by itself (limit shortened),
#                          and a target completed meanwhile starts the wait afresh
#   wayland-killed-sampling, wayland-killed-at-question
#                          the same as the x-killed cases for a Wayland compositor: Weston, nested
#                          in the virtual X server with its kiosk shell, which centres the panel and
#                          gives the calibration screen the whole output
set -euo pipefail
case_name="$1"
tactora="$2"
width=1920 height=1080
no_touch_limit=12
ending=""

fail() { echo "calibration ending ($case_name): $*" >&2; traced; exit 1; }
# Standard error without the touch reports read.
traced() { [ -f "$work/trace" ] && { echo "--- standard error, reads left out:" >&2; grep -v '^<' "$work/trace" | tail -40 >&2; }; true; }
wayland=""
[[ "$case_name" == wayland-* ]] && wayland=1
tools=(Xvfb xprop xdotool icewm)
[ -n "$wayland" ] && tools=(Xvfb xdotool weston convert)
for tool in "${tools[@]}"; do command -v "$tool" >/dev/null || { echo "$tool is not installed" >&2; exit 1; }; done

source "$(dirname "$0")/../../scripts/virtual-display.sh"
work=$(mktemp -d)
start_virtual_display "$width" "$height"
x_server="${_virtual_display_pids[0]}"
app="" compositor=""
stop() {
  if [ -n "$app" ]; then kill -KILL "$app" 2>/dev/null || true; fi
  if [ -n "$compositor" ]; then kill -KILL "$compositor" 2>/dev/null || true; fi
  _virtual_display_stop
  rm -rf "$work"
}
trap stop EXIT

# Weston in a window as large as the X screen, which takes its pointer to the Wayland client.
start_weston() {
  export XDG_RUNTIME_DIR="$work/runtime"
  mkdir -m 700 "$XDG_RUNTIME_DIR"
  weston --backend=x11-backend.so --shell=kiosk-shell.so --width="$width" --height="$height" \
    --socket=tactora-test --idle-time=0 >"$work/weston.log" 2>&1 &
  compositor=$!
  for _ in $(seq 300); do
    [ -S "$XDG_RUNTIME_DIR/tactora-test" ] && return 0
    kill -0 "$compositor" 2>/dev/null || break
    sleep 0.1
  done
  cat "$work/weston.log" >&2
  fail "Weston did not start"
}

if [ -n "$wayland" ]; then
  start_weston
  env -u DISPLAY WAYLAND_DISPLAY=tactora-test QT_QPA_PLATFORM=wayland \
    "$tactora" --demo-state "$work/state.json" --trace 2>"$work/trace" &
else
  start_window_manager
  TACTORA_TEST_NO_TOUCH_LIMIT=$no_touch_limit "$tactora" --demo-state "$work/state.json" --trace 2>"$work/trace" &
fi
app=$!

calibration_shown() { xdotool search --onlyvisible --name '^Tactora Calibration$' >/dev/null 2>&1; }
# Waits up to $1 tenths of a second for the calibration screen to go; false if it stays.
calibration_gone_within() {
  for _ in $(seq "$1"); do calibration_shown || return 0; sleep 0.1; done
  return 1
}
# Waits for Tactora to end, at most $1 seconds, and sets `status`; a Tactora still there is killed.
ended_within() {
  (sleep "$1" && kill -KILL "$app" 2>/dev/null) &
  local deadline=$!
  status=0
  wait "$app" || status=$?
  app=""
  kill "$deadline" 2>/dev/null || true
  [ "$status" -ne 137 ] || fail "Tactora was still there $1 s later"
}
press_and_hold() { xdotool mousemove "$1" "$2" mousedown 1; sleep 1.5; xdotool mouseup 1; sleep 0.5; }
targets=("$((width / 10)) $((height / 10))" "$((width - width / 10)) $((height / 10))"
         "$((width - width / 10)) $((height - height / 10))" "$((width / 10)) $((height - height / 10))")
take_four_targets() { for target in "${targets[@]}"; do press_and_hold $target; done; sleep 1; }

# The frames written, by command byte, in order; and those after the last enter frame.
commands() { sed -n 's/^> 5A \([0-9A-F][0-9A-F]\) .*/\1/p' "$work/trace" | tr '\n' ' '; }
since_enter() { local all; all=$(commands); echo "46 ${all##* 46 }"; }
expect_ending() {
  local frames; frames=$(since_enter)
  [[ "$frames" == *"$1" ]] || fail "did not end as Exit does: $frames, expected it to end with $1"
}
# The parameter block as the panel first read it: 20 bytes from the reply header on.
first_answer() { grep -m1 '^< A5 50 ' "$work/trace" | cut -d' ' -f2-21; }
# What the controller retains now, from its state file.
retained() {
  for byte in $(grep -o '"parameter_block": *\[[0-9, ]*\]' "$work/state.json" | tr -cd '0-9 ,' | tr ',' ' '); do
    printf '%02X ' "$byte"
  done
}
expect_retained_as_before() {
  local kept; kept=$(retained)
  [ "${kept% }" = "$(first_answer)" ] || fail "the controller retains $kept, not $(first_answer) as before the run"
}
# The set-calibration frame that puts the axis back as the first answer had it: scale and offset
# words, then the mirror word sent as a flag.
restore_frame() {
  local -a b; read -ra b <<<"$(first_answer)"
  local scale_hi=$2 mirror=00
  [ "${b[$3]}${b[$3 + 1]}" != 0000 ] && mirror=01
  echo "5A $1 ${b[$scale_hi]} ${b[$scale_hi + 1]} ${b[$scale_hi + 2]} ${b[$scale_hi + 3]} $mirror"
}
# A result was applied, then taken back: the last X and Y frames are the calibration from before.
expect_put_back() {
  local x y; x=$(grep '^> 5A 53 ' "$work/trace" | tail -1 | cut -d' ' -f2-8); y=$(grep '^> 5A 73 ' "$work/trace" | tail -1 | cut -d' ' -f2-8)
  [ "$(grep -c '^> 5A 53 ' "$work/trace")" -eq 2 ] || fail "not one applied result and one put-back: $(since_enter)"
  [ "$x" = "$(restore_frame 53 2 6)" ] || fail "X put back as $x, not $(restore_frame 53 2 6)"
  [ "$y" = "$(restore_frame 73 10 14)" ] || fail "Y put back as $y, not $(restore_frame 73 10 14)"
}
expect_nothing_applied() { ! grep -q '^> 5A 53 ' "$work/trace" || fail "a calibration was sent: $(since_enter)"; }

# Where the panel is: a window of its own on X11; on Wayland, what stands out from the kiosk
# shell's plain background once the panel has read the controller.
find_panel() {
  if [ -z "$wayland" ]; then
    eval "$(xdotool getwindowgeometry --shell "$(window '^Tactora \(Build on')")"
    return
  fi
  for _ in $(seq 300); do grep -q '^< A5 50 ' "$work/trace" && break; running || fail "Tactora ended"; sleep 0.1; done
  sleep 2
  import -window root "$work/screen.png"
  # WIDTHxHEIGHT SCREENxSIZE+X+Y
  read -r WIDTH HEIGHT X Y < <(convert "$work/screen.png" -trim info:- | sed -n 's/.* \([0-9]*\)x\([0-9]*\) [0-9]*x[0-9]*+\([0-9]*\)+\([0-9]*\) .*/\1 \2 \3 \4/p')
  [ -n "$X" ] || fail "the panel is not on the screen"
}
# The calibration screen, once it shows; on Wayland, once the controller is in calibration mode.
wait_for_calibration() {
  if [ -z "$wayland" ]; then
    calibration=$(window '^Tactora Calibration$')
  else
    for _ in $(seq 300); do grep -q '^> 5A 46 ' "$work/trace" && break; running || fail "Tactora ended"; sleep 0.1; done
    grep -q '^> 5A 46 ' "$work/trace" || fail "the calibration did not start"
    sleep 1
  fi
}
find_panel
# The Calibration button's centre, from its place in the panel's 260 x 185 dialog-unit template.
xdotool mousemove $((X + 196 * WIDTH / 260)) $((Y + 133 * HEIGHT / 185)) click 1
wait_for_calibration
sleep 1

case "$case_name" in
  x-killed-sampling | wayland-killed-sampling)
    killed=$(date +%s%N)
    if [ -n "$wayland" ]; then kill -KILL "$compositor"; else kill -KILL "$x_server"; fi
    ended_within 15
    echo "ended $((($(date +%s%N) - killed) / 1000000)) ms after the display server was killed"
    [ "$status" -lt 128 ] || fail "Tactora died of signal $((status - 128))"
    grep -q "The \(X11\|Wayland\) connection broke" "$work/trace" || fail "Qt did not say that the connection broke"
    expect_nothing_applied
    # Calibration mode left, right click back on (it is on in the demo), the setting saved.
    expect_ending "66 52 70 "
    expect_retained_as_before
    ;;
  x-killed-at-question | wayland-killed-at-question)
    take_four_targets
    grep -q '^> 5A 53 ' "$work/trace" || fail "no result was applied"
    killed=$(date +%s%N)
    if [ -n "$wayland" ]; then kill -KILL "$compositor"; else kill -KILL "$x_server"; fi
    ended_within 15
    echo "ended $((($(date +%s%N) - killed) / 1000000)) ms after the display server was killed"
    [ "$status" -lt 128 ] || fail "Tactora died of signal $((status - 128))"
    expect_ending "50 53 73 66 52 70 "
    expect_put_back
    expect_retained_as_before
    ;;
  sigterm-over-box)
    # Every target touched at one point: the solve cannot tell the targets apart, and fails.
    for _ in "${targets[@]}"; do press_and_hold $((width / 2)) $((height / 2)); done
    window '^Tactora$' >/dev/null
    grep -q '^> 5A 66 ' "$work/trace" || fail "the worker did not leave calibration mode"
    started=$(date +%s%N)
    kill -TERM "$app"
    ended_within 10
    took=$((($(date +%s%N) - started) / 1000000))
    [ "$status" -eq 0 ] || fail "Tactora ended with status $status on SIGTERM"
    [ "$took" -le "${TACTORA_TEST_END_LIMIT_MS:-1000}" ] || fail "Tactora took $took ms to end over the open box"
    expect_nothing_applied
    echo "ended $took ms after SIGTERM"
    expect_ending "66 66 52 70 50 "
    expect_retained_as_before
    ;;
  window-closed | alt-f4)
    press_and_hold "${targets[0]% *}" "${targets[0]#* }"
    if [ "$case_name" = window-closed ]; then
      xdotool windowclose "$calibration"
    else
      xdotool windowactivate --sync "$calibration" key alt+F4
    fi
    calibration_gone_within 50 || fail "the calibration screen is still there 5 s after it was closed"
    sleep 1
    running || fail "Tactora ended with the calibration screen"
    expect_nothing_applied
    expect_ending "66 52 70 50 "
    expect_retained_as_before
    ending=$(since_enter)
    # The panel answers again: its window takes a new calibration.
    xdotool mousemove $((X + 196 * WIDTH / 260)) $((Y + 133 * HEIGHT / 185)) click 1
    window '^Tactora Calibration$' >/dev/null
    ;;
  untouched)
    # A target completed part of the way through the wait starts it afresh.
    sleep 6
    press_and_hold "${targets[0]% *}" "${targets[0]#* }"
    sleep $((no_touch_limit - 6))
    calibration_shown || fail "the run was left although a target was completed $no_touch_limit s before"
    calibration_gone_within $((10 * (8 + 3))) || fail "the untouched run was not left"
    sleep 1
    running || fail "Tactora ended with the calibration screen"
    expect_nothing_applied
    expect_ending "66 52 70 50 "
    expect_retained_as_before
    ;;
  *)
    echo "no case named $case_name" >&2
    exit 2
    ;;
esac
echo "calibration ending ($case_name): ended as Exit ends it (${ending:-$(since_enter)}), setting as before"
