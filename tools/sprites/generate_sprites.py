#!/usr/bin/env python3
"""Draws the pictures of the showcase's cosmetics and the prize chest's key into
assets/Sprites/<Group>/<Name>.png (256 x 256 RGBA, transparent background).

Everything is drawn here from shapes (ellipses, polygons, rounded boxes) given as signed distance
functions, with a dark outline and a soft top-lit shading, anti-aliased by the distance to the
edge; nothing is downloaded. Python 3 standard library only; the output is deterministic.

    python3 tools/sprites/generate_sprites.py               # every picture
    python3 tools/sprites/generate_sprites.py Crown Key     # some, by name
    python3 tools/sprites/generate_sprites.py --out /tmp/sprites
"""

import argparse
import math
import os
import struct
import sys
import zlib

SIZE = 256
OUTLINE = 7.0           # outline width in pixels
INK = (0.16, 0.13, 0.16)  # outline colour


def hex_colour(text):
    text = text.lstrip("#")
    return tuple(int(text[i:i + 2], 16) / 255.0 for i in (0, 2, 4))


# --- shapes: functions (x, y) -> signed distance in pixels, negative inside ------------------------

def ellipse(cx, cy, rx, ry):
    def d(x, y):
        px, py = (x - cx) / rx, (y - cy) / ry
        k = math.hypot(px, py)
        return (k - 1.0) * min(rx, ry)
    return d


def box(cx, cy, hw, hh, r=0.0):
    def d(x, y):
        qx, qy = abs(x - cx) - (hw - r), abs(y - cy) - (hh - r)
        return math.hypot(max(qx, 0.0), max(qy, 0.0)) + min(max(qx, qy), 0.0) - r
    return d


def polygon(points):
    n = len(points)

    def d(x, y):
        best = float("inf")
        inside = False
        for i in range(n):
            ax, ay = points[i]
            bx, by = points[(i + 1) % n]
            ex, ey = bx - ax, by - ay
            wx, wy = x - ax, y - ay
            t = max(0.0, min(1.0, (wx * ex + wy * ey) / (ex * ex + ey * ey)))
            best = min(best, math.hypot(wx - ex * t, wy - ey * t))
            if (ay > y) != (by > y) and x < ax + (y - ay) * ex / ey:
                inside = not inside
        return -best if inside else best
    return d


def union(*shapes):
    return lambda x, y: min(s(x, y) for s in shapes)


def intersect(a, b):
    return lambda x, y: max(a(x, y), b(x, y))


def subtract(a, b):
    return lambda x, y: max(a(x, y), -b(x, y))


def star(cx, cy, outer, inner, points=5, turn=-math.pi / 2):
    corners = []
    for i in range(points * 2):
        r = outer if i % 2 == 0 else inner
        a = turn + math.pi * i / points
        corners.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return polygon(corners)


# --- painting ----------------------------------------------------------------------------------------

class Canvas:
    def __init__(self):
        self.rgba = [[0.0, 0.0, 0.0, 0.0] for _ in range(SIZE * SIZE)]

    def _blend(self, i, colour, alpha):
        if alpha <= 0:
            return
        p = self.rgba[i]
        out_a = alpha + p[3] * (1 - alpha)
        for c in range(3):
            p[c] = (colour[c] * alpha + p[c] * p[3] * (1 - alpha)) / out_a
        p[3] = out_a

    def fill(self, shape, colour, outline=True, shade=True, bounds=None):
        """Paints `shape` in `colour`, lit from the top, with the dark outline around it."""
        colour = hex_colour(colour) if isinstance(colour, str) else colour
        x0, y0, x1, y1 = bounds or (0, 0, SIZE, SIZE)
        for y in range(max(0, y0), min(SIZE, y1)):
            light = 1.12 - 0.28 * y / SIZE if shade else 1.0
            lit = tuple(min(1.0, c * light) for c in colour)
            for x in range(max(0, x0), min(SIZE, x1)):
                d = shape(x + 0.5, y + 0.5)
                if d > OUTLINE + 1:
                    continue
                i = y * SIZE + x
                if outline:
                    self._blend(i, INK, max(0.0, min(1.0, 0.5 - (d - OUTLINE))))
                self._blend(i, lit, max(0.0, min(1.0, 0.5 - d)))

    def detail(self, shape, colour):
        """Paints a shape without outline or shading (stripes, shines, gems' glints)."""
        self.fill(shape, colour, outline=False, shade=False)

    def png(self):
        rows = []
        for y in range(SIZE):
            row = bytearray([0])
            for x in range(SIZE):
                r, g, b, a = self.rgba[y * SIZE + x]
                row += bytes(int(round(max(0.0, min(1.0, v)) * 255)) for v in (r, g, b, a))
            rows.append(bytes(row))

        def chunk(kind, data):
            body = kind + data
            return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

        header = struct.pack(">IIBBBBB", SIZE, SIZE, 8, 6, 0, 0, 0)
        return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) +
                chunk(b"IDAT", zlib.compress(b"".join(rows), 9)) + chunk(b"IEND", b""))


# --- the pictures --------------------------------------------------------------------------------

def cap(c):
    dome = intersect(ellipse(118, 150, 86, 84), box(118, 105, 100, 82))
    c.fill(ellipse(170, 162, 72, 18), "#B8322C")                       # the peak, to the right
    c.fill(dome, "#D6453D")
    c.detail(intersect(box(118, 105, 5, 78), dome), "#B8322C")           # the seam over the top
    c.detail(ellipse(92, 100, 18, 28), "#E8766F")                        # shine
    c.fill(ellipse(118, 66, 13, 9), "#B8322C")                           # the button
    c.fill(box(118, 158, 90, 9, 5), "#F4F0E8")                           # the band at the rim


def beanie(c):
    c.fill(intersect(ellipse(128, 170, 92, 110), box(128, 122, 110, 100)), "#7B4FC9")
    for x in (78, 104, 128, 152, 178):                                   # ribs of the knit
        c.detail(box(x, 130, 4, 62), "#6A3FB6")
    c.fill(box(128, 188, 98, 26, 14), "#9C74E0")                         # the folded rim
    for x in range(42, 222, 16):
        c.detail(box(x, 188, 3, 18), "#8A60D4")
    c.fill(ellipse(128, 50, 32, 30), "#F2EAFF")                          # pompom
    c.detail(ellipse(118, 40, 10, 8), "#FFFFFF")


def party_hat(c):
    cone = polygon([(128, 34), (214, 216), (42, 216)])
    c.fill(cone, "#F25CA2")
    for k in range(-2, 4):                                               # diagonal stripes
        band = polygon([(40 + k * 46, 216), (68 + k * 46, 216), (150 + k * 46, 40), (122 + k * 46, 40)])
        c.detail(intersect(cone, band), "#FFD23F")
    c.fill(ellipse(128, 214, 90, 16), "#C93D80")                         # the rim
    c.fill(ellipse(128, 34, 24, 22), "#3FD0E6")                          # pompom
    c.detail(ellipse(120, 27, 8, 6), "#C9F6FF")


def top_hat(c):
    c.fill(ellipse(128, 206, 110, 26), "#1E1E24")                        # brim
    c.fill(box(128, 122, 64, 84, 6), "#2B2B34")                          # crown
    c.fill(box(128, 176, 64, 18, 2), "#C8283A")                          # band
    c.detail(box(98, 110, 9, 60, 4), "#4A4A58")                          # shine
    c.fill(ellipse(128, 40, 64, 12), "#3A3A46")                          # top


def sombrero(c):
    c.fill(ellipse(128, 186, 124, 40), "#E3B25A")                        # brim
    c.detail(ellipse(128, 186, 104, 30), "#EBC273")
    c.fill(intersect(ellipse(128, 150, 56, 112), box(128, 110, 60, 70)), "#D9A24A")  # crown
    c.fill(box(128, 160, 56, 12, 3), "#2E8B57")                          # band
    for x in (92, 116, 140, 164):                                        # the band's pattern
        c.detail(polygon([(x, 152), (x + 12, 160), (x, 168)]), "#F2D16B")
    c.detail(ellipse(108, 96, 10, 22), "#EBC273")                        # shine


def viking_helmet(c):
    horn_left = subtract(ellipse(70, 120, 62, 92), ellipse(96, 142, 56, 92))
    horn_left = intersect(horn_left, box(50, 110, 60, 70))
    horn_right = subtract(ellipse(186, 120, 62, 92), ellipse(160, 142, 56, 92))
    horn_right = intersect(horn_right, box(206, 110, 60, 70))
    c.fill(horn_left, "#F4EEDC")
    c.fill(horn_right, "#F4EEDC")
    c.fill(intersect(ellipse(128, 176, 86, 104), box(128, 128, 100, 80)), "#9AA3AD")  # dome
    c.detail(box(128, 124, 8, 76), "#7E8893")                            # the ridge
    c.detail(ellipse(100, 110, 14, 26), "#C3CAD1")                       # shine
    c.fill(box(128, 196, 92, 16, 6), "#6E7781")                          # rim
    for x in (56, 92, 128, 164, 200):                                    # rivets
        c.detail(ellipse(x, 196, 6, 6), "#C3CAD1")


def wizard_hat(c):
    cone = polygon([(150, 22), (190, 196), (66, 196), (110, 110), (96, 72)])
    c.fill(ellipse(128, 200, 116, 24), "#2F3F9E")                        # brim
    c.fill(cone, "#3A4FC2")
    c.fill(box(128, 184, 62, 12, 3), "#FFD23F")                          # band
    c.detail(star(122, 132, 22, 9), "#FFE14D")
    c.detail(star(152, 86, 12, 5), "#FFE14D")
    c.detail(ellipse(98, 150, 5, 5), "#FFE14D")
    c.detail(ellipse(164, 160, 4, 4), "#FFE14D")


def crown(c):
    peaks = [(48, 72), (88, 88), (128, 56), (168, 88), (208, 72)]
    outline = [(36, 200), (36, 124)]
    for i, peak in enumerate(peaks):
        outline.append(peak)
        if i + 1 < len(peaks):
            outline.append(((peak[0] + peaks[i + 1][0]) // 2, 134))
    outline += [(220, 124), (220, 200)]
    c.fill(polygon(outline), "#F2C230")
    c.detail(box(128, 178, 84, 8), "#D9A21E")
    for x, y in peaks:                                                   # balls on the points
        c.fill(ellipse(x, y - 6, 11, 11), "#FFE27A")
    c.fill(ellipse(128, 158, 16, 18), "#D0233A")                         # ruby
    c.detail(ellipse(123, 151, 5, 6), "#FF8A99")
    c.fill(ellipse(78, 160, 11, 12), "#2A7BD6")                          # sapphires
    c.fill(ellipse(178, 160, 11, 12), "#2A7BD6")
    c.detail(ellipse(96, 112, 7, 14), "#FFF1B0")                         # shine


def key(c):
    ring = subtract(ellipse(78, 128, 52, 52), ellipse(78, 128, 24, 24))
    c.fill(union(ring, box(172, 128, 68, 14, 6), box(210, 156, 10, 22, 3), box(180, 150, 9, 16, 3)), "#F2C230")
    c.detail(ellipse(62, 106, 10, 8), "#FFF1B0")


PICTURES = {
    "Cosmetics/Cap": cap,
    "Cosmetics/Beanie": beanie,
    "Cosmetics/PartyHat": party_hat,
    "Cosmetics/TopHat": top_hat,
    "Cosmetics/Sombrero": sombrero,
    "Cosmetics/VikingHelmet": viking_helmet,
    "Cosmetics/WizardHat": wizard_hat,
    "Cosmetics/Crown": crown,
    "PrizeBox/Key": key,
}


def main():
    root = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "assets", "Sprites"))
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("names", nargs="*", help="pictures to draw (by name, e.g. Crown); default: all")
    parser.add_argument("--out", default=root, help="folder of the Sprites tree (default: assets/Sprites)")
    args = parser.parse_args()
    chosen = {path: draw for path, draw in PICTURES.items()
              if not args.names or path.split("/")[-1] in args.names}
    unknown = set(args.names) - {path.split("/")[-1] for path in PICTURES}
    if unknown:
        sys.exit("no picture named " + ", ".join(sorted(unknown)))
    for path, draw in chosen.items():
        canvas = Canvas()
        draw(canvas)
        file = os.path.join(args.out, path + ".png")
        os.makedirs(os.path.dirname(file), exist_ok=True)
        with open(file, "wb") as out:
            out.write(canvas.png())
        print(file)


if __name__ == "__main__":
    main()
