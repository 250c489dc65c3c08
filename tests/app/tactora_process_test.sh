#!/usr/bin/env bash
# The built Tactora as a whole process: help, version and a mistyped option need no display and
# open no window; without a display it says so in one line; and it runs the demo controller from a
# state file that tactoractl saved, tracing its frames.
# Usage: tactora_process_test.sh TACTORA TACTORACTL
set -euo pipefail
tactora="$1"
ctl="$2"
work=$(mktemp -d)
# What each change replaces is kept here, not in the home of whoever runs the tests.
export XDG_STATE_HOME="$work/state-home"
app=""
cleanup() { [ -n "$app" ] && kill "$app" 2>/dev/null; wait 2>/dev/null || true; rm -rf "$work"; }
trap cleanup EXIT
no_line="Tactora: no display to connect to: this program needs a graphical session; tactoractl sets up the controller without one."

fail() { echo "FAIL: Tactora ${args[*]}: $*" >&2; echo "--- stdout:" >&2; cat "$work/out" >&2; echo "--- stderr:" >&2; cat "$work/err" >&2; exit 1; }
# Runs Tactora with no display of any kind, so that a window it tried to open would fail it.
run_headless() {
  args=("$@")
  status=0
  env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM timeout 20 "$tactora" "$@" >"$work/out" 2>"$work/err" || status=$?
}
expect_status() { [ "$status" -eq "$1" ] || fail "exit status $status, expected $1"; }
expect() { grep -qF -- "$2" "$work/$1" || fail "$1 does not say \"$2\""; }

run_headless --help
expect_status 0
for option in --help --version --demo "--demo-state <file>" --trace "--lang <language>"; do expect out "$option"; done
[ -s "$work/err" ] && fail "wrote to standard error"

run_headless --version
expect_status 0
grep -qxE 'Tactora [0-9]+(\.[0-9]+)+' "$work/out" || fail "no version line"

run_headless --demo --bogus
expect_status 64
expect err "Unknown option 'bogus'."
expect err "Usage: "

run_headless --lang nl
expect_status 64
expect err "--lang takes en or one of zh_CN, zh_TW, es, de, fr, pt_BR, ru, tr, ja, ko, not 'nl'."

# No display at all, then one that cannot be reached: the one line, and nothing of Qt's own.
run_headless --demo
[ "$status" -ne 0 ] || fail "succeeded without a display"
[ "$(cat "$work/err")" = "$no_line" ] || fail "not the one line"
display=":$((300 + RANDOM % 100))"
while [ -e "/tmp/.X11-unix/X${display#:}" ]; do display=":$((${display#:} + 1))"; done
args=(--demo with DISPLAY="$display")
status=0
env -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM DISPLAY="$display" timeout 20 "$tactora" --demo >"$work/out" 2>"$work/err" || status=$?
[ "$status" -ne 0 ] || fail "succeeded with a display that is not there"
[ "$(cat "$work/err")" = "$no_line" ] || fail "not the one line"

# A state file that holds no setting is named, before any window opens.
echo 'swap on' >"$work/corrupt.json"
args=(--demo-state "$work/corrupt.json")
status=0
QT_QPA_PLATFORM=offscreen timeout 20 "$tactora" "${args[@]}" >"$work/out" 2>"$work/err" || status=$?
expect_status 65
expect err "the demo state file \"$work/corrupt.json\" holds no saved setting"

# What tactoractl saved is what the panel reads at start: the parameter query's answer carries the
# swap word 1 in its bytes 8 and 9.
"$ctl" --demo-state "$work/state.json" set swap on
args=(--demo-state "$work/state.json" --trace)
QT_QPA_PLATFORM=offscreen "$tactora" "${args[@]}" >"$work/out" 2>"$work/err" &
app=$!
for _ in $(seq 100); do grep -q '^< A5 50 ' "$work/err" && break; sleep 0.1; done
answer=$(grep -m1 '^< A5 50 ' "$work/err") || fail "no answer to the parameter query was traced"
[ "$(cut -d' ' -f10-11 <<<"$answer")" = "00 01" ] || fail "the panel did not read the saved swap: $answer"
grep -q '^> 5A 50 00 00 00 00 00 AA' "$work/err" || fail "the query itself was not traced"

kill "$app"
wait "$app" 2>/dev/null || true
app=""

# On a machine without a CJK font, Japanese asked for: English, and why, once, before the panel.
args=(--demo --lang ja "without a CJK font")
QT_QPA_PLATFORM=offscreen FONTCONFIG_FILE="$(dirname "$0")/../support/fonts/latin-only.conf" \
  "$tactora" --demo --lang ja >"$work/out" 2>"$work/err" &
app=$!
for _ in $(seq 100); do grep -q 'fonts-noto-cjk' "$work/err" && break; sleep 0.1; done
[ "$(grep -c 'so the windows speak English' "$work/err")" -eq 1 ] || fail "did not say once why it speaks English"
expect err "Tactora: no font here shows "

echo "Tactora as a process: all checks passed"
