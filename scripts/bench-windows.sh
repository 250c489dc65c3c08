#!/usr/bin/env bash
# tactoractl --demo info on Linux and tactoractl.exe --demo info under wine64, each as a ratio to its
# one 50 ms transaction (bench/cli_bench.cpp). Builds what it needs: the release and windows presets.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh windows
cmake --preset release -DBUILD_TESTING=ON >/dev/null
cmake --build --preset release --target cli_bench tactoractl
cmake --preset windows >/dev/null
cmake --build --preset windows --target tactoractl wine_resident
export WINEPREFIX=$PWD/build/windows/wineprefix WINEDEBUG=-all DISPLAY= PATH=/usr/lib/wine:$PATH
export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
tests/wine/wine-session.sh start build/windows/tests/wine_resident.exe
trap 'tests/wine/wine-session.sh stop' EXIT
TACTORACTL_EXE=$PWD/build/windows/cli/tactoractl.exe build/release/bench/cli_bench
