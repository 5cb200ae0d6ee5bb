#!/usr/bin/env bash
# Builds everything and runs every test, in seven stages:
#
#   unit     the unit and replay tests, the real-terminal tests in tmux, the
#            install rules and man pages
#   asan     the same suite under AddressSanitizer and UBSan
#   deb      the Debian source and binary packages, built with dpkg-buildpackage
#            and checked with lintian
#   fuzz     short runs of the fuzz targets (clang)
#   aarch64  an aarch64 cross build under qemu that must compute exactly what
#            x86-64 does
#   web      the web page in headless Chromium, which must show exactly what the
#            native replay tool does (the unit stage's build/test, or the two
#            tools it needs built there)
#   windows  a Windows cross build under Wine that must compute and show exactly
#            what x86-64 Linux does, and its console program in Wine's console
#
# MORVANTE_STAGES=unit,asan runs only the stages named; CI runs them all.
#
# What it changes on the machine: it installs the Debian packages the chosen
# stages need that are missing (as root, or with sudo; otherwise it names them
# and stops); the aarch64 stage enables dpkg's arm64 architecture
# (dpkg --add-architecture arm64) for the arm64 libraries it installs, besides
# g++-aarch64-linux-gnu and qemu-user; the web stage installs emscripten,
# chromium, nodejs and npm (it runs on Debian's own Node, /usr/bin/node), and
# keeps GMP and MPFR built for wasm in a cache outside the clone
# (~/.cache/morvante); the windows stage installs mingw-w64 and Wine, keeps GMP
# and MPFR built for mingw in the same cache, and runs Wine in a prefix of its
# own under the temporary folder, removed at the end. Everything else it builds
# stays in build/.
set -euo pipefail
cd "$(dirname "$0")/.."
. scripts/deps.sh
jobs=$(nproc)

all_stages=unit,asan,deb,fuzz,aarch64,web,windows
selected=${MORVANTE_STAGES:-$all_stages}
for name in ${selected//,/ }; do
  [[ ",$all_stages," == *",$name,"* ]] || { echo "MORVANTE_STAGES: no stage '$name' (stages: $all_stages)" >&2; exit 2; }
done
echo "stages: ${selected//,/ }"
# stage NAME TITLE: whether NAME was asked for, announcing it with TITLE.
stage() {
  if [[ ",$selected," == *",$1,"* ]]; then
    echo "== $2 =="
  else
    echo "== $2: not run (not in MORVANTE_STAGES) =="
    return 1
  fi
}

# Every stage stops the script on its first failure, so only passes are counted.
passed=0
count_tests() { ctest --test-dir "$1" -N | sed -n 's/^Total Tests: //p'; }
# ncurses-term holds the terminfo entries of the terminal-kind tests: terminals
# without cursor addressing and direct-colour ones.
suite_packages=(g++ cmake ninja-build libncurses-dev libmpfr-dev googletest libgtest-dev libbenchmark-dev
  tmux ncurses-term groff-base man-db python3)

if stage unit "build and test"; then
  morvante_need_packages "${suite_packages[@]}"
  cmake -S . -B build/test -G Ninja -DMORVANTE_WERROR=ON >/dev/null
  ninja -C build/test
  ctest --test-dir build/test --output-on-failure -j "$jobs"
  passed=$((passed + $(count_tests build/test)))
fi

if stage asan "the same suite under AddressSanitizer and UBSan"; then
  morvante_need_packages "${suite_packages[@]}"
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
fi

if stage deb "the Debian package"; then
  # The source package and the binary one by dpkg-buildpackage, its own tests
  # run by dh_auto_test, then the packages' checks and lintian.
  morvante_need_packages lintian
  deb=$(bash scripts/deb.sh)
  bash tests/packaging/deb_test.sh "$deb"
  passed=$((passed + 1))
fi

if stage fuzz "fuzz targets, short runs"; then
  morvante_need_packages clang libclang-rt-dev cmake ninja-build libncurses-dev libmpfr-dev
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
      state_file | key_script) runs=200000 ;;  # tens of thousands a second and more
      *) runs=20000 ;;
    esac
    mkdir -p "build/fuzz/corpus/$target" "build/fuzz/crashes"
    echo "-- $name: $runs runs"
    seeds=()
    [ -d "fuzz/corpus/$target" ] && seeds=("fuzz/corpus/$target")
    # A fixed seed, so that the test command gives the same verdict on the same
    # tree; finding new inputs is for the longer runs with other seeds.
    build/fuzz/"$name" -seed="${MORVANTE_FUZZ_SEED:-1}" -runs="$runs" -artifact_prefix=build/fuzz/crashes/ \
      "build/fuzz/corpus/$target" "${seeds[@]}" 2>&1 | grep -E '^Done|ERROR|SUMMARY|fuzz:|Test unit written'
    passed=$((passed + 1))
  done
fi

if stage aarch64 "aarch64 under qemu"; then
  # Three checks: the unit tests, the golden vectors and the key sessions.
  bash scripts/aarch64.sh
  passed=$((passed + 3))
fi

if stage web "the web page"; then
  # The unit tests, the vectors and the sessions under node, then the page
  # against the native build's replay tool.
  bash scripts/web_test.sh build/test
  passed=$((passed + 4))
fi

if stage windows "Windows under Wine"; then
  # The unit tests, the vectors and the sessions, the replay tool and the zip,
  # and the console program in Wine's console, against the native build.
  bash scripts/windows_test.sh build/test
  passed=$((passed + 5))
fi

echo "summary: $passed passed, 0 failed"
