#!/usr/bin/env bash
# Builds MORVANTE and starts it in this terminal.
set -euo pipefail
cd "$(dirname "$0")/.."
. scripts/deps.sh
morvante_need_packages g++ cmake ninja-build libncurses-dev libmpfr-dev
cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release -DMORVANTE_TESTS=OFF -DMORVANTE_BENCH=OFF >/dev/null
ninja -C build/release morvante >/dev/null
exec build/release/morvante
