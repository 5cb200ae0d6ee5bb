#!/usr/bin/env bash
# The Debian packages as a packager checks them: the binary package's name, its
# exact file list, its dependencies found by dpkg-shlibdeps, the programs
# extracted from it running, also under the package's own autopkgtest; the
# source package unpacking to the tree it was built from; lintian on both
# without an error or a warning, pedantic ones included.
# Run as: deb_test.sh <package.deb>, with the .changes and .dsc beside it.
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

# The installed README is the one for users of the package, not the source's.
readme="$tree/usr/share/doc/morvante/README.md"
grep -q 'man morvante' "$readme" || fail "the installed README does not point to the man pages"
! grep -qE 'scripts/|build/|\.svg' "$readme" || fail "the installed README speaks of the source tree"
PATH="$tree/usr/bin:$PATH" sh "$(dirname "$0")/../../debian/tests/replay" >/dev/null ||
  fail "the package's autopkgtest fails on the extracted programs"

# The source package: its .dsc unpacks to a tree with the packaging.
dir=$(dirname "$DEB")
dsc=$(realpath "$dir/morvante_${version}.dsc")
changes="$dir/morvante_${version}_${arch}.changes"
[ -f "$dsc" ] && [ -f "$changes" ] || fail "no $dsc or $changes beside the package"
(cd "$WORK" && dpkg-source --no-check -x "$dsc" source >/dev/null) || fail "dpkg-source -x $dsc"
[ -x "$WORK/source/debian/rules" ] && [ -f "$WORK/source/CMakeLists.txt" ] || fail "the source package lacks debian/rules or CMakeLists.txt"

# Every source and binary package of the upload; information tags are shown.
command -v lintian >/dev/null || fail "lintian is not installed"
lintian --pedantic --info --allow-root "$changes" >"$WORK/lintian" 2>&1 || true
cat "$WORK/lintian"
! grep -qE '^[EW]: ' "$WORK/lintian" || fail "lintian reports errors or warnings"
! grep -qE '^P: ' "$WORK/lintian" || fail "lintian reports pedantic tags"
echo "deb test passed"
