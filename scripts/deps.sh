#!/usr/bin/env bash
# Installs the Debian packages that one purpose needs, skipping those present:
#   run      build Tactora and run it (scripts/run.sh)
#   test     that, plus the test, sanitizer, fuzzing and formatting tools (scripts/test.sh, CI)
#   package  that of run, plus the tools that build and check the .deb (scripts/package.sh, CI)
#   windows  the Windows build with mingw-w64, its tests under wine64, and its zip
#            (scripts/test-windows.sh, scripts/package-windows.sh, scripts/check-windows-gui.sh, CI)
# Usage: scripts/deps.sh run|test|package|windows
set -euo pipefail

run=(
  build-essential cmake ninja-build pkg-config
  qt6-base-dev libgl-dev libudev-dev
  # doctor reads the X server's input matrices and monitors; the libraries are loaded at run time.
  libxi-dev libxrandr-dev
  # tactoractl apply's record in the journal, when systemd runs it.
  libsystemd-dev
  nlohmann-json3-dev libcli11-dev
  # The calibration screen notices its window destroyed by another X11 client (xcb's event types).
  libxcb1-dev
  # The desktop entry's and the metainfo's translations are merged in by msgfmt.
  gettext
  # The dialog font's first choice; the layout scales with whichever font is found.
  fonts-liberation2
  # The windows' catalogues: lupdate and lrelease from CMake, and Qt's own for its buttons.
  qt6-tools-dev qt6-l10n-tools qt6-translations-l10n
)
test=(
  git clang-format scdoc bash-completion
  libgtest-dev libgmock-dev libbenchmark-dev
  libfuse3-dev fuse3 umockdev libumockdev-dev
  xvfb xauth xdotool x11-utils imagemagick
  # Two RandR monitors that toolkits see as two screens: Xorg with the dummy driver, set up by xrandr.
  xserver-xorg-core xserver-xorg-video-dummy x11-xserver-utils
  # GNOME's touchscreen setting, read with gsettings from a private keyfile backend; KWin's, asked
  # with gdbus of a stand-in for KWin on a private session bus.
  libglib2.0-bin gsettings-desktop-schemas python3-dbusmock dbus-daemon
  # A real window manager with a taskbar, for what only a window system shows: the panel's
  # default button, titles and box placement, and the calibration screen's full screen.
  icewm
  # The window tests ask the X server itself where the window manager put a window.
  libxcb1-dev
  # The two-monitor calibration: a mode over both monitors (cvt), so that the pointer reaches the
  # second, and the check of the saved calibration's arithmetic.
  xcvt python3
  # Wayland: a compositor nested in the virtual X server, and Qt's client for it.
  weston qt6-wayland
  clang libclang-rt-14-dev
  # The Ansible module's test runs a playbook against localhost.
  ansible-core
  # The translated desktop entry and metainfo are validated.
  desktop-file-utils appstream
  # The Chinese, Japanese and Korean captions are measured and shown in a font that has them.
  fonts-noto-cjk
)
package=(
  scdoc dpkg-dev file bash-completion
  lintian desktop-file-utils appstream
  # systemd-analyze verify checks the unit that applies the site's setting; udevadm its rule.
  systemd udev
)
windows=(
  cmake ninja-build zip scdoc
  # The posix thread model, which std::thread needs.
  g++-mingw-w64-x86-64-posix
  # wine64 runs the .exe files; GoogleTest is built for Windows from its sources.
  wine64 googletest
  # Header-only, so the build machine's copies serve Windows too.
  nlohmann-json3-dev libcli11-dev
  # The panel's sources compile for Windows against these Qt headers, syntax only
  # (scripts/check-windows-gui.sh): Debian has no Qt for Windows to build it with.
  qt6-base-dev
  # The end-to-end suite: the simulated controller as a FUSE node, in a umockdev testbed, and the
  # same commands on Linux to compare its frames with.
  build-essential pkg-config libudev-dev libsystemd-dev libfuse3-dev fuse3 umockdev libumockdev-dev
)

case "${1:-}" in
  run) packages=("${run[@]}") ;;
  test) packages=("${run[@]}" "${test[@]}") ;;
  package) packages=("${run[@]}" "${package[@]}") ;;
  windows) packages=("${windows[@]}") ;;
  *)
    echo "usage: $0 run|test|package|windows" >&2
    exit 2
    ;;
esac

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
sudo=""
[ "$(id -u)" -ne 0 ] && sudo="sudo"
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update -qq
$sudo apt-get install -y -qq --no-install-recommends "${missing[@]}" </dev/null
