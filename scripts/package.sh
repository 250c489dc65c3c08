#!/usr/bin/env bash
# Builds the Debian package of Tactora (Release, installed under /usr) in build/package and prints
# the path of the .deb as its last line: the only one on standard output, everything else goes to
# standard error, so that deb=$(scripts/package.sh) works.
set -euo pipefail
cd "$(dirname "$0")/.."
exec 3>&1 1>&2

scripts/deps.sh package
# CI holds the code to a warning-free build.
werror=OFF
[ "${CI:-}" = true ] && werror=ON
# Debian's hardening flags, as its own packages are built with (fortified functions, full RELRO),
# less -Wdate-time: the About box shows when Tactora was built, by design.
export DEB_BUILD_MAINT_OPTIONS=hardening=+all DEB_CPPFLAGS_MAINT_STRIP=-Wdate-time
build=build/package
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX=/usr \
  -DCMAKE_CXX_FLAGS="$(dpkg-buildflags --get CXXFLAGS) $(dpkg-buildflags --get CPPFLAGS)" \
  -DCMAKE_EXE_LINKER_FLAGS="$(dpkg-buildflags --get LDFLAGS)" \
  -DBUILD_TESTING=OFF -DTACTORA_WERROR="$werror" >/dev/null
cmake --build "$build"
rm -rf "$build/deb"
(cd "$build" && cpack -B deb)
debs=("$build"/deb/*.deb)
[ ${#debs[@]} -eq 1 ] && [ -f "${debs[0]}" ] || { echo "package: expected one .deb in $build/deb" >&2; exit 1; }
realpath "${debs[0]}" >&3
