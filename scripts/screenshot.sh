#!/usr/bin/env bash
# Redraws doc/main-screen.svg, the README's picture of the main screen after
# 2 Enter 3 F5, from what morvante-replay shows.
# Run as: bash scripts/screenshot.sh [path-to-morvante-replay [output.svg]]
set -euo pipefail
cd "$(dirname "$0")/.."
replay=${1:-build/release/morvante-replay}
out=${2:-doc/main-screen.svg}
[ -x "$replay" ] || { echo "screenshot.sh: no $replay; build it first (bash scripts/run.sh builds it)" >&2; exit 1; }
printf '2<Enter>3<F5>' | "$replay" --colours | python3 scripts/screenshot.py >"$out.tmp"
mv "$out.tmp" "$out"
