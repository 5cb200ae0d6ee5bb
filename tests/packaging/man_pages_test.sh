#!/usr/bin/env bash
# Both man pages render without a single warning, on a typesetter and on the
# terminal devices (UTF-8, Latin-1 and plain ASCII), and name every key of the
# function grid, and the replay tool's page every key name and option of its
# --help; through man-db too, in a plain and a UTF-8 locale.
# Run as: man_pages_test.sh <source-dir> <morvante-replay>
set -euo pipefail
SRC=$1
REPLAY=$2
fail() { echo "FAIL: $*" >&2; exit 1; }
command -v groff >/dev/null || fail "groff is not installed"

for page in "$SRC"/man/morvante.1 "$SRC"/man/morvante-replay.1; do
  for device in ps utf8 latin1 ascii; do
    warnings=$(groff -man -ww -z -T"$device" "$page" 2>&1)
    [ -z "$warnings" ] || fail "$(basename "$page") on $device: $warnings"
  done
  # Every section a man page of a command is looked up for.
  for section in NAME SYNOPSIS DESCRIPTION "EXIT STATUS" ENVIRONMENT FILES EXAMPLE BUGS AUTHORS "SEE ALSO"; do
    grep -q "^\.SH \"*$section\"*\$" "$page" || fail "$(basename "$page") has no $section section"
  done
done

# The grid as the program shows it, row by row, in the rendered page.
grid=$(groff -man -Tutf8 "$SRC/man/morvante.1" 2>/dev/null | sed 's/\x1b\[[0-9;]*m//g; s/.\x08//g' | tr -s ' ')
for row in "0 1/x x^2 √x y^x" "1 log 10^x ln e^x" "2 sin cos tan π" "3 asin acos atan fix" \
           "4 r→p p→r int frc" "5 lstx DEG rad del" "6 rol↑ clrg sto rcl" "7 rol↓ swap clx chs"; do
  grep -qF " $row" <<<"$grid" || fail "morvante.1: the grid has no row '$row'"
done
for word in TERM ESCDELAY NO_COLOR LANG; do
  grep -q "^\.B.* $word" "$SRC/man/morvante.1" || grep -q "^\.B $word\$" "$SRC/man/morvante.1" ||
    fail "morvante.1 does not describe $word"
done
# What --help names, the page names too: a key name or option added to one only
# is caught here.
replay_page=$(groff -man -Tutf8 "$SRC/man/morvante-replay.1" 2>/dev/null | sed 's/\x1b\[[0-9;]*m//g; s/.\x08//g')
help=$("$REPLAY" --help)
for word in $(grep -oE '<[/A-Za-z][A-Za-z0-9-]*( [A-Z])?>|--[a-z]+' <<<"$help" | sed 's/ [A-Z]>$//' | sort -u); do
  grep -qF -- "${word%>}" <<<"$replay_page" || fail "morvante-replay.1 does not describe $word of --help"
done

# Both pages as a user reads them, through man-db, in a plain and a UTF-8
# locale: no warning, and the grid in line with the program's own letters where
# the locale has no arrows, root or pi. The page comes on standard input, which
# man reads before it gives up any privileges (CI runs as root).
command -v man >/dev/null || fail "man (man-db) is not installed"
errors_file=$(mktemp)
trap 'rm -f "$errors_file"' EXIT
narrow="0 1/x x^2 Vx y^x|2 sin cos tan p|4 r>p p>r int frc|6 rol^ clrg sto rcl|7 rolv swap clx chs"
wide="0 1/x x^2 √x y^x|2 sin cos tan π|4 r→p p→r int frc|6 rol↑ clrg sto rcl|7 rol↓ swap clx chs"
for locale in C C.UTF-8; do
  for page in "$SRC"/man/morvante.1 "$SRC"/man/morvante-replay.1; do
    name="$(basename "$page") under LANG=$locale"
    out=$(env -u LANGUAGE LC_ALL=$locale LANG=$locale MANWIDTH=80 MAN_DISABLE_SECCOMP=1 \
      man --warnings=w -l - <"$page" 2>"$errors_file" | sed 's/.\x08//g') || true
    errors=$(cat "$errors_file")
    [ -z "$errors" ] || fail "$name: $errors"
    [ -n "$out" ] || fail "$name: man rendered nothing"
    spelled=$(grep -oE '<(sqrt|pi|->|ua|da|\*p|u[0-9A-F]{4})>|\?x' <<<"$out" | head -n 3 || true)
    [ -z "$spelled" ] || fail "$name: glyphs spelled out or lost: $spelled"
    [ "$(basename "$page")" = morvante.1 ] || continue
    rows=$narrow
    [ "$locale" = C ] || rows=$wide
    IFS='|' read -ra expected <<<"$rows"
    for row in "${expected[@]}"; do
      grep -qF -- " $row" <<<"$(tr -s ' ' <<<"$out")" || fail "$name: the grid has no row '$row'"
    done
  done
done
echo "man pages test passed"
