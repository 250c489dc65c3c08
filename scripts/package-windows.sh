#!/usr/bin/env bash
# The Windows zip: tactoractl.exe (built by the windows preset, statically linked, so nothing else
# is needed beside it), its manual page as text with Windows line ends, and a short README.
# Prints the zip's path last.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh windows >&2
cmake --preset windows >/dev/null
cmake --build --preset windows --target tactoractl >&2

version=$(sed -n 's/^project(Tactora VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)
name=tactora-$version-windows-x86_64
stage=build/windows/package/$name
rm -rf "$stage" "$stage.zip"
mkdir -p "$stage"
cp build/windows/cli/tactoractl.exe "$stage/"
# The page as man shows it, without its overstrikes; CR LF for Notepad.
scdoc <cli/tactoractl.1.scd | MANWIDTH=80 man -l - 2>/dev/null | col -bx | sed 's/$/\r/' >"$stage/tactoractl.txt"
sed 's/$/\r/' >"$stage/README.txt" <<TEXT
Tactora $version for Windows: tactoractl, the command line
===========================================================

tactoractl.exe sets up the USB infrared touch-screen controller: it shows the
controller's setting and serial number, changes each setting, and backs the
setting up and restores it. It needs nothing installed beside it.

  tactoractl.exe list            the controllers and what was found of them
  tactoractl.exe info            the setting in words (--json for a program)
  tactoractl.exe set swap on     one setting, saved in the controller
  tactoractl.exe --demo info     the same against a simulated controller

tactoractl.txt is the whole manual. Where it speaks of udev rules, hidraw
nodes and the journal, that is Linux: on Windows the controller is reached
through the system's HID driver, with no setup, and a --device is given as
the path that tactoractl.exe list prints.

Exit status 0 is success; the others are those of sysexits (64 usage,
65 bad data, 66 no input, 69 no controller, 74 input/output, 75 try again).
TEXT
(cd "$(dirname "$stage")" && zip -qr "$name.zip" "$name")
echo "$PWD/$stage.zip"
