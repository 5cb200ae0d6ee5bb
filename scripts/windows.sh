#!/usr/bin/env bash
# Cross-builds MORVANTE for 64-bit Windows with Debian's mingw-w64 into
# build/windows/: morvante.exe, morvante-replay.exe, and the zip
# morvante-<version>-windows-x86_64.zip that holds them with the licences, the
# notice of how to relink GMP and MPFR, and a README for Windows users. GMP and
# MPFR are built for mingw from Debian's source packages of the versions the
# native build links, once, into a cache outside the clone (as the web build
# does). MORVANTE_MINGW_LIBS=PREFIX links against a GMP and MPFR of your own,
# built for x86_64-w64-mingw32 and installed in PREFIX, instead.
# With --tests it also builds the unit tests and the cross-machine tools for
# Windows (build/windows-cmake/), which scripts/windows_test.sh runs under Wine.
set -euo pipefail
cd "$(dirname "$0")/.."
. scripts/deps.sh
. scripts/web_libs.sh
# dpkg-dev unpacks the source packages; gcc builds GMP's generator programs;
# groff renders the manual into the README.
morvante_need_packages g++-mingw-w64-x86-64-posix cmake ninja-build gcc dpkg-dev libgmp-dev libmpfr-dev \
  googletest groff-base zip

# The versions the native build links, so both compute with the same libraries.
installed() { dpkg-query -W -f='${Version}' "$1:$(dpkg --print-architecture)"; }
gmp_version=$(installed libgmp-dev)
mpfr_version=$(installed libmpfr-dev)
cache=${XDG_CACHE_HOME:-$HOME/.cache}/morvante
libs=${MORVANTE_MINGW_LIBS:-$cache/mingw-gmp-${gmp_version//:/_}-mpfr-$mpfr_version}
if [ -z "${MORVANTE_MINGW_LIBS:-}" ]; then
  [ -f "$libs/.complete" ] || echo "Building GMP $gmp_version and MPFR $mpfr_version for mingw (once) into $libs" >&2
  morvante_target_libs mingw "$libs" "$gmp_version" "$mpfr_version"
fi

dir=build/windows-cmake
out=build/windows
mkdir -p "$dir" "$out"
# Release at -O2, the optimisation of the other builds.
morvante_quietly "$dir/configure.log" cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=Release \
  "-DCMAKE_CXX_FLAGS_RELEASE=-O2 -DNDEBUG" -DMORVANTE_WERROR=ON -DMORVANTE_BENCH=OFF \
  --toolchain cmake/mingw-w64-x86_64.cmake "-DCMAKE_FIND_ROOT_PATH=$libs"
targets=(morvante morvante-replay)
[ "${1:-}" = --tests ] && targets+=(morvante_tests morvante-vectors morvante-sessions morvante-console-modes)
morvante_quietly "$dir/build.log" ninja -C "$dir" "${targets[@]}"
# Without their symbols the programs are a third of the size; the build folder
# keeps them whole.
for program in morvante morvante-replay; do
  x86_64-w64-mingw32-strip -o "$out/$program.exe" "$dir/$program.exe"
done

# The zip: the programs, the README with the manual, the licences, and how to
# relink. Text files get Windows line ends, for the editors that want them.
version=$(sed -n 's/^project(morvante VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)
name=morvante-$version-windows-x86_64
stage=$out/$name
rm -rf "$stage" "$out/$name.zip" && mkdir -p "$stage/licences/gmp" "$stage/licences/mpfr"
cp "$out/morvante.exe" "$out/morvante-replay.exe" "$stage/"
crlf() { sed 's/$/\r/' "$1" >"$2"; }
# The manual's sections about the screen, the keys and the error box, as text.
manual=$(awk 'BEGIN { keep = 1 } /^\.SH / { keep = ($0 ~ /^\.SH "?(THE SCREEN|KEYS|COPYING X|THE ERROR BOX)"?$/) }
  keep { print }' man/morvante.1 | groff -man -Tutf8 -P-cbou -rLL=78n -rHY=0 2>/dev/null)
{ cat doc/windows-readme.md; printf '%s\n' "$manual"; } >"$stage/README.md.tmp"
crlf "$stage/README.md.tmp" "$stage/README.txt" && rm "$stage/README.md.tmp"
crlf LICENSE "$stage/LICENSE.txt"
# The licence texts from the very sources the libraries were built from.
for lib in gmp mpfr4; do
  tarball=$(ls "$libs"/src/${lib}_*.orig.tar.* 2>/dev/null | head -1)
  [ -n "$tarball" ] || { echo "windows.sh: no $lib source in $libs/src for its licence texts" >&2; exit 1; }
  target=$stage/licences/${lib%4}
  tar -xf "$tarball" -C "$target" --wildcards --no-anchored --strip-components=1 'COPYING*'
  for file in "$target"/COPYING*; do crlf "$file" "$file.txt" && rm "$file"; done
done
cat >"$stage/RELINKING.md.tmp" <<TEXT
How to relink MORVANTE with a GMP and MPFR of your own

morvante.exe and morvante-replay.exe contain GMP ${gmp_version} and
MPFR ${mpfr_version} (Debian's source packages of those versions, unchanged,
built for x86_64-w64-mingw32), linked statically. GMP and MPFR are under the
GNU Lesser General Public License version 3 or later (see licences/); you may
replace them with a version of your own:

1. Get the source of MORVANTE ${version} (MIT licence), which holds the build
   scripts, and of the GMP and MPFR you want.
2. Build GMP and MPFR for Windows with mingw-w64 and install both in one
   folder, for example on Debian:
     ./configure --host=x86_64-w64-mingw32 --prefix=PREFIX --disable-shared
     make && make install          (GMP first, then MPFR with --with-gmp=PREFIX)
3. Build MORVANTE against them, from its source folder:
     MORVANTE_MINGW_LIBS=PREFIX bash scripts/windows.sh
   which leaves the new programs and zip in build/windows/.
TEXT
crlf "$stage/RELINKING.md.tmp" "$stage/RELINKING.txt" && rm "$stage/RELINKING.md.tmp"
# Fixed times and order: the same tree gives the same zip.
find "$stage" -exec touch -d "@$(git log -1 --format=%ct 2>/dev/null || echo 0)" {} +
(cd "$out" && find "$name" -print | LC_ALL=C sort | zip -X -q -9 "$name.zip" -@)
echo "$out/$name.zip"
