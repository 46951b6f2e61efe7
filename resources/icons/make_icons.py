#!/usr/bin/env python3
"""Draws the program's desktop icon, the clock face of its window icon, and writes it next to
this script: clock_SIZE.png for every size of the desktop's icon theme, and clock.svg. The
sizes the window's own icon adds to its classic 32 x 32 one are also written as clock_SIZE.rgba,
bare 8-bit red, green, blue and alpha rows that the program uses in place: any image reader of
Qt's would load every image plugin installed to ask whether it knows the format.

    /usr/bin/python3 resources/icons/make_icons.py

Each size is drawn afresh from the one description below, so small icons get whole-pixel
strokes and leave out the marks that would run together, and large ones gain minute ticks;
no size is a resampled copy of another. Every run produces the same bytes.
"""

import math
import sys
from pathlib import Path

from PIL import Image, ImageDraw

HERE = Path(__file__).resolve().parent
sys.path.insert(0, str(HERE.parent / "pictures"))
from make_pictures import (BLACK, CLOCK_HAND, CLOCK_RIM, CLOCK_RIM_EDGE,  # noqa: E402
                           CLOCK_SECONDS, FACE_RADIUS, ICON_SIZE, WHITE)

SIZES = (16, 22, 24, 32, 48, 64, 128, 256, 512)
WINDOW_SIZES = (16, 24, 48, 64)

# Shapes are drawn this many times larger, then reduced, to get smooth edges.
OVERSAMPLE = 8

# The face in window-icon pixels: the 32 x 32 window icon is this description at scale 1.
RIM_EDGE_WIDTH = 1.0
BEZEL_RADIUS = 12.5
DIAL_RADIUS = 12.0
MARK_OUTER = 11.6
HOUR_MARKS = [(30 * hour, 9.0 if hour % 3 == 0 else 10.0, 1.6 if hour % 3 == 0 else 1.1)
              for hour in range(12)]  # (angle, inner radius, width)
MINUTE_TICK = (10.8, 0.45)  # inner radius, width
# About ten past ten: the hands frame the maker's name, as on every catalogue photo.
HANDS = [  # (angle, tail, tip, width, colour)
    (305, -1.5, 6.5, 2.4, CLOCK_HAND),
    (60, -1.5, 10.0, 1.8, CLOCK_HAND),
    (210, -3.0, 10.5, 0.9, CLOCK_SECONDS),
]
CENTRE_RADIUS = 1.3

# A mark closer than this to its neighbour, in output pixels, would merge with it.
SMALLEST_GAP = 4.0


def visible_marks(scale):
    """Hour marks and minute ticks as (angle, inner, width), without those that would merge."""
    def spaced(count):
        return 2 * math.pi * MARK_OUTER * scale / count >= SMALLEST_GAP

    marks = [mark for mark in HOUR_MARKS if spaced(12) or mark[0] % 90 == 0]
    if spaced(60):
        marks += [(6 * minute, *MINUTE_TICK) for minute in range(60) if minute % 5]
    return marks


def point(centre, scale, angle_deg, radius):
    a = math.radians(angle_deg)
    return (centre + radius * scale * math.sin(a), centre - radius * scale * math.cos(a))


def mark_width(angle, width, scale):
    """Whole output pixels; an even count on the axes, so a mark through the centre line of an
    even-sized icon covers whole pixels instead of smearing over two half ones."""
    pixels = max(1, round(width * scale))
    if angle % 90 == 0 and pixels % 2:
        pixels += 1
    return pixels


def draw_png(size):
    """The clock at `size` pixels, transparent outside its round face."""
    k = OVERSAMPLE
    scale = size / ICON_SIZE * k
    centre = size * k / 2
    large = Image.new("RGB", (size * k, size * k), CLOCK_RIM)
    draw = ImageDraw.Draw(large)

    def ring(radius):
        return [centre - radius * scale, centre - radius * scale,
                centre + radius * scale, centre + radius * scale]

    edge = max(k, round(RIM_EDGE_WIDTH * scale))
    draw.ellipse(ring(FACE_RADIUS), outline=CLOCK_RIM_EDGE, width=edge)
    draw.ellipse(ring(BEZEL_RADIUS), fill=CLOCK_RIM_EDGE)
    draw.ellipse(ring(DIAL_RADIUS), fill=WHITE)
    for angle, inner, width in visible_marks(scale / k):
        draw.line([point(centre, scale, angle, inner), point(centre, scale, angle, MARK_OUTER)],
                  fill=BLACK, width=mark_width(angle, width, scale / k) * k)
    for angle, tail, tip, width, colour in HANDS:
        pixels = max(k, width * scale)
        ends = [point(centre, scale, angle, tail), point(centre, scale, angle, tip)]
        draw.line(ends, fill=colour, width=round(pixels))
        for x, y in ends:  # round ends
            draw.ellipse([x - pixels / 2, y - pixels / 2, x + pixels / 2, y + pixels / 2],
                         fill=colour)
    draw.ellipse(ring(max(CENTRE_RADIUS, 0.75 * k / scale)), fill=CLOCK_SECONDS)

    face = Image.new("L", large.size, 0)
    ImageDraw.Draw(face).ellipse(ring(FACE_RADIUS), fill=255)
    icon = large.resize((size, size), Image.LANCZOS).convert("RGBA")
    icon.putalpha(face.resize((size, size), Image.LANCZOS))
    return icon


def hex_colour(rgb):
    return "#%02x%02x%02x" % rgb


def svg_number(value):
    return ("%.3f" % value).rstrip("0").rstrip(".")


def draw_svg():
    """The same face as a scalable image in window-icon pixels, with every mark."""
    c = ICON_SIZE / 2

    def at(angle, radius):
        x, y = point(c, 1, angle, radius)
        return svg_number(x), svg_number(y)

    def line(angle, inner, outer, width, colour, cap):
        (x1, y1), (x2, y2) = at(angle, inner), at(angle, outer)
        return (f'  <line x1="{x1}" y1="{y1}" x2="{x2}" y2="{y2}" stroke="{hex_colour(colour)}"'
                f' stroke-width="{svg_number(width)}" stroke-linecap="{cap}"/>')

    def circle(radius, fill, extra=""):
        return (f'  <circle cx="{svg_number(c)}" cy="{svg_number(c)}" r="{svg_number(radius)}"'
                f' fill="{fill}"{extra}/>')

    rim = RIM_EDGE_WIDTH
    lines = [
        '<?xml version="1.0" encoding="UTF-8"?>',
        f'<svg xmlns="http://www.w3.org/2000/svg" width="{ICON_SIZE}" height="{ICON_SIZE}"'
        f' viewBox="0 0 {ICON_SIZE} {ICON_SIZE}">',
        circle(FACE_RADIUS - rim / 2, hex_colour(CLOCK_RIM),
               f' stroke="{hex_colour(CLOCK_RIM_EDGE)}" stroke-width="{svg_number(rim)}"'),
        circle(BEZEL_RADIUS, hex_colour(CLOCK_RIM_EDGE)),
        circle(DIAL_RADIUS, hex_colour(WHITE)),
    ]
    lines += [line(angle, inner, MARK_OUTER, width, BLACK, "butt")
              for angle, inner, width in visible_marks(math.inf)]
    lines += [line(angle, tail, tip, width, colour, "round")
              for angle, tail, tip, width, colour in HANDS]
    lines += [circle(CENTRE_RADIUS, hex_colour(CLOCK_SECONDS)), "</svg>", ""]
    return "\n".join(lines)


def main():
    for size in SIZES:
        icon = draw_png(size)
        icon.save(HERE / f"clock_{size}.png", optimize=True)
        if size in WINDOW_SIZES:
            (HERE / f"clock_{size}.rgba").write_bytes(icon.tobytes())
    (HERE / "clock.svg").write_text(draw_svg())


if __name__ == "__main__":
    main()
