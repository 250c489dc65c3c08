#!/usr/bin/env bash
# The Windows compile check of the panel's sources fails on a Linux-only call in a file every
# platform builds, and its report names the file.
set -euo pipefail
root=$1
if ! command -v x86_64-w64-mingw32-g++-posix >/dev/null; then
  echo "skipped: no mingw-w64 compiler here (scripts/deps.sh windows installs it)"
  exit 77
fi
tree=$(mktemp -d)
trap 'rm -rf "$tree"' EXIT
cp "$root/CMakeLists.txt" "$tree/"
for folder in app ui panel calibration control device display files history sim compat; do
  cp -r "$root/$folder" "$tree/"
done
# What the Linux body of the UI thread's wake-up does, written straight into the shared hand-over.
echo 'static int WakeUpDescriptor() { return eventfd(0, 0); }' >>"$tree/ui/ui_thread.cpp"
if report=$("$root/scripts/check-windows-gui.sh" "$tree" 2>&1); then
  echo "a panel source calling eventfd passed the Windows check"
  exit 1
fi
grep -q 'ui/ui_thread.cpp:.*eventfd' <<<"$report" || { echo "the report does not name the call: $report"; exit 1; }
echo "the Linux-only call was caught"
