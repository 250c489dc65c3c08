#!/usr/bin/env bash
# Builds the libFuzzer targets (clang, ASan and UBSan) and runs each for a bounded time, starting from
# the seeds in fuzz/corpus. Fails when a target finds a crash, a leak or a time-out.
# Usage: scripts/fuzz.sh [seconds per target, default 60]
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-60}"
targets=(fuzz_report_descriptor fuzz_report_decoders fuzz_settings_document fuzz_demo_state)

scripts/deps.sh test
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz --target "${targets[@]}"

mkdir -p build/fuzz/artifacts
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
for target in "${targets[@]}"; do
  echo "== $target: ${seconds}s"
  # New inputs go to a scratch corpus; the seeds in the tree are only read.
  mkdir -p "$work/$target"
  "build/fuzz/fuzz/$target" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
    -artifact_prefix="build/fuzz/artifacts/" "$work/$target" "fuzz/corpus/$target"
done
echo "fuzzing found nothing"
