#!/usr/bin/env bash
# The README's picture of the main screen is what the program shows today: drawn
# afresh, it equals the committed doc/main-screen.svg, and it is well-formed SVG.
# Run as: screenshot_test.sh <source-dir> <path-to-morvante-replay>
set -euo pipefail
SRC=$1
REPLAY=$2
WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

bash "$SRC/scripts/screenshot.sh" "$REPLAY" "$WORK/main-screen.svg"
python3 - "$WORK/main-screen.svg" <<'PY' || fail "the picture is not well-formed SVG"
import sys, xml.etree.ElementTree as ET
root = ET.parse(sys.argv[1]).getroot()
assert root.tag == "{http://www.w3.org/2000/svg}svg", root.tag
assert root.get("width") == "800" and root.get("height") == "500"
texts = "".join(t.text for t in root.iter("{http://www.w3.org/2000/svg}text"))
assert "MORVANTE" in texts and "rol↓" in texts, "the screen's words are missing"
PY
cmp -s "$WORK/main-screen.svg" "$SRC/doc/main-screen.svg" ||
  fail "doc/main-screen.svg is out of date; redraw it with: bash scripts/screenshot.sh"
echo "screenshot test passed"
