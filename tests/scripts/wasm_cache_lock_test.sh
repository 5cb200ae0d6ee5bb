#!/usr/bin/env bash
# The wasm cache's lock (scripts/web_libs.sh), with a stub in place of the
# minutes-long GMP and MPFR build: two builds of one version at once build it
# once and both end with the finished cache; a build that fails frees the lock for
# the next, which builds afresh; another version is never held up.
# Run as: wasm_cache_lock_test.sh <source-dir>
set -euo pipefail
SRC=$1
WORK=$(mktemp -d)
children=()
cleanup() {
  local pid
  for pid in "${children[@]}"; do kill "$pid" 2>/dev/null || true; done
  rm -rf "$WORK"
}
trap cleanup EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

# wait_for FILE [PATTERN]: until FILE exists (and holds PATTERN), at most 30 s.
wait_for() {
  local tries=0
  until [ -f "$1" ] && { [ -z "${2:-}" ] || grep -q "$2" "$1"; }; do
    tries=$((tries + 1))
    [ "$tries" -le 300 ] || fail "gave up waiting for ${2:-$1}"
    sleep 0.1
  done
}

# libs PREFIX NAME: morvante_wasm_libs on PREFIX with a stub build that logs to
# NAME.* and holds on until NAME.go exists; NAME.fails makes it fail.
libs() {
  local prefix=$1 name=$WORK/$2
  (
    . "$SRC/scripts/deps.sh"
    . "$SRC/scripts/web_libs.sh"
    morvante_target_libs_build() {
      set -- "$2" # TARGET PREFIX ...: the stub needs only the prefix
      # A second build inside the first one's would find this folder taken.
      mkdir "$1.busy" || { echo overlap >>"$WORK/events"; exit 1; }
      echo "build $(basename "$name")" >>"$WORK/events"
      touch "$name.started"
      wait_for "$name.go"
      rm -rf "$1" && mkdir -p "$1/lib"
      [ ! -f "$name.fails" ] || { rmdir "$1.busy"; exit 3; }
      echo "good" >"$1/lib/libmpfr.a"
      rmdir "$1.busy"
      touch "$1/.complete"
    }
    morvante_wasm_libs "$prefix" 6.2.1 4.2.0
  ) 2>"$name.err"
}

cache=$WORK/cache/wasm-gmp-6.2.1-mpfr-4.2.0
declare -A pid
# start NAME [PREFIX]: libs in the background, on $cache unless told.
start() {
  libs "${2:-$cache}" "$1" &
  pid[$1]=$!
  children+=("$!")
}

# Two at once: the second waits for the first and takes its result.
start first
wait_for "$WORK/first.started"
start second
wait_for "$WORK/second.err" "waiting for another build"
touch "$WORK/first.go" "$WORK/second.go"
wait "${pid[first]}" || fail "the first build failed: $(cat "$WORK/first.err")"
wait "${pid[second]}" || fail "the waiting build failed: $(cat "$WORK/second.err")"
[ "$(cat "$WORK/events")" = "build first" ] || fail "builds run: $(tr '\n' ' ' <"$WORK/events")"
[ -f "$cache/.complete" ] && [ "$(cat "$cache/lib/libmpfr.a")" = good ] || fail "the cache is not whole"

# A build that fails lets the waiting one build afresh, and leaves no cache.
rm -rf "$WORK/cache" "$WORK/events" "$WORK"/*.go "$WORK"/*.started
touch "$WORK/third.fails"
start third
wait_for "$WORK/third.started"
start fourth
wait_for "$WORK/fourth.err" "waiting for another build"
touch "$WORK/third.go"
status=0
wait "${pid[third]}" || status=$?
[ "$status" -eq 3 ] || fail "the failing build ended with status $status"
[ ! -f "$cache/.complete" ] || fail "a failed build left a finished cache"
wait_for "$WORK/fourth.started"
touch "$WORK/fourth.go"
wait "${pid[fourth]}" || fail "the build after a failed one failed: $(cat "$WORK/fourth.err")"
[ "$(tr '\n' ' ' <"$WORK/events")" = "build third build fourth " ] ||
  fail "builds run: $(tr '\n' ' ' <"$WORK/events")"
[ "$(cat "$cache/lib/libmpfr.a")" = good ] || fail "the cache is not whole after a failed build"

# Another version's build goes ahead while this one's is under way.
rm -rf "$WORK/cache" "$WORK/events" "$WORK"/*.go "$WORK"/*.started
start fifth
wait_for "$WORK/fifth.started"
touch "$WORK/other.go"
start other "$WORK/cache/wasm-gmp-6.3.0-mpfr-4.2.1"
wait_for "$WORK/other.started"
! grep -q waiting "$WORK/other.err" || fail "another version's build waited for this one's"
touch "$WORK/fifth.go"
wait "${pid[other]}" || fail "another version's build failed: $(cat "$WORK/other.err")"
wait "${pid[fifth]}" || fail "the first version's build failed: $(cat "$WORK/fifth.err")"
[ -f "$WORK/cache/wasm-gmp-6.3.0-mpfr-4.2.1/.complete" ] && [ -f "$cache/.complete" ] ||
  fail "the two versions' caches are not both whole"
echo "wasm cache lock test passed"
