#!/usr/bin/env bash
# Builds the calculator for a web page into build/web/: index.html, morvante.js
# and morvante.wasm, which any static host can serve. Installs emscripten when it
# may, and builds GMP and MPFR for wasm from Debian's source packages into a cache
# outside the clone (once per version). MORVANTE_WASM_LIBS=PREFIX links against a
# GMP and MPFR of your own, built for wasm and installed in PREFIX, instead.
# With --tests it also builds the unit tests and the cross-machine tools for node
# (build/web-cmake/); with
# --screenshot it redraws doc/web-page.png, the README's picture of the page; with
# --bench it prints the page's figures (bench/web_bench.js), against the native
# replay tool in build/release (bash scripts/run.sh builds it).
set -euo pipefail
cd "$(dirname "$0")/.."
. scripts/deps.sh
. scripts/web_libs.sh
# dpkg-dev unpacks the source packages; gcc builds GMP's generator programs.
morvante_need_packages emscripten cmake ninja-build gcc dpkg-dev libgmp-dev libmpfr-dev googletest
morvante_debian_node
# Debian's emcc finds its node modules (acorn) only here with a newer node.
export NODE_PATH=/usr/share/nodejs

# The versions the native build links, so both compute with the same libraries.
installed() { dpkg-query -W -f='${Version}' "$1:$(dpkg --print-architecture)"; }
gmp_version=$(installed libgmp-dev)
mpfr_version=$(installed libmpfr-dev)
cache=${XDG_CACHE_HOME:-$HOME/.cache}/morvante
libs=${MORVANTE_WASM_LIBS:-$cache/wasm-gmp-${gmp_version//:/_}-mpfr-$mpfr_version}
if [ -z "${MORVANTE_WASM_LIBS:-}" ]; then
  [ -f "$libs/.complete" ] || echo "Building GMP $gmp_version and MPFR $mpfr_version for wasm (once) into $libs" >&2
  morvante_wasm_libs "$libs" "$gmp_version" "$mpfr_version"
fi

configure() {
  local dir=$1
  shift
  mkdir -p "$dir"
  morvante_quietly "$dir/configure.log" emcmake cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    "-DCMAKE_CXX_FLAGS_RELEASE=-O2 -DNDEBUG" -DMORVANTE_WERROR=ON "-DCMAKE_FIND_ROOT_PATH=$libs" \
    "-DNODE=$morvante_node" "$@"
}
# One build folder for the page and the tests, which share the core; the site
# goes to build/web.
configure build/web-cmake -DMORVANTE_TESTS=ON "-DMORVANTE_WEB_OUTPUT=$PWD/build/web"
morvante_quietly build/web-cmake/build.log ninja -C build/web-cmake morvante-web
case "${1:-}" in
  --tests)
    morvante_quietly build/web-cmake/build.log ninja -C build/web-cmake morvante_web_tests \
      morvante-vectors-node morvante-sessions-node
    ;;
  --screenshot | --bench)
    morvante_need_packages chromium
    modules=$(morvante_web_packages)
    if [ "$1" = --screenshot ]; then
      NODE_PATH=$modules "$morvante_node" tests/web/screenshot.js build/web doc/web-page.png 800
      echo "doc/web-page.png"
    else
      [ -x build/release/morvante-replay ] || { echo "web.sh: no build/release/morvante-replay; bash scripts/run.sh builds it" >&2; exit 1; }
      NODE_PATH=$modules "$morvante_node" bench/web_bench.js build/web build/release/morvante-replay
    fi
    exit 0
    ;;
esac
echo "build/web"
