#!/usr/bin/env python3
"""Draws the two pictures of the minimal skin: frame.bmp and buttons.bmp.

Run it in this folder (python3 make_pictures.py); it needs nothing but
Python 3. The pictures are 24-bit uncompressed BMP files, the form every
skin picture can take. Change the colours or the glyphs here and run it again.
"""
import struct

# Colours as (red, green, blue).
CAPTION_TOP = (64, 116, 170)
CAPTION_BOTTOM = (43, 90, 140)
OUTLINE = (26, 55, 92)
CLIENT = (240, 240, 240)
GLYPH = (255, 255, 255)
GLYPH_INACTIVE = (172, 192, 214)
HOVER = (96, 146, 200)
DOWN = (28, 62, 104)
CLOSE_HOVER = (208, 64, 52)
CLOSE_DOWN = (150, 38, 28)

FRAME_W, FRAME_H = 200, 120
CAPTION_H = 28          # the caption band: rows 0 to 27
BORDER = 4              # left, right and bottom border
BUTTON_W, BUTTON_H = 22, 18
BUTTON_TOP = 5          # where the buttons sit in the caption band


def write_bmp(path, width, height, pixel):
    """A 24-bit bottom-up BI_RGB bitmap; pixel(x, y) gives (r, g, b)."""
    stride = (width * 3 + 3) & ~3
    rows = bytearray()
    for y in range(height - 1, -1, -1):
        row = bytearray()
        for x in range(width):
            r, g, b = pixel(x, y)
            row += bytes((b, g, r))
        rows += row + bytes(stride - len(row))
    header = struct.pack("<2sIHHI", b"BM", 54 + len(rows), 0, 0, 54)
    info = struct.pack("<IiiHHIIiiII", 40, width, height, 1, 24, 0, len(rows), 2835, 2835, 0, 0)
    with open(path, "wb") as f:
        f.write(header + info + rows)


def caption_colour(y):
    """The vertical gradient of the caption band at row y."""
    t = min(max(y / (CAPTION_H - 1), 0.0), 1.0)
    return tuple(round(a + (b - a) * t) for a, b in zip(CAPTION_TOP, CAPTION_BOTTOM))


def frame_pixel(x, y):
    if x == 0 or y == 0 or x == FRAME_W - 1 or y == FRAME_H - 1:
        return OUTLINE
    if y < CAPTION_H:
        return caption_colour(y)
    if x < BORDER or x >= FRAME_W - BORDER or y >= FRAME_H - BORDER:
        return CAPTION_BOTTOM
    return CLIENT


# Glyphs on a 10 x 10 grid centred in the button: sets of (x, y) cells.
def close_glyph():
    cells = set()
    for i in range(10):
        for d in (0, 1):
            cells.add((i, min(9, i + d)))
            cells.add((9 - i, min(9, i + d)))
    return cells


def box(x0, y0, x1, y1, title=2):
    cells = set()
    for x in range(x0, x1 + 1):
        for y in range(y0, y1 + 1):
            if x in (x0, x1) or y == y1 or y - y0 < title:
                cells.add((x, y))
    return cells


def maximize_glyph():
    return box(0, 0, 9, 9)


def restore_glyph():
    back = {(x, y) for (x, y) in box(3, 0, 9, 6) if x > 6 or y < 3}
    return back | box(0, 3, 6, 9)


def minimize_glyph():
    return {(x, y) for x in range(10) for y in (8, 9)}


# buttons.bmp: one row per image set, one column per state.
ROWS = [("close", close_glyph()), ("maximize", maximize_glyph()),
        ("restore", restore_glyph()), ("minimize", minimize_glyph())]
STATES = ["normal", "hover", "down", "inactive"]


def button_pixel(x, y):
    row, col = y // BUTTON_H, x // BUTTON_W
    bx, by = x % BUTTON_W, y % BUTTON_H
    name, glyph = ROWS[row]
    state = STATES[col]
    background = caption_colour(BUTTON_TOP + by)
    if state in ("hover", "down"):
        inside = 0 < bx < BUTTON_W - 1 and 0 < by < BUTTON_H - 1
        if inside:
            if name == "close":
                background = CLOSE_HOVER if state == "hover" else CLOSE_DOWN
            else:
                background = HOVER if state == "hover" else DOWN
    gx, gy = bx - (BUTTON_W - 10) // 2, by - (BUTTON_H - 10) // 2
    if state == "down":
        gx, gy = gx - 1, gy - 1
    if (gx, gy) in glyph:
        return GLYPH_INACTIVE if state == "inactive" else GLYPH
    return background


if __name__ == "__main__":
    write_bmp("frame.bmp", FRAME_W, FRAME_H, frame_pixel)
    write_bmp("buttons.bmp", BUTTON_W * len(STATES), BUTTON_H * len(ROWS), button_pixel)
    print("wrote frame.bmp and buttons.bmp")
