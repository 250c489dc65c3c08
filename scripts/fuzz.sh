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
# One target a core at a time: each is a single process, so running them side by side costs no
# target any of its time.
fuzz() {
  local target=$1
  # New inputs go to a scratch corpus; the seeds in the tree are only read.
  mkdir -p "$work/$target"
  "build/fuzz/fuzz/$target" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
    -artifact_prefix="build/fuzz/artifacts/" "$work/$target" "fuzz/corpus/$target" >"$work/$target.log" 2>&1
}
at_once=$(nproc)
failed=()
for ((first = 0; first < ${#targets[@]}; first += at_once)); do
  batch=("${targets[@]:first:at_once}")
  pids=()
  for target in "${batch[@]}"; do
    echo "== $target: ${seconds}s"
    fuzz "$target" &
    pids+=($!)
  done
  for i in "${!batch[@]}"; do
    wait "${pids[$i]}" || failed+=("${batch[$i]}")
    tail -n 20 "$work/${batch[$i]}.log"
  done
done
if [ "${#failed[@]}" -gt 0 ]; then
  for target in "${failed[@]}"; do echo "== $target failed:"; tail -n 80 "$work/$target.log"; done
  exit 1
fi
echo "fuzzing found nothing"
