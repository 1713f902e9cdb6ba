#!/usr/bin/env python3
"""Draws the XPM icons of Icons/: a pawn on a grey board, with a mark for the program or the link.

Run from the repository root: tools/icons/make_icons.py. Shapes are distance functions sampled
4x4 times per pixel; pixels less than half covered stay transparent.
"""
import math
import os

SAMPLES = 4
CHARS = ".#abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789@$%&*=-;:>,</|~^_+!(){}[]"


def rounded_box(x, y, x0, y0, x1, y1, r):
    cx, cy = (x0 + x1) / 2, (y0 + y1) / 2
    hx, hy = (x1 - x0) / 2 - r, (y1 - y0) / 2 - r
    qx, qy = abs(x - cx) - hx, abs(y - cy) - hy
    return math.hypot(max(qx, 0), max(qy, 0)) + min(max(qx, qy), 0) - r


def circle(x, y, cx, cy, r):
    return math.hypot(x - cx, y - cy) - r


def pawn(x, y, s, ox, oy):
    """A pawn of height 24*s with its top at (ox, oy)."""
    u, v = (x - ox) / s, (y - oy) / s
    head = circle(u, v, 0, 4.5, 4.5)
    collar = rounded_box(u, v, -5, 9, 5, 11, 1)
    t = min(max((v - 10) / 10, 0), 1)
    half = 2.5 + 4 * t
    body = max(abs(u) - half, 10 - v, v - 20)
    base = rounded_box(u, v, -8.5, 19, 8.5, 24, 1.5)
    return min(head, collar, body, base) * s


def board(x, y, x0, y0, size, cells, light, dark):
    """The colour of a checkered square board, or None outside it."""
    if rounded_box(x, y, x0, y0, x0 + size, y0 + size, size / 10) > 0:
        return None
    cell = size / cells
    i, j = int((x - x0) / cell), int((y - y0) / cell)
    return light if (i + j) % 2 == 0 else dark


def icon_48(mark):
    def colour(x, y):
        layers = []
        b = board(x, y, 2, 2, 44, 4, (208, 208, 208), (128, 128, 128))
        if b is not None:
            layers.append(b)
            if rounded_box(x, y, 2, 2, 46, 46, 4.4) > -2:
                layers.append((64, 64, 64))
        p = pawn(x, y, 1.3, 21, 6)
        if p < 1.2:
            layers.append((32, 32, 32) if p < 0 else (240, 240, 240))
        m = mark(x, y)
        if m is not None:
            layers.append(m)
        return layers[-1] if layers else None
    return colour


def plug_mark(x, y):
    """A blue plug at the lower right."""
    if circle(x, y, 37, 37, 10) > 0:
        return None
    if circle(x, y, 37, 37, 10) > -1.5:
        return (255, 255, 255)
    body = rounded_box(x, y, 31, 35, 43, 43, 2)
    prong = min(rounded_box(x, y, 33, 30, 35, 36, 0.5), rounded_box(x, y, 39, 30, 41, 36, 0.5))
    return (255, 255, 255) if min(body, prong) < 0 else (40, 90, 200)


def lens_mark(x, y):
    """An orange magnifying glass at the lower right: the tester."""
    if circle(x, y, 37, 37, 10) > 0:
        return None
    ring = abs(circle(x, y, 35.5, 35.5, 4.5)) - 1.2
    handle_t = max(min(((x - 38.5) + (y - 38.5)) / 2, 4), 0)
    handle = math.hypot(x - 38.5 - handle_t, y - 38.5 - handle_t) - 1.3
    if circle(x, y, 37, 37, 10) > -1.5:
        return (255, 255, 255)
    return (255, 255, 255) if min(ring, handle) < 0 else (230, 130, 30)


def tray_16(mark_colour):
    def colour(x, y):
        layers = []
        b = board(x, y, 0, 0, 16, 2, (200, 200, 200), (140, 140, 140))
        if b is not None:
            layers.append(b)
            if rounded_box(x, y, 0, 0, 16, 16, 1.6) > -1:
                layers.append((72, 72, 72))
        if pawn(x, y, 0.45, 6.5, 2) < 0:
            layers.append((40, 40, 40))
        d = circle(x, y, 11.5, 11.5, 4.5)
        if d < 0:
            layers.append((40, 40, 40) if d > -1 else mark_colour)
        return layers[-1] if layers else None
    return colour


def render(size, colour):
    pixels = []
    for py in range(size):
        row = []
        for px in range(size):
            hits = []
            for sy in range(SAMPLES):
                for sx in range(SAMPLES):
                    c = colour(px + (sx + 0.5) / SAMPLES, py + (sy + 0.5) / SAMPLES)
                    if c is not None:
                        hits.append(c)
            if len(hits) * 2 < SAMPLES * SAMPLES:
                row.append(None)
            else:
                row.append(tuple(round(sum(c[i] for c in hits) / len(hits)) for i in range(3)))
        pixels.append(row)
    return pixels


def write_xpm(path, name, pixels):
    colours = sorted({p for row in pixels for p in row if p is not None})
    codes = [a + b for a in CHARS for b in CHARS]
    table = {None: "  "}
    for i, c in enumerate(colours):
        table[c] = codes[i]
    size = len(pixels)
    lines = ['"%d %d %d 2",' % (size, size, len(colours) + 1), '"   c None",']
    lines += ['"%s c #%02X%02X%02X",' % (table[c], *c) for c in colours]
    lines += ['"%s",' % "".join(table[p] for p in row) for row in pixels]
    lines[-1] = lines[-1].rstrip(",")
    with open(path, "w") as out:
        out.write("/* XPM */\nstatic const char* %s[] = {\n%s\n};\n" % (name, "\n".join(lines)))


def main():
    icons = [
        ("MerlowPlugin_48", 48, icon_48(plug_mark)),
        ("MerlowConnect_48", 48, icon_48(lens_mark)),
        ("MerlowPlugin_Connected_16", 16, tray_16((40, 200, 60))),
        ("MerlowPlugin_Disconnected_16", 16, tray_16((220, 40, 40))),
    ]
    for name, size, colour in icons:
        path = os.path.join("Icons", name + ".xpm")
        write_xpm(path, name + "_xpm", render(size, colour))
        print(path)


if __name__ == "__main__":
    main()
