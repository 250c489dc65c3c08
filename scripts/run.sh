#!/usr/bin/env bash
# Builds Tactora and starts it: on the attached controller when there is one, otherwise in demo
# mode over the built-in simulated controller.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/deps.sh run
# Only the program: the tests need tools that scripts/test.sh installs (and switches back on).
cmake --preset release -DBUILD_TESTING=OFF >/dev/null
cmake --build --preset release --target Tactora

# A controller is attached when a HID device carries one of the ids the udev rule grants.
controller_attached() {
  local ids vendor product
  ids=$(sed -n 's/.*idVendor}=="\([0-9a-f]*\)".*idProduct}=="\([0-9a-f]*\)".*/\1:\2/p' res/70-tactora.rules)
  for uevent in /sys/bus/hid/devices/*/uevent; do
    [ -e "$uevent" ] || continue
    # HID_ID=0003:0000VVVV:0000PPPP
    IFS=: read -r _ vendor product < <(sed -n 's/^HID_ID=//p' "$uevent")
    vendor=$(printf '%04x' "0x${vendor:-0}") product=$(printf '%04x' "0x${product:-0}")
    grep -qx "$vendor:$product" <<<"$ids" && return 0
  done
  return 1
}

if controller_attached; then
  exec build/release/app/Tactora "$@"
fi
echo "No controller attached: starting Tactora in demo mode over the simulated controller."
exec build/release/app/Tactora --demo "$@"
