#!/usr/bin/env bash
# The Windows build and its tests: the windows preset (mingw-w64) built, its Qt-free suites run by
# ctest through wine64; then, where this machine allows FUSE (root, /dev/fuse), the end-to-end suite
# through wine's HID stack with its frames compared against Linux's; then the zip, whose
# tactoractl.exe must run. Usage: scripts/test-windows.sh
set -euo pipefail
cd "$(dirname "$0")/.."
start=$SECONDS

scripts/deps.sh windows
werror=OFF
[ "${CI:-}" = true ] && werror=ON
cmake --preset windows -DTACTORA_WERROR="$werror" >/dev/null
cmake --build --preset windows
ctest --preset windows

# The Linux side of the end-to-end suite: the FUSE node, the testbed and the Linux tactoractl.
cmake --preset release -DBUILD_TESTING=ON >/dev/null
cmake --build --preset release --target tactoractl sim_node_server usb_testbed
status=0
tests/wine/end_to_end.sh build/release build/windows || status=$?
[ "$status" -eq 77 ] && status=0
[ "$status" -eq 0 ] || exit "$status"

zip=$(scripts/package-windows.sh | tail -n1)
unpacked=$(mktemp -d)
(cd "$unpacked" && unzip -q "$zip")
export WINEPREFIX=$PWD/build/windows/wineprefix WINEDEBUG=-all DISPLAY= PATH=/usr/lib/wine:$PATH
wine64 "$unpacked"/*/tactoractl.exe --version
tests/wine/wine-session.sh stop
rm -rf "$unpacked"
echo "Windows build and tests took $((SECONDS - start)) s"
