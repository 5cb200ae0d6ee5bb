#!/usr/bin/env bash
# cmake --install into a DESTDIR: exactly the two programs, their man pages, the
# README and the licence, below the prefix asked for, and the installed programs
# run from there.
# Run as: install_test.sh <build-dir>
set -euo pipefail
BUILD=$1
WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

expected_files() {
  local prefix=$1
  printf '%s\n' \
    "$prefix/bin/morvante" \
    "$prefix/bin/morvante-replay" \
    "$prefix/share/doc/morvante/LICENSE" \
    "$prefix/share/doc/morvante/README.md" \
    "$prefix/share/man/man1/morvante-replay.1" \
    "$prefix/share/man/man1/morvante.1" | sort
}

for prefix in /usr/local /opt/morvante; do
  root="$WORK/root$(echo "$prefix" | tr / _)"
  DESTDIR="$root" cmake --install "$BUILD" --prefix "$prefix" >"$WORK/log" 2>&1 ||
    { cat "$WORK/log" >&2; fail "cmake --install --prefix $prefix failed"; }
  (cd "$root" && find . -type f | sed 's|^\.||' | sort) >"$WORK/got"
  expected_files "$prefix" >"$WORK/expected"
  diff "$WORK/expected" "$WORK/got" >&2 || fail "prefix $prefix: the installed files differ (- expected, + got)"
  [ -z "$(cd "$root" && find . ! -type f ! -type d)" ] || fail "prefix $prefix: something other than files and directories"
  for exe in morvante morvante-replay; do
    [ -x "$root$prefix/bin/$exe" ] || fail "$exe is not executable"
  done
  for doc in share/doc/morvante/LICENSE share/man/man1/morvante.1; do
    [ "$(stat -c %a "$root$prefix/$doc")" = 644 ] || fail "$doc is not rw-r--r--"
  done
  "$root$prefix/bin/morvante" --version | head -n 1 | grep -qx 'morvante [0-9.]*' || fail "installed morvante --version"
  out=$(printf '2<Enter>3<F5>' | "$root$prefix/bin/morvante-replay" | awk 'NR == 10 { print $7 }')
  [ "$out" = 5 ] || fail "installed morvante-replay: 2 Enter 3 F5 gives '$out'"
done
echo "install test passed"
