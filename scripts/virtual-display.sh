# Sourced by scripts that run programs on a virtual X server: starts Xvfb, and optionally a window
# manager with a taskbar, and stops both when the sourcing script exits. Needs Xvfb and
# xprop (x11-utils) and, for the window manager, icewm.

_virtual_display_pids=()
_virtual_display_home=""

_virtual_display_stop() {
  local pid _
  for pid in "${_virtual_display_pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  # A server or manager that does not end on SIGTERM within five seconds is killed outright, so
  # that the script's own end never waits on it.
  for _ in $(seq 50); do
    _virtual_display_any_alive || break
    sleep 0.1
  done
  for pid in "${_virtual_display_pids[@]}"; do kill -KILL "$pid" 2>/dev/null || true; done
  wait 2>/dev/null || true
  [ -z "$_virtual_display_home" ] || rm -rf "$_virtual_display_home"
}

_virtual_display_any_alive() {
  local pid
  for pid in "${_virtual_display_pids[@]}"; do kill -0 "$pid" 2>/dev/null && return 0; done
  return 1
}

# What the X server and the window manager were doing, for a start-up that failed.
_virtual_display_report() {
  ps -o pid,stat,wchan:32,etime,args -p "$(IFS=,; echo "${_virtual_display_pids[*]}")" || true
  [ -z "$_virtual_display_home" ] || sed 's/^/icewm: /' "$_virtual_display_home/icewm.log" 2>/dev/null || true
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
# (the work area it announces is shorter than the screen). Now and then icewm never gets that far
# (it ends, or sits without a taskbar): it is then stopped and started afresh, three times at most.
start_window_manager() {
  # A home of its own, so that no one's window manager settings take part.
  _virtual_display_home=$(mktemp -d)
  local attempt
  for attempt in 1 2 3; do
    _start_icewm && return 0
    echo "icewm did not set up its taskbar (attempt $attempt of 3)" >&2
    _virtual_display_report >&2
    kill -KILL "${_virtual_display_pids[-1]}" 2>/dev/null || true
    wait "${_virtual_display_pids[-1]}" 2>/dev/null || true
  done
  return 1
}

# One icewm, given 40 seconds, which a loaded machine can need, to set up its taskbar.
_start_icewm() {
  HOME="$_virtual_display_home" icewm >"$_virtual_display_home/icewm.log" 2>&1 &
  local pid=$!
  _virtual_display_pids+=("$pid")
  local area screen deadline=$((SECONDS + 40))
  while [ "$SECONDS" -lt "$deadline" ]; do
    # _NET_WORKAREA(CARDINAL) = x, y, width, height
    area=$(xprop -root _NET_WORKAREA 2>/dev/null | sed -n 's/.*= *\([0-9]*\), *\([0-9]*\), *\([0-9]*\), *\([0-9]*\).*/\4/p')
    screen=$(xprop -root _NET_DESKTOP_GEOMETRY 2>/dev/null | sed -n 's/.*= *[0-9]*, *\([0-9]*\).*/\1/p')
    [ -n "$area" ] && [ -n "$screen" ] && [ "$area" -lt "$screen" ] && return 0
    kill -0 "$pid" 2>/dev/null || return 1
    sleep 0.1
  done
  return 1
}

# For a script that started the program under test in the background with its pid in $app, and
# has a fail function (needs xdotool):
# Ended, or a zombie that nobody has waited for yet.
running() { [ -r "/proc/$app/stat" ] && [ "$(sed 's/.*) //' "/proc/$app/stat" | cut -d' ' -f1)" != Z ]; }
# The first visible window whose name matches, once it shows; a Tactora that ends first fails.
window() {
  local id
  for _ in $(seq 600); do
    id=$(xdotool search --onlyvisible --name "$1" 2>/dev/null | head -1) || true
    [ -n "$id" ] && { echo "$id"; return 0; }
    running || fail "Tactora ended before a window named $1 showed"
    sleep 0.1
  done
  fail "no window named $1 after a minute"
}
