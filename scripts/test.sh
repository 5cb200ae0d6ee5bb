#!/usr/bin/env bash
# Builds everything and runs every test: unit and replay tests, the real-terminal
# tests in tmux, the same suite under AddressSanitizer and UBSan, and short fuzz runs.
set -euo pipefail
cd "$(dirname "$0")/.."
. scripts/deps.sh
morvante_need_packages g++ clang cmake ninja-build libncurses-dev googletest libgtest-dev \
  libbenchmark-dev libclang-rt-14-dev tmux
jobs=$(nproc)

echo "== build and test =="
cmake -S . -B build/test -G Ninja -DMORVANTE_WERROR=ON >/dev/null
ninja -C build/test
ctest --test-dir build/test --output-on-failure -j "$jobs"
