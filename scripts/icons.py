#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Draws pylko's icon for every size the desktop asks for and renders the PNGs.

The icon is a board of pieces, one of them picked, with each row's and each column's hit
(magenta) and blow (green) squares. Every size has its own layout on its own pixel grid, so
that edges fall on whole pixels: 16 and 24 px show a 2x2 board, 32 px a 3x3 board with the
squares stacked, 48 px and up the 3x3 board as the game shows it. The 64 px layout, scaled, is
also the scalable icon.

Run from the top of the tree after changing a layout; the PNGs are committed, so a build needs
no renderer:  scripts/icons.py   (needs rsvg-convert from librsvg2-bin)
"""
import os
import subprocess
import sys
import tempfile

APP_ID = "io.github.pylko.Pylko"
FRAME, BOARD = "#004000", "#ffff80"
PIECE, PIECE_EDGE, PICKED_EDGE, PICKED = "#e8e8e8", "#707070", "#ff00ff", "#ffffff"
MARK, HIT, BLOW = "#404040", "#ff00ff", "#00ff00"

# Per size, in pixels of that size:
#   margin  empty border round the icon     frame   thickness of the dark frame
#   radius  the frame's corner radius       n       pieces per side
#   origin  where the first piece starts    cell    piece size      gap   between pieces
#   hint_gap  board to squares              square  square size     pair_gap  hit to blow
#   stacked   a row's squares one above the other (else side by side, as in the game)
#   edge / picked_edge  border of a piece / of the picked piece
#   mark    the digit's size (w, h) or None  picked  (row, column) of the picked piece
LAYOUTS = {
    16: dict(margin=0, frame=1, radius=2, n=2, origin=2, cell=4, gap=1, hint_gap=1,
             square=2, pair_gap=0, stacked=True, edge=1, picked_edge=1, mark=None,
             picked=(1, 1), piece_radius=0),
    24: dict(margin=0, frame=2, radius=3, n=2, origin=4, cell=6, gap=1, hint_gap=1,
             square=3, pair_gap=0, stacked=True, edge=1, picked_edge=1, mark=(2, 2),
             picked=(1, 1), piece_radius=0.5),
    32: dict(margin=0, frame=2, radius=4, n=3, origin=4, cell=6, gap=1, hint_gap=1,
             square=3, pair_gap=0, stacked=True, edge=1, picked_edge=1, mark=(2, 2),
             picked=(1, 1), piece_radius=0.5),
    48: dict(margin=0, frame=3, radius=6, n=3, origin=5, cell=8, gap=2, hint_gap=1,
             square=4, pair_gap=1, stacked=False, edge=1, picked_edge=2, mark=(2, 4),
             picked=(1, 1), piece_radius=1),
    64: dict(margin=2, frame=4, radius=7, n=3, origin=7, cell=11, gap=2, hint_gap=2,
             square=5, pair_gap=1, stacked=False, edge=1, picked_edge=2, mark=(3, 5),
             picked=(1, 1), piece_radius=1.5),
}
# Larger sizes draw the 64 px layout scaled by a whole number.
SIZES = [16, 24, 32, 48, 64, 128, 256, 512]


def rect(x, y, w, h, fill, rx=0):
    corner = f' rx="{rx:g}"' if rx else ""
    return f'  <rect x="{x:g}" y="{y:g}" width="{w:g}" height="{h:g}"{corner} fill="{fill}"/>'


def svg(grid, width):
    """The SVG of the layout for `grid` pixels, drawn `width` pixels wide."""
    L = LAYOUTS[grid]
    m, f, c, g, q = L["margin"], L["frame"], L["cell"], L["gap"], L["square"]
    out = [f'<svg xmlns="http://www.w3.org/2000/svg" width="{width}" height="{width}" '
           f'viewBox="0 0 {grid} {grid}">',
           rect(m, m, grid - 2 * m, grid - 2 * m, FRAME, L["radius"]),
           rect(m + f, m + f, grid - 2 * (m + f), grid - 2 * (m + f), BOARD, L["radius"] / 3)]
    pitch = c + g
    end = L["origin"] + L["n"] * c + (L["n"] - 1) * g
    for row in range(L["n"]):
        for col in range(L["n"]):
            x, y = L["origin"] + col * pitch, L["origin"] + row * pitch
            picked = (row, col) == L["picked"]
            e = L["picked_edge"] if picked else L["edge"]
            r = L["piece_radius"]
            out.append(rect(x, y, c, c, PICKED_EDGE if picked else PIECE_EDGE, r))
            out.append(rect(x + e, y + e, c - 2 * e, c - 2 * e, PICKED if picked else PIECE,
                            max(r - e, 0)))
            if L["mark"] and not picked:
                mw, mh = L["mark"]
                out.append(rect(x + (c - mw) / 2, y + (c - mh) / 2, mw, mh, MARK))
    # Each line's hit and blow squares: beside each row, under each column.
    near = end + L["hint_gap"]
    far = near + q + L["pair_gap"]
    for i in range(L["n"]):
        start = L["origin"] + i * pitch
        if L["stacked"]:
            # Hit above blow beside a row, hit left of blow under a column.
            out.append(rect(near, start, q, q, HIT))
            out.append(rect(near, start + q + L["pair_gap"], q, q, BLOW))
            out.append(rect(start, near, q, q, HIT))
            out.append(rect(start + q + L["pair_gap"], near, q, q, BLOW))
        else:
            centre = start + (c - q) // 2
            out.append(rect(near, centre, q, q, HIT))
            out.append(rect(far, centre, q, q, BLOW))
            out.append(rect(centre, near, q, q, HIT))
            out.append(rect(centre, far, q, q, BLOW))
    out.append("</svg>\n")
    return "\n".join(out)


def main():
    top = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..")
    data = os.path.join(top, "data")
    with open(os.path.join(data, APP_ID + ".svg"), "w", encoding="utf-8") as scalable:
        scalable.write('<?xml version="1.0" encoding="UTF-8"?>\n'
                       "<!-- pylko's icon; made by scripts/icons.py, edit there. -->\n")
        scalable.write(svg(64, 256).replace('', ""))
    with tempfile.TemporaryDirectory() as tmp:
        for size in SIZES:
            grid = size if size in LAYOUTS else 64
            source = os.path.join(tmp, f"{size}.svg")
            with open(source, "w", encoding="utf-8") as f:
                f.write(svg(grid, size))
            target = os.path.join(data, f"{APP_ID}-{size}.png")
            subprocess.run(["rsvg-convert", "-w", str(size), "-h", str(size), "-o", target,
                            source], check=True)
            print(os.path.relpath(target, top))
    return 0


if __name__ == "__main__":
    sys.exit(main())
