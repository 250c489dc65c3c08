#!/usr/bin/env bash
# Builds Tactora and starts it; with no controller attached it uses the built-in simulated one.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/deps.sh
cmake --preset release >/dev/null
cmake --build --preset release
exec build/release/sim/tactora-sim-discovery "$@"
