# Sourced by scripts that run programs on a virtual X server: starts Xvfb, and optionally a window
# manager with a taskbar, and stops both when the sourcing script exits. Needs Xvfb and
# xprop (x11-utils) and, for the window manager, icewm.

_virtual_display_pids=()
_virtual_display_home=""

_virtual_display_stop() {
  local pid
  for pid in "${_virtual_display_pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  wait 2>/dev/null || true
  [ -z "$_virtual_display_home" ] || rm -rf "$_virtual_display_home"
}

# start_virtual_display WIDTH HEIGHT: a screen of that size, exported as DISPLAY. Xvfb picks a
# display number no other server holds and writes it to the descriptor it is given, so that several
# can start side by side, however long a loaded machine takes.
start_virtual_display() {
  local numbers display
  numbers=$(mktemp -u)
  mkfifo "$numbers"
  Xvfb -displayfd 3 -screen 0 "$1x$2x24" -nolisten tcp 3>"$numbers" >/dev/null 2>&1 &
  _virtual_display_pids+=("$!")
  trap _virtual_display_stop EXIT
  read -r display <"$numbers" || display=""
  rm -f "$numbers"
  if [ -z "$display" ]; then
    echo "Xvfb did not start" >&2
    return 1
  fi
  export DISPLAY=":$display"
}

# start_window_manager: icewm on DISPLAY, back once its taskbar has taken its share of the screen
# (the work area it announces is shorter than the screen).
start_window_manager() {
  # A home of its own, so that no one's window manager settings take part.
  _virtual_display_home=$(mktemp -d)
  HOME="$_virtual_display_home" icewm >/dev/null 2>&1 &
  _virtual_display_pids+=($!)
  local _ area screen
  # A loaded machine can take a while: up to two minutes.
  for _ in $(seq 1200); do
    # _NET_WORKAREA(CARDINAL) = x, y, width, height
    area=$(xprop -root _NET_WORKAREA 2>/dev/null | sed -n 's/.*= *\([0-9]*\), *\([0-9]*\), *\([0-9]*\), *\([0-9]*\).*/\4/p')
    screen=$(xprop -root _NET_DESKTOP_GEOMETRY 2>/dev/null | sed -n 's/.*= *[0-9]*, *\([0-9]*\).*/\1/p')
    [ -n "$area" ] && [ -n "$screen" ] && [ "$area" -lt "$screen" ] && return 0
    sleep 0.1
  done
  echo "icewm did not set up its taskbar" >&2
  return 1
}
