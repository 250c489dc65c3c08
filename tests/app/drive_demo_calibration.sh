# Sourced by the whole-program tests that drive a demo calibration with the X mouse on one monitor
# of several. The sourcing script provides until_true WHAT COMMAND... (waits for a condition, failing
# with WHAT), Tactora's --trace output in "$work/log", and `targets`: the four targets' centres,
# each "x y" in the monitor's own pixels.

# The circles' colours: blue awaiting a touch, green taken.
blue=0000FF green=00FF00
# The colour at a point of the screen, as rrggbb.
colour_at() { import -window root -crop "1x1+$1+$2" -depth 8 txt:- 2>/dev/null | sed -n 's/.*#\([0-9A-Fa-f]\{6\}\).*/\1/p' | tr a-f A-F; }
colour_is() { [ "$(colour_at "$1" "$2")" = "$3" ]; }

# Holds the mouse on each target in turn until its circle turns green, on the monitor whose left
# edge is at X `origin`. Each circle is read at (dx, dy) from its target's centre, clear of the
# cross (and of a pointer that the compositor draws). `on_first_target`, when set, names a command
# run once the first target awaits its touch.
touch_the_targets() {
  local origin=$1 dx=$2 dy=$3 target tx ty probe_x probe_y
  for target in "${targets[@]}"; do
    read -r tx ty <<<"$target"
    probe_x=$((origin + tx + dx)) probe_y=$((ty + dy))
    until_true "target at $tx,$ty awaiting a touch" colour_is "$probe_x" "$probe_y" "$blue"
    [ "$target" != "${targets[0]}" ] || ${on_first_target:-true}
    xdotool mousemove $((origin + tx)) "$ty" mousedown 1
    until_true "target at $tx,$ty taken" colour_is "$probe_x" "$probe_y" "$green"
    xdotool mouseup 1
  done
}

# The check presses count once the result is applied: the controller has answered the set-Y
# calibration request. Then one press on each target, each waited for until the log shows it.
_result_applied() { grep -q '^< A5 73 ' "$work/log"; }
_checks_logged() { [ "$(grep -c '^Check press landed' "$work/log")" -ge "$1" ]; }
press_each_target_for_the_check() {
  local origin=$1 presses=0 target tx ty
  until_true 'the result applied' _result_applied
  for target in "${targets[@]}"; do
    read -r tx ty <<<"$target"
    xdotool mousemove $((origin + tx)) "$ty" click 1
    presses=$((presses + 1))
    until_true "the check press at $tx,$ty" _checks_logged "$presses"
  done
}
