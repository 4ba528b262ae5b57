"""Bakes the sound sources into WAV files and `sounds.json`.

    content/audio/sfx/*.txt     effects (bank ids and interface ids), see docs/content.md "Sound"
    content/audio/music/*.txt   music tracks
    content/audio/bank.txt      every id the game plays; each must have its source, and each source its line
    DIR/audio/sfx_NAME.wav      16-bit mono, 44.1 kHz
    DIR/audio/ui_NAME.wav       the same, for the settings overlay's own player
    DIR/audio/music_NAME.wav    16-bit mono, 22.05 kHz, one whole loop
    DIR/audio/sounds.json       bank id -> file, name, volume, pitch; music id -> file, loopStart

A stamp of the sources' hashes (and of this code's) skips the bake when nothing changed; when some
sources changed, only their files are rendered again.
"""
import hashlib
import json
import wave
from concurrent.futures import ProcessPoolExecutor
from pathlib import Path

import numpy as np

from . import bank, music, sfx

STAMP = ".stamp.json"
BANK = "bank.txt"
CODE = ("audio.py", "audiotext.py", "bank.py", "loudness.py", "synth.py", "sfx.py", "music.py")


def bake(content_dir: Path, out_dir: Path) -> list[str]:
    """Bakes content_dir/audio into out_dir; returns the faults as `file:line: message`."""
    content_dir, out_dir = Path(content_dir), Path(out_dir)
    root = content_dir / "audio"
    sources = sorted(root.glob("sfx/*.txt")) + sorted(root.glob("music/*.txt"))
    listing = root / BANK
    hashes = {relative(path, content_dir): digest(path.read_bytes()) for path in sources + [listing] if path.exists()}
    code = digest(b"".join((Path(__file__).parent / name).read_bytes() for name in CODE))
    old = read_stamp(out_dir)
    if old.get("code") == code and old.get("sources") == hashes and (out_dir / "sounds.json").exists():
        return []
    effects, tracks, faults = read_sources(sources, content_dir)
    faults += duplicates(effects, tracks)
    if listing.exists() and not faults:
        faults += bank.check(listing, relative(listing, content_dir), effects, tracks)
    if faults:
        return faults
    out_dir.mkdir(parents=True, exist_ok=True)
    baked = old.get("sources", {}) if old.get("code") == code else {}
    def changed(name, item):
        return baked.get(name) != hashes[name] or not (out_dir / item.file).exists()

    jobs = [("sfx", item) for name, item in effects if changed(name, item)]
    jobs += [("music", item) for name, item in tracks if changed(name, item)]
    with ProcessPoolExecutor(max_workers=4) as pool:
        list(pool.map(render_job, [(kind, item, str(out_dir)) for kind, item in jobs]))
    write_index(out_dir, [item for _, item in effects], [item for _, item in tracks])
    wanted = {item.file for _, item in effects + tracks}
    for path in out_dir.glob("*.wav"):
        if path.name not in wanted:
            path.unlink()
    (out_dir / STAMP).write_text(json.dumps({"code": code, "sources": hashes}, indent=1))
    return []


def read_sources(sources, content_dir):
    """(effects, tracks, faults): effects and tracks as (source name, item), from faultless sources."""
    effects, tracks, faults = [], [], []
    for path in sources:
        name = relative(path, content_dir)
        reader = sfx.parse if path.parent.name == "sfx" else music.parse
        try:
            text = path.read_text(encoding="utf-8")
        except UnicodeDecodeError as error:
            faults.append(f"{name}:1: not UTF-8 text ({error.reason} at byte {error.start})")
            continue
        parsed, found = reader(text)
        faults += [f"{name}:{line}: {message}" for line, message in found]
        if found:
            continue
        if reader is sfx.parse:
            effects += [(name, sound) for sound in parsed]
        else:
            tracks.append((name, parsed))
    return effects, tracks, faults


def render_job(args):
    kind, item, out_dir = args
    samples = sfx.render(item) if kind == "sfx" else music.render(item)
    write_wav(Path(out_dir) / item.file, samples, sfx.RATE if kind == "sfx" else music.RATE)
    return item.file


def duplicates(effects, tracks):
    faults, seen = [], {}
    for name, item in effects + tracks:
        kind = "interface" if getattr(item, "kind", "") == "interface" else "bank"
        for key, what in (((kind, item.id), f"id {item.id}"), (("file", item.file), f'name "{item.name}"')):
            if key in seen:
                faults.append(f"{name}:{line_of(item)}: {what} is already used at {seen[key]}")
            else:
                seen[key] = f"{name}:{line_of(item)}"
    return faults


def line_of(item):
    return getattr(item, "line", None) or 1


def write_index(out_dir, effects, tracks):
    index = {"sounds": {}, "interface": {}, "music": {}}
    for sound in sorted(effects, key=lambda s: s.id):
        table = index["interface"] if sound.kind == "interface" else index["sounds"]
        table[str(sound.id)] = {"file": sound.file, "name": sound.name, "volume": sound.volume, "pitch": sound.pitch}
    for track in sorted(tracks, key=lambda t: t.id):
        seconds = track.length_steps() * track.step_seconds()
        index["music"][str(track.id)] = {"file": track.file, "name": track.name, "loopStart": 0.0,
                                        "seconds": round(seconds, 3)}
    (out_dir / "sounds.json").write_text(json.dumps(index, indent=1) + "\n")


def write_wav(path, samples, rate):
    pcm = np.clip(np.round(samples * 32767), -32767, 32767).astype("<i2")
    with wave.open(str(path), "wb") as out:
        out.setnchannels(1)
        out.setsampwidth(2)
        out.setframerate(rate)
        out.writeframes(pcm.tobytes())


def read_wav(path):
    with wave.open(str(path), "rb") as source:
        rate = source.getframerate()
        data = np.frombuffer(source.readframes(source.getnframes()), dtype="<i2")
    return data.astype(float) / 32768.0, rate


def read_stamp(out_dir):
    try:
        return json.loads((out_dir / STAMP).read_text())
    except (OSError, ValueError):
        return {}


def relative(path, content_dir):
    return f"{content_dir.name}/{path.relative_to(content_dir).as_posix()}"


def digest(data):
    return hashlib.sha256(data).hexdigest()
