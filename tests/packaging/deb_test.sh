#!/usr/bin/env bash
# The Debian package as a packager checks it: its name, its exact file list, its
# dependencies found by dpkg-shlibdeps, lintian without errors, and the programs
# extracted from it running.
# Run as: deb_test.sh <package.deb>
set -euo pipefail
DEB=$1
WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

version=$(dpkg-deb -f "$DEB" Version)
arch=$(dpkg-deb -f "$DEB" Architecture)
[ "$(basename "$DEB")" = "morvante_${version}_${arch}.deb" ] || fail "$(basename "$DEB") is not morvante_${version}_${arch}.deb"
[ "$arch" = "$(dpkg --print-architecture)" ] || fail "architecture $arch"

dpkg-deb -c "$DEB" | awk '$1 !~ /^d/ { print $1, $2, $NF }' | sort -k3 >"$WORK/got"
sort -k3 >"$WORK/expected" <<LIST
-rwxr-xr-x root/root ./usr/bin/morvante
-rwxr-xr-x root/root ./usr/bin/morvante-replay
-rw-r--r-- root/root ./usr/share/doc/morvante/README.md
-rw-r--r-- root/root ./usr/share/doc/morvante/changelog.gz
-rw-r--r-- root/root ./usr/share/doc/morvante/copyright
-rw-r--r-- root/root ./usr/share/man/man1/morvante-replay.1.gz
-rw-r--r-- root/root ./usr/share/man/man1/morvante.1.gz
LIST
diff "$WORK/expected" "$WORK/got" >&2 || fail "the package's files differ (- expected, + got)"

# Linked dynamically, its libraries named by dpkg-shlibdeps.
depends=$(dpkg-deb -f "$DEB" Depends)
for lib in libc6 libncursesw6 libstdc++6; do
  grep -q "\b$lib\b" <<<"$depends" || fail "Depends: '$depends' lacks $lib"
done

tree="$WORK/extracted"  # the package unpacked, as it would lie under /
dpkg-deb -x "$DEB" "$tree"
readelf -d "$tree/usr/bin/morvante" | grep -q 'NEEDED.*libncursesw' || fail "morvante is not linked dynamically"
"$tree/usr/bin/morvante" --version >"$WORK/version" || fail "the extracted morvante --version: status $?"
[ "$(head -n 1 "$WORK/version")" = "morvante $version" ] || fail "the extracted morvante says '$(head -n 1 "$WORK/version")'"
grep -q 'SPDX-License-Identifier: MIT' "$WORK/version" || fail "--version names no licence"
out=$(printf '<Down>2<F3>' | "$tree/usr/bin/morvante-replay")
[ "$(awk 'NR == 10 { print $7 }' <<<"$out")" = 1.414213562373095 ] || fail "the extracted replay: √2 is not on row 10"
out=$(printf '<Esc>' | "$tree/usr/bin/morvante-replay")
grep -qx 'To start it again, type:  morvante *' <<<"$out" || fail "the extracted replay: no closing notice"
tail -n 1 <<<"$out" | grep -q 'ended yes' || fail "the extracted replay did not end"
for page in morvante morvante-replay; do
  warnings=$(zcat "$tree/usr/share/man/man1/$page.1.gz" | groff -man -ww -z 2>&1)
  [ -z "$warnings" ] || fail "$page.1.gz: $warnings"
done

# Errors fail the test; warnings and notes are shown.
if command -v lintian >/dev/null; then
  lintian --allow-root "$DEB" >"$WORK/lintian" 2>&1 || true
  cat "$WORK/lintian"
  ! grep -q '^E: ' "$WORK/lintian" || fail "lintian reports errors"
else
  fail "lintian is not installed"
fi
echo "deb test passed"
