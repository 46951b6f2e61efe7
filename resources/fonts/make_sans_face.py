#!/usr/bin/env python3
"""Makes the program's copy of Liberation Sans: the letters a European user can show, renamed.

    /usr/bin/python3 resources/fonts/make_sans_face.py LIBERATION_SANS.ttf OUTPUT.ttf

The build runs this for the bold face. The window draws every bold text in this face; its
regular text comes from outline copies of the bitmap "MS Sans Serif" strikes. It lives in the executable, so the window shows
the same letters on every desktop and never has to ask the system's font configuration, and a
copy cut to Latin script and its punctuation is a fifth of the whole face: less to map at every
start. Outlines, hinting programs, metrics and layout tables of the kept characters are the
source's, so text is drawn to the pixel as with the installed face.

The source is under the SIL Open Font License 1.1 with the Reserved Font Name "Liberation" (and
"Arimo" for its digitized data), which a modified version may not carry: the copy is named
"Balancier Sans". It stays under the OFL; its copyright and licence records are kept and its
description says what was changed. Needs Debian's python3-fonttools (run it with
/usr/bin/python3).
"""

import sys

from fontTools import subset
from fontTools.ttLib import TTFont

FAMILY = "Balancier Sans"
POSTSCRIPT_FAMILY = "BalancierSans"

# Latin script with its accents, general punctuation, currency signs, letter-like symbols such
# as the trademark sign, arrows, the minus sign and the common ligatures: what the program's own
# texts need and what a user might paste into an editor before it reads as a number.
KEPT_CHARACTERS = (
    "U+0020-024F,U+02C6-02DD,U+2000-206F,U+20A0-20CF,U+2100-2122,U+2190-2195,U+2212,U+FB01-FB02"
)

# Name records kept from the source face: copyright, version, vendor, designer, vendor URL,
# licence and licence URL. The naming records are replaced, as the licence asks.
KEPT_NAMES = (0, 5, 8, 9, 11, 13, 14)
DESCRIPTION = 10


def cut(font):
    options = subset.Options()
    options.layout_features = ["*"]
    options.name_IDs = ["*"]
    options.name_languages = ["*"]
    options.notdef_outline = True
    subsetter = subset.Subsetter(options)
    subsetter.populate(unicodes=subset.parse_unicodes(KEPT_CHARACTERS))
    subsetter.subset(font)


def rename(font):
    style = font["name"].getDebugName(2)
    full_name = FAMILY if style == "Regular" else f"{FAMILY} {style}"
    names = font["name"]
    names.names = [record for record in names.names if record.nameID in KEPT_NAMES]
    for name_id, text in (
        (1, FAMILY),
        (2, style),
        (3, f"{POSTSCRIPT_FAMILY}-{style}"),
        (4, full_name),
        (6, f"{POSTSCRIPT_FAMILY}-{style}"),
        (DESCRIPTION, "Liberation Sans cut to Latin script and renamed for balancier."),
    ):
        names.setName(text, name_id, 3, 1, 0x409)
        names.setName(text, name_id, 1, 0, 0)


def main(source, output):
    # The source's modification time is kept, so the output is the same from one build to the next.
    font = TTFont(source, recalcTimestamp=False)
    cut(font)
    rename(font)
    font.save(output, reorderTables=True)


if __name__ == "__main__":
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    main(sys.argv[1], sys.argv[2])
