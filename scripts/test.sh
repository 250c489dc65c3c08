#!/usr/bin/env bash
# Builds and runs the whole test suite. Usage: scripts/test.sh [release|debug|asan|tsan]
set -euo pipefail
cd "$(dirname "$0")/.."
preset="${1:-release}"

scripts/deps.sh test
# CI holds the code to a warning-free build.
werror=OFF
[ "${CI:-}" = true ] && werror=ON
cmake --preset "$preset" -DBUILD_TESTING=ON -DTACTORA_WERROR="$werror" >/dev/null
cmake --build --preset "$preset"
ctest --preset "$preset" -j2
