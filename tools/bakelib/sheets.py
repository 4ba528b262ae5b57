"""Contact sheets: every sprite of a source file at four times its size, labelled, and its animations
as strips of frames, so that a whole file can be looked over at once."""
import hashlib
import json
import re
from concurrent.futures import ProcessPoolExecutor

from . import png

# Drawing code is part of what a sheet depends on.
_CODE = hashlib.sha1(open(__file__, "rb").read() + open(png.__file__, "rb").read()).hexdigest()

SCALE, GAP, MIN_WIDTH = 4, 16, 1208
WORKERS = 4  # sheets are drawn side by side; the machine is shared, so only a few at a time
INK, PAPER, BACKDROP, TEXT = "K", "1", "h", "7"
# The sheet's own colours, for a palette that lacks them.
FALLBACK = {INK: bytes.fromhex("171126"), PAPER: bytes.fromhex("252040"), BACKDROP: bytes.fromhex("57566d"),
            TEXT: bytes.fromhex("d3dde4")}


def write(sheet_dir, sources, baked, palette):
    """Draws the sheet of each source file, except those whose pictures are the same as last time."""
    sheet_dir.mkdir(parents=True, exist_ok=True)
    index_path = sheet_dir / "index.json"
    try:
        previous = json.loads(index_path.read_text())
    except (OSError, ValueError):
        previous = {}
    colours = {**FALLBACK, **palette}
    stems = [s.stem for s in sources]
    current, jobs = {}, []
    for source in sources:
        name = source.stem if stems.count(source.stem) == 1 else source.folder_stem
        cells = _cells(source, baked)
        digest = hashlib.sha1(repr((_CODE, source.label, cells, sorted(colours.items()))).encode()).hexdigest()
        current[f"{name}.png"] = digest
        if previous.get(f"{name}.png") != digest or not (sheet_dir / f"{name}.png").exists():
            jobs.append((source.label, cells, colours, sheet_dir / f"{name}.png"))
    if len(jobs) > 2:
        with ProcessPoolExecutor(max_workers=min(WORKERS, len(jobs))) as pool:
            list(pool.map(_save, jobs, chunksize=1))
    else:
        for job in jobs:
            _save(job)
    for old in sheet_dir.glob("*.png"):
        if old.name not in current:
            old.unlink()
    index_path.write_text(json.dumps(current, indent=0, sort_keys=True) + "\n")


def _save(job):
    title, cells, colours, path = job
    _draw(title, cells, colours).save(path)


def _wrap(label, width):
    """Splits a label at '_' into lines no wider than width."""
    per_line = max(width // png.ADVANCE, 4)
    lines, line = [], ""
    for part in re.split(r"(?<=_)", label):
        while len(part) > per_line:
            if line:
                lines.append(line)
                line = ""
            lines.append(part[:per_line])
            part = part[per_line:]
        if len(line) + len(part) > per_line:
            lines.append(line)
            line = ""
        line += part
    if line:
        lines.append(line)
    return lines


def _cells(source, baked):
    """What a sheet shows: (kind, label, [(rows, is a tile), ...]) in the order of the file."""
    cells = []
    for entry in source.order:
        if hasattr(entry, "base"):
            sprite = baked.get(entry.name)
            if sprite is None:
                continue
            rows = sprite.final_rows()
            cells.append(("sprite", entry.name, [(rows, sprite.flag == "tile")]))
        else:
            frames = [baked[f] for f in entry.frames if f in baked]
            if frames:
                label = f"{entry.name} {entry.fps} fps" + ("" if entry.loop else " once")
                cells.append(("anim", label, [(f.final_rows(), f.flag == "tile") for f in frames]))
    return cells


def _draw(title, cells, colours):
    """Sprites on the floor colour, where they must read in play (tiles on ink); then each animation as a
    strip of its frames."""
    scale, gap = SCALE, GAP
    widest = max((sum(len(r[0]) * scale + 4 for r, _ in frames) for _, _, frames in cells), default=0)
    sheet_width = max(MIN_WIDTH, widest + 2 * gap)
    layout, x, y, tallest = [], gap, gap + png.LINE_HEIGHT + gap, 0
    previous_kind = None
    for kind, label, frames in cells:
        art_width = sum(len(r[0]) * scale for r, _ in frames) + 4 * (len(frames) - 1)
        art_height = max(len(r) * scale for r, _ in frames)
        width = max(art_width + gap, 96) if kind == "sprite" else max(art_width + gap, png.text_width(label))
        lines = _wrap(label, width) if kind == "sprite" else [label]
        height = len(lines) * png.LINE_HEIGHT + art_height + gap
        if x + width > sheet_width - gap or (kind == "anim" and previous_kind == "sprite"):
            x, y, tallest = gap, y + tallest + gap, 0
        layout.append((x, y, width, lines, frames, art_width))
        x, tallest = x + width + gap, max(tallest, height)
        previous_kind = kind
    canvas = png.Canvas(sheet_width, y + tallest + gap, colours[PAPER])
    png.draw_text(canvas, gap, gap, title, colours[TEXT])
    for x, y, width, lines, frames, art_width in layout:
        for number, line in enumerate(lines):
            png.draw_text(canvas, x, y + number * png.LINE_HEIGHT, line, colours[TEXT])
        top = y + len(lines) * png.LINE_HEIGHT
        art_height = max(len(r) * scale for r, _ in frames)
        solid = all(tile for _, tile in frames)
        canvas.fill(x, top, width, art_height + gap, colours[INK if solid else BACKDROP])
        left = x + (width - art_width) // 2
        for rows, _ in frames:
            canvas.blit(left, top + gap // 2 + art_height - len(rows) * scale, rows, colours, scale)
            left += len(rows[0]) * scale + 4
    return canvas
