#!/usr/bin/env bash
# Makes the window game's Debian package, build-deb/package/sparklehome_<version>_<arch>.deb, in a
# build of its own: optimised and hardened with Debian's own compiler flags (dpkg-buildflags), no
# tests or benchmarks. Prints the package's path last.
#   scripts/package.sh                        then: sudo apt-get install ./build-deb/package/sparklehome_*.deb
set -euo pipefail
cd "$(dirname "$0")/.."
build=build-deb
scripts/deps.sh
# The flags Debian builds its own packages with, every hardening one included: stack protector,
# fortified calls, read-only relocations bound at start, and file paths in the debug notes made
# relative to the source.
export DEB_BUILD_MAINT_OPTIONS=hardening=+all
cppflags=$(dpkg-buildflags --get CPPFLAGS)
# Given on every configure, not only the first, so a change of flags reaches a kept build folder.
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=None -DSPARKLE_TESTS=OFF -DSPARKLE_BENCH=OFF \
  -DCMAKE_C_FLAGS="$(dpkg-buildflags --get CFLAGS) $cppflags" \
  -DCMAKE_CXX_FLAGS="$(dpkg-buildflags --get CXXFLAGS) $cppflags" \
  -DCMAKE_EXE_LINKER_FLAGS="$(dpkg-buildflags --get LDFLAGS)" \
  -DCMAKE_SKIP_INSTALL_ALL_DEPENDENCY=ON >/dev/null
# Only what the package holds: the player, its assets and icons, the compressed pages.
cmake --build "$build" -j"${JOBS:-$(nproc)}" --target sparklehome assets package_docs >/dev/null
rm -rf "$build/package"
(cd "$build" && cpack -G DEB >/dev/null)
ls "$build"/package/sparklehome_*.deb
