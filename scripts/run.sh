#!/usr/bin/env bash
# Builds Tactora and starts it in demo mode, over the built-in simulated controller.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/deps.sh
cmake --preset release >/dev/null
cmake --build --preset release --target Tactora
exec build/release/app/Tactora --demo "$@"
