#!/usr/bin/env python3
"""Draws data/logo.txt: an amplifier triangle with its two inputs, its output
and its supply leads, 65 columns by 45 rows, "#" ink and "." blank. A cell is
ink when its centre lies near one of the strokes.

Usage: data/draw_logo.py [OUTPUT]   (default: logo.txt beside this script)
"""

import math
import os
import sys

W, H = 65, 45
HALF_WIDTH = 0.8  # of a stroke, in cells

LEFT, TOP, BOTTOM, APEX_X = 15.5, 3.5, 41.5, 52.5
APEX_Y = (TOP + BOTTOM) / 2
MINUS_Y, PLUS_Y = 13.5, 31.5
SUPPLY_X = 33.5


def edge_y(x, corner_y):
    """The slanted edge from (LEFT, corner_y) to the apex, at column x."""
    return corner_y + (APEX_Y - corner_y) * (x - LEFT) / (APEX_X - LEFT)


STROKES = [
    ((LEFT, TOP), (LEFT, BOTTOM)),          # the triangle
    ((LEFT, TOP), (APEX_X, APEX_Y)),
    ((LEFT, BOTTOM), (APEX_X, APEX_Y)),
    ((1, MINUS_Y), (LEFT, MINUS_Y)),        # inputs
    ((1, PLUS_Y), (LEFT, PLUS_Y)),
    ((APEX_X, APEX_Y), (63.5, APEX_Y)),       # output
    ((19.5, MINUS_Y), (23.5, MINUS_Y)),     # minus sign
    ((19.5, PLUS_Y), (23.5, PLUS_Y)),       # plus sign
    ((21.5, PLUS_Y - 2), (21.5, PLUS_Y + 2)),
    ((SUPPLY_X, 0), (SUPPLY_X, edge_y(SUPPLY_X, TOP))),         # supplies
    ((SUPPLY_X, edge_y(SUPPLY_X, BOTTOM)), (SUPPLY_X, H - 1)),
]


def distance(p, a, b):
    (px, py), (ax, ay), (bx, by) = p, a, b
    dx, dy = bx - ax, by - ay
    t = 0 if dx == dy == 0 else max(0, min(1, ((px - ax) * dx + (py - ay) * dy) / (dx * dx + dy * dy)))
    return math.hypot(px - (ax + t * dx), py - (ay + t * dy))


rows = []
for y in range(H):
    row = ""
    for x in range(W):
        near = any(distance((x, y), a, b) <= HALF_WIDTH for a, b in STROKES)
        row += "#" if near else "."
    rows.append(row)

out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "logo.txt")
with open(out, "w", encoding="ascii", newline="\n") as f:
    f.write("".join(row + "\n" for row in rows))
