#!/usr/bin/env bash
# Builds the calculator for a web page into build/web/: index.html, morvante.js
# and morvante.wasm, with the app's manifest, icons and service worker, which any
# static host can serve. Installs emscripten when it
# may, and builds GMP and MPFR for wasm from Debian's source packages into a cache
# outside the clone (once per version). MORVANTE_WASM_LIBS=PREFIX links against a
# GMP and MPFR of your own, built for wasm and installed in PREFIX, instead.
# With --tests it also builds the unit tests and the cross-machine tools for node
# (build/web-cmake/); with
# --screenshot it redraws doc/web-page.png, the README's picture of the page; with
# --bench it prints the page's figures (bench/web_bench.js), against the native
# replay tool in build/release (bash scripts/run.sh builds it).
set -euo pipefail
started_in=$PWD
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
if [ -z "${XDG_CACHE_HOME:-}" ] && [ -z "${HOME:-}" ]; then
  echo "web.sh: the wasm GMP and MPFR are kept in \$XDG_CACHE_HOME/morvante or \$HOME/.cache/morvante, and neither is set" >&2
  exit 1
fi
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
# How to open it, with the site named from where the user started this: any
# static server will do, and Python's sends the wasm with the MIME type the
# browser's streaming compile asks for. 127.0.0.1 is a secure context, where the
# page may copy X to the clipboard.
site=$(realpath --relative-to="$started_in" build/web)
[ ${#site} -le $((${#PWD} + 10)) ] || site=$PWD/build/web
echo "The page is in $site. To open it, serve it with"
printf '    python3 -m http.server --bind 127.0.0.1 -d %q 8000\n' "$site"
echo "and open http://127.0.0.1:8000/ in a browser."
