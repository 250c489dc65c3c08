#!/usr/bin/env bash
# Compiles the panel's sources as a Windows build of it would, syntax only: every file of ui/,
# calibration/dialog/, panel/ and app/, with the Windows bodies in their windows/ folders,
# by mingw-w64's g++ against its Windows headers and the build machine's Qt 6 headers. Debian
# packages no Qt for Windows, but Qt's headers pick their platform from the compiler (_WIN32 gives
# Q_OS_WIN), so the Linux package's headers declare Qt's Windows parts too (QWinEventNotifier, the
# MSG that native event filters get). This proves that our code and its Windows API calls parse and
# type-check, warnings as errors; nothing is generated (moc, rcc), linked or run, and what a Qt
# built for Windows configures differently in its own qconfig.h is not seen. Fails if a file does
# not compile, with the compiler's report, which names the file.
# Usage: scripts/check-windows-gui.sh [source root]
set -euo pipefail
root="${1:-$(cd "$(dirname "$0")/.." && pwd)}"
compiler=x86_64-w64-mingw32-g++-posix
qt=/usr/include/x86_64-linux-gnu/qt6

command -v "$compiler" >/dev/null || { echo "$compiler not found: scripts/deps.sh windows installs it"; exit 1; }
[ -f "$qt/QtWidgets/QWidget" ] || { echo "no Qt 6 headers in $qt: scripts/deps.sh run installs them"; exit 1; }

# What the targets define for themselves (app/CMakeLists.txt, panel/CMakeLists.txt) and what Qt's
# targets define for their users (the modules linked), with UNICODE as Windows programs built with
# Qt usually have it: our Win32 calls name their W forms, so they mean the same without it.
version=$(sed -n 's/^project(Tactora VERSION \([0-9.]*\).*/\1/p' "$root/CMakeLists.txt")
app_id=$(sed -n 's/^set(TACTORA_APP_ID \(.*\))$/\1/p' "$root/CMakeLists.txt")
languages=$(sed -n 's/^set(TACTORA_LANGUAGES \([a-z].*\))$/\1/p' "$root/ui/CMakeLists.txt")
flags=(-std=c++20 -fsyntax-only -Wall -Wextra -Werror
  -DWIN32_LEAN_AND_MEAN -DNOMINMAX -D_WIN32_WINNT=0x0A00
  -DUNICODE -D_UNICODE -DQT_CORE_LIB -DQT_GUI_LIB -DQT_WIDGETS_LIB -DQT_NO_DEBUG
  "-DTACTORA_VERSION=\"$version\"" "-DTACTORA_APP_ID=\"$app_id\"" "-DTACTORA_LANGUAGES=\"$languages\""
  -I"$root" -isystem "$root/compat/windows"
  -isystem "$qt" -isystem "$qt/QtCore" -isystem "$qt/QtGui" -isystem "$qt/QtWidgets")

files=()
for folder in ui ui/windows calibration/dialog panel panel/windows app app/windows; do
  files+=("$root/$folder"/*.cpp)
done

# One compiler per processor, at most six on a shared machine.
jobs=$(nproc)
((jobs > 6)) && jobs=6
printf '%s\0' "${files[@]}" | xargs -0 -n1 -P"$jobs" "$compiler" "${flags[@]}"
echo "${#files[@]} files compile for Windows"
