#!/usr/bin/env python3
"""Installs the built program into a fresh prefix with `cmake --install` and
checks that a Linux desktop finds it there: the program, its desktop entry and
its icon in the hicolor theme.

    check_install.py <cmake> <build dir> <prefix> <icon file>

The prefix is emptied first. Prints each fault found and exits non-zero if
there is any.
"""

import os
import pathlib
import shutil
import struct
import subprocess
import sys
import zlib

from faults import Faults
from icon_file import pixels, read_icon_file

PROGRAM = "bin/hrumzik"
DESKTOP_ENTRY = "share/applications/hrumzik.desktop"
EXPECTED_ENTRY = {
    "Type": "Application",
    "Name": "Тест на Хрумзика",
    "Exec": "hrumzik",
    "Icon": "hrumzik",
    "Terminal": "false",
}
EXPECTED_CATEGORY = "Game"
THEME_ICON_SIZES = (16, 32)


def install(cmake, build_dir, prefix):
    if prefix.exists():
        shutil.rmtree(prefix)
    result = subprocess.run([cmake, "--install", str(build_dir), "--prefix", str(prefix)],
                            capture_output=True, text=True)
    if result.returncode != 0:
        sys.exit(f"FAIL: cmake --install failed:\n{result.stdout}{result.stderr}")


def read_desktop_entry(path):
    """The keys of the [Desktop Entry] group."""
    entry, group = {}, None
    for line in path.read_text(encoding="utf-8").splitlines():
        line = line.strip()
        if not line or line.startswith("#"):
            continue
        if line.startswith("["):
            group = line
        elif group == "[Desktop Entry]" and "=" in line:
            key, value = line.split("=", 1)
            entry[key.strip()] = value.strip()
    return entry


def read_png(path):
    """Width, height and rows of (red, green, blue, alpha) of an 8-bit RGBA PNG."""
    blob = path.read_bytes()
    if blob[:8] != b"\x89PNG\r\n\x1a\n":
        raise ValueError(f"{path.name} is not a PNG")
    pos, header, compressed = 8, None, b""
    while pos < len(blob):
        length, kind = struct.unpack_from(">I4s", blob, pos)
        body = blob[pos + 8:pos + 8 + length]
        if kind == b"IHDR":
            header = struct.unpack(">IIBBBBB", body)
        elif kind == b"IDAT":
            compressed += body
        elif kind == b"IEND":
            break
        pos += 12 + length
    if header is None:
        raise ValueError(f"{path.name} has no IHDR")
    width, height, depth, colour_type, _, _, interlace = header
    if (depth, colour_type, interlace) != (8, 6, 0):
        raise ValueError(f"{path.name} is not 8-bit RGBA without interlacing "
                         f"(depth {depth}, colour type {colour_type}, interlace {interlace})")
    return width, height, unfilter(zlib.decompress(compressed), width, height, 4)


def unfilter(raw, width, height, channels):
    stride = width * channels
    rows, previous = [], bytearray(stride)
    for y in range(height):
        at = y * (stride + 1)
        method, row = raw[at], bytearray(raw[at + 1:at + 1 + stride])
        for x in range(stride):
            left = row[x - channels] if x >= channels else 0
            up = previous[x]
            up_left = previous[x - channels] if x >= channels else 0
            if method == 1:
                row[x] = (row[x] + left) & 0xFF
            elif method == 2:
                row[x] = (row[x] + up) & 0xFF
            elif method == 3:
                row[x] = (row[x] + (left + up) // 2) & 0xFF
            elif method == 4:
                p = left + up - up_left
                pa, pb, pc = abs(p - left), abs(p - up), abs(p - up_left)
                predictor = left if pa <= pb and pa <= pc else up if pb <= pc else up_left
                row[x] = (row[x] + predictor) & 0xFF
            elif method != 0:
                raise ValueError(f"unknown PNG filter {method}")
        rows.append([tuple(row[x:x + channels]) for x in range(0, stride, channels)])
        previous = row
    return rows


def check_program(prefix, faults):
    program = prefix / PROGRAM
    if faults.check(program.is_file(), f"{PROGRAM} is not installed"):
        faults.check(os.access(program, os.X_OK), f"{PROGRAM} is not executable")


def check_desktop_entry(prefix, faults):
    path = prefix / DESKTOP_ENTRY
    if not faults.check(path.is_file(), f"{DESKTOP_ENTRY} is not installed"):
        return None
    validator = shutil.which("desktop-file-validate")
    if faults.check(validator is not None,
                    "desktop-file-validate is not installed (package desktop-file-utils)"):
        result = subprocess.run([validator, str(path)], capture_output=True, text=True)
        report = (result.stdout + result.stderr).strip()
        faults.check(result.returncode == 0 and not report,
                     f"desktop-file-validate: exit {result.returncode}\n{report}")
    entry = read_desktop_entry(path)
    for key, expected in EXPECTED_ENTRY.items():
        faults.check(entry.get(key) == expected,
                     f"desktop entry: {key} is {entry.get(key)!r}, expected {expected!r}")
    categories = entry.get("Categories", "").split(";")
    faults.check(EXPECTED_CATEGORY in categories,
                 f"desktop entry: Categories {entry.get('Categories')!r} lack {EXPECTED_CATEGORY}")
    faults.check((prefix / "bin" / entry.get("Exec", "")).is_file(),
                 f"desktop entry: Exec {entry.get('Exec')!r} is not the installed program")
    return entry.get("Icon")


def check_theme_icons(prefix, icon_name, icon_path, faults):
    images = {(image.width, image.height): image for image in read_icon_file(icon_path)}
    for size in THEME_ICON_SIZES:
        relative = f"share/icons/hicolor/{size}x{size}/apps/{icon_name}.png"
        path = prefix / relative
        if not faults.check(path.is_file(), f"{relative} is not installed"):
            continue
        width, height, rows = read_png(path)
        if not faults.check((width, height) == (size, size),
                            f"{relative} is {width} x {height}, expected {size} x {size}"):
            continue
        corners = [rows[y][x][3] for y in (0, size - 1) for x in (0, size - 1)]
        faults.check(corners == [0, 0, 0, 0], f"{relative}: corner alphas {corners}, expected 0")
        expected = pixels(images[(size, size)])
        differing = [(x, y) for y in range(size) for x in range(size)
                     if not same_pixel(rows[y][x], expected[y][x])]
        faults.check(not differing,
                     f"{relative} differs from the {size} x {size} image of {icon_path.name} "
                     f"at {len(differing)} pixels, first at {differing[:1]}")


def same_pixel(actual, expected):
    """Fully transparent pixels match whatever their colour."""
    if expected[3] == 0:
        return actual[3] == 0
    return actual == expected


def main():
    if len(sys.argv) != 5:
        sys.exit(__doc__)
    cmake, build_dir, prefix, icon_path = sys.argv[1], *map(pathlib.Path, sys.argv[2:])
    install(cmake, build_dir, prefix)
    faults = Faults()
    try:
        check_program(prefix, faults)
        icon_name = check_desktop_entry(prefix, faults)
        if icon_name:
            check_theme_icons(prefix, icon_name, icon_path, faults)
    except (OSError, ValueError, struct.error, zlib.error) as error:
        faults.append(str(error))
    faults.report(f"installed into {prefix}: program, desktop entry and theme icons as expected")


if __name__ == "__main__":
    main()
