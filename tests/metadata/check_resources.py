#!/usr/bin/env python3
"""Checks the Windows executable's compiled resources: the version record and
the icon group.

    check_resources.py <compiled .res file> <icon file the script names>

Prints each fault found and exits non-zero if there is any.
"""

import dataclasses
import pathlib
import struct
import sys

from faults import Faults
from icon_file import read_icon_file

RT_ICON, RT_GROUP_ICON, RT_VERSION = 3, 14, 16

EXPECTED_FIXED_INFO = {
    "signature": 0xFEEF04BD,
    "file version": (1, 0, 0, 0),
    "product version": (1, 0, 0, 0),
    "flags": 0,
    "operating system": 0x4,  # VOS__WINDOWS32
    "file type": 0x1,  # VFT_APP
    "file subtype": 0,
    "file date": (0, 0),
}
EXPECTED_STRING_TABLE = "040904B0"  # English (United States), UTF-16
EXPECTED_STRINGS = [
    ("CompanyName", ""),
    ("ProductName", "Тест на Хрумзика"),
    ("FileVersion", "1.00"),
    ("ProductVersion", "1.00"),
    ("InternalName", "hrumzik"),
    ("OriginalFilename", "hrumzik.exe"),
]
EXPECTED_TRANSLATION = (0x0409, 1200)
# (width, height, colours, bits per pixel) of the icon group's images, in order.
EXPECTED_ICONS = [(32, 32, 16, 4), (16, 16, 16, 4)]

VS_FIXEDFILEINFO = struct.Struct("<13I")
GRPICONDIR = struct.Struct("<HHH")
GRPICONDIRENTRY = struct.Struct("<BBBBHHIH")


def aligned(offset):
    return (offset + 3) & ~3


def read_utf16z(data, at, end):
    """A NUL-terminated UTF-16 string at `at`; returns it and the offset after the NUL."""
    for pos in range(at, end - 1, 2):
        if data[pos:pos + 2] == b"\0\0":
            return data[at:pos].decode("utf-16-le"), pos + 2
    raise ValueError(f"unterminated string at {at:#x}")


# --- the .res file: a sequence of resource headers, each followed by its data ---

@dataclasses.dataclass
class Resource:
    type: object  # a number, or a name
    name: object
    language: int
    data: bytes


def read_name_or_id(data, at, end):
    if data[at:at + 2] == b"\xff\xff":
        return struct.unpack_from("<H", data, at + 2)[0], at + 4
    return read_utf16z(data, at, end)


def read_resources(data):
    resources, pos = [], 0
    while pos < len(data):
        data_size, header_size = struct.unpack_from("<II", data, pos)
        header_end = pos + header_size
        kind, at = read_name_or_id(data, pos + 8, header_end)
        name, at = read_name_or_id(data, at, header_end)
        _, _, language, _, _ = struct.unpack_from("<IHHII", data, aligned(at))
        body = data[header_end:header_end + data_size]
        if len(body) != data_size:
            raise ValueError(f"resource at {pos:#x} runs past the end of the file")
        # The file starts with an empty entry that only marks it as a 32-bit .res file.
        if not (kind == 0 and name == 0 and data_size == 0):
            resources.append(Resource(kind, name, language, body))
        pos = aligned(header_end + data_size)
    return resources


# --- the version record: nested blocks of length, value length, type, key, value, children ---

@dataclasses.dataclass
class Block:
    key: str
    is_text: bool
    value: bytes
    children: list

    def text(self):
        """The value as a string; a value of text type counts its length in characters."""
        text = self.value.decode("utf-16-le")
        return text[:-1] if text.endswith("\0") else text


def read_block(data, at):
    length, value_length, value_type = struct.unpack_from("<HHH", data, at)
    end = at + length
    if length < 6 or end > len(data):
        raise ValueError(f"version block at {at:#x} has a bad length {length}")
    key, pos = read_utf16z(data, at + 6, end)
    pos = aligned(pos)
    value_size = value_length * 2 if value_type == 1 else value_length
    value = data[pos:pos + value_size]
    pos = aligned(pos + value_size)
    children = []
    while pos < end:
        child, child_end = read_block(data, pos)
        children.append(child)
        pos = aligned(child_end)
    return Block(key, value_type == 1, value, children), end


def fixed_info(value):
    (signature, _, file_ms, file_ls, product_ms, product_ls, _, flags, os, file_type,
     subtype, date_ms, date_ls) = VS_FIXEDFILEINFO.unpack(value)

    def version(ms, ls):
        return (ms >> 16, ms & 0xFFFF, ls >> 16, ls & 0xFFFF)

    return {
        "signature": signature,
        "file version": version(file_ms, file_ls),
        "product version": version(product_ms, product_ls),
        "flags": flags,
        "operating system": os,
        "file type": file_type,
        "file subtype": subtype,
        "file date": (date_ms, date_ls),
    }


def check_version(resources, faults):
    records = [r for r in resources if r.type == RT_VERSION]
    if not faults.check(len(records) == 1, f"{len(records)} version records, expected one"):
        return
    root, _ = read_block(records[0].data, 0)
    faults.check(root.key == "VS_VERSION_INFO", f"version record key {root.key!r}")
    if not faults.check(len(root.value) == VS_FIXEDFILEINFO.size,
                        f"fixed part of {len(root.value)} bytes, expected {VS_FIXEDFILEINFO.size}"):
        return
    for field, actual in fixed_info(root.value).items():
        expected = EXPECTED_FIXED_INFO[field]
        faults.check(actual == expected, f"fixed part: {field} is {actual!r}, expected {expected!r}")

    children = {child.key: child for child in root.children}
    faults.check([child.key for child in root.children] == ["StringFileInfo", "VarFileInfo"],
                 f"version record holds {[child.key for child in root.children]}")

    tables = children["StringFileInfo"].children if "StringFileInfo" in children else []
    if faults.check([t.key for t in tables] == [EXPECTED_STRING_TABLE],
                    f"string tables {[t.key for t in tables]}, expected [{EXPECTED_STRING_TABLE!r}]"):
        strings = tables[0].children
        actual = [(s.key, s.text()) for s in strings]
        faults.check(actual == EXPECTED_STRINGS,
                     f"string table holds {actual}, expected {EXPECTED_STRINGS}")
        faults.check(all(s.is_text for s in strings), "a string table entry is not of text type")

    variables = children["VarFileInfo"].children if "VarFileInfo" in children else []
    if faults.check([v.key for v in variables] == ["Translation"],
                    f"VarFileInfo holds {[v.key for v in variables]}, expected ['Translation']"):
        value = variables[0].value
        translation = struct.unpack("<HH", value) if len(value) == 4 else value
        faults.check(translation == EXPECTED_TRANSLATION,
                     f"Translation is {translation!r}, expected {EXPECTED_TRANSLATION!r}")


def check_icons(resources, icon_path, faults):
    groups = [r for r in resources if r.type == RT_GROUP_ICON]
    if not faults.check(len(groups) == 1, f"{len(groups)} icon groups, expected one"):
        return
    group = groups[0].data
    reserved, kind, count = GRPICONDIR.unpack_from(group, 0)
    faults.check((reserved, kind) == (0, 1), f"icon group header ({reserved}, {kind})")
    entries = [GRPICONDIRENTRY.unpack_from(group, GRPICONDIR.size + i * GRPICONDIRENTRY.size)
               for i in range(count)]
    described = [(w, h, colours, bits) for w, h, colours, _, _, bits, _, _ in entries]
    faults.check(described == EXPECTED_ICONS,
                 f"icon group describes {described}, expected {EXPECTED_ICONS}")
    faults.check(all(planes == 1 for _, _, _, _, planes, _, _, _ in entries),
                 "an icon group entry has other than one plane")

    icons = {r.name: r.data for r in resources if r.type == RT_ICON}
    faults.check(sorted(icons) == sorted(entry[7] for entry in entries),
                 f"icon images {sorted(icons)} are not the ones the group names")
    file_images = read_icon_file(icon_path)
    if not faults.check(len(file_images) == len(entries),
                        f"{icon_path.name} holds {len(file_images)} images, the group {len(entries)}"):
        return
    for (width, height, _, _, _, _, size, icon_id), image in zip(entries, file_images):
        data = icons.get(icon_id)
        if faults.check(data is not None, f"icon image {icon_id} is missing"):
            faults.check(data == image.data,
                         f"icon image {icon_id} ({width} x {height}) differs from the image "
                         f"in {icon_path.name}")
            faults.check(size == len(data),
                         f"icon group gives image {icon_id} {size} bytes, it has {len(data)}")


def main():
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    res_path, icon_path = pathlib.Path(sys.argv[1]), pathlib.Path(sys.argv[2])
    faults = Faults()
    try:
        resources = read_resources(res_path.read_bytes())
        check_version(resources, faults)
        check_icons(resources, icon_path, faults)
    except (OSError, ValueError, struct.error, UnicodeDecodeError) as error:
        faults.append(f"cannot read the resources: {error}")
    faults.report(f"{res_path.name}: version record and icon group as expected")


if __name__ == "__main__":
    main()
