#!/usr/bin/env python3
"""Builds form1.ico, the quiz window's icon, from its two editable pixel maps.

    python3 assets/make-icon.py

reads form1-32.xpm and form1-16.xpm beside this script and writes form1.ico
there: one icon file holding the 32 x 32 image and then the 16 x 16 one, each
4 bits per pixel in the standard 16-colour palette with a 1-bit transparency
mask. The output depends on the two pixel maps alone.
"""

import pathlib
import re
import struct
import sys

HERE = pathlib.Path(__file__).resolve().parent
SOURCES = (HERE / "form1-32.xpm", HERE / "form1-16.xpm")
OUTPUT = HERE / "form1.ico"

# The standard 16-colour palette in its usual order, as (red, green, blue).
PALETTE = (
    (0x00, 0x00, 0x00), (0x80, 0x00, 0x00), (0x00, 0x80, 0x00), (0x80, 0x80, 0x00),
    (0x00, 0x00, 0x80), (0x80, 0x00, 0x80), (0x00, 0x80, 0x80), (0xC0, 0xC0, 0xC0),
    (0x80, 0x80, 0x80), (0xFF, 0x00, 0x00), (0x00, 0xFF, 0x00), (0xFF, 0xFF, 0x00),
    (0x00, 0x00, 0xFF), (0xFF, 0x00, 0xFF), (0x00, 0xFF, 0xFF), (0xFF, 0xFF, 0xFF),
)

# The icon is drawn in these four colours only; the key maps each to its palette index.
ALLOWED_COLOURS = {"#000000": 0, "#FFFFFF": 15, "#C0C0C0": 7, "#808080": 8}

# A transparent pixel is masked out and carries index 0 in the colour bitmap.
TRANSPARENT = None
TRANSPARENT_INDEX = 0

BITS_PER_PIXEL = 4
ICONDIR = struct.Struct("<HHH")
ICONDIRENTRY = struct.Struct("<BBBBHHII")
BITMAPINFOHEADER = struct.Struct("<IiiHHIIiiII")


class SourceError(Exception):
    pass


def read_xpm(path):
    """Returns the pixel map as rows of palette indices, TRANSPARENT where masked."""
    text = re.sub(r"/\*.*?\*/", "", path.read_text(encoding="ascii"), flags=re.S)
    strings = re.findall(r'"((?:[^"\\]|\\.)*)"', text)
    if not strings:
        raise SourceError(f"{path.name}: no XPM data")
    values = strings[0].split()
    if len(values) < 4:
        raise SourceError(f"{path.name}: the values line needs width, height, colours and chars-per-pixel")
    width, height, colour_count, cpp = (int(v) for v in values[:4])
    if len(strings) != 1 + colour_count + height:
        raise SourceError(f"{path.name}: expected {colour_count} colour lines and {height} pixel rows")

    key = {}
    for line in strings[1:1 + colour_count]:
        chars, words = line[:cpp], line[cpp:].split()
        value = dict(zip(words[0::2], words[1::2])).get("c")
        if value is None:
            raise SourceError(f"{path.name}: colour line {line!r} has no 'c' value")
        if value.lower() == "none":
            key[chars] = TRANSPARENT
        elif value.upper() in ALLOWED_COLOURS:
            key[chars] = ALLOWED_COLOURS[value.upper()]
        else:
            raise SourceError(f"{path.name}: colour {value} is not black, white, silver, grey or None")

    rows = []
    for y, line in enumerate(strings[1 + colour_count:]):
        if len(line) != width * cpp:
            raise SourceError(f"{path.name}: row {y} is not {width} pixels wide")
        cells = [line[x:x + cpp] for x in range(0, len(line), cpp)]
        unknown = sorted(set(cells) - key.keys())
        if unknown:
            raise SourceError(f"{path.name}: row {y} uses characters not in the colour key: {unknown}")
        rows.append([key[c] for c in cells])
    return width, height, rows


def padded(row_bytes):
    return row_bytes + bytes(-len(row_bytes) % 4)


def colour_bitmap(rows):
    """4 bits per pixel, left pixel in the high nibble, rows bottom-up."""
    out = bytearray()
    for row in reversed(rows):
        indices = [TRANSPARENT_INDEX if p is TRANSPARENT else p for p in row]
        indices += [0] * (len(indices) % 2)
        out += padded(bytes(hi << 4 | lo for hi, lo in zip(indices[0::2], indices[1::2])))
    return bytes(out)


def mask_bitmap(rows):
    """1 bit per pixel, 1 = transparent, leftmost pixel in the high bit, rows bottom-up."""
    out = bytearray()
    for row in reversed(rows):
        bits = [1 if p is TRANSPARENT else 0 for p in row]
        bits += [0] * (-len(bits) % 8)
        packed = bytes(sum(bit << (7 - i) for i, bit in enumerate(bits[n:n + 8]))
                       for n in range(0, len(bits), 8))
        out += padded(packed)
    return bytes(out)


def icon_image(width, height, rows):
    xor, mask = colour_bitmap(rows), mask_bitmap(rows)
    header = BITMAPINFOHEADER.pack(
        BITMAPINFOHEADER.size, width, 2 * height, 1, BITS_PER_PIXEL,
        0, len(xor) + len(mask), 0, 0, 0, 0)
    palette = b"".join(bytes((b, g, r, 0)) for r, g, b in PALETTE)
    return header + palette + xor + mask


def icon_file(images):
    """images: (width, height, rows) in the order they go into the file."""
    blobs = [icon_image(*image) for image in images]
    offset = ICONDIR.size + ICONDIRENTRY.size * len(blobs)
    directory = ICONDIR.pack(0, 1, len(blobs))
    for (width, height, _), blob in zip(images, blobs):
        directory += ICONDIRENTRY.pack(width % 256, height % 256, len(PALETTE), 0, 1,
                                       BITS_PER_PIXEL, len(blob), offset)
        offset += len(blob)
    return directory + b"".join(blobs)


def main():
    try:
        images = [read_xpm(path) for path in SOURCES]
    except (OSError, ValueError, SourceError) as error:
        sys.exit(f"make-icon: {error}")
    for path, (width, height, _), size in zip(SOURCES, images, (32, 16)):
        if (width, height) != (size, size):
            sys.exit(f"make-icon: {path.name} is {width} x {height}, not {size} x {size}")
    OUTPUT.write_bytes(icon_file(images))
    print(f"wrote {OUTPUT}")


if __name__ == "__main__":
    main()
