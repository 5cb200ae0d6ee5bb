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
morvante_quietly "$log" cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release -DMORVANTE_TESTS=OFF \
  -DMORVANTE_BENCH=OFF
morvante_quietly "$log" ninja -C build/release morvante morvante-replay
# Back in the shell's directory: the closing notice names the build as a path
# from the directory the program runs in, which is then the one the shell is in.
cd "$started_in"
exec "$root/build/release/morvante"
