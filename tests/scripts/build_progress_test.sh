#!/usr/bin/env bash
# run.sh's build step (morvante_build in scripts/deps.sh), on a stub build: on a
# terminal it shows the progress lines and not the compiler's chatter, off a
# terminal nothing; a failing build shows everything and ends with the build's
# status, whether or not the calling script has pipefail and errexit.
# Run as: build_progress_test.sh <source-dir>
set -euo pipefail
SRC=$1
WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

cat >"$WORK/stub-build" <<'EOF'
echo "[1/2] Building CXX object first.o"
echo "warning: chatter from the compiler"
echo "[2/2] Linking CXX executable morvante"
exit "$1"
EOF

# build OPTIONS TTY STATUS: morvante_build on the stub ending with STATUS, under
# the shell OPTIONS, on a terminal when TTY is yes; its output goes to
# $WORK/out, and its status is returned.
build() {
  local cmd="$1 . '$SRC/scripts/deps.sh'; morvante_build '$WORK/log' bash '$WORK/stub-build' $3"
  if [ "$2" = yes ]; then
    script -qec "bash -c \"$cmd\"" /dev/null >"$WORK/out" 2>&1 </dev/null
  else
    bash -c "$cmd" >"$WORK/out" 2>&1 </dev/null
  fi
}

# options tty status | shows | hides
while read -r options tty status shows hides; do
  options=${options//_/ }
  options=${options#-}
  got=0
  build "$options" "$tty" "$status" || got=$?
  case="'$options' on a terminal: $tty, build status $status"
  [ "$got" -eq "$status" ] || fail "$case: ended with status $got"
  [ "$shows" = - ] || grep -q "$shows" "$WORK/out" || fail "$case: '$shows' not shown: $(cat -v "$WORK/out")"
  [ "$hides" = - ] || ! grep -q "$hides" "$WORK/out" || fail "$case: '$hides' shown: $(cat -v "$WORK/out")"
  grep -q chatter "$WORK/log" || fail "$case: the log lacks the build's output"
done <<'EOF'
set_-euo_pipefail; yes 0 Linking chatter
set_-euo_pipefail; no  0 -       Building
set_-euo_pipefail; yes 5 chatter -
set_-euo_pipefail; no  5 chatter -
-                  yes 5 chatter -
-                  no  5 chatter -
EOF
echo "build progress test passed"
