"""Reads an icon file: its directory, each image's bytes, and each image's pixels."""

import dataclasses
import struct

ICONDIR = struct.Struct("<HHH")
ICONDIRENTRY = struct.Struct("<BBBBHHII")
BITMAPINFOHEADER = struct.Struct("<IiiHHIIiiII")


@dataclasses.dataclass
class IconImage:
    width: int
    height: int
    colour_count: int
    planes: int
    bits_per_pixel: int
    data: bytes  # the image as stored: bitmap header, palette, colour bitmap, mask


def read_icon_file(path):
    blob = path.read_bytes()
    reserved, kind, count = ICONDIR.unpack_from(blob, 0)
    if (reserved, kind) != (0, 1):
        raise ValueError(f"{path}: not an icon file")
    images = []
    for i in range(count):
        width, height, colours, _, planes, bits, size, offset = ICONDIRENTRY.unpack_from(
            blob, ICONDIR.size + i * ICONDIRENTRY.size)
        if offset + size > len(blob):
            raise ValueError(f"{path}: image {i} runs past the end of the file")
        images.append(IconImage(width or 256, height or 256, colours, planes, bits,
                                blob[offset:offset + size]))
    return images


def pixels(image):
    """The image's pixels as rows, top-down, of (red, green, blue, alpha); masked
    pixels are (0, 0, 0, 0). Only palette images of up to 8 bits per pixel."""
    (header_size, width, double_height, _, bits, compression,
     *_rest) = BITMAPINFOHEADER.unpack_from(image.data, 0)
    height = double_height // 2
    if bits not in (1, 4, 8) or compression != 0:
        raise ValueError(f"cannot decode a {bits}-bit image with compression {compression}")
    palette_at = header_size
    colour_at = palette_at + 4 * (1 << bits)
    colour_row = (width * bits + 31) // 32 * 4
    mask_at = colour_at + colour_row * height
    mask_row = (width + 31) // 32 * 4
    if mask_at + mask_row * height > len(image.data):
        raise ValueError("the image is shorter than its bitmaps")

    def bit_field(at, x, width_in_bits):
        bit = x * width_in_bits
        byte = image.data[at + bit // 8]
        return byte >> (8 - width_in_bits - bit % 8) & ((1 << width_in_bits) - 1)

    rows = []
    for y in range(height):
        stored = height - 1 - y  # bitmaps are stored bottom-up
        row = []
        for x in range(width):
            if bit_field(mask_at + stored * mask_row, x, 1):
                row.append((0, 0, 0, 0))
                continue
            index = bit_field(colour_at + stored * colour_row, x, bits)
            blue, green, red = image.data[palette_at + 4 * index:palette_at + 4 * index + 3]
            row.append((red, green, blue, 255))
        rows.append(row)
    return rows
