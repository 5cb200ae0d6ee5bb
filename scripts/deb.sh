#!/usr/bin/env bash
# Builds the Debian source and binary packages as a distribution would, with
# dpkg-buildpackage from debian/, in a copy of the tree under build/deb (so that
# the tree itself stays clean), and prints the binary package's path; the .dsc,
# the source tarball and the .changes lie beside it. The package's own tests run
# in dh_auto_test unless DEB_BUILD_OPTIONS says nocheck. MORVANTE_JOBS, when
# set, caps the build's parallel jobs.
set -euo pipefail
cd "$(dirname "$0")/.."
. scripts/deps.sh
# The build dependencies of debian/control, its test ones included.
morvante_need_packages dpkg-dev debhelper g++ cmake ninja-build libncurses-dev libmpfr-dev \
  libgtest-dev groff-base man-db python3
version=$(dpkg-parsechangelog -S Version)
arch=$(dpkg --print-architecture)
out=build/deb
rm -rf "$out" && mkdir -p "$out/morvante-$version"
# The files of the source: those git knows, or everything but the builds when
# this is no checkout (an unpacked source tarball).
if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
  git ls-files -z --cached --others --exclude-standard | grep -zv '^build/' |
    xargs -0 -r sh -c 'for f; do [ -e "$f" ] && printf "%s\0" "$f"; done' sh |
    tar --null -T - -cf - | tar -xf - -C "$out/morvante-$version"
else
  tar --exclude=./build -cf - . | tar -xf - -C "$out/morvante-$version"
fi
jobs=${MORVANTE_JOBS:-$(nproc)}
(cd "$out/morvante-$version" &&
  DEB_BUILD_OPTIONS="${DEB_BUILD_OPTIONS:+$DEB_BUILD_OPTIONS }parallel=$jobs" \
    morvante_quietly ../build.log dpkg-buildpackage -us -uc)
ls "$out/morvante_${version}_${arch}.deb"
