#!/usr/bin/env bash
# run.sh's build step (morvante_build in scripts/deps.sh), on stub builds: one
# line says it builds once something compiles, never for a build with nothing to
# do; on a terminal the progress lines show and the compiler's chatter does not;
# a failing build shows everything and ends with the build's status, whether or
# not the calling script has pipefail and errexit.
# Run as: build_progress_test.sh <source-dir>
set -euo pipefail
SRC=$1
WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

cat >"$WORK/compiles" <<'EOF'
echo "[0/2] Re-checking globbed directories..."
echo "[1/2] Building CXX object first.o"
echo "warning: chatter from the compiler"
echo "[2/2] Linking CXX executable morvante"
exit "$1"
EOF
cat >"$WORK/up-to-date" <<'EOF'
echo "[0/1] Re-checking globbed directories..."
echo "warning: chatter from the compiler"
echo "ninja: no work to do."
exit "$1"
EOF

# build OPTIONS TTY STUB STATUS: morvante_build on STUB ending with STATUS, under
# the shell OPTIONS, on a terminal when TTY is yes; its output goes to
# $WORK/out, and its status is returned.
build() {
  local cmd="$1 . '$SRC/scripts/deps.sh'; morvante_build '$WORK/log' 'Making it now' bash '$WORK/$3' $4"
  if [ "$2" = yes ]; then
    script -qec "bash -c \"$cmd\"" /dev/null >"$WORK/out" 2>&1 </dev/null
  else
    bash -c "$cmd" >"$WORK/out" 2>&1 </dev/null
  fi
}

# options tty stub status | shows | hides ("-": nothing to look for)
while read -r options tty stub status shows hides; do
  options=${options//_/ }
  options=${options#-}
  got=0
  build "$options" "$tty" "$stub" "$status" || got=$?
  case="'$options' on a terminal: $tty, $stub, build status $status"
  [ "$got" -eq "$status" ] || fail "$case: ended with status $got"
  [ "$shows" = - ] || grep -q "$shows" "$WORK/out" || fail "$case: '$shows' not shown: $(cat -v "$WORK/out")"
  [ "$hides" = - ] || ! grep -q "$hides" "$WORK/out" || fail "$case: '$hides' shown: $(cat -v "$WORK/out")"
  grep -q chatter "$WORK/log" || fail "$case: the log lacks the build's output"
done <<'EOF'
set_-euo_pipefail; yes compiles   0 Linking.CXX    chatter
set_-euo_pipefail; yes compiles   0 Making.it.now  -
set_-euo_pipefail; no  compiles   0 ^Making.it.now Building.CXX
set_-euo_pipefail; yes up-to-date 0 -              Making
set_-euo_pipefail; no  up-to-date 0 -              .
set_-euo_pipefail; yes compiles   5 chatter        -
set_-euo_pipefail; no  compiles   5 chatter        -
-                  yes compiles   5 chatter        -
-                  no  compiles   5 chatter        -
EOF
echo "build progress test passed"
