#!/usr/bin/env bash
# Screenshots of the panel and of the calibration screen in one language, as `Tactora --demo` shows
# them when the system speaks it (LANGUAGE), on a virtual X server of 1280 x 800: the smallest
# screen whose width the calibration's lines must fit.
# Usage: scripts/translated-screenshots.sh TACTORA_BINARY LANGUAGE SCREENSHOT_DIR
# Writes SCREENSHOT_DIR/panel-LANGUAGE.png, SCREENSHOT_DIR/calibration-LANGUAGE.png (the first
# target) and SCREENSHOT_DIR/calibration-check-LANGUAGE.png (the save question, once the four
# targets are taken and the centre target has been pressed to check the result).
set -euo pipefail
tactora="$1" language="$2" shots="$3"
width=1280 height=800

fail() { echo "translated screenshots: $*" >&2; exit 1; }
for tool in Xvfb xprop xdotool import; do command -v "$tool" >/dev/null || fail "$tool is not installed"; done

source "$(dirname "$0")/virtual-display.sh"
start_virtual_display "$width" "$height"
app=""
stop() {
  if [ -n "$app" ]; then kill "$app" 2>/dev/null || true; fi
  _virtual_display_stop
  rm -rf "$work"
}
trap stop EXIT
work=$(mktemp -d)
export XDG_STATE_HOME="$work/state-home"

LANGUAGE="$language" "$tactora" --demo &
app=$!
# Every window's title starts with the program's name, in every language.
panel=$(window '^Tactora')
sleep 1
import -window "$panel" "$shots/panel-$language.png"

eval "$(xdotool getwindowgeometry --shell "$panel")"
# The Calibration button's centre, from its place in the panel's 260 x 185 dialog-unit template.
xdotool mousemove $((X + 196 * WIDTH / 260)) $((Y + 133 * HEIGHT / 185)) click 1
for _ in $(seq 600); do
  calibration=$(xdotool search --onlyvisible --name '^Tactora' 2>/dev/null | grep -vx "$panel" | head -1) || true
  [ -n "$calibration" ] && break
  sleep 0.1
done
[ -n "$calibration" ] || fail "no calibration screen after a minute"
sleep 1
import -window root "$shots/calibration-$language.png"

# Targets clockwise from the top left, one tenth in from each edge; each held until it turns green.
for target in "$((width / 10)) $((height / 10))" "$((width - width / 10)) $((height / 10))" \
              "$((width - width / 10)) $((height - height / 10))" "$((width / 10)) $((height - height / 10))"; do
  xdotool mousemove $target mousedown 1
  sleep 1.5
  xdotool mouseup 1
  sleep 0.5
done
sleep 1
xdotool mousemove $((width / 2 + 4)) $((height / 2 - 3)) click 1
sleep 0.5
import -window root "$shots/calibration-check-$language.png"
