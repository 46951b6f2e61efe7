#!/usr/bin/env python3
"""Draws the four pictures embedded in balancier and writes them next to this script.

    /usr/bin/python3 resources/pictures/make_pictures.py

Everything is drawn procedurally with Pillow: no font files, no external artwork.
The brass grain is the only random element and uses a fixed seed, so every run
produces the same bytes.

The two pictures and the glyph are also drawn at twice their size ("@2x"), for
screens with two or more device pixels per pixel: the photograph and the drawing
from the same supersampled canvas, and the pixel-art parts (the glyph, the red
marks of the drawing) enlarged with the Scale2x rule, which rounds their
diagonal steps instead of doubling them, and with outlines kept one pixel thin.
"""

import io
import math
import random
import struct
from pathlib import Path

from PIL import Image, ImageChops, ImageDraw, ImageFilter

HERE = Path(__file__).resolve().parent

# Shapes are drawn this many times larger, then reduced, to get smooth edges.
SS = 4

WHITE = (255, 255, 255)
BLACK = (0, 0, 0)
MARK_RED = (220, 0, 0)

# Brightness → colour ramp for brass: dark recesses through polished highlights.
BRASS_RAMP = [
    (0, (18, 12, 6)),
    (70, (96, 64, 22)),
    (140, (176, 132, 56)),
    (200, (222, 184, 100)),
    (255, (252, 236, 178)),
]
STEEL_RIM = (62, 66, 72)
STEEL_PEAK = (232, 236, 240)
BRASS_RIM = (120, 84, 30)
BRASS_PEAK = (250, 226, 150)
ROD_COLOUR = (84, 70, 52)
SUSPENSION_COLOUR = (96, 80, 54)
SPRING_COLOUR = (150, 156, 162)

# The 16-colour VGA palette, in the order Windows uses for 4-bit bitmaps.
VGA_PALETTE = [
    (0, 0, 0), (128, 0, 0), (0, 128, 0), (128, 128, 0),
    (0, 0, 128), (128, 0, 128), (0, 128, 128), (192, 192, 192),
    (128, 128, 128), (255, 0, 0), (0, 255, 0), (255, 255, 0),
    (0, 0, 255), (255, 0, 255), (0, 255, 255), (255, 255, 255),
]
VGA_BLACK, VGA_OLIVE, VGA_SILVER, VGA_GREY, VGA_RED, VGA_CYAN, VGA_WHITE = 0, 3, 7, 8, 9, 14, 15

CLOCK_RIM = (128, 128, 128)
CLOCK_RIM_EDGE = (72, 72, 72)
CLOCK_HAND = (0, 0, 0)
CLOCK_SECONDS = (220, 0, 0)


# ---------------------------------------------------------------- helpers

def lerp(a, b, t):
    """Blends two numbers or two colour tuples."""
    if isinstance(a, tuple):
        return tuple(round(x + (y - x) * t) for x, y in zip(a, b))
    return round(a + (b - a) * t)


def scale2x(grid):
    """Scale2x (EPX): a grid of values twice the size, each cell split into four.

    A quarter takes its two neighbours' value where they agree and the other two
    do not, so diagonal steps become smooth at the finer grid instead of doubled.
    """
    height, width = len(grid), len(grid[0])

    def at(x, y):
        return grid[min(max(y, 0), height - 1)][min(max(x, 0), width - 1)]

    large = [[None] * (2 * width) for _ in range(2 * height)]
    for y in range(height):
        for x in range(width):
            p = at(x, y)
            a, b, c, d = at(x, y - 1), at(x + 1, y), at(x - 1, y), at(x, y + 1)
            large[2 * y][2 * x] = a if c == a and c != d and a != b else p
            large[2 * y][2 * x + 1] = b if a == b and a != c and b != d else p
            large[2 * y + 1][2 * x] = c if d == c and d != b and c != a else p
            large[2 * y + 1][2 * x + 1] = d if b == d and b != a and d != c else p
    return large


def disc(cx, cy, r):
    """Bounding box of a circle, in supersampled pixels."""
    return [SS * (cx - r), SS * (cy - r), SS * (cx + r), SS * (cy + r)]


def scaled(points):
    return [(SS * x, SS * y) for x, y in points]


def ramp_tables(stops):
    """Per-channel lookup tables turning a grey level into a colour along `stops`."""
    tables = ([], [], [])
    for level in range(256):
        for (lo, c0), (hi, c1) in zip(stops, stops[1:]):
            if lo <= level <= hi:
                colour = lerp(c0, c1, (level - lo) / (hi - lo))
                break
        for channel, value in zip(tables, colour):
            channel.append(value)
    return tables


def colourise(grey, stops):
    tables = ramp_tables(stops)
    return Image.merge("RGB", [grey.point(table) for table in tables])


def stroke(draw, points, width, fill):
    """A polyline with round joints and round ends, in supersampled pixels."""
    draw.line(points, fill=fill, width=round(width), joint="curve")
    for x, y in (points[0], points[-1]):
        r = width / 2
        draw.ellipse([x - r, y - r, x + r, y + r], fill=fill)


def draw_dome(draw, cx, cy, radius, rim, peak, steps=28):
    """A raised polished boss lit from the upper left.

    Shrinking discs drift towards the light, so the brightest spot sits off-centre
    the way a real dome reflects a window.
    """
    for i in range(steps):
        t = i / steps
        shift = radius * 0.38 * t
        draw.ellipse(disc(cx - shift, cy - shift, radius * (1 - t)), fill=lerp(rim, peak, t ** 0.8))


def save_jpeg(image, path):
    buffer = io.BytesIO()
    image.convert("RGB").save(buffer, "JPEG", quality=95, subsampling=0,
                              optimize=False, progressive=False)
    data = bytearray(buffer.getvalue())
    # Declare JFIF 1.02, the current revision of the format, instead of Pillow's 1.01.
    assert data[2:4] == b"\xff\xe0" and data[6:11] == b"JFIF\0"
    data[11:13] = bytes([1, 2])
    path.write_bytes(bytes(data))


# ------------------------------------------------- back plate "photograph"

PLATE_SIZE = 153
STAMP_CENTRE = (36, 36)
HOLE_CENTRE = (117, 35)
HOLE_RADIUS = 12
PIN_CENTRE = (76, 111)
COLLAR_RADIUS = 12.5
PIN_RADIUS = 5
DIGIT_BOXES = {"4": (20, 89, 30, 44), "6": (103, 89, 30, 44)}  # left, top, width, height
DIGIT_STROKE = 5.0

# Groove strengths in the relief layer, relative to its neutral 128.
GROOVE_SHADOW = 128 - 95
GROOVE_GLINT = 128 + 70


def ellipse_arc(cx, cy, rx, ry, start_deg, end_deg, steps=40):
    return [(cx + rx * math.cos(math.radians(a)), cy - ry * math.sin(math.radians(a)))
            for a in (start_deg + (end_deg - start_deg) * i / steps for i in range(steps + 1))]


# Digits in a unit box (x right, y down).
DIGIT_STROKES = {
    "4": [[(0.72, 1.0), (0.72, 0.0), (0.02, 0.68), (1.0, 0.68)]],
    # The hook of the six joins the bowl tangentially at its left side.
    "6": [ellipse_arc(0.5, 0.70, 0.45, 0.70, 55, 180) + ellipse_arc(0.5, 0.70, 0.45, 0.30, 180, 540)],
}


def brass_brightness(size, rng):
    """Grey-level image of brushed brass: soft lighting plus horizontal streaks."""
    w, h = size
    light = Image.new("L", (32, 32))
    light.putdata([
        round(118 + 52 * (1 - (0.6 * x + 0.4 * y) / 31)
              + 28 * math.exp(-((x - 11) ** 2 + (y - 14) ** 2) / 120))
        for y in range(32) for x in range(32)])
    light = light.resize(size, Image.BICUBIC)

    # Brushing leaves long streaks along x: stretch narrow noise horizontally.
    grain = Image.new("L", size, 128)
    for columns, strength in ((w // 40, 0.30), (w // 6, 0.22)):
        noise = Image.frombytes("L", (columns, h), rng.randbytes(columns * h))
        noise = noise.resize(size, Image.BICUBIC)
        grain = ImageChops.add(grain, Image.blend(Image.new("L", size, 128), noise, strength), offset=-128)
    return ImageChops.add(light, grain, offset=-128)


def engrave(draw, points, width):
    """An incised line: its lower-right wall catches the light, the rest is in shadow."""
    glint = [(x + 0.45 * width, y + 0.45 * width) for x, y in points]
    stroke(draw, glint, width * 0.8, GROOVE_GLINT)
    stroke(draw, points, width, GROOVE_SHADOW)


def engrave_ring(draw, cx, cy, r, width):
    offset = 0.45 * width / SS
    draw.ellipse(disc(cx + offset, cy + offset, r), outline=GROOVE_GLINT, width=round(width * 0.8))
    draw.ellipse(disc(cx, cy, r), outline=GROOVE_SHADOW, width=round(width))


def draw_stamp(draw):
    """A maker's stamp: two rings, a ring of dots and a star."""
    cx, cy = STAMP_CENTRE
    engrave_ring(draw, cx, cy, 25, 2.6 * SS)
    engrave_ring(draw, cx, cy, 18, 1.8 * SS)
    for i in range(24):
        a = 2 * math.pi * i / 24
        x, y = cx + 21.5 * math.cos(a), cy + 21.5 * math.sin(a)
        draw.ellipse(disc(x + 0.4, y + 0.4, 0.9), fill=GROOVE_GLINT)
        draw.ellipse(disc(x, y, 0.9), fill=GROOVE_SHADOW)
    star = []
    for i in range(10):
        a = math.radians(-90 + 36 * i)
        r = 10 if i % 2 == 0 else 4.2
        star.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    draw.polygon(scaled([(x + 0.7, y + 0.7) for x, y in star]), fill=GROOVE_GLINT)
    draw.polygon(scaled(star), fill=GROOVE_SHADOW)


def draw_digit(draw, digit):
    left, top, width, height = DIGIT_BOXES[digit]
    for line in DIGIT_STROKES[digit]:
        engrave(draw, scaled([(left + u * width, top + v * height) for u, v in line]), DIGIT_STROKE * SS)


def draw_hole_and_collar_relief(draw):
    # The chamfer of the drilled hole: shadow on the near rim, light on the far rim.
    hx, hy = HOLE_CENTRE
    draw.ellipse(disc(hx + 1.2, hy + 1.2, HOLE_RADIUS + 1.6), fill=GROOVE_GLINT)
    draw.ellipse(disc(hx - 0.8, hy - 0.8, HOLE_RADIUS + 1.2), fill=GROOVE_SHADOW + 30)
    # The collar stands proud of the plate and throws a shadow down-right.
    px, py = PIN_CENTRE
    draw.ellipse(disc(px + 2.5, py + 2.5, COLLAR_RADIUS + 1), fill=GROOVE_SHADOW + 20)


def make_back_plate(scale=1):
    size = (PLATE_SIZE * SS, PLATE_SIZE * SS)
    brightness = brass_brightness(size, random.Random(1848))

    relief = Image.new("L", size, 128)
    draw = ImageDraw.Draw(relief)
    draw_stamp(draw)
    draw_hole_and_collar_relief(draw)
    for digit in DIGIT_BOXES:
        draw_digit(draw, digit)
    relief = relief.filter(ImageFilter.GaussianBlur(0.6 * SS))
    brightness = ImageChops.add(brightness, relief, offset=-128)

    draw = ImageDraw.Draw(brightness)
    hx, hy = HOLE_CENTRE
    draw.ellipse(disc(hx, hy, HOLE_RADIUS), fill=6)
    px, py = PIN_CENTRE
    draw_dome(draw, px, py, COLLAR_RADIUS, 70, 250)

    photo = colourise(brightness, BRASS_RAMP)
    draw_dome(ImageDraw.Draw(photo), px, py, PIN_RADIUS, STEEL_RIM, STEEL_PEAK)
    photo = photo.filter(ImageFilter.GaussianBlur(0.35 * SS))
    return photo.resize((PLATE_SIZE * scale, PLATE_SIZE * scale), Image.LANCZOS)


# ------------------------------------------------------ pendulum drawing

PENDULUM_SIZE = (94, 221)
AXIS_X = 62
SUSPENSION_TOP = 6
BOB_CENTRE_Y = 181  # pixel edge between rows 180 and 181, the middle of the lower mark
BOB_RADIUS = 18
ROD_WIDTH = 2
MARK_LEFT, MARK_RIGHT = 1, 28
ARROW_X = 10
TEXT_LEFT = 8
LETTER_PITCH = 8
CAPTION = "Longueur calculée"

# A 5 × 7 pixel font with just the letters the caption needs.
PIXEL_FONT = {
    "L": ["#....", "#....", "#....", "#....", "#....", "#....", "#####"],
    "o": [".....", ".....", ".###.", "#...#", "#...#", "#...#", ".###."],
    "n": [".....", ".....", "####.", "#...#", "#...#", "#...#", "#...#"],
    "g": [".....", ".####", "#...#", "#...#", ".####", "....#", ".###."],
    "u": [".....", ".....", "#...#", "#...#", "#...#", "#..##", ".##.#"],
    "e": [".....", ".....", ".###.", "#...#", "#####", "#....", ".####"],
    "r": [".....", ".....", "#.##.", "##..#", "#....", "#....", "#...."],
    "c": [".....", ".....", ".####", "#....", "#....", "#....", ".####"],
    "a": [".....", ".....", ".###.", "....#", ".####", "#...#", ".####"],
    "l": [".##..", "..#..", "..#..", "..#..", "..#..", "..#..", ".###."],
    "é": ["...#.", "..#..", ".###.", "#...#", "#####", "#....", ".####"],
    " ": ["....."] * 7,
}


def draw_pendulum(draw):
    top = SUSPENSION_TOP
    bob_bottom = BOB_CENTRE_Y + BOB_RADIUS
    half_rod = ROD_WIDTH / 2
    # Suspension block, thin spring, and the chops that grip the rod.
    draw.rectangle(scaled([(AXIS_X - 7, top), (AXIS_X + 7, top + 7)]), fill=SUSPENSION_COLOUR)
    draw.ellipse(disc(AXIS_X, top + 3.5, 1.6), fill=STEEL_PEAK)
    draw.rectangle(scaled([(AXIS_X - 1.5, top + 7), (AXIS_X + 1.5, top + 15)]), fill=SPRING_COLOUR)
    draw.rectangle(scaled([(AXIS_X - 4, top + 15), (AXIS_X + 4, top + 19)]), fill=SUSPENSION_COLOUR)
    # Rod, running through the bob to a short threaded stub with its rating nut.
    draw.rectangle(scaled([(AXIS_X - half_rod, top + 19), (AXIS_X + half_rod, bob_bottom + 14)]),
                   fill=ROD_COLOUR)
    draw.rectangle(scaled([(AXIS_X - 4, bob_bottom + 6), (AXIS_X + 4, bob_bottom + 11)]),
                   fill=BRASS_RIM)
    draw.ellipse(disc(AXIS_X, BOB_CENTRE_Y, BOB_RADIUS + 0.8), fill=(90, 62, 22))
    draw_dome(draw, AXIS_X, BOB_CENTRE_Y, BOB_RADIUS, BRASS_RIM, BRASS_PEAK)


def draw_arrow(draw, tip_y, tail_y, fill):
    """Vertical arrow on ARROW_X with a solid head at tip_y."""
    direction = 1 if tail_y > tip_y else -1
    draw.line([(ARROW_X, tip_y), (ARROW_X, tail_y)], fill=fill)
    for row in range(5):
        y = tip_y + direction * row
        half = (row + 1) // 2
        draw.line([(ARROW_X - half, y), (ARROW_X + half, y)], fill=fill)


def draw_caption(draw, top, fill):
    """The caption as a column of upright letters, read top to bottom."""
    for index, letter in enumerate(CAPTION):
        for dy, row in enumerate(PIXEL_FONT[letter]):
            for dx, cell in enumerate(row):
                if cell == "#":
                    draw.point((TEXT_LEFT + dx, top + index * LETTER_PITCH + dy), fill=fill)


def draw_length_marks(draw, fill):
    upper_line = SUSPENSION_TOP
    lower_line = BOB_CENTRE_Y - 1
    for y in (upper_line, lower_line):
        draw.rectangle([(MARK_LEFT, y), (MARK_RIGHT, y + 1)], fill=fill)

    caption_height = len(CAPTION) * LETTER_PITCH - 1
    gap_top, gap_bottom = upper_line + 2, lower_line - 1
    caption_top = (gap_top + gap_bottom + 1 - caption_height) // 2
    draw_arrow(draw, gap_top, caption_top - 4, fill)
    draw_arrow(draw, gap_bottom, caption_top + caption_height + 3, fill)
    draw_caption(draw, caption_top, fill)


def make_pendulum(scale=1):
    w, h = PENDULUM_SIZE
    large = Image.new("RGB", (w * SS, h * SS), WHITE)
    draw_pendulum(ImageDraw.Draw(large))
    picture = large.resize((w * scale, h * scale), Image.LANCZOS)
    # The marks are drawn pixel by pixel at 1x so they stay crisp and fully red, then enlarged
    # as pixel art.
    marks = Image.new("1", PENDULUM_SIZE, 0)
    draw_length_marks(ImageDraw.Draw(marks), fill=1)
    grid = [[marks.getpixel((x, y)) for x in range(w)] for y in range(h)]
    while len(grid) < h * scale:
        grid = scale2x(grid)
    for y, row in enumerate(grid):
        for x, marked in enumerate(row):
            if marked:
                picture.putpixel((x, y), MARK_RED)
    return picture


# --------------------------------------------------- calculator toolbar glyph

# '.' background, '#' black outline, 'k' black display and keys, '=' silver body, 'c' cyan,
# 'r' red.
CALCULATOR = [
    "...##########...",
    "..#==========#..",
    "..#=kkkkkkkk=#..",
    "..#=kckkkkck=#..",
    "..#=kkkkkkkk=#..",
    "..#==========#..",
    "..#=kk=kk=kk=#..",
    "..#==========#..",
    "..#=kk=kk=kk=#..",
    "..#==========#..",
    "..#=kk=kk=kk=#..",
    "..#==========#..",
    "..#=kk=kk=rr=#..",
    "..#==========#..",
    "...##########...",
    "................",
]
CALCULATOR_COLOURS = {".": VGA_OLIVE, "#": VGA_BLACK, "k": VGA_BLACK, "=": VGA_SILVER,
                      "c": VGA_CYAN, "r": VGA_RED}


def thin_outline(cells):
    """Keeps an enlarged outline one pixel thin: only its cells on the background stay."""
    size = len(cells)

    def background(x, y):
        return not (0 <= x < size and 0 <= y < size) or cells[y][x] == "."

    return [["=" if cell == "#" and not any(background(x + dx, y + dy) for dx, dy in
                                            ((1, 0), (-1, 0), (0, 1), (0, -1))) else cell
             for x, cell in enumerate(row)] for y, row in enumerate(cells)]


def calculator_cells(scale):
    cells = [list(row) for row in CALCULATOR]
    while len(cells) < len(CALCULATOR) * scale:
        cells = thin_outline(scale2x(cells))
    return cells


def disabled_version(pixels):
    """Classic greyed-out look: every dark pixel becomes grey over a white copy shifted 1 px down-right."""
    size = len(pixels)
    dark = {(x, y) for y, row in enumerate(pixels) for x, index in enumerate(row)
            if index in (VGA_BLACK, VGA_RED)}
    result = [[VGA_OLIVE] * size for _ in range(size)]
    for x, y in dark:
        if x + 1 < size and y + 1 < size:
            result[y + 1][x + 1] = VGA_WHITE
    for x, y in dark:
        result[y][x] = VGA_GREY
    return result


def make_calculator_glyph(scale=1):
    """Returns the 4-bit BMP bytes: normal image on the left, disabled on the right."""
    normal = [[CALCULATOR_COLOURS[c] for c in row] for row in calculator_cells(scale)]
    rows = [left + right for left, right in zip(normal, disabled_version(normal))]
    size = len(normal)
    width, height = 2 * size, size

    stride = (width * 4 + 31) // 32 * 4
    pixels = b""
    for row in reversed(rows):  # BMP rows run bottom-up
        packed = bytes((row[i] << 4) | row[i + 1] for i in range(0, width, 2))
        pixels += packed.ljust(stride, b"\0")
    palette = b"".join(struct.pack("<4B", b, g, r, 0) for r, g, b in VGA_PALETTE)
    offset = 14 + 40 + len(palette)
    file_header = struct.pack("<2sIHHI", b"BM", offset + len(pixels), 0, 0, offset)
    info_header = struct.pack("<IiiHHIIiiII", 40, width, height, 1, 4, 0, len(pixels),
                              2835, 2835, len(VGA_PALETTE), 0)
    return file_header + info_header + palette + pixels


# ------------------------------------------------------------ window icon

ICON_SIZE = 32
ICON_OVERSAMPLE = 8
FACE_RADIUS = 15.6  # in icon pixels; anything outside is transparent


def make_clock_face():
    """RGB picture of the clock (over rim grey) and the set of opaque pixels."""
    k = ICON_OVERSAMPLE
    c = ICON_SIZE * k / 2
    large = Image.new("RGB", (ICON_SIZE * k, ICON_SIZE * k), CLOCK_RIM)
    draw = ImageDraw.Draw(large)

    def ring(r):
        return [c - r * k, c - r * k, c + r * k, c + r * k]

    def towards(angle_deg, r):
        a = math.radians(angle_deg)
        return (c + r * k * math.sin(a), c - r * k * math.cos(a))

    draw.ellipse(ring(FACE_RADIUS), outline=CLOCK_RIM_EDGE, width=k)
    draw.ellipse(ring(12.5), fill=CLOCK_RIM_EDGE)
    draw.ellipse(ring(12.0), fill=WHITE)
    for hour in range(12):
        inner = 9.0 if hour % 3 == 0 else 10.0
        width = 1.6 if hour % 3 == 0 else 1.1
        draw.line([towards(30 * hour, inner), towards(30 * hour, 11.6)], fill=BLACK, width=round(width * k))
    # About ten past ten: the hands frame the maker's name, as on every catalogue photo.
    stroke(draw, [towards(305, -1.5), towards(305, 6.5)], 2.4 * k, CLOCK_HAND)
    stroke(draw, [towards(60, -1.5), towards(60, 10.0)], 1.8 * k, CLOCK_HAND)
    stroke(draw, [towards(210, -3.0), towards(210, 10.5)], 0.9 * k, CLOCK_SECONDS)
    draw.ellipse(ring(1.3), fill=CLOCK_SECONDS)

    picture = large.resize((ICON_SIZE, ICON_SIZE), Image.LANCZOS)
    centre = ICON_SIZE / 2
    opaque = {(x, y) for y in range(ICON_SIZE) for x in range(ICON_SIZE)
              if math.hypot(x + 0.5 - centre, y + 0.5 - centre) <= FACE_RADIUS}
    return picture, opaque


def make_icon():
    """Returns the .ico bytes: one 32 × 32 entry, 24-bit colour plus 1-bit transparency mask."""
    picture, opaque = make_clock_face()
    n = ICON_SIZE
    colour_stride = (n * 3 + 3) // 4 * 4
    mask_stride = (n + 31) // 32 * 4

    colour, mask = b"", b""
    for y in reversed(range(n)):  # bottom-up, like any DIB
        row, bits = b"", 0
        for x in range(n):
            if (x, y) in opaque:
                r, g, b = picture.getpixel((x, y))
                row += bytes((b, g, r))
            else:
                row += b"\0\0\0"
                bits |= 1 << (n - 1 - x)
        colour += row.ljust(colour_stride, b"\0")
        mask += bits.to_bytes(n // 8, "big").ljust(mask_stride, b"\0")

    # The DIB height counts the colour image and the mask stacked together.
    image = struct.pack("<IiiHHIIiiII", 40, n, 2 * n, 1, 24, 0, len(colour) + len(mask), 0, 0, 0, 0)
    image += colour + mask
    directory = struct.pack("<HHH", 0, 1, 1)
    entry = struct.pack("<BBBBHHII", n, n, 0, 0, 1, 24, len(image), 6 + 16)
    return directory + entry + image


def main():
    for scale, suffix in ((1, ""), (2, "@2x")):
        save_jpeg(make_back_plate(scale), HERE / f"back_plate{suffix}.jpg")
        save_jpeg(make_pendulum(scale), HERE / f"pendulum{suffix}.jpg")
        (HERE / f"calculator_glyph{suffix}.bmp").write_bytes(make_calculator_glyph(scale))
    (HERE / "clock.ico").write_bytes(make_icon())


if __name__ == "__main__":
    main()
