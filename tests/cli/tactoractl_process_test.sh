#!/usr/bin/env bash
# The built tactoractl, run as a technician runs it, over the demo controller with its state kept
# in a file: what it prints, its exit status, the frames it traces, and that each run sees what
# the one before saved.
# Usage: tactoractl_process_test.sh TACTORACTL
set -euo pipefail
ctl="$1"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
state="$work/state.json"
# What each change replaces is kept here, not in the home of whoever runs the tests.
export XDG_STATE_HOME="$work/state-home"

fail() { echo "FAIL: tactoractl ${args[*]}: $*" >&2; echo "--- stdout:" >&2; cat "$work/out" >&2; echo "--- stderr:" >&2; cat "$work/err" >&2; exit 1; }
# Runs tactoractl with standard input from $input (default: none), keeping its outputs and status.
run() {
  args=("$@")
  status=0
  "$ctl" "$@" <"${input:-/dev/null}" >"$work/out" 2>"$work/err" || status=$?
}
expect_status() { [ "$status" -eq "$1" ] || fail "exit status $status, expected $1"; }
expect_out_line() { grep -qxF -- "$1" "$work/out" || fail "no line \"$1\" on standard output"; }
expect_err() { grep -qF -- "$1" "$work/err" || fail "standard error does not say \"$1\""; }
zeros() { printf ' 00%.0s' $(seq "$1"); }

# A first run switches swap on: the request at the collection's 64 bytes, the save at 8, each
# answered with a 64-byte report that echoes it, and nothing else on the wire. Standard output
# carries the one line that confirms it.
run --demo-state "$state" --trace set swap on
expect_status 0
[ "$(cat "$work/out")" = "swap: on (saved)" ] || fail "the change is not confirmed in one line"
expected="> 5A 58 00 01 00 00 00 B3$(zeros 56)
< A5 58$(zeros 62)
> 5A 70 00 00 00 00 00 CA
< A5 70$(zeros 62)"
[ "$(cat "$work/err")" = "$expected" ] || fail "the trace is not the swap and the save"

# The next run finds it saved, in words and in JSON, and names the controller it read.
run --demo-state "$state" info
expect_status 0
expect_out_line "Swap X Y:       on"
expect_out_line "Right click:    on, delay 30"
grep -qxE 'tactoractl: reading [^ ]+ \(serial [^ ]+\)' "$work/err" || fail "the controller read is not named"
run --demo-state "$state" info --json
expect_status 0
expect_out_line '  "swap_xy": 1,'
expect_out_line '    "swap_xy": true'

# With --quiet a change and a reading say nothing when they succeed.
run --demo-state "$state" --quiet set swap on
expect_status 0
[ -s "$work/out" ] && fail "printed on standard output"
[ -s "$work/err" ] && fail "printed on standard error"
run --demo-state "$state" info --quiet
[ -s "$work/err" ] && fail "printed on standard error"

# A backup, a change, and the backup put back through standard input.
run --demo-state "$state" backup -
expect_status 0
cp "$work/out" "$work/backup.json"
run --demo-state "$state" set right-click off
expect_status 0
input="$work/backup.json" run --demo-state "$state" restore -
expect_status 0
expect_out_line "restore: the setting in standard input (saved)"
run --demo-state "$state" info
expect_out_line "Right click:    on, delay 30"
expect_out_line "Swap X Y:       on"

# A bad file is refused with the field named, and not one frame goes out.
echo '{"format": "tactora-settings/1", "serial": ""}' >"$work/bad.json"
input="$work/bad.json" run --demo-state "$state" --trace restore -
expect_status 65
expect_err "standard input: touch_mode: missing"
grep -q '^[<>]' "$work/err" && fail "frames went out for a bad file"

# Delay with right click off: refused, with what to do instead.
run --demo-state "$state" set right-click off
run --demo-state "$state" set delay 40
expect_status 64
expect_err "tactoractl set right-click on --delay 40"

# The demo controller listed, and chosen by its serial number; nothing else is there to choose.
run --demo --trace list
expect_status 0
grep -qE '^[^ ]+ +1209:7a0[1-4] +00ff:0001 +controller, serial [^ ]+$' "$work/out" ||
  fail "the demo controller is not listed with its serial number"
grep -q '^[<>]' "$work/err" && fail "listing sent frames"
run --demo info
serial=$(sed -n 's/^Serial number: *//p' "$work/out")
run --demo --serial "$serial" info
expect_status 0
run --demo --serial "NOT-$serial" info
expect_status 69
expect_err "no controller with serial number NOT-$serial"

# Usage errors, help and version.
run --demo set swap sideways
expect_status 64
expect_err "SWITCH: sideways not in {on,off}"
run --help
expect_status 0
expect_out_line "Usage: tactoractl [OPTIONS] SUBCOMMAND"
cp "$work/out" "$work/help.txt"
run help
expect_status 0
cmp -s "$work/out" "$work/help.txt" || fail "help is not what --help prints"
run infoo
expect_status 64
expect_err '"infoo" is not a tactoractl command. The commands are:'
for command in list info set reset backup restore help; do
  grep -qE "^  $command +[A-Z]" "$work/err" || fail "the command $command is not listed"
done
run --version
expect_status 0
grep -qxE 'tactoractl [0-9]+(\.[0-9]+)+' "$work/out" || fail "no version"

# A state file that holds no setting is named, and left alone.
echo 'swap on' >"$work/corrupt.json"
run --demo-state "$work/corrupt.json" info
expect_status 65
expect_err "the demo state file \"$work/corrupt.json\" holds no saved setting"
[ "$(cat "$work/corrupt.json")" = "swap on" ] || fail "the corrupt state file was changed"

# A backup that cannot be written whole (here a file-size limit of 0) leaves the earlier one as it
# was, and says why. Not under ThreadSanitizer: its runtime writes half a megabyte to a file of its
# own as it starts (seen with strace), so no program built with it starts under that limit at all.
if ldd "$ctl" | grep libtsan >/dev/null; then
  echo "skipped under ThreadSanitizer: the backup under a file-size limit of 0"
else
echo "the earlier backup" >"$work/panel.json"
# Its messages go through a pipe: the limit would stop them too in a file.
: >"$work/out"
args=(--demo backup "$work/panel.json" "(ulimit -f 0)")
(ulimit -f 0 && exec "$ctl" --demo backup "$work/panel.json") 2>&1 >/dev/null | cat >"$work/err" && status=0 ||
  status=${PIPESTATUS[0]}
expect_status 73
expect_err "cannot write $work/panel.json: File too large"
[ "$(cat "$work/panel.json")" = "the earlier backup" ] || fail "the earlier backup was changed"
[ "$(ls -A "$work" | grep -c 'panel\.json')" -eq 1 ] || fail "a temporary file stayed beside the backup"
fi

# Inputs that never end or never start are refused at once: 5 s is far more than any of them needs.
run_briefly() { args=("$@"); status=0; timeout 5 "$ctl" "$@" <"${input:-/dev/null}" >"$work/out" 2>"$work/err" || status=$?; }
run_briefly --demo restore /dev/zero
expect_status 66
expect_err "cannot read /dev/zero: it is a character device, not a regular file"
input=/dev/zero run_briefly --demo restore -
expect_status 65
expect_err "standard input: larger than 64 KiB"
run_briefly --demo-state /dev/zero info
expect_status 66
expect_err "\"/dev/zero\" is a character device, not a regular file"
mkfifo "$work/fifo"
run_briefly --demo restore "$work/fifo"
expect_status 66
expect_err "it is a FIFO, not a regular file"
run_briefly --demo-state "$work/fifo" info
expect_status 66

# Output that cannot be written is an error, whatever the command.
for command in "info" "backup -" "list" "--help"; do
  args=(--demo $command "> /dev/full")
  status=0
  # shellcheck disable=SC2086 # the command's words
  "$ctl" --demo $command >/dev/full 2>"$work/err" || status=$?
  : >"$work/out"
  expect_status 74
  expect_err "standard output cannot be written"
done

# An empty state file name is a mistake, not a wish for the real controller.
run --demo-state "" set swap on
expect_status 64
expect_err "--demo-state"

# Numbers beyond what the reader holds, and a key given twice, are bad data like any other.
run --demo backup -
sed 's/"touch_mode": [0-9]*/"touch_mode": 1e400/' "$work/out" >"$work/overflow.json"
input="$work/overflow.json" run --demo restore -
expect_status 65
expect_err "number overflow"
run --demo backup -
sed 's/"scale": 2048,/"scale": 2048, "scale": 2048,/' "$work/out" >"$work/twice.json"
input="$work/twice.json" run --demo restore -
expect_status 65
expect_err "x.scale: given twice"

# What a reset replaced is kept in the state folder, outlives the process, and undo puts it back in
# the next one.
rm -rf "$state" "$XDG_STATE_HOME"
echo '{"x": {"offset": 100}}' >"$work/offset.json"
input="$work/offset.json" run --demo-state "$state" apply -
expect_status 0
run --demo-state "$state" reset
expect_status 0
ls "$XDG_STATE_HOME"/tactora/controller-*.json >/dev/null 2>&1 || fail "nothing kept under XDG_STATE_HOME"
run --demo-state "$state" history --json
expect_status 0
grep -q '"kept":\[{"time":"20' "$work/out" || fail "history does not list the kept setting"
run --demo-state "$state" undo
expect_status 0
grep -qE '^undo: the setting kept at 20[0-9-]+T[0-9:]+Z put back \(saved\)$' "$work/out" || fail "undo is not confirmed"
expect_out_line "x.offset: 0 → 100"
run --demo-state "$state" undo
expect_status 0
expect_out_line "x.offset: 100 → 0"
run --demo-state "$state" undo
expect_status 66
expect_err "nothing to undo"

# recover, as after a calibration killed outright: leave calibration mode first, then the whole
# setting the controller reports, right click on as it says, and one save.
run --demo-state "$state" --trace recover
expect_status 0
expect_out_line "recover: out of calibration mode, the setting the controller reports put back, right click on (saved)"
[ "$(grep -m1 '^>' "$work/err" | cut -c1-25)" = "> 5A 66 00 00 00 00 00 C0" ] || fail "the first frame is not leave-calibration"
[ "$(grep -c '^> 5A 70' "$work/err")" -eq 1 ] || fail "not exactly one save"

echo "tactoractl as a process: all checks passed"
