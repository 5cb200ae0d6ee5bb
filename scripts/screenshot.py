#!/usr/bin/env python3
"""Draws a screen as an SVG picture from the report of `morvante-replay --colours`
(25 lines of text, 25 lines of colour digits, the status line) read from standard
input, in the sixteen PC text colours. Writes the SVG to standard output.

    printf '2<Enter>3<F5>' | build/release/morvante-replay --colours \\
        | python3 scripts/screenshot.py > doc/main-screen.svg
"""
import sys
from xml.sax.saxutils import escape

ROWS, COLS = 25, 80
CELL_W, CELL_H = 10, 20  # pixels; every character is placed at its cell
FONT_SIZE = 17

# The PC text palette by colour number: the dark colours at two thirds, the
# bright ones with a third added, and brown (6) with its green halved.
PALETTE = [
    "#000000", "#0000aa", "#00aa00", "#00aaaa", "#aa0000", "#aa00aa", "#aa5500", "#aaaaaa",
    "#555555", "#5555ff", "#55ff55", "#55ffff", "#ff5555", "#ff55ff", "#ffff55", "#ffffff",
]


def read_report(lines):
    if len(lines) < 2 * ROWS + 1:
        sys.exit("screenshot.py: expected 25 text lines, 25 colour lines and the status line "
                 "(morvante-replay --colours)")
    text = lines[:ROWS]
    colours = lines[ROWS:2 * ROWS]
    for n, (t, c) in enumerate(zip(text, colours), 1):
        if len(t) != COLS or len(c) != 2 * COLS:
            sys.exit(f"screenshot.py: row {n} has {len(t)} characters and {len(c)} colour digits")
    cells = [[(t[col], int(c[2 * col], 16), int(c[2 * col + 1], 16)) for col in range(COLS)]
             for t, c in zip(text, colours)]
    return cells


def runs(row, key):
    """Maximal runs of cells with the same key: (first column, cells)."""
    start = 0
    for col in range(1, COLS + 1):
        if col == COLS or key(row[col]) != key(row[start]):
            yield start, row[start:col]
            start = col


def svg(cells):
    out = [
        f'<svg xmlns="http://www.w3.org/2000/svg" width="{COLS * CELL_W}" height="{ROWS * CELL_H}" '
        f'viewBox="0 0 {COLS * CELL_W} {ROWS * CELL_H}" font-family="DejaVu Sans Mono, Menlo, Consolas, '
        f'monospace" font-size="{FONT_SIZE}" text-anchor="middle">',
        '<title>The MORVANTE main screen</title>',
    ]
    # The commonest background first, as one rectangle: no seams between rows.
    backgrounds = [cell[2] for row in cells for cell in row]
    common = max(set(backgrounds), key=backgrounds.count)
    out.append(f'<rect width="100%" height="100%" fill="{PALETTE[common]}"/>')
    for r, row in enumerate(cells):
        for start, run in runs(row, lambda cell: cell[2]):
            if run[0][2] == common:
                continue
            out.append(f'<rect x="{start * CELL_W}" y="{r * CELL_H}" width="{len(run) * CELL_W}" '
                       f'height="{CELL_H}" fill="{PALETTE[run[0][2]]}" shape-rendering="crispEdges"/>')
    baseline = CELL_H - 5
    for r, row in enumerate(cells):
        for start, run in runs(row, lambda cell: cell[1]):
            # One element per glyph, blanks left out: the columns line up in any
            # font and any renderer.
            glyphs = [(start + i, cell[0]) for i, cell in enumerate(run) if cell[0] != " "]
            if not glyphs:
                continue
            out.append(f'<g fill="{PALETTE[run[0][1]]}">')
            for col, ch in glyphs:
                out.append(f'<text x="{col * CELL_W + CELL_W / 2:g}" y="{r * CELL_H + baseline}">{escape(ch)}</text>')
            out.append("</g>")
    out.append("</svg>")
    return "\n".join(out) + "\n"


def main():
    lines = sys.stdin.read().split("\n")
    sys.stdout.write(svg(read_report(lines)))


if __name__ == "__main__":
    main()
