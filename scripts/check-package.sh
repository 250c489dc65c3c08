#!/usr/bin/env bash
# Checks the Debian package that scripts/package.sh made: lintian on the .deb, then installs it on
# this machine (as root, with its dependencies), checks what it put where and validates the desktop
# entry and the AppStream metainfo, and removes it again (purge) at the end, pass or fail.
# Usage: scripts/check-package.sh DEB
set -euo pipefail
cd "$(dirname "$0")/.."
deb=$(realpath "$1")

fail() { echo "check-package: $*" >&2; exit 1; }
[ "$(id -u)" -eq 0 ] || fail "installs the package: run as root"
app_id=$(sed -n 's/^set(TACTORA_APP_ID \(.*\))$/\1/p' CMakeLists.txt)
[ -n "$app_id" ] || fail "no TACTORA_APP_ID in CMakeLists.txt"

dpkg-deb --info "$deb"
dpkg-deb --contents "$deb"
# Errors and warnings fail; the package needs no override.
lintian --fail-on error,warning --display-info "$deb"

export DEBIAN_FRONTEND=noninteractive
remove() { apt-get purge -y -qq tactora </dev/null; }
trap remove EXIT
# Recommends (udev, fonts) are left out: the machine stays as it was, and the package must install
# without them.
apt-get install -y -qq --no-install-recommends "$deb" </dev/null

expected=(
  /usr/bin/Tactora
  /usr/bin/tactora
  /usr/bin/tactoractl
  /usr/lib/udev/rules.d/70-tactora.rules
  /usr/lib/udev/rules.d/71-tactora-apply.rules
  "/lib/systemd/system/tactora-apply@.service"
  "/usr/share/applications/$app_id.desktop"
  "/usr/share/metainfo/$app_id.metainfo.xml"
  "/usr/share/icons/hicolor/scalable/apps/$app_id.svg"
  /usr/share/man/man1/tactora.1.gz
  /usr/share/man/man1/Tactora.1.gz
  /usr/share/man/man1/tactoractl.1.gz
  /usr/share/bash-completion/completions/tactoractl
  /usr/share/doc/tactora/copyright
  /usr/share/doc/tactora/changelog.gz
)
for icon in res/icons/tactora-*.png; do
  size=${icon##*-}
  size=${size%.png}
  expected+=("/usr/share/icons/hicolor/${size}x$size/apps/$app_id.png")
done
for file in "${expected[@]}"; do
  [ -e "$file" ] || fail "$file is not installed"
done
[ "$(readlink /usr/bin/tactora)" = Tactora ] || fail "/usr/bin/tactora does not point to Tactora"
for program in /usr/bin/Tactora /usr/bin/tactoractl; do
  ! ldd "$program" | grep 'not found' || fail "$program needs a library its dependencies did not bring"
done

desktop-file-validate "/usr/share/applications/$app_id.desktop"
appstreamcli validate --no-net "/usr/share/metainfo/$app_id.metainfo.xml"

# The unit that applies the site's setting, as systemd loads it for one node; the site file is
# absent by default, so nothing runs until a site puts one there.
systemd-analyze verify "/lib/systemd/system/tactora-apply@hidraw0.service"
[ ! -e /etc/tactora/settings.json ] || fail "the package put a site file in /etc/tactora"
# Each rule line starts the unit for one of the controller's ids, and udev can parse it.
apply_rules=/usr/lib/udev/rules.d/71-tactora-apply.rules
for product in $(sed -n 's/.*ATTRS{idProduct}=="\([0-9a-f]*\)".*/\1/p' /usr/lib/udev/rules.d/70-tactora.rules); do
  grep -q "ATTRS{idProduct}==\"$product\", TAG+=\"systemd\", ENV{SYSTEMD_WANTS}+=\"tactora-apply@%k.service\"" \
    "$apply_rules" || fail "$apply_rules does not start the unit for product $product"
done
if udevadm verify --help >/dev/null 2>&1; then
  udevadm verify "$apply_rules"
else
  # udevadm test reads every rules file to run one device through them, and names each line it
  # cannot parse as FILE:LINE and the fault; any device will do.
  faults=$(udevadm test /sys/devices/virtual/mem/null 2>&1 | grep -E "^($apply_rules|/usr/lib/udev/rules.d/70-tactora.rules):[0-9]+ " || true)
  [ -z "$faults" ] || fail "udevadm cannot parse the package's rules: $faults"
fi

# The programs as a user starts them: on the PATH, with no display for Tactora's --version.
env -u DISPLAY -u WAYLAND_DISPLAY tactora --version
tactoractl --version
tactoractl --demo info

trap - EXIT
remove
for file in "${expected[@]}"; do
  [ ! -e "$file" ] || fail "$file is still there after the package was removed"
done
echo "check-package: $(basename "$deb") installs, validates and removes cleanly"
