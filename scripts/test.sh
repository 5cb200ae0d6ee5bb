#!/usr/bin/env bash
# Builds everything and runs every test: unit and replay tests, the real-terminal
# tests in tmux, the install rules and man pages, the same suite under
# AddressSanitizer and UBSan, the Debian package, short fuzz runs, an aarch64
# build under qemu that must compute exactly what x86-64 does, and the web page in
# headless Chromium, which must show exactly what the native replay tool does.
set -euo pipefail
cd "$(dirname "$0")/.."
. scripts/deps.sh
# ncurses-term holds the terminfo entries of the terminal-kind tests: terminals
# without cursor addressing and direct-colour ones.
morvante_need_packages g++ clang cmake ninja-build libncurses-dev libmpfr-dev googletest libgtest-dev \
  libbenchmark-dev libclang-rt-dev tmux ncurses-term groff-base man-db dpkg-dev lintian python3
jobs=$(nproc)
# Every stage stops the script on its first failure, so only passes are counted.
passed=0
count_tests() { ctest --test-dir "$1" -N | sed -n 's/^Total Tests: //p'; }

echo "== build and test =="
cmake -S . -B build/test -G Ninja -DMORVANTE_WERROR=ON >/dev/null
ninja -C build/test
ctest --test-dir build/test --output-on-failure -j "$jobs"
passed=$((passed + $(count_tests build/test)))

echo "== the same suite under AddressSanitizer and UBSan =="
# Every process of the suite writes its report to a file, also the program running
# in a tmux pane, whose stderr no test sees; any report fails the run.
reports=build/asan/sanitizer-reports
cmake -S . -B build/asan -G Ninja -DMORVANTE_WERROR=ON -DMORVANTE_SANITIZE=ON >/dev/null
ninja -C build/asan
rm -rf "$reports" && mkdir -p "$reports"
LSAN_OPTIONS="suppressions=$PWD/scripts/lsan-suppressions.txt:print_suppressions=0" \
ASAN_OPTIONS="halt_on_error=1:detect_leaks=1:log_path=$PWD/$reports/asan" \
UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1:log_path=$PWD/$reports/ubsan" \
  ctest --test-dir build/asan --output-on-failure -j "$jobs"
if [ -n "$(ls -A "$reports")" ]; then
  cat "$reports"/* >&2
  echo "sanitizer reports in $reports" >&2
  exit 1
fi
passed=$((passed + $(count_tests build/asan)))

echo "== the Debian package =="
# A Release build of the two programs only, then the package's checks and lintian.
deb=$(bash scripts/deb.sh)
bash tests/packaging/deb_test.sh "$deb"
passed=$((passed + 1))

echo "== fuzz targets, short runs =="
# Seconds per target; bench/README.md says how to run them for longer. New inputs
# go to the build directory's corpus, the seeds in fuzz/corpus stay as they are.
cmake -S . -B build/fuzz -G Ninja -DMORVANTE_WERROR=ON -DMORVANTE_FUZZ=ON \
  -DCMAKE_CXX_COMPILER=clang++ >/dev/null
ninja -C build/fuzz
for src in fuzz/*_fuzz.cpp; do
  name=$(basename "$src" .cpp)
  target=${name%_fuzz}
  case "$target" in
    program) runs=10000 ;;  # a whole session per input: some thousand a second
    *) runs=20000 ;;
  esac
  mkdir -p "build/fuzz/corpus/$target" "build/fuzz/crashes"
  echo "-- $name: $runs runs"
  seeds=()
  [ -d "fuzz/corpus/$target" ] && seeds=("fuzz/corpus/$target")
  build/fuzz/"$name" -runs="$runs" -artifact_prefix=build/fuzz/crashes/ \
    "build/fuzz/corpus/$target" "${seeds[@]}" 2>&1 | grep -E '^Done|ERROR|SUMMARY|fuzz:|Test unit written'
  passed=$((passed + 1))
done

echo "== aarch64 under qemu =="
# Three checks: the unit tests, the golden vectors and the key sessions.
bash scripts/aarch64.sh
passed=$((passed + 3))

echo "== the web page =="
# The unit tests under node, then the page against the native build's replay tool.
bash scripts/web_test.sh build/test
passed=$((passed + 2))

echo "summary: $passed passed, 0 failed"
