#!/usr/bin/env bash
# Builds MORVANTE (build/release/morvante and build/release/morvante-replay) and
# starts it in this terminal. The build is quiet when it succeeds; when it fails,
# its output is shown and the script exits with the build's status.
set -euo pipefail
started_in=$PWD
cd "$(dirname "$0")/.."
root=$PWD
. scripts/deps.sh
morvante_need_packages g++ cmake ninja-build libncurses-dev libmpfr-dev
mkdir -p build
log=build/release.log
targets=(morvante morvante-replay)
# One line before a build, so that the wait is not silence; none when the build
# is up to date and the calculator starts at once.
if ! { [ -f build/release/build.ninja ] &&
  ninja -C build/release -n "${targets[@]}" 2>/dev/null | grep -q '^ninja: no work to do'; }; then
  echo "Building MORVANTE into build/release (the first build takes up to a minute)..." >&2
fi
morvante_quietly "$log" cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release -DMORVANTE_TESTS=OFF \
  -DMORVANTE_BENCH=OFF
morvante_build "$log" ninja -C build/release "${targets[@]}"
# Back in the shell's directory: the closing notice names the build as a path
# from the directory the program runs in, which is then the one the shell is in.
cd "$started_in"
exec "$root/build/release/morvante"
