#!/usr/bin/env bash
# Builds the Debian package build/deb/morvante_<version>_<arch>.deb: a Release
# build of the two programs, linked dynamically and with Debian's hardening flags,
# and prints the package's path. MORVANTE_JOBS, when set, caps the build's
# parallel jobs (ninja's default is one more than the cores).
set -euo pipefail
cd "$(dirname "$0")/.."
. scripts/deps.sh
morvante_need_packages g++ cmake ninja-build libncurses-dev libmpfr-dev dpkg-dev
out=build/deb
mkdir -p build
# Debian's own compiler and linker flags (hardening: stack protector, fortified
# functions, read-only relocations bound at start, position independence), as a
# package build would use them.
export DEB_BUILD_MAINT_OPTIONS=hardening=+all
morvante_quietly "$out.log" cmake -S . -B "$out" -G Ninja -DCMAKE_BUILD_TYPE=Release -DMORVANTE_TESTS=OFF \
  -DMORVANTE_BENCH=OFF -DMORVANTE_STATIC=OFF -DMORVANTE_DEB=ON \
  -DCMAKE_CXX_FLAGS="$(dpkg-buildflags --get CPPFLAGS) $(dpkg-buildflags --get CXXFLAGS)" \
  -DCMAKE_EXE_LINKER_FLAGS="$(dpkg-buildflags --get LDFLAGS)"
morvante_quietly "$out.log" ninja -C "$out" ${MORVANTE_JOBS:+-j "$MORVANTE_JOBS"}
rm -f "$out"/morvante_*.deb
morvante_quietly "$out.log" cpack --config "$out/CPackConfig.cmake" -B "$out" -G DEB
ls "$out"/morvante_*.deb
