#!/usr/bin/env bash
# The web build's tests: the unit tests compiled with emscripten and run under
# node, the golden vectors and key sessions under node against the native build,
# then the page in Debian's headless Chromium, served on 127.0.0.1, against
# the native replay tool and random sessions (from the native build in
# build/test, or the folder given, built there if missing).
set -euo pipefail
cd "$(dirname "$0")/.."
. scripts/deps.sh
. scripts/web_libs.sh
native=${1:-build/test}
morvante_need_packages chromium
morvante_debian_node
bash scripts/web.sh --tests >/dev/null
# The native tools the page is compared with, up to date: nothing to do after
# the unit stage, a short build when this runs alone.
[ -f "$native/build.ninja" ] || cmake -S . -B "$native" -G Ninja -DMORVANTE_WERROR=ON >/dev/null
morvante_quietly "$native/web-tools.log" ninja -C "$native" morvante-replay morvante-sessions morvante-vectors

echo "-- unit tests under node"
"$morvante_node" build/web-cmake/morvante_web_tests.js --gtest_brief=1 | tail -1

# The same golden vectors and key sessions under node as natively, byte for byte.
for what in "vectors --count 5000" "sessions --count 20000"; do
  set -- $what
  tool=$1
  shift
  "$native/morvante-$tool" "$@" >"build/web-cmake/$tool.native"
  "$morvante_node" "build/web-cmake/morvante-$tool-node.js" "$@" >"build/web-cmake/$tool.node"
  if ! cmp -s "build/web-cmake/$tool.native" "build/web-cmake/$tool.node"; then
    diff "build/web-cmake/$tool.native" "build/web-cmake/$tool.node" | head -20
    echo "$tool: the wasm build differs from the native one (outputs in build/web-cmake)" >&2
    exit 1
  fi
  echo "-- $tool under node: $(wc -l <"build/web-cmake/$tool.node") lines identical"
done

modules=$(morvante_web_packages)
echo "-- the page in headless Chromium"
NODE_PATH=$modules "$morvante_node" tests/web/page_test.js build/web \
  "$native/morvante-replay" "$native/morvante-sessions" 2000
echo "-- the page on touch screens of every shape (screenshots in build/web-shots)"
mkdir -p build/web-shots
NODE_PATH=$modules node tests/web/phone_test.js build/web "$native/morvante-replay" build/web-shots
echo "-- the kept state, offline and the app"
NODE_PATH=$modules node tests/web/state_test.js build/web "$native/morvante-replay"
