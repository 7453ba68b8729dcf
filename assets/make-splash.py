#!/usr/bin/env python3
"""Writes splash.bmp, the splash window's picture, from its drawing splash.svg.

Usage: python3 assets/make-splash.py   (reads and writes next to this script)

Standard library only, so a fresh machine can rebuild the picture. The drawing is
rasterised without anti-aliasing: a pixel takes a shape's colour when the pixel's
centre lies inside the shape, so the picture keeps its few flat colours exactly.
The output is always the same bytes for the same drawing.

The drawing may use only this subset of SVG:
  elements    svg (width, height, a viewBox of the same size), g, defs, use (href
              or xlink:href, x, y), rect (x, y, width, height), circle, ellipse,
              polygon, polyline, path
  path data   M L H V C Q Z, absolute or relative (lower case); C and Q are
              flattened into short straight pieces
  transform   translate(x[,y]) only
  painting    presentation attributes fill, stroke, stroke-width, inherited
              through g and use; colours as #RRGGBB, #RGB or "none"; shapes are
              painted in document order, fill first, then stroke
  fill rule   nonzero, over all subpaths of a shape together
  stroke      round joins and round caps: every straight piece is painted as a
              rectangle as wide as the stroke, every vertex as a disc
Anything else (style attributes, CSS, gradients, opacity, text) is an error, so
the drawing cannot silently look different here and in an SVG viewer.
"""

import math
import re
import struct
import sys
import xml.etree.ElementTree as ET
from pathlib import Path

HERE = Path(__file__).resolve().parent
SOURCE = HERE / "splash.svg"
TARGET = HERE / "splash.bmp"

PIXELS_PER_METRE = 3780  # 96 dots per inch
COLOUR_COUNT = 6

SVG_NS = "{http://www.w3.org/2000/svg}"
XLINK_HREF = "{http://www.w3.org/1999/xlink}href"
PAINT_ATTRIBUTES = ("fill", "stroke", "stroke-width")
COMMON_ATTRIBUTES = {"id", "transform", "stroke-linejoin", "stroke-linecap", *PAINT_ATTRIBUTES}
GEOMETRY_ATTRIBUTES = {
    "svg": {"width", "height", "viewBox", "version"},
    "g": set(),
    "defs": set(),
    "use": {"href", XLINK_HREF, "x", "y"},
    "rect": {"x", "y", "width", "height"},
    "circle": {"cx", "cy", "r"},
    "ellipse": {"cx", "cy", "rx", "ry"},
    "polygon": {"points"},
    "polyline": {"points"},
    "path": {"d"},
}


class DrawingError(Exception):
    pass


# ---------------------------------------------------------------- canvas

class Canvas:
    """Top-down rows of 24-bit pixels, stored blue, green, red as a BMP wants."""

    def __init__(self, width, height):
        self.width = width
        self.height = height
        self.rows = [bytearray(width * 3) for _ in range(height)]

    def span(self, y, x_first, x_last, bgr):
        x_first = max(x_first, 0)
        x_last = min(x_last, self.width - 1)
        if 0 <= y < self.height and x_first <= x_last:
            self.rows[y][x_first * 3:(x_last + 1) * 3] = bgr * (x_last - x_first + 1)

    def fill_polygons(self, polygons, bgr):
        """Nonzero fill of several closed outlines taken together."""
        edges = []
        for points in polygons:
            for (x0, y0), (x1, y1) in zip(points, points[1:] + points[:1]):
                if y0 != y1:
                    edges.append((x0, y0, x1, y1))
        if not edges:
            return
        top = min(min(e[1], e[3]) for e in edges)
        bottom = max(max(e[1], e[3]) for e in edges)
        for y in range(max(0, math.floor(top)), min(self.height, math.ceil(bottom) + 1)):
            centre = y + 0.5
            crossings = []
            for x0, y0, x1, y1 in edges:
                if min(y0, y1) <= centre < max(y0, y1):
                    x = x0 + (centre - y0) * (x1 - x0) / (y1 - y0)
                    crossings.append((x, 1 if y1 > y0 else -1))
            crossings.sort()
            winding = 0
            for (x, direction), (x_next, _) in zip(crossings, crossings[1:]):
                winding += direction
                if winding != 0:
                    self.span(y, math.ceil(x - 0.5), math.ceil(x_next - 0.5) - 1, bgr)

    def fill_ellipse(self, cx, cy, rx, ry, bgr):
        if rx <= 0 or ry <= 0:
            return
        for y in range(max(0, math.floor(cy - ry)), min(self.height, math.ceil(cy + ry) + 1)):
            dy = (y + 0.5 - cy) / ry
            if dy * dy <= 1.0:
                half = rx * math.sqrt(1.0 - dy * dy)
                self.span(y, math.ceil(cx - half - 0.5), math.floor(cx + half - 0.5), bgr)

    def stroke_polyline(self, points, closed, width, bgr):
        radius = width / 2.0
        if closed and len(points) > 1:
            points = points + points[:1]
        for (x0, y0), (x1, y1) in zip(points, points[1:]):
            length = math.hypot(x1 - x0, y1 - y0)
            if length == 0:
                continue
            nx, ny = -(y1 - y0) / length * radius, (x1 - x0) / length * radius
            self.fill_polygons([[(x0 + nx, y0 + ny), (x1 + nx, y1 + ny),
                                 (x1 - nx, y1 - ny), (x0 - nx, y0 - ny)]], bgr)
        for x, y in points:
            self.fill_ellipse(x, y, radius, radius, bgr)


# ---------------------------------------------------------------- geometry

NUMBER = r"[-+]?(?:\d+\.?\d*|\.\d+)(?:[eE][-+]?\d+)?"


def numbers(text):
    return [float(n) for n in re.findall(NUMBER, text or "")]


def point_pairs(text):
    values = numbers(text)
    if len(values) % 2:
        raise DrawingError(f"odd number of coordinates in {text!r}")
    return list(zip(values[0::2], values[1::2]))


def curve_steps(*points):
    reach = sum(math.hypot(b[0] - a[0], b[1] - a[1]) for a, b in zip(points, points[1:]))
    return max(4, math.ceil(reach / 3.0))


def quadratic(p0, p1, p2):
    n = curve_steps(p0, p1, p2)
    return [((1 - t) ** 2 * p0[0] + 2 * (1 - t) * t * p1[0] + t * t * p2[0],
             (1 - t) ** 2 * p0[1] + 2 * (1 - t) * t * p1[1] + t * t * p2[1])
            for t in (i / n for i in range(1, n + 1))]


def cubic(p0, p1, p2, p3):
    n = curve_steps(p0, p1, p2, p3)
    return [((1 - t) ** 3 * p0[0] + 3 * (1 - t) ** 2 * t * p1[0]
             + 3 * (1 - t) * t * t * p2[0] + t ** 3 * p3[0],
             (1 - t) ** 3 * p0[1] + 3 * (1 - t) ** 2 * t * p1[1]
             + 3 * (1 - t) * t * t * p2[1] + t ** 3 * p3[1])
            for t in (i / n for i in range(1, n + 1))]


def path_subpaths(d):
    """Flattens path data into (points, closed) subpaths."""
    tokens = re.findall(r"[A-Za-z]|" + NUMBER, d)
    if re.sub(r"[A-Za-z]|" + NUMBER, "", d).strip(" \t\r\n,"):
        raise DrawingError(f"unreadable path data {d!r}")
    arity = {"M": 2, "L": 2, "H": 1, "V": 1, "C": 6, "Q": 4, "Z": 0}
    subpaths, points = [], []
    x = y = 0.0
    start = (0.0, 0.0)
    command = None
    i = 0

    def finish(closed):
        nonlocal points
        if len(points) > 1:
            subpaths.append((points, closed))
        points = []

    while i < len(tokens):
        if re.fullmatch("[A-Za-z]", tokens[i]):
            command = tokens[i]
            i += 1
        elif command is None:
            raise DrawingError(f"path data must start with a command: {d!r}")
        upper = command.upper()
        if upper not in arity:
            raise DrawingError(f"unsupported path command {command!r}")
        if upper == "Z":
            finish(True)
            x, y = start
            command = None
            continue
        args = tokens[i:i + arity[upper]]
        if len(args) < arity[upper] or any(re.fullmatch("[A-Za-z]", a) for a in args):
            raise DrawingError(f"missing coordinates after {command!r} in {d!r}")
        i += arity[upper]
        v = [float(a) for a in args]
        rel = command.islower()
        if upper == "H":
            v = [v[0] + (x if rel else 0), y]
        elif upper == "V":
            v = [x, v[0] + (y if rel else 0)]
        elif rel:
            v = [c + (x if k % 2 == 0 else y) for k, c in enumerate(v)]
        pts = list(zip(v[0::2], v[1::2]))
        if upper == "M":
            finish(False)
            start = pts[0]
            points = [start]
            command = "l" if rel else "L"  # further pairs are line-tos
        elif upper in "LHV":
            points.append(pts[0])
        elif upper == "C":
            points.extend(cubic((x, y), *pts))
        elif upper == "Q":
            points.extend(quadratic((x, y), *pts))
        x, y = pts[-1]
    finish(False)
    return subpaths


def ellipse_outline(cx, cy, rx, ry):
    n = max(24, math.ceil(2 * math.pi * max(rx, ry) / 3.0))
    return [(cx + rx * math.cos(2 * math.pi * k / n), cy + ry * math.sin(2 * math.pi * k / n))
            for k in range(n)]


# ---------------------------------------------------------------- drawing

def colour(value):
    if value is None or value == "none":
        return None
    text = value.strip()
    if re.fullmatch(r"#[0-9a-fA-F]{3}", text):
        text = "#" + "".join(c * 2 for c in text[1:])
    if not re.fullmatch(r"#[0-9a-fA-F]{6}", text):
        raise DrawingError(f"unsupported colour {value!r}")
    r, g, b = (int(text[k:k + 2], 16) for k in (1, 3, 5))
    return bytes((b, g, r))


def translation(element):
    text = element.get("transform")
    if text is None:
        return 0.0, 0.0
    match = re.fullmatch(r"\s*translate\(\s*(" + NUMBER + r")(?:[\s,]+(" + NUMBER + r"))?\s*\)\s*", text)
    if not match:
        raise DrawingError(f"unsupported transform {text!r}")
    return float(match.group(1)), float(match.group(2) or 0.0)


class Renderer:
    def __init__(self, root):
        self.by_id = {e.get("id"): e for e in root.iter() if e.get("id")}
        width, height = int(root.get("width")), int(root.get("height"))
        if root.get("viewBox") not in (None, f"0 0 {width} {height}"):
            raise DrawingError("the viewBox must be the picture's own size")
        self.canvas = Canvas(width, height)

    def draw(self, element, paint, offset):
        tag = element.tag.replace(SVG_NS, "")
        if tag not in GEOMETRY_ATTRIBUTES:
            raise DrawingError(f"unsupported element <{tag}>")
        unknown = set(element.attrib) - COMMON_ATTRIBUTES - GEOMETRY_ATTRIBUTES[tag]
        if unknown:
            raise DrawingError(f"<{tag}> has unsupported attributes {sorted(unknown)}")
        for shape_attribute in ("stroke-linejoin", "stroke-linecap"):
            if element.get(shape_attribute, "round") != "round":
                raise DrawingError(f"<{tag}>: only round {shape_attribute} is drawn")
        paint = dict(paint)
        paint.update({k: element.get(k) for k in PAINT_ATTRIBUTES if element.get(k) is not None})
        dx, dy = translation(element)
        offset = (offset[0] + dx, offset[1] + dy)

        if tag == "use":
            offset = (offset[0] + float(element.get("x", 0)), offset[1] + float(element.get("y", 0)))

        if tag in ("svg", "g"):
            for child in element:
                self.draw(child, paint, offset)
        elif tag == "defs":
            pass
        elif tag == "use":
            ref = (element.get("href") or element.get(XLINK_HREF) or "").lstrip("#")
            if ref not in self.by_id:
                raise DrawingError(f"<use> refers to unknown id {ref!r}")
            self.draw(self.by_id[ref], paint, offset)
        elif tag in ("circle", "ellipse"):
            cx, cy = float(element.get("cx", 0)) + offset[0], float(element.get("cy", 0)) + offset[1]
            rx = float(element.get("r") if tag == "circle" else element.get("rx"))
            ry = float(element.get("r") if tag == "circle" else element.get("ry"))
            fill = colour(paint.get("fill", "#000000"))
            if fill:
                self.canvas.fill_ellipse(cx, cy, rx, ry, fill)
            self.stroke([(ellipse_outline(cx, cy, rx, ry), True)], paint)
        else:
            subpaths = self.outlines(tag, element)
            subpaths = [([(x + offset[0], y + offset[1]) for x, y in pts], closed)
                        for pts, closed in subpaths]
            fill = colour(paint.get("fill", "#000000"))
            if fill:
                self.canvas.fill_polygons([pts for pts, _ in subpaths], fill)
            self.stroke(subpaths, paint)

    def outlines(self, tag, element):
        if tag == "rect":
            x, y = float(element.get("x", 0)), float(element.get("y", 0))
            w, h = float(element.get("width")), float(element.get("height"))
            return [([(x, y), (x + w, y), (x + w, y + h), (x, y + h)], True)]
        if tag == "polygon":
            return [(point_pairs(element.get("points")), True)]
        if tag == "polyline":
            return [(point_pairs(element.get("points")), False)]
        return path_subpaths(element.get("d", ""))

    def stroke(self, subpaths, paint):
        ink = colour(paint.get("stroke"))
        width = float(paint.get("stroke-width", 1))
        if ink and width > 0:
            for pts, closed in subpaths:
                self.canvas.stroke_polyline(pts, closed, width, ink)


def bmp_bytes(canvas):
    row_size = (canvas.width * 3 + 3) // 4 * 4
    padding = bytes(row_size - canvas.width * 3)
    pixels = b"".join(bytes(row) + padding for row in reversed(canvas.rows))  # bottom-up
    offset = 14 + 40
    file_header = struct.pack("<2sIHHI", b"BM", offset + len(pixels), 0, 0, offset)
    info_header = struct.pack("<IiiHHIIiiII", 40, canvas.width, canvas.height, 1, 24, 0,
                              len(pixels), PIXELS_PER_METRE, PIXELS_PER_METRE, 0, 0)
    return file_header + info_header + pixels


def distinct_colours(canvas):
    found = set()
    for row in canvas.rows:
        found.update(bytes(row[k:k + 3]) for k in range(0, len(row), 3))
    return found


def main():
    try:
        root = ET.parse(SOURCE).getroot()
        renderer = Renderer(root)
        renderer.draw(root, {}, (0.0, 0.0))
    except (DrawingError, ET.ParseError, TypeError, ValueError) as error:
        sys.exit(f"{SOURCE.name}: {error}")
    used = distinct_colours(renderer.canvas)
    if len(used) != COLOUR_COUNT:
        names = sorted("#%02X%02X%02X" % (c[2], c[1], c[0]) for c in used)
        sys.exit(f"{SOURCE.name}: the picture must use {COLOUR_COUNT} colours, it uses {names}")
    TARGET.write_bytes(bmp_bytes(renderer.canvas))


if __name__ == "__main__":
    main()
