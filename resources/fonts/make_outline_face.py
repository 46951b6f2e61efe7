#!/usr/bin/env python3
"""Makes an outline copy of one strike of Wine's bitmap "MS Sans Serif".

    /usr/bin/python3 resources/fonts/make_outline_face.py BITMAP_FACE.ttf PPEM OUTPUT.ttf

The build runs this once for each strike (13, 16 and 20 pixels per em, whose characters are 11,
13 and 16 pixels high). A bitmap strike cannot grow with the screen: on a screen of two device
pixels per pixel its letters keep their size while their spacing doubles. Here every pixel of
the strike becomes a square of 128 font units in an em as many pixels as the strike's ascent
(1408 units for the 11-pixel characters), so at that pixel size the outline fills exactly the
strike's pixels, and at twice or three times it every pixel becomes a sharp 2 x 2 or 3 x 3
block. Advances, ascent and descent stay the strike's, in whole pixels. Each face gets a family
name of its own: registered under the bitmap face's name, Qt could pick either, and under one
shared name it would pick among the strikes by its own rules.

The result is a modified version of the source face and keeps its licence, the GNU Lesser
General Public License 2.1 or later; its copyright and licence records are copied into it.
Needs Debian's python3-fonttools (run it with /usr/bin/python3). Its EBDT row helper crashes on
this file, so the glyph bits are decoded here directly.
"""

import sys
from collections import namedtuple

from fontTools.pens.ttGlyphPen import TTGlyphPen
from fontTools.ttLib import TTFont, newTable

# The strike's pixel in font units.
UNIT = 128

# Tables of the bitmap face that have no meaning for outlines, or that would be wrong for them.
DROPPED_TABLES = ("EBDT", "EBLC", "EBSC", "GPOS", "FFTM")

# Name records kept from the source face: copyright, version, vendor, designer, vendor URL,
# licence and licence URL. The naming records are replaced.
KEPT_NAMES = (0, 5, 8, 9, 11, 13, 14)


# The strike's place in the face and its vertical metrics in pixels. The em is the ascent, the
# character height the face is asked for.
Strike = namedtuple("Strike", "index ppem ascent descent")


def family_of(strike):
    """The 11-pixel strike keeps the plain name the window font has always had."""
    if strike.ascent == 11:
        return "MS Sans Serif Pixels"
    return "MS Sans Serif Pixels %d" % strike.ascent


def description_of(strike):
    return ("Outline copy of the %d-pixel strike of Wine's MS Sans Serif: every pixel of the "
            "strike is a square of %d units in an em of %d pixels. A modified version of that "
            "face, under the same licence." % (strike.ppem, UNIT, strike.ascent))


# One glyph of the strike: its bits, its box in pixels (left and top from the origin, y up) and
# its advance.
Bitmap = namedtuple("Bitmap", "image width height left top advance")


def find_strike(face, ppem):
    for index, strike in enumerate(face["EBLC"].strikes):
        size = strike.bitmapSizeTable
        if size.ppemY == ppem:
            return Strike(index, ppem, size.hori.ascender, -size.hori.descender)
    sys.exit("the face has no strike at %d pixels per em" % ppem)


def glyphs_of(face, strike_index):
    """The strike's glyph bitmaps, by glyph name."""
    # Image format 5 keeps its (big) metrics in the index, shared by every glyph of the range;
    # format 2 carries small metrics with each glyph.
    shared_metrics = {}
    for index in face["EBLC"].strikes[strike_index].indexSubTables:
        if hasattr(index, "metrics"):
            for name in index.names:
                shared_metrics[name] = index.metrics
    bitmaps = {}
    for name, glyph in face["EBDT"].strikeData[strike_index].items():
        if name in shared_metrics:
            m = shared_metrics[name]
            left, top, advance = m.horiBearingX, m.horiBearingY, m.horiAdvance
        else:
            m = glyph.metrics
            left, top, advance = m.BearingX, m.BearingY, m.Advance
        bitmaps[name] = Bitmap(glyph.imageData, m.width, m.height, left, top, advance)
    return bitmaps


def lit_pixels(bitmap):
    """The set pixels of a bit-aligned bitmap, as (x, y) pixels with y up from the baseline."""
    pixels = set()
    for row in range(bitmap.height):
        for column in range(bitmap.width):
            bit = row * bitmap.width + column
            if bitmap.image[bit // 8] & (0x80 >> (bit % 8)):
                pixels.add((bitmap.left + column, bitmap.top - row - 1))
    return pixels


def contours(pixels):
    """The outline of a set of unit squares, as closed loops of corner points.

    Every square side that borders an empty square is an edge, directed clockwise (y up) so the
    filled side lies on its right, as TrueType wants. Where two squares touch only at a corner
    the loop turns right, which keeps them apart instead of pinching them into one loop.
    """
    sides = (((0, 1), (1, 1), (0, 1)),   # top, left to right
             ((1, 1), (1, 0), (1, 0)),   # right, downwards
             ((1, 0), (0, 0), (0, -1)),  # bottom, right to left
             ((0, 0), (0, 1), (-1, 0)))  # left, upwards
    outgoing = {}
    for x, y in pixels:
        for start, end, outward in sides:
            if (x + outward[0], y + outward[1]) not in pixels:
                begin = (x + start[0], y + start[1])
                outgoing.setdefault(begin, []).append((x + end[0], y + end[1]))

    def turn_order(heading, point, candidate):
        direction = (candidate[0] - point[0], candidate[1] - point[1])
        right = (heading[1], -heading[0])
        return 0 if direction == right else 1

    loops = []
    while outgoing:
        first = min(outgoing)
        loop = [first]
        point, heading = first, None
        while True:
            choices = outgoing[point]
            if heading is not None:
                choices.sort(key=lambda candidate: turn_order(heading, point, candidate))
            following = choices.pop(0)
            if not choices:
                del outgoing[point]
            heading = (following[0] - point[0], following[1] - point[1])
            point = following
            if point == first:
                break
            loop.append(point)
        loops.append(corners(loop))
    return loops


def corners(loop):
    """The loop without the points that lie on a straight run."""
    kept = []
    for i, point in enumerate(loop):
        before, after = loop[i - 1], loop[(i + 1) % len(loop)]
        straight = (point[0] - before[0]) * (after[1] - point[1]) == \
                   (point[1] - before[1]) * (after[0] - point[0])
        if not straight:
            kept.append(point)
    return kept


def outline_glyph(pixels):
    pen = TTGlyphPen(None)
    for loop in contours(pixels):
        pen.moveTo((loop[0][0] * UNIT, loop[0][1] * UNIT))
        for x, y in loop[1:]:
            pen.lineTo((x * UNIT, y * UNIT))
        pen.closePath()
    return pen.glyph()


def rename(face, strike):
    names = face["name"]
    names.names = [record for record in names.names if record.nameID in KEPT_NAMES]
    family = family_of(strike)
    postscript = family.replace(" ", "")
    for name_id, text in ((1, family), (2, "Regular"), (3, postscript),
                          (4, family), (6, postscript), (10, description_of(strike))):
        names.setName(text, name_id, 1, 0, 0)
        names.setName(text, name_id, 3, 1, 0x409)


def set_vertical_metrics(face, strike):
    ascent, descent = strike.ascent * UNIT, strike.descent * UNIT
    face["hhea"].ascent, face["hhea"].descent, face["hhea"].lineGap = ascent, -descent, 0
    os2 = face["OS/2"]
    os2.sTypoAscender, os2.sTypoDescender, os2.sTypoLineGap = ascent, -descent, 0
    os2.usWinAscent, os2.usWinDescent = ascent, descent


def rescale_os2(face, old_em, new_em):
    os2 = face["OS/2"]
    for field in ("ySubscriptXSize", "ySubscriptYSize", "ySubscriptXOffset",
                  "ySubscriptYOffset", "ySuperscriptXSize", "ySuperscriptYSize",
                  "ySuperscriptXOffset", "ySuperscriptYOffset", "yStrikeoutSize",
                  "yStrikeoutPosition"):
        setattr(os2, field, round(getattr(os2, field) * new_em / old_em))
    mapped = face.getBestCmap()
    os2.usFirstCharIndex = min(min(mapped), 0xFFFF)
    os2.usLastCharIndex = min(max(mapped), 0xFFFF)


def make_outline_face(bitmap_path, ppem, output_path):
    face = TTFont(bitmap_path, recalcTimestamp=False)
    old_em = face["head"].unitsPerEm
    strike = find_strike(face, ppem)
    em_pixels = strike.ascent
    bitmaps = glyphs_of(face, strike.index)

    glyphs = {}
    metrics = {}
    for name in face.getGlyphOrder():
        if name in bitmaps:
            glyphs[name] = outline_glyph(lit_pixels(bitmaps[name]))
            advance = bitmaps[name].advance * UNIT
        else:
            # No bitmap at this size: keep the outline advance, on whole pixels.
            glyphs[name] = outline_glyph(set())
            advance = round(face["hmtx"][name][0] * em_pixels / old_em) * UNIT
        metrics[name] = advance

    for tag in DROPPED_TABLES:
        if tag in face:
            del face[tag]
    glyf = newTable("glyf")
    glyf.glyphOrder = face.getGlyphOrder()
    glyf.glyphs = glyphs
    face["glyf"] = glyf
    face["loca"] = newTable("loca")
    for name, glyph in glyphs.items():
        glyph.recalcBounds(glyf)
        face["hmtx"][name] = (metrics[name], getattr(glyph, "xMin", 0))

    face["head"].unitsPerEm = em_pixels * UNIT
    set_vertical_metrics(face, strike)
    rescale_os2(face, old_em, em_pixels * UNIT)
    face["OS/2"].recalcAvgCharWidth(face)
    # The source's underline records are out of range; one pixel under the baseline, one thick.
    face["post"].underlinePosition = -UNIT
    face["post"].underlineThickness = UNIT
    rename(face, strike)
    face.save(output_path)


if __name__ == "__main__":
    if len(sys.argv) != 4:
        sys.exit("usage: make_outline_face.py BITMAP_FACE.ttf PPEM OUTPUT.ttf")
    make_outline_face(sys.argv[1], int(sys.argv[2]), sys.argv[3])
