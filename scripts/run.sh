#!/usr/bin/env bash
# Builds MORVANTE (build/release/morvante and build/release/morvante-replay) and
# starts it in this terminal. It says when it builds, and on a terminal shows the
# build's progress; the compiler's output shows only when the build fails, and
# then the script exits with the build's status.
set -euo pipefail
started_in=$PWD
cd "$(dirname "$0")/.."
root=$PWD
. scripts/deps.sh
morvante_need_packages g++ cmake ninja-build libncurses-dev libmpfr-dev
mkdir -p build
log=build/release.log
# A line when there is something to compile, so that the wait is not silence; a
# first build says it before the configure step, which takes seconds of its own.
building="Building MORVANTE (the first build takes up to a minute)..."
if [ ! -f build/release/build.ninja ]; then
  echo "$building" >&2
  building=
fi
morvante_quietly "$log" cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release -DMORVANTE_TESTS=OFF \
  -DMORVANTE_BENCH=OFF
morvante_build "$log" "$building" ninja -C build/release morvante morvante-replay
# Back in the shell's directory: the closing notice names the build as a path
# from the directory the program runs in, which is then the one the shell is in.
cd "$started_in"
exec "$root/build/release/morvante"
