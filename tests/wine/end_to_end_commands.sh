#!/usr/bin/env bash
# The commands of the end-to-end suite on one platform, run inside the testbed (its parent). Each
# command's frames go to WORK/PLATFORM/NAME.frames, its exit status to NAME.status, and anything a
# platform-independent check found wrong to NAME.check.
# Usage: end_to_end_commands.sh linux|windows WORK LINUX_BUILD WINDOWS_BUILD
set -uo pipefail
platform=$1 work=$2 linux=$3 windows=$4
out=$work/$platform
testbed=$PPID
here=$(cd "$(dirname "$0")" && pwd)

server() { echo "$*" >"$out/server.in"; }
# The frames the controller received since it was last asked.
frames() {
  local before
  before=$(grep -c '^end$' "$out/server.out")
  server frames
  for _ in $(seq 200); do
    [ "$(grep -c '^end$' "$out/server.out")" -gt "$before" ] && break
    sleep 0.02
  done
  awk -v n="$before" '/^end$/ { seen++; next } seen == n && NR > 1' "$out/server.out"
}

if [ "$platform" = windows ]; then
  # One resident wine process for the run: each tactoractl.exe then starts in a fraction of a second.
  setsid wine64 "$windows/tests/wine_resident.exe" </dev/null >/dev/null 2>&1 &
  wine64 cmd.exe /c exit 0 </dev/null >/dev/null 2>&1
  tactoractl() { timeout 30 wine64 "$windows/cli/tactoractl.exe" "$@" </dev/null; }
else
  tactoractl() { timeout 30 "$linux/cli/tactoractl" "$@" </dev/null; }
fi

# run NAME ARGUMENTS...: one command, its frames and its exit status, which must be $EXPECT (0
# unless given: 74 is EX_IOERR, a transfer that failed).
run() {
  local name=$1 status
  shift
  frames >/dev/null
  tactoractl "$@" >"$out/$name.out" 2>"$out/$name.err"
  status=$?
  echo $status >"$out/$name.status"
  frames >"$out/$name.frames"
  [ "$status" -eq "${EXPECT:-0}" ] ||
    echo "exit status $status, not ${EXPECT:-0}: $(head -n3 "$out/$name.err" | tr '\n' ' ')" >"$out/$name.check"
}

# wine lists one interface for the controller's device, its first top-level collection; Windows
# would list one per collection (&col01, &col02). The controller has one, so both list it alike.
run list list
run info-json info --json
grep -q "\"$(head -c 126 <<<"TC-$(printf '%0123d' 4070)")\"" "$out/info-json.out" ||
  echo "the 126-character serial is not whole in info --json" >"$out/info-serial.check"
run touch-mode-auto set touch-mode auto
run touch-mode-mouse set touch-mode mouse
run right-click-off set right-click off
run right-click-on set right-click on
run right-click-on-delay set right-click on --delay 100
run delay set delay 40
run mirror-x-on set mirror-x on
run mirror-y-off set mirror-y off
run swap-on set swap on
run swap-off set swap off
run reset reset
run backup backup "$out/backup.json"
run restore restore "$out/backup.json"

# A reply that never comes: the request times out, then the next one succeeds.
server no-reply 50
EXPECT=74 run no-reply info
run after-no-reply info

# An unplug while the reply is read: a clear failure within the bound, no hang. On Windows the
# monitor of device notifications watches the removal and the replug.
if [ "$platform" = windows ]; then
  wine64 "$windows/tests/hotplug_watch.exe" 60 >"$out/hotplug.out" 2>&1 &
  watcher=$!
  for _ in $(seq 100); do grep -q watching "$out/hotplug.out" && break; sleep 0.05; done
fi
server unplug-on-read
EXPECT=74 run unplug-during-read set swap on
kill -USR1 "$testbed"
sleep 1
server replug
kill -USR2 "$testbed"
# Until the replug has come through: on Windows its arrival notice (wine's device manager takes its
# time on a busy machine), on Linux a moment for the node.
if [ "$platform" = windows ]; then
  for _ in $(seq 300); do grep -q "notice 0x8000" "$out/hotplug.out" && break; sleep 0.1; done
else
  sleep 1
fi
run after-replug info
if [ "$platform" = windows ]; then
  kill "$watcher" 2>/dev/null
  wait "$watcher"
  # Removal (0x8004), then arrival (0x8000): the notices the panel acts on.
  grep -q "notice 0x8004" "$out/hotplug.out" && grep -q "notice 0x8000" "$out/hotplug.out" ||
    echo "the replug was not seen by the device notifications: $(tr '\n' ' ' <"$out/hotplug.out")" \
      >"$out/hotplug.check"
fi
exit 0
