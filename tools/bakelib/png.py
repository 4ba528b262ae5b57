"""Writes RGB and RGBA images as PNG files, and draws labels in a small built-in font.

Plain Python, so the bake runs wherever python3 does.
"""
import re
import struct
import zlib
from pathlib import Path


def write_png(path: Path, width: int, height: int, pixels: bytes, channels: int) -> None:
    """pixels holds the rows top to bottom, channels (3 or 4) bytes a pixel."""
    stride = width * channels
    raw = bytearray()
    for y in range(height):
        raw.append(0)
        raw += pixels[y * stride:(y + 1) * stride]

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    colour_type = 6 if channels == 4 else 2
    header = struct.pack(">IIBBBBB", width, height, 8, colour_type, 0, 0, 0)
    path.write_bytes(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header)
                     + chunk(b"IDAT", zlib.compress(bytes(raw), 1)) + chunk(b"IEND", b""))


def read_png_size(path: Path) -> tuple[int, int]:
    data = path.read_bytes()[16:24]
    return struct.unpack(">II", data)


# 3x5 glyphs, drawn at twice their size on the contact sheets.
_GLYPHS = {
    "a": ".#.#.#####.##.#", "b": "##.#.###.#.###.", "c": ".###..#..#...##", "d": "##.#.##.##.###.",
    "e": "####..##.#..###", "f": "####..##.#..#..", "g": ".###..#.##.#.##", "h": "#.##.#####.##.#",
    "i": "###.#..#..#.###", "j": "..#..#..##.#.#.", "k": "#.##.###.#.##.#", "l": "#..#..#..#..###",
    "m": "#.#####.##.##.#", "n": "##.#.##.##.##.#", "o": ".#.#.##.##.#.#.", "p": "##.#.###.#..#..",
    "q": ".#.#.##.###..##", "r": "##.#.###.#.##.#", "s": ".###...#...###.", "t": "###.#..#..#..#.",
    "u": "#.##.##.##.####", "v": "#.##.##.##.#.#.", "w": "#.##.########.#", "x": "#.##.#.#.#.##.#",
    "y": "#.##.#.#..#..#.", "z": "###..#.#.#..###", "0": "####.##.##.####", "1": ".#.##..#..#.###",
    "2": "##...#.#.#..###", "3": "##...#.#...###.", "4": "#.##.####..#..#", "5": "####..##...###.",
    "6": ".###..####.####", "7": "###..#.#..#..#.", "8": "####.#####.####", "9": "####.####..###.",
    "_": "............###", "-": "......###......", ".": ".............#.", ":": "....#.....#....",
    " ": "...............", "(": ".#.#..#..#...#.", ")": ".#...#..#..#.#.", "/": "..#..#.#.#..#..",
    ",": "..........#.#..", "?": "##...#.#.....#.", "+": "....#.###.#....", "'": ".#..#..........",
}
GLYPHS = _GLYPHS
GLYPH_SCALE = 2
_RUNS = re.compile(r"([^.])\1*")
ADVANCE = 4 * GLYPH_SCALE
LINE_HEIGHT = 6 * GLYPH_SCALE + 2


def text_width(text: str) -> int:
    return len(text) * ADVANCE


def draw_text(canvas, x: int, y: int, text: str, colour: bytes) -> None:
    """Draws text onto a Canvas with its top-left at x, y."""
    rows = []
    for row in range(5):
        rows.append(".".join(GLYPHS.get(c, GLYPHS["?"])[row * 3:row * 3 + 3] for c in text.lower()))
    canvas.blit(x, y, rows, _TEXT_COLOURS.setdefault(colour, {"#": colour}), GLYPH_SCALE)


_SPANS = {}  # id of a colour table: (the table, {(row, scale): spans}); the table is kept so its id stays


def _spans(row: str, colours: dict, scale: int) -> list:
    """The opaque runs of a row, scaled: (first pixel, RGB bytes)."""
    table = _SPANS.setdefault(id(colours), (colours, {}))[1]
    spans = table.get((row, scale))
    if spans is None:
        spans = [(run.start() * scale, colours[run.group()[0]] * ((run.end() - run.start()) * scale))
                 for run in _RUNS.finditer(row)]
        table[(row, scale)] = spans
    return spans


_TEXT_COLOURS = {}


class Canvas:
    """An RGB image in one bytearray."""

    def __init__(self, width: int, height: int, colour: bytes):
        self.width, self.height = width, height
        self.pixels = bytearray(colour * (width * height))

    def fill(self, x: int, y: int, w: int, h: int, colour: bytes) -> None:
        x0, y0, x1, y1 = max(x, 0), max(y, 0), min(x + w, self.width), min(y + h, self.height)
        if x0 >= x1:
            return
        line = colour * (x1 - x0)
        for row in range(y0, y1):
            start = (row * self.width + x0) * 3
            self.pixels[start:start + len(line)] = line

    def blit(self, x: int, y: int, rows: list[str], colours: dict, scale: int) -> None:
        """Draws character rows scaled up, leaving '.' see-through."""
        width, pixels = self.width, self.pixels
        inside = x >= 0 and x + len(rows[0]) * scale <= width
        for row_index, row in enumerate(rows):
            top = y + row_index * scale
            spans = _spans(row, colours, scale)
            if not inside:
                spans = [(max(start, -x), data[max(-x - start, 0) * 3:max(width - x - start, 0) * 3])
                         for start, data in spans]
            for line in range(max(top, 0), min(top + scale, self.height)):
                base = (line * width + x) * 3
                for start, data in spans:
                    offset = base + start * 3
                    pixels[offset:offset + len(data)] = data

    def save(self, path: Path) -> None:
        write_png(path, self.width, self.height, self.pixels, 3)
