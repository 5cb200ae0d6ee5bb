#!/usr/bin/env bash
# The aarch64 build under qemu-user: cross-builds the core, the replay tool, the
# unit tests and the comparison tools for 64-bit ARM, runs the unit tests under
# qemu, and requires the golden vectors and 20,000 random key sessions to come
# out byte for byte as they do from the x86-64 build.
set -euo pipefail
cd "$(dirname "$0")/.."
. scripts/deps.sh
morvante_need_packages g++ cmake ninja-build libmpfr-dev g++-aarch64-linux-gnu qemu-user
morvante_need_arm64_packages libncurses-dev:arm64 libgtest-dev:arm64 libmpfr-dev:arm64
jobs=$(nproc)
# Release at -O2, the optimisation of the other builds; without -g, which would
# double the compile time here.
release=(-G Ninja -DCMAKE_BUILD_TYPE=Release "-DCMAKE_CXX_FLAGS_RELEASE=-O2 -DNDEBUG"
  -DMORVANTE_WERROR=ON -DMORVANTE_BENCH=OFF)
native=build/cross-x86_64
arm=build/aarch64
emulator=(qemu-aarch64 -L /usr/aarch64-linux-gnu)
started=$SECONDS
elapsed() { echo "($((SECONDS - started)) s)"; }

cmake -S . -B "$native" "${release[@]}" -DMORVANTE_TESTS=OFF >/dev/null
cmake -S . -B "$arm" "${release[@]}" -DMORVANTE_TESTS=ON --no-warn-unused-cli --toolchain cmake/aarch64-linux-gnu.cmake >/dev/null
ninja -C "$native" -j "$jobs" morvante-vectors morvante-sessions
ninja -C "$arm" -j "$jobs" morvante_tests morvante-replay morvante-vectors morvante-sessions
echo "-- built $(elapsed)"

# Everything below runs at once: the unit tests in shards and both comparisons,
# the emulated programs being single-threaded. Each writes its own log, shown
# when it fails.
logs=$arm/logs
rm -rf "$logs" && mkdir -p "$logs"
tasks=()
pids=()
run() {
  local name=$1
  shift
  "$@" >"$logs/$name" 2>&1 </dev/null &
  tasks+=("$name")
  pids+=($!)
}

# The unit tests start the replay tool through a wrapper that runs it under qemu
# as well. The real-terminal tests, which need the program in tmux, stay with
# x86-64. Four shards, so that the cores stay busy to the end however the long
# tests fall among them. The crash handler's death tests stay with x86-64 too:
# under qemu-user a guest process that takes a SIGSEGV never ends (a forked
# child's raise(SIGSEGV) hangs the emulator), and they test signals, not results.
# MORVANTE_UNDER_EMULATOR tells the soak tests that resident memory is qemu's.
# A shard takes about two minutes on two cores; one still running after twenty
# has hung in the emulator, and timeout ends it with its forked children, so
# the stage fails with the shard's log instead of holding the run to its limit.
shards=4
for ((i = 0; i < shards; ++i)); do
  run "unit-tests-$i" env GTEST_TOTAL_SHARDS=$shards GTEST_SHARD_INDEX=$i MORVANTE_UNDER_EMULATOR=1 \
    timeout -k 10 1200 "${emulator[@]}" "$arm/morvante_tests" --gtest_brief=1 \
    --gtest_filter='-TerminalRestoreDeathTest.*'
done

# The x86-64 outputs are the golden files: made here, from the same source, and
# compared whole.
compare() {
  local what=$1
  shift
  "$native/$what" "$@" >"$arm/$what.x86_64"
  "${emulator[@]}" "$arm/$what" "$@" >"$arm/$what.aarch64"
  if ! cmp "$arm/$what.x86_64" "$arm/$what.aarch64"; then
    diff "$arm/$what.x86_64" "$arm/$what.aarch64" | head -20
    echo "$what: the aarch64 build differs from the x86-64 build (outputs in $arm)"
    return 1
  fi
  echo "$what: $(wc -l <"$arm/$what.aarch64") lines identical"
}
run golden-vectors compare morvante-vectors --count 5000
run key-sessions compare morvante-sessions --count 20000

failed=0
for n in "${!tasks[@]}"; do
  if wait "${pids[$n]}"; then
    case "${tasks[$n]}" in
      unit-tests-*) ;;
      *) cat "$logs/${tasks[$n]}" ;;
    esac
  else
    echo "-- ${tasks[$n]} failed:" >&2
    cat "$logs/${tasks[$n]}" >&2
    failed=1
  fi
done
[ "$failed" -eq 0 ] || exit 1
# gtest's brief summary of each shard: "[  PASSED  ] N tests." and the like.
total() { cat "$logs"/unit-tests-* | awk -v what="$1" '$2 == what"" && $3 == "]" { n += $4 } END { print n + 0 }'; }
echo "-- unit tests under qemu: $(total PASSED) passed, $(total SKIPPED) skipped $(elapsed)"
