#!/usr/bin/env python3
"""Re-save the CJK TrueType font with every glyph record padded to an even length.

The PDF writer's subsetter copies glyph records byte for byte and computes the
short-format loca offsets by halving them; an odd-length record then shifts every
following glyph, and small sheets print garbled or blank characters. Padding each
record at build time removes the problem at its source.
"""
import sys

from fontTools.ttLib import TTFont


def main() -> int:
    if len(sys.argv) != 3:
        print("usage: pad_glyphs.py SOURCE.ttf TARGET.ttf", file=sys.stderr)
        return 2
    source, target = sys.argv[1], sys.argv[2]
    font = TTFont(source)
    font["glyf"].padding = 2
    font.save(target)
    return 0


if __name__ == "__main__":
    sys.exit(main())
