#!/usr/bin/env python3
"""Draws the app's icon, the main screen in miniature (the blue screen, the
banner, the grey panel with its shadow, function names with the bar, the stack
box), as icon.svg and as PNGs of 192 and 512 pixels, from one list of
rectangles. Usage: icons.py OUTPUT_FOLDER"""
import os
import struct
import sys
import zlib

# The PC colours the screen uses.
BLUE, RED, GREY, BLACK, YELLOW = "#0000aa", "#aa0000", "#aaaaaa", "#000000", "#ffff55"

# x, y, width, height on a 512 by 512 square, then the colour; later ones paint over.
RECTS = [
    (0, 0, 512, 512, BLUE),
    (0, 40, 512, 44, RED),
    (136, 56, 240, 12, YELLOW),
    (40, 144, 408, 320, BLACK),  # the shadow, below and left of the panel
    (64, 120, 408, 320, GREY),
]
# Four names on each of five function rows, the last row under the bar.
for row in range(5):
    y = 156 + row * 52
    if row == 4:
        RECTS.append((84, y - 12, 200, 40, RED))
    for k in range(4):
        RECTS.append((92 + k * 48, y, 36, 16, YELLOW if row == 4 else BLACK))
# The stack box: its frame, and numbers flush right.
RECTS += [
    (304, 148, 148, 6, BLACK), (304, 148, 6, 216, BLACK), (446, 148, 6, 216, BLACK), (304, 358, 148, 6, BLACK),
    (376, 176, 56, 18, BLACK), (400, 220, 32, 18, BLACK), (352, 264, 80, 18, BLACK), (416, 308, 16, 18, BLACK),
]


def rgb(colour):
    return bytes(int(colour[i:i + 2], 16) for i in (1, 3, 5))


def png(size):
    scale = size / 512
    pixels = [bytearray(rgb(BLUE) * size) for _ in range(size)]
    for x, y, w, h, colour in RECTS:
        c = rgb(colour)
        x0, x1 = round(x * scale), round((x + w) * scale)
        for yy in range(round(y * scale), round((y + h) * scale)):
            pixels[yy][x0 * 3:x1 * 3] = c * (x1 - x0)
    raw = b"".join(b"\0" + bytes(row) for row in pixels)

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)

    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", size, size, 8, 2, 0, 0, 0)) +
            chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))


def svg():
    body = "".join(f'<rect x="{x}" y="{y}" width="{w}" height="{h}" fill="{c}"/>' for x, y, w, h, c in RECTS)
    return f'<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 512 512">{body}</svg>\n'


def main():
    out = sys.argv[1]
    with open(os.path.join(out, "icon.svg"), "w") as f:
        f.write(svg())
    for size in (192, 512):
        with open(os.path.join(out, f"icon-{size}.png"), "wb") as f:
            f.write(png(size))


if __name__ == "__main__":
    main()
