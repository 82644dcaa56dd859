#!/usr/bin/env python3
"""Draws the pictures of the full-border skin: frame.bmp and buttons.bmp as
the minimal skin has them (its script draws them), the layered border
layer.bmp with its opacity mask layermask.bmp, and quick.bmp, the quick
buttons' backgrounds.

Run it in this folder (python3 make_pictures.py); it needs nothing but
Python 3 and the minimal skin's script beside this folder.
"""
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "minimal"))
import make_pictures as minimal  # noqa: E402

# The layer picture: a soft shadow of SHADOW pixels around an opaque frame
# whose top band is the caption. The form's client fills the hole.
LAYER_W, LAYER_H = 160, 100
SHADOW = 6
CAPTION_TOP_ROW = SHADOW       # the caption band: rows 6 to 35
CLIENT_TOP = 36
SIDE = 4                       # the frame's left, right and bottom border
CLIENT = (SHADOW + SIDE, CLIENT_TOP, LAYER_W - SHADOW - SIDE, LAYER_H - SHADOW - SIDE)
SHADOW_COLOUR = (20, 30, 45)


def inside_frame(x, y):
    return SHADOW <= x < LAYER_W - SHADOW and SHADOW <= y < LAYER_H - SHADOW


def layer_pixel(x, y):
    if not inside_frame(x, y):
        return SHADOW_COLOUR
    if x in (SHADOW, LAYER_W - SHADOW - 1) or y in (SHADOW, LAYER_H - SHADOW - 1):
        return minimal.OUTLINE
    if y < CLIENT_TOP:
        # The buttons' backgrounds are the minimal caption's gradient from
        # its row BUTTON_TOP: the band matches them where they sit.
        return minimal.caption_colour(y - CAPTION_TOP_ROW)
    return minimal.CAPTION_BOTTOM


def mask_pixel(x, y):
    """Opacity as grey: the frame opaque, the client hole clear, the shadow
    fading outwards."""
    if inside_frame(x, y):
        cl, ct, cr, cb = CLIENT
        clear = cl <= x < cr and ct <= y < cb
        v = 0 if clear else 255
        return (v, v, v)
    d = min(x, y, LAYER_W - 1 - x, LAYER_H - 1 - y)  # 0 at the outer edge
    v = 20 + d * 70 // (SHADOW - 1)
    return (v, v, v)


# The quick buttons' backgrounds, 20 x 20 each: under the pointer (left) and
# pressed (right); a light rounded plate, the corners in the key colour
# (127, 0, 127) so the caption shows there.
QUICK = 20
QUICK_HOT = ((196, 222, 250), (120, 170, 225))    # fill, rim
QUICK_DOWN = ((250, 214, 140), (205, 150, 60))
KEY = (127, 0, 127)


def quick_pixel(x, y):
    fill, rim = QUICK_HOT if x < QUICK else QUICK_DOWN
    x %= QUICK
    ex, ey = min(x, QUICK - 1 - x), min(y, QUICK - 1 - y)
    if ex + ey < 2:
        return KEY
    return rim if ex == 0 or ey == 0 else fill


if __name__ == "__main__":
    minimal.write_bmp("frame.bmp", minimal.FRAME_W, minimal.FRAME_H, minimal.frame_pixel)
    minimal.write_bmp("buttons.bmp", minimal.BUTTON_W * len(minimal.STATES), minimal.BUTTON_H * len(minimal.ROWS),
                      minimal.button_pixel)
    minimal.write_bmp("layer.bmp", LAYER_W, LAYER_H, layer_pixel)
    minimal.write_bmp("layermask.bmp", LAYER_W, LAYER_H, mask_pixel)
    minimal.write_bmp("quick.bmp", 2 * QUICK, QUICK, quick_pixel)
    print("wrote frame.bmp, buttons.bmp, layer.bmp, layermask.bmp and quick.bmp")
