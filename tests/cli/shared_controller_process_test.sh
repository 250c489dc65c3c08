#!/usr/bin/env bash
# Two tactoractl processes on one controller at once, as over SSH while a script runs: the demo
# controller kept in one state file stands for the controller, so the processes share its memory
# and its lock as they would share a hidraw node. No change may be lost, and none may report success
# for a change that another process then undid.
# Usage: shared_controller_process_test.sh TACTORACTL
set -euo pipefail
ctl="$1"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
state="$work/state.json"
# What each change replaces is kept here, not in the home of whoever runs the tests.
export XDG_STATE_HOME="$work/state-home"

fail() { echo "FAIL: $*" >&2; exit 1; }
ctl() { "$ctl" --demo-state "$state" "$@" </dev/null 2>>"$work/err" >/dev/null; }
holds() { "$ctl" --demo-state "$state" info </dev/null 2>/dev/null | grep -xF -- "$1" >/dev/null; }

# Twenty changes in two streams that run side by side, each on fields of its own: every last value
# must be there at the end.
stream() {
  local field=$1
  for round in 1 2 3 4 5; do
    ctl set "$field" off || fail "set $field off, round $round: $(cat "$work/err")"
    ctl set "$field" on || fail "set $field on, round $round: $(cat "$work/err")"
  done
}
ctl set mirror-x off
ctl set swap off
stream mirror-x &
first=$!
stream swap &
second=$!
wait "$first" || fail "the mirror-x stream failed"
wait "$second" || fail "the swap stream failed"
holds "Mirror X:       on" || fail "the mirror-x stream's last change was lost"
holds "Swap X Y:       on" || fail "the swap stream's last change was lost"

# Reset keeps each axis's mirror as the controller reports it: started 5 to 20 ms after a mirror-x
# change, it must work from that change, not from what it would have read before.
for round in $(seq 12); do
  ctl set mirror-x off
  ctl set mirror-x on &
  setter=$!
  sleep "0.0$((5 + round % 16))"
  ctl reset || fail "reset, round $round: $(cat "$work/err")"
  wait "$setter" || fail "set mirror-x on, round $round: $(cat "$work/err")"
  holds "Mirror X:       on" || fail "round $round: both exited 0, but mirror-x ended off"
done
echo "two processes on one controller: nothing lost"
