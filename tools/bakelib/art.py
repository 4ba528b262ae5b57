"""Bakes the sprite sources under content/art/ into one atlas, its index and contact sheets.

The source format is described in docs/content.md, section "Art". Every fault names its file and line;
sprites that bake cleanly are still written, so that one bad row does not hide the rest.
"""
import hashlib
import json
import math
import re
from dataclasses import dataclass, field
from pathlib import Path

from . import png, sheets

INK, TRANSPARENT = "K", "."
POINT = re.compile(r"^(-?\d+),(-?\d+)$")


@dataclass
class Op:
    name: str
    args: list[str]
    line: int
    rows: list[str] = field(default_factory=list)  # the replacement rows of "rows Y"


@dataclass
class Item:
    """A sprite as declared: drawn rows, or a base and the operations that derive it."""
    name: str
    source: "Source"
    line: int
    flag: str | None = None  # None, "tile" or "bare"; None on a derived sprite means "as its base"
    flag_given: bool = False
    points: dict = field(default_factory=dict)  # "pivot" among them when given
    rows: list[str] = field(default_factory=list)
    base: str | None = None
    ops: list[Op] = field(default_factory=list)
    family: str | None = None  # the prefix of the skin that made it


@dataclass
class Anim:
    name: str
    source: "Source"
    line: int
    fps: float
    loop: bool
    frames: list[str]
    family: str | None = None


@dataclass
class Skin:
    new: str
    old: str
    source: "Source"
    line: int
    ops: list[Op]


@dataclass
class Source:
    path: Path
    label: str  # the path as reported, e.g. content/art/heroes/knight.txt
    stem: str
    folder_stem: str = ""  # e.g. heroes-knight, for when two files share a stem
    order: list = field(default_factory=list)  # items and animations in the order the sheet shows them


class Faults(list):
    def add(self, source, line, name, message):
        self.append((source.label, line, f"{source.label}:{line}: {name or 'no sprite'}: {message}"))


def bake(content_dir: Path, out_dir: Path) -> list[str]:
    art_dir = content_dir / "art"
    paths = sorted(p for p in art_dir.rglob("*.txt") if p.name != "palette.txt")
    stamp = _stamp(art_dir, paths)
    stamp_path = out_dir / "stamp"
    if stamp_path.exists() and stamp_path.read_text() == stamp and (out_dir / "atlas.json").exists():
        return []

    faults = Faults()
    palette_source = Source(art_dir / "palette.txt", _label(content_dir, art_dir / "palette.txt"), "palette")
    palette = _read_palette(palette_source, faults)
    sources = [Source(p, _label(content_dir, p), p.stem, "-".join(p.relative_to(art_dir).with_suffix("").parts))
               for p in paths]
    items, anims, skins = {}, {}, []
    for source in sources:
        _parse(source, palette, items, anims, skins, faults)
    _expand_skins(skins, items, anims, faults)
    baked = _Resolver(items, palette, faults).all()
    for anim in anims.values():
        for frame in anim.frames:
            if frame not in items:
                faults.add(anim.source, anim.line, anim.name, f"no sprite {frame!r} for a frame")

    out_dir.mkdir(parents=True, exist_ok=True)
    _write_atlas(out_dir, baked, anims, palette)
    sheets.write(out_dir / "sheets", sources, baked, palette)
    if stamp_path.exists():
        stamp_path.unlink()
    if not faults:
        stamp_path.write_text(stamp)
    return [message for _, _, message in sorted(faults, key=lambda f: (f[0], f[1]))]


def _label(content_dir: Path, path: Path) -> str:
    return str(Path(content_dir.name) / path.relative_to(content_dir))


def _stamp(art_dir: Path, paths: list[Path]) -> str:
    digest = hashlib.sha256()
    for path in [art_dir / "palette.txt", *paths, Path(__file__), Path(png.__file__)]:
        digest.update(str(path.relative_to(art_dir) if art_dir in path.parents else path.name).encode())
        digest.update(path.read_bytes() if path.exists() else b"")
    return digest.hexdigest()


def _lines(path: Path):
    """Yields (line number, text) with comments left out; blank lines come through as ""."""
    for number, text in enumerate(path.read_text().splitlines(), 1):
        text = text.strip()
        if not text.startswith("#"):
            yield number, text


def _read_palette(source: Source, faults: Faults) -> dict:
    palette = {}
    if not source.path.exists():
        faults.add(source, 0, "palette", "missing")
        return palette
    for number, text in _lines(source.path):
        if not text:
            continue
        words = text.split()
        if len(words) != 2 or len(words[0]) != 1 or not re.fullmatch(r"[0-9a-fA-F]{6}", words[1]):
            faults.add(source, number, "palette", f"expected a character and a hex colour, not {text!r}")
        elif words[0] in palette or words[0] == TRANSPARENT:
            faults.add(source, number, "palette", f"colour {words[0]!r} given twice")
        else:
            palette[words[0]] = bytes.fromhex(words[1])
    if INK not in palette:
        faults.add(source, 0, "palette", f"no ink colour {INK!r}")
        palette[INK] = b"\x00\x00\x00"
    return palette


def _parse(source, palette, items, anims, skins, faults):
    current = None  # the item whose rows follow
    rows_op = None  # the "rows Y" op of a derive whose rows follow
    for number, text in _lines(source.path):
        if not text:
            rows_op = None
            continue
        keyword = text.split()[0]
        if keyword in ("sprite", "derive", "skin", "anim"):
            current, rows_op = None, None
            made = _header(source, number, text, keyword, faults)
            if made is None:
                continue
            if isinstance(made, Skin):
                skins.append(made)
                continue
            if made.name in items or made.name in anims:
                faults.add(source, number, made.name, "name used twice")
                continue
            (anims if isinstance(made, Anim) else items)[made.name] = made
            source.order.append(made)
            if isinstance(made, Item):
                current = made
                rows_op = next((op for op in made.ops if op.name == "rows"), None)
            continue
        if " " in text:
            faults.add(source, number, current.name if current else None, f"unknown header {keyword!r}")
            continue
        target = rows_op.rows if rows_op else current.rows if current and current.base is None else None
        if target is None:
            faults.add(source, number, current.name if current else None, "row outside a sprite")
            continue
        if target and len(text) != len(target[0]):
            faults.add(source, number, current.name,
                       f"ragged row, {len(text)} wide, first row is {len(target[0])}")
        for char in sorted(set(text) - set(palette) - {TRANSPARENT}):
            faults.add(source, number, current.name, f"unknown colour {char!r}")
        target.append(text)
    for item in source.order:
        if isinstance(item, Item) and item.base is None and not item.rows:
            faults.add(source, item.line, item.name, "no rows")
        for op in item.ops if isinstance(item, Item) else []:
            if op.name == "rows" and not op.rows:
                faults.add(source, op.line, item.name, "rows: no replacement rows follow")


def _header(source, number, text, keyword, faults):
    head, _, tail = text.partition(":")
    words = head.split()
    name = words[1] if len(words) > 1 else None
    if name is None:
        faults.add(source, number, None, f"{keyword} without a name")
        return None
    if keyword == "anim":
        rest = words[2:]
        try:
            fps = float(rest[0])
            if fps <= 0:
                raise ValueError
        except (IndexError, ValueError):
            faults.add(source, number, name, "anim needs a frame rate above 0 before ':'")
            return None
        if rest[1:] not in ([], ["once"]):
            faults.add(source, number, name, f"unknown anim flag {' '.join(rest[1:])!r}")
        frames = tail.split()
        if not frames:
            faults.add(source, number, name, "anim has no frames")
            return None
        return Anim(name, source, number, int(fps) if fps == int(fps) else fps, "once" not in rest, frames)

    if keyword in ("derive", "skin"):
        if len(words) < 4 or words[2] != "from" or not _valid_name(words[3]):
            faults.add(source, number, name, f"expected '{keyword} NAME from BASE'")
            return None
        ops = _ops(source, number, name, tail, faults)
        if ops is None:
            return None
        if keyword == "skin":
            if len(words) > 4:
                faults.add(source, number, name, f"unknown skin flag {' '.join(words[4:])!r}")
            return Skin(name, words[3], source, number, ops)
        item = Item(name, source, number, base=words[3], ops=ops)
        flags = words[4:]
    else:
        if ":" in text:
            faults.add(source, number, name, "a drawn sprite takes no operations")
        item = Item(name, source, number, flag=None)
        flags = words[2:]
    if not _valid_name(name):
        faults.add(source, number, name, "a name is letters, digits and '_'")
    index = 0
    while index < len(flags):
        word = flags[index]
        if word in ("tile", "bare"):
            item.flag, item.flag_given = word, True
            index += 1
        elif index + 1 < len(flags) and POINT.match(flags[index + 1]) and _valid_name(word):
            x, y = POINT.match(flags[index + 1]).groups()
            item.points[word] = (int(x), int(y))
            index += 2
        else:
            faults.add(source, number, name, f"unknown flag {word!r}")
            index += 1
    if keyword == "sprite":
        item.flag_given = True
    return item


def _valid_name(name):
    return re.fullmatch(r"[A-Za-z0-9_]+", name) is not None


OP_ARITY = {"swap": 2, "flipx": 0, "flipy": 0, "shift": 2, "droprow": 1, "squash": 1, "stretch": 1,
            "paste": 3, "pixel": 3, "rect": 5, "pad": 4, "rows": 1}
INT_ARGS = {"shift": (0, 1), "droprow": (0,), "squash": (0,), "stretch": (0,), "paste": (1, 2),
            "pixel": (0, 1), "rect": (0, 1, 2, 3), "pad": (0, 1, 2, 3), "rows": (0,)}


def _ops(source, number, name, text, faults):
    ops = []
    for part in text.split(";"):
        words = part.split()
        if not words:
            continue
        op, args = words[0], words[1:]
        if op not in OP_ARITY:
            faults.add(source, number, name, f"unknown op {op!r}")
            return None
        if len(args) != OP_ARITY[op]:
            faults.add(source, number, name, f"{op} takes {OP_ARITY[op]} values, not {len(args)}")
            return None
        for index in INT_ARGS.get(op, ()):
            if not re.fullmatch(r"-?\d+", args[index]):
                faults.add(source, number, name, f"{op}: {args[index]!r} is not a whole number")
                return None
        ops.append(Op(op, args, number))
    if sum(op.name == "rows" for op in ops) > 1:
        faults.add(source, number, name, "only one 'rows' op per derive")
        return None
    return ops


def _expand_skins(skins, items, anims, faults):
    """Each skin copies the family OLD, OLD_*; families made by other skins are left out."""
    pending = list(skins)
    while pending:
        ready = [s for s in pending if not any(o.new == s.old for o in pending if o is not s)]
        if not ready:
            for skin in pending:
                faults.add(skin.source, skin.line, skin.new, "skins derive from each other in a circle")
            return
        for skin in ready:
            pending.remove(skin)
            _expand_skin(skin, items, anims, faults)


def _in_family(name, family, prefix):
    return (name == prefix or name.startswith(prefix + "_")) and family in (None, prefix)


def _expand_skin(skin, items, anims, faults):
    if any(op.name == "rows" for op in skin.ops):
        faults.add(skin.source, skin.line, skin.new, "a skin cannot replace rows")
        return
    members = [i for i in list(items.values()) if _in_family(i.name, i.family, skin.old)]
    if not members:
        faults.add(skin.source, skin.line, skin.new, f"unknown base {skin.old!r}")
        return
    renamed = {}
    for item in members:
        name = skin.new + item.name[len(skin.old):]
        if name in items or name in anims:
            faults.add(skin.source, skin.line, name, "name used twice")
            continue
        copy = Item(name, skin.source, skin.line, base=item.name,
                    ops=[Op(o.name, o.args, o.line) for o in skin.ops], family=skin.new)
        items[name], renamed[item.name] = copy, name
        skin.source.order.append(copy)
    for anim in [a for a in list(anims.values()) if _in_family(a.name, a.family, skin.old)]:
        name = skin.new + anim.name[len(skin.old):]
        if name in items or name in anims:
            faults.add(skin.source, skin.line, name, "name used twice")
            continue
        frames = [renamed.get(frame, frame) for frame in anim.frames]
        anims[name] = Anim(name, skin.source, skin.line, anim.fps, anim.loop, frames, family=skin.new)
        skin.source.order.append(anims[name])


@dataclass
class Baked:
    """A sprite after its operations: source rows (no outline), its flag and points."""
    item: Item
    rows: list[str]
    flag: str | None
    points: dict

    @property
    def outlined(self):
        return self.flag is None

    def final_rows(self):
        if "_final" not in self.__dict__:
            self.__dict__["_final"] = _outline(self.rows) if self.outlined else self.rows
        return self.__dict__["_final"]


class _Resolver:
    def __init__(self, items, palette, faults):
        self.items, self.palette, self.faults = items, palette, faults
        self.done, self.busy, self.reported = {}, set(), set()

    def all(self):
        for name in self.items:
            self.get(name)
        return {name: baked for name, baked in self.done.items() if baked is not None}

    def get(self, name):
        if name in self.done:
            return self.done[name]
        item = self.items[name]
        self.busy.add(name)
        try:
            baked = self._make(item)
        except _OpFault as fault:
            # A skin's own op fails for every sprite of its set alike: say so once, under the skin's name.
            line, owner = fault.line or item.line, item.name
            if item.family and line == item.line:
                owner = item.family
            if fault.quiet:
                pass
            elif (item.source.label, line, owner, str(fault)) not in self.reported:
                self.reported.add((item.source.label, line, owner, str(fault)))
                self.faults.add(item.source, line, owner, str(fault))
            baked = None
        self.busy.discard(name)
        self.done[name] = baked
        return baked

    def _stray(self, rows):
        return any(set(r) - set(self.palette) - {TRANSPARENT} for r in rows)

    def _base(self, item, name, line):
        if name not in self.items:
            raise _OpFault(f"unknown base {name!r}", line)
        if name in self.busy:
            raise _OpFault(f"{name!r} is derived from itself", line)
        base = self.get(name)
        if base is None:
            raise _OpFault(f"base {name!r} has faults", line, quiet=True)
        return base

    def _make(self, item):
        if item.base is None:
            if not item.rows or any(len(r) != len(item.rows[0]) for r in item.rows) or self._stray(item.rows):
                return None  # already reported row by row
            return Baked(item, list(item.rows), item.flag, dict(item.points))
        base = self._base(item, item.base, item.line)
        rows, points = list(base.rows), dict(base.points)
        for op in item.ops:
            rows, points = self._apply(item, op, rows, points)
        points.update(item.points)
        flag = item.flag if item.flag_given else base.flag
        return Baked(item, rows, flag, points)

    def _apply(self, item, op, rows, points):
        name, args = op.name, op.args
        height, width = len(rows), len(rows[0])
        ints = [int(args[i]) if i in INT_ARGS.get(name, ()) else None for i in range(len(args))]
        if name == "swap":
            src, dst = args
            if len(src) != len(dst):
                raise _OpFault(f"swap: {src!r} and {dst!r} differ in length", op.line)
            for char in sorted(set(src + dst) - set(self.palette) - {TRANSPARENT}):
                raise _OpFault(f"swap: unknown colour {char!r}", op.line)
            table = str.maketrans(src, dst)
            return [r.translate(table) for r in rows], points
        if name == "flipx":
            return [r[::-1] for r in rows], {k: (width - 1 - x, y) for k, (x, y) in points.items()}
        if name == "flipy":
            return rows[::-1], {k: (x, height - 1 - y) for k, (x, y) in points.items()}
        if name == "shift":
            dx, dy = ints
            blank = TRANSPARENT * width
            moved = [blank] * height
            for y, row in enumerate(rows):
                if 0 <= y + dy < height:
                    if dx >= 0:
                        moved[y + dy] = (TRANSPARENT * dx + row)[:width]
                    else:
                        moved[y + dy] = (row[-dx:] + TRANSPARENT * -dx)[:width]
            return moved, {k: (x + dx, y + dy) for k, (x, y) in points.items()}
        if name == "droprow":
            (index,) = ints
            if not 0 <= index < height:
                raise _OpFault(f"droprow: no row {index} in {height}", op.line)
            return [TRANSPARENT * width] + rows[:index] + rows[index + 1:], points
        if name in ("squash", "stretch"):
            (count,) = ints
            start = height // 3
            span = height - start
            if not 0 <= count < span:
                raise _OpFault(f"{name}: {count} rows is more than a sprite {height} tall can spare", op.line)
            picked = {start + int((i + 0.5) * span / count) for i in range(count)} if count else set()
            if name == "squash":
                kept = [r for y, r in enumerate(rows) if y not in picked]
                return [TRANSPARENT * width] * count + kept, points
            grown = []
            for y, row in enumerate(rows):
                grown += [row, row] if y in picked else [row]
            return grown[count:], points
        if name == "paste":
            other = self._base(item, args[0], op.line)
            x0, y0 = ints[1], ints[2]
            canvas = [list(r) for r in rows]
            for y, row in enumerate(other.rows):
                for x, char in enumerate(row):
                    if char != TRANSPARENT and 0 <= y + y0 < height and 0 <= x + x0 < width:
                        canvas[y + y0][x + x0] = char
            return ["".join(r) for r in canvas], points
        if name in ("pixel", "rect"):
            if name == "pixel":
                x0, y0, w, h, char = ints[0], ints[1], 1, 1, args[2]
            else:
                x0, y0, w, h, char = ints[0], ints[1], ints[2], ints[3], args[4]
            if len(char) != 1 or (char not in self.palette and char != TRANSPARENT):
                raise _OpFault(f"{name}: unknown colour {char!r}", op.line)
            if not (0 <= x0 < width and 0 <= y0 < height and w > 0 and h > 0):
                raise _OpFault(f"{name}: {x0},{y0} is outside the {width}x{height} sprite", op.line)
            canvas = [list(r) for r in rows]
            for y in range(y0, min(y0 + h, height)):
                for x in range(x0, min(x0 + w, width)):
                    canvas[y][x] = char
            return ["".join(r) for r in canvas], points
        if name == "pad":
            left, top, right, bottom = ints
            if min(ints) < 0:
                raise _OpFault("pad: margins cannot be negative", op.line)
            wide = width + left + right
            grown = ([TRANSPARENT * wide] * top
                     + [TRANSPARENT * left + r + TRANSPARENT * right for r in rows]
                     + [TRANSPARENT * wide] * bottom)
            return grown, {k: (x + left, y + top) for k, (x, y) in points.items()}
        if name == "rows":
            (start,) = ints
            if start < 0 or start + len(op.rows) > height:
                raise _OpFault(f"rows: {len(op.rows)} rows from row {start} run past the bottom "
                               f"of a sprite {height} tall", op.line)
            if any(len(r) != width for r in op.rows):
                raise _OpFault(f"rows: replacement rows are not {width} wide", op.line)
            if self._stray(op.rows):
                raise _OpFault("rows: unknown colours", op.line)
            return rows[:start] + op.rows + rows[start + len(op.rows):], points
        raise _OpFault(f"unknown op {name!r}", op.line)


class _OpFault(Exception):
    def __init__(self, message, line, quiet=False):
        super().__init__(message)
        self.line, self.quiet = line, quiet  # quiet: the cause is reported where it is


def _outline(rows):
    """A 1 px ink outline all round; diagonals are skipped, which keeps corners round."""
    width = len(rows[0]) + 2
    padded = [TRANSPARENT * width] + [TRANSPARENT + r + TRANSPARENT for r in rows] + [TRANSPARENT * width]
    out = []
    for y, row in enumerate(padded):
        above = padded[y - 1] if y > 0 else TRANSPARENT * width
        below = padded[y + 1] if y + 1 < len(padded) else TRANSPARENT * width
        line = []
        for x, char in enumerate(row):
            if char == TRANSPARENT and (
                    above[x] != TRANSPARENT or below[x] != TRANSPARENT
                    or (x > 0 and row[x - 1] != TRANSPARENT) or (x + 1 < width and row[x + 1] != TRANSPARENT)):
                char = INK
            line.append(char)
        out.append("".join(line))
    return out


def _write_atlas(out_dir, baked, anims, palette):
    colours = {char: rgb + b"\xff" for char, rgb in palette.items()}
    colours[TRANSPARENT] = b"\x00\x00\x00\x00"
    images = {}
    for name, sprite in baked.items():
        rows = sprite.final_rows()
        if sprite.flag == "tile":
            rows = [rows[0]] + rows + [rows[-1]]
            rows = [r[0] + r + r[-1] for r in rows]
        images[name] = rows
    # Identical images share one place.
    unique = {}
    for name, rows in images.items():
        unique.setdefault("\n".join(rows), []).append(name)
    blocks = sorted(unique, key=lambda k: (-k.count("\n"), -len(k.split("\n", 1)[0]), unique[k][0]))
    area = sum((len(b.split("\n", 1)[0]) + 1) * (b.count("\n") + 2) for b in blocks)
    widest = max((len(b.split("\n", 1)[0]) + 1 for b in blocks), default=1)
    width = 64
    while width < widest or width * width < area * 1.2:
        width *= 2
    places, x, y, shelf = {}, 0, 0, 0
    for block in blocks:
        w, h = len(block.split("\n", 1)[0]), block.count("\n") + 1
        if x + w > width:
            x, y, shelf = 0, y + shelf + 1, 0
        places[block] = (x, y)
        x, shelf = x + w + 1, max(shelf, h)
    height = max(y + shelf, 1)
    pixels = bytearray(width * height * 4)
    for block, (bx, by) in places.items():
        for row_index, row in enumerate(block.split("\n")):
            start = ((by + row_index) * width + bx) * 4
            pixels[start:start + len(row) * 4] = b"".join(colours[c] for c in row)
    png.write_png(out_dir / "atlas.png", width, height, bytes(pixels), 4)

    sprites = {}
    for name, sprite in sorted(baked.items()):
        bx, by = places["\n".join(images[name])]
        rows = sprite.final_rows()
        inset = 1 if sprite.flag == "tile" else 0
        pad = 1 if sprite.outlined else 0
        w, h = len(rows[0]), len(rows)
        points = {k: [x + pad, y + pad] for k, (x, y) in sprite.points.items() if k != "pivot"}
        if "pivot" in sprite.points:
            px, py = sprite.points["pivot"]
            pivot = [px + pad, py + pad]
        else:
            pivot = [w / 2 if w % 2 else w // 2, h / 2 if h % 2 else h // 2]
        sprites[name] = {"rect": [bx + inset, by + inset, w, h], "pivot": pivot, "points": points,
                         "tile": sprite.flag == "tile", "outlined": sprite.outlined}
    animations = {name: {"fps": a.fps, "loop": a.loop, "frames": a.frames} for name, a in sorted(anims.items())
                  if all(f in baked for f in a.frames)}
    index = {"size": [width, height], "sprites": sprites, "animations": animations}
    (out_dir / "atlas.json").write_text(json.dumps(index, separators=(",", ":")) + "\n")
