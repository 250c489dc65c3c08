# Sourced by scripts that run programs on a virtual X server: starts Xvfb, and optionally a window
# manager with a taskbar, and stops both when the sourcing script exits. Needs Xvfb, xprop and, for
# the window manager, icewm.

_virtual_display_pids=()
_virtual_display_file=""

_virtual_display_stop() {
  local pid
  for pid in "${_virtual_display_pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  wait 2>/dev/null || true
  [ -n "$_virtual_display_file" ] && rm -f "$_virtual_display_file"
}

# start_virtual_display WIDTH HEIGHT: a screen of that size, exported as DISPLAY. The server picks
# a free display number itself, so that runs in parallel never meet.
start_virtual_display() {
  _virtual_display_file=$(mktemp)
  Xvfb -displayfd 3 -screen 0 "$1x$2x24" -nolisten tcp 3>"$_virtual_display_file" >/dev/null 2>&1 &
  _virtual_display_pids+=($!)
  trap _virtual_display_stop EXIT
  local _
  for _ in $(seq 100); do [ -s "$_virtual_display_file" ] && break; sleep 0.1; done
  [ -s "$_virtual_display_file" ] || { echo "Xvfb did not start" >&2; return 1; }
  export DISPLAY=":$(head -1 "$_virtual_display_file")"
}

# start_window_manager: icewm on DISPLAY, back once its taskbar has taken its share of the screen
# (the work area it announces is shorter than the screen).
start_window_manager() {
  icewm >/dev/null 2>&1 &
  _virtual_display_pids+=($!)
  local _ area screen
  for _ in $(seq 100); do
    # _NET_WORKAREA(CARDINAL) = x, y, width, height
    area=$(xprop -root _NET_WORKAREA 2>/dev/null | sed -n 's/.*= *\([0-9]*\), *\([0-9]*\), *\([0-9]*\), *\([0-9]*\).*/\4/p')
    screen=$(xprop -root _NET_DESKTOP_GEOMETRY 2>/dev/null | sed -n 's/.*= *[0-9]*, *\([0-9]*\).*/\1/p')
    [ -n "$area" ] && [ -n "$screen" ] && [ "$area" -lt "$screen" ] && return 0
    sleep 0.1
  done
  echo "icewm did not set up its taskbar" >&2
  return 1
}
