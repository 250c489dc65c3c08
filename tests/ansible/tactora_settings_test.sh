#!/usr/bin/env bash
# The Ansible module over the demo controller: the first run changes it, the second finds nothing to
# change, and check mode reports a change without making it.
# Usage: tactora_settings_test.sh TACTORACTL
set -euo pipefail
ctl="$1"
here=$(cd "$(dirname "$0")" && pwd)
if ! command -v ansible-playbook >/dev/null; then
  echo "ansible-playbook is not installed (Debian package ansible-core): skipped"
  exit 77
fi
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }
export ANSIBLE_LIBRARY="$here/../../ansible" ANSIBLE_LOCALHOST_WARNING=false ANSIBLE_INVENTORY_UNPARSED_WARNING=false
export ANSIBLE_LOCAL_TEMP="$scratch/tmp" ANSIBLE_HOME="$scratch/home" ANSIBLE_NOCOLOR=1
# What each change replaces is kept here, not in the home of whoever runs the tests.
export XDG_STATE_HOME="$scratch/state-home"

# Runs the playbook with the setting `$1`, then more ansible-playbook options; prints the module's result.
play() {
  local wanted="$1"
  shift
  ansible-playbook -i localhost, "$here/playbook.yml" "$@" \
    -e "{\"wanted\": $wanted, \"tactoractl\": \"$ctl\", \"state\": \"$scratch/state.json\", \"result\": \"$scratch/result.json\"}" \
    >"$scratch/log" 2>&1 || { cat "$scratch/log"; fail "ansible-playbook $*"; }
  cat "$scratch/result.json"
}
field() { python3 -c "import json,sys; print(json.dumps(json.load(sys.stdin)$1))"; }

first=$(play '{"touch_mode": 2, "x": {"mirror": 1}}')
[ "$(field '["changed"]' <<<"$first")" = true ] || fail "first run did not change: $first"
[ "$(field '["tactora_diff"]["touch_mode"]' <<<"$first")" = '{"old": 1, "new": 2}' ] || fail "first run's diff: $first"
[ "$(field '["serial"]' <<<"$first")" = '"TC-4070-000123"' ] || fail "no serial: $first"

second=$(play '{"touch_mode": 2, "x": {"mirror": 1}}')
[ "$(field '["changed"]' <<<"$second")" = false ] || fail "second run changed: $second"

before=$(cat "$scratch/state.json")
checked=$(play '{"swap_xy": 1}' --check --diff)
[ "$(field '["changed"]' <<<"$checked")" = true ] || fail "check mode did not report the change: $checked"
[ "$(field '["diff"]' <<<"$checked")" = '{"before": {"swap_xy": 0}, "after": {"swap_xy": 1}}' ] ||
  fail "check mode's diff: $checked"
[ "$(cat "$scratch/state.json")" = "$before" ] || fail "check mode changed the controller"

failed=$(ansible-playbook -i localhost, "$here/playbook.yml" \
  -e "{\"wanted\": {\"swap_xy\": 300}, \"tactoractl\": \"$ctl\", \"state\": \"$scratch/state.json\", \"result\": \"$scratch/result.json\"}" 2>&1) &&
  fail "a value out of range did not fail the task"
grep -q "swap_xy: 300 is out of range" <<<"$failed" || fail "the failure does not carry tactoractl's message: $failed"
echo "the module changes once, then finds nothing to change; check mode changes nothing"
