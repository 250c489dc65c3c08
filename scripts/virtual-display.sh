# Sourced by scripts that run programs on a virtual X server: starts Xvfb, and optionally a window
# manager with a taskbar, and stops both when the sourcing script exits. Needs Xvfb, xdpyinfo and
# xprop (x11-utils) and, for the window manager, icewm.

_virtual_display_pids=()
_virtual_display_home=""

_virtual_display_stop() {
  local pid
  for pid in "${_virtual_display_pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  wait 2>/dev/null || true
  [ -z "$_virtual_display_home" ] || rm -rf "$_virtual_display_home"
}

# start_virtual_display WIDTH HEIGHT: a screen of that size, exported as DISPLAY, on a display
# number no other server holds. A server of another file system's /tmp leaves no lock file here, but
# its abstract socket still shows in /proc/net/unix, and clients would reach it first.
start_virtual_display() {
  local n pid _
  for n in $(shuf -i 100-999 -n 20); do
    [ -e "/tmp/.X$n-lock" ] && continue
    grep -q "/tmp/.X11-unix/X$n\$" /proc/net/unix && continue
    Xvfb ":$n" -screen 0 "$1x$2x24" -nolisten tcp >/dev/null 2>&1 &
    pid=$!
    for _ in $(seq 100); do
      if xdpyinfo -display ":$n" >/dev/null 2>&1; then
        _virtual_display_pids+=("$pid")
        trap _virtual_display_stop EXIT
        export DISPLAY=":$n"
        return 0
      fi
      kill -0 "$pid" 2>/dev/null || break
      sleep 0.1
    done
    kill "$pid" 2>/dev/null || true
  done
  echo "Xvfb did not start" >&2
  return 1
}

# start_window_manager: icewm on DISPLAY, back once its taskbar has taken its share of the screen
# (the work area it announces is shorter than the screen).
start_window_manager() {
  # A home of its own, so that no one's window manager settings take part.
  _virtual_display_home=$(mktemp -d)
  HOME="$_virtual_display_home" icewm >/dev/null 2>&1 &
  _virtual_display_pids+=($!)
  local _ area screen
  # A loaded machine can take a while.
  for _ in $(seq 300); do
    # _NET_WORKAREA(CARDINAL) = x, y, width, height
    area=$(xprop -root _NET_WORKAREA 2>/dev/null | sed -n 's/.*= *\([0-9]*\), *\([0-9]*\), *\([0-9]*\), *\([0-9]*\).*/\4/p')
    screen=$(xprop -root _NET_DESKTOP_GEOMETRY 2>/dev/null | sed -n 's/.*= *[0-9]*, *\([0-9]*\).*/\1/p')
    [ -n "$area" ] && [ -n "$screen" ] && [ "$area" -lt "$screen" ] && return 0
    sleep 0.1
  done
  echo "icewm did not set up its taskbar" >&2
  return 1
}
