#!/usr/bin/env bash
# Runs the ExecStart of tactora-apply@.service, as built, for instance hidraw0 over the demo
# controller: the site's file applied the first time, nothing written the second.
# Usage: apply_unit_test.sh TACTORACTL UNIT
set -euo pipefail
ctl="$1"
unit="$2"
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
# What each change replaces is kept here, not in the home of whoever runs the tests.
export XDG_STATE_HOME="$scratch/state-home"
fail() { echo "FAIL: $*" >&2; exit 1; }

exec_start=$(sed -n 's/^ExecStart=//p' "$unit")
[ -n "$exec_start" ] || fail "no ExecStart in $unit"
site=$(sed -n 's/^ConditionPathExists=//p' "$unit")
[ "$site" = /etc/tactora/settings.json ] || fail "the unit waits for $site, not the site file"
case "$exec_start" in *" $site") ;; *) fail "ExecStart applies something other than $site: $exec_start" ;; esac

# The instance as systemd expands it; the program and the site file moved into the scratch folder,
# and the demo controller standing for the node (a chosen node that is not there would stop it).
command=${exec_start//%I/hidraw0}
command=${command/#*\/tactoractl /"$ctl" }
command=${command/$site/$scratch/settings.json}
command=${command/--device \/dev\/hidraw0/--demo-state $scratch/state.json}
echo '{"touch_mode": 2, "swap_xy": 1}' >"$scratch/settings.json"

first=$(env -u JOURNAL_STREAM -u INVOCATION_ID $command) || fail "first run: status $?"
[ "$first" = "apply: changed touch_mode, swap_xy (saved)" ] || fail "first run printed: $first"
second=$(env -u JOURNAL_STREAM -u INVOCATION_ID $command) || fail "second run: status $?"
[ "$second" = "apply: the controller already holds this setting; nothing was written" ] ||
  fail "second run printed: $second"
echo "the unit's command applies the site's file once"
