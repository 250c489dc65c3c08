#!/usr/bin/env bash
# tactoractl.exe under wine64, through wine's own HID stack (winebus reading hidraw through udev,
# hidclass, SetupDi, HidD, overlapped I/O), against the simulated controller served as a FUSE node
# inside a umockdev testbed; then the same commands by the Linux tactoractl over the same kind of
# node. Every command's frames, as the controller received them, must be the same byte for byte on
# both, and so must its exit status.
# Usage: end_to_end.sh LINUX_BUILD WINDOWS_BUILD   (as root, with /dev/fuse; 77 = skipped)
set -euo pipefail
linux=$(cd "$1" && pwd)
windows=$(cd "$2" && pwd)
here=$(cd "$(dirname "$0")" && pwd)
if [ "$(id -u)" -ne 0 ] || [ ! -e /dev/fuse ]; then
  echo "skipped: the virtual hidraw node needs root and /dev/fuse"
  exit 77
fi
export PATH=/usr/lib/wine:$PATH WINEPREFIX=$windows/wineprefix WINEDEBUG=-all DISPLAY=
export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
work=$(mktemp -d)
# 126 UTF-16 code units: the longest serial a USB string descriptor holds.
serial="TC-$(printf '%0123d' 4070)"
[ ${#serial} -eq 126 ]

# One platform's run: its own controller and testbed; the commands run inside the testbed.
run_platform() {
  local platform=$1
  mkdir -p "$work/$platform"
  mkfifo "$work/$platform/server.in"
  "$linux/tests/wine/sim_node_server" "$serial" <"$work/$platform/server.in" >"$work/$platform/server.out" &
  local server=$!
  exec 3>"$work/$platform/server.in"
  for _ in $(seq 100); do [ -s "$work/$platform/server.out" ] && break; sleep 0.05; done
  local node
  node=$(head -n1 "$work/$platform/server.out")
  local status=0
  umockdev-wrapper "$linux/tests/wine/usb_testbed" "$node" "$serial" \
    bash "$here/end_to_end_commands.sh" "$platform" "$work" "$linux" "$windows" || status=$?
  echo quit >&3
  exec 3>&-
  wait "$server" || true
  return $status
}

# The prefix as ctest's fixture makes it (winebus reading hidraw), if ctest has not run yet; then
# wine's server and its winedevice.exe must start again inside the testbed, to see its devices.
if [ ! -f "$WINEPREFIX/system.reg" ]; then
  "$here/wine-session.sh" start "$windows/tests/wine_resident.exe"
fi
"$here/wine-session.sh" stop
run_platform windows
"$here/wine-session.sh" stop
run_platform linux

failed=0
for frames in "$work"/windows/*.frames; do
  name=$(basename "$frames" .frames)
  if ! diff -u "$work/linux/$name.frames" "$frames" >"$work/$name.diff"; then
    echo "FAIL $name: the frames differ from Linux's"
    cat "$work/$name.diff"
    failed=$((failed + 1))
  elif ! diff -q "$work/linux/$name.status" "$work/windows/$name.status" >/dev/null; then
    echo "FAIL $name: exit status $(cat "$work/windows/$name.status") on Windows, $(cat "$work/linux/$name.status") on Linux"
    failed=$((failed + 1))
  else
    echo "ok   $name ($(wc -l <"$frames") frames, exit status $(cat "$work/windows/$name.status"))"
  fi
done
for check in "$work"/windows/*.check "$work"/linux/*.check; do
  [ -e "$check" ] || continue
  if [ -s "$check" ]; then
    echo "FAIL $(basename "$(dirname "$check")") $(basename "$check" .check): $(cat "$check")"
    failed=$((failed + 1))
  fi
done
cases=$(ls "$work"/windows/*.frames | wc -l)
echo "$((cases - failed)) of $cases commands alike on Windows (wine) and Linux; $failed failed"
[ "$failed" -eq 0 ] && rm -rf "$work"
[ "$failed" -eq 0 ]
