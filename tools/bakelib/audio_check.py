#!/usr/bin/env python3
"""Measures the baked sounds: peak, loudness, DC and clicks, and draws spectrograms.

    tools/bakelib/audio_check.py DIR/audio [--png OUTDIR] [--only NAME ...] [--reel OUTDIR]

Prints one line per file and a fault line for each limit broken; exits 1 when there was any.
Loudness is weighted as the ear hears it (bakelib/loudness.py): effects are judged by their loudest
30 ms, music by the whole loop.
A click is a jump between neighbouring samples: at the start and end of an effect (where the
sound meets silence) and at the seam of a music loop (its last sample against its first).
"""
import argparse
import json
import math
import sys
from pathlib import Path

import numpy as np

sys.path.insert(0, str(Path(__file__).resolve().parent.parent))

from bakelib import loudness  # noqa: E402
from bakelib.audio import read_wav, write_wav  # noqa: E402

PEAK_MAX_DB = -1.0
EFFECT_BAND_DB = (-19.0, -12.0)
MUSIC_BAND_DB = (-19.0, -15.0)
EDGE_MAX = 0.01  # an effect's first and last sample, of full scale
DC_MAX = 0.002


def db(value):
    return 20 * math.log10(max(value, 1e-9))


def measure(path, is_music):
    samples, rate = read_wav(path)
    diffs = np.abs(np.diff(samples))
    result = {
        "peak": db(float(np.max(np.abs(samples)))),
        "rms": db(float(np.sqrt(np.mean(samples**2)))),
        "loudness": loudness.overall(samples, rate),
        "loudest": loudness.loudest(samples, rate, 3.0 if is_music else 0.03),
        "dc": float(np.mean(samples)),
        "seconds": len(samples) / rate,
        "start": abs(float(samples[0])),
        "end": abs(float(samples[-1])),
        "typicalJump": float(np.percentile(diffs, 99)),
        "seam": abs(float(samples[-1] - samples[0])),
        "seamCurve": abs(float((samples[-1] - samples[-2]) - (samples[0] - samples[-1]))),
    }
    return result, samples, rate


def faults_of(name, m, is_music):
    faults = []
    if m["peak"] > PEAK_MAX_DB:
        faults.append(f"{name}: peak {m['peak']:.2f} dBFS is above {PEAK_MAX_DB}")
    if abs(m["dc"]) > DC_MAX:
        faults.append(f"{name}: DC offset {m['dc']:.4f}")
    low, high = MUSIC_BAND_DB if is_music else EFFECT_BAND_DB
    level = m["loudness"] if is_music else m["loudest"]
    if not low <= level <= high:
        faults.append(f"{name}: loudness {level:.1f} dB is outside {low}..{high}")
    if is_music:
        if m["seam"] > max(2 * m["typicalJump"], 0.005):
            faults.append(f"{name}: loop seam jumps {m['seam']:.4f} (99% of steps are below {m['typicalJump']:.4f})")
    elif max(m["start"], m["end"]) > EDGE_MAX:
        faults.append(f"{name}: starts at {m['start']:.4f} or ends at {m['end']:.4f}, a click")
    return faults


def spectrogram(samples, rate, path, width=None, height=240):
    """A spectrogram over a strip of peak levels, as a PNG.

    Frequency rises upwards on a log scale from 40 Hz to half the sample rate; brightness is the level,
    from -90 dB (black) to 0 dB (pale yellow). The strip turns red where a peak passes the limit, and
    its grey lines mark -6, -12 and -24 dBFS.
    """
    from PIL import Image

    size = 1024 if rate > 30000 else 512
    columns = width or int(min(1600, max(200, len(samples) / rate * 200)))
    hop = max(1, (len(samples) - size) // columns) if len(samples) > size else 1
    padded = np.concatenate([samples, np.zeros(size)])
    starts = np.arange(columns) * hop
    frames = np.stack([padded[s : s + size] for s in starts]) * np.hanning(size)
    mags = np.abs(np.fft.rfft(frames, axis=1))
    level = 20 * np.log10(mags / (size / 4) + 1e-9)
    hz = np.geomspace(40, rate / 2, height)
    bins = np.minimum((hz / (rate / 2) * (mags.shape[1] - 1)).round().astype(int), mags.shape[1] - 1)
    picture = np.clip((level[:, bins].T[::-1] + 90) / 90, 0, 1)
    rgb = colour(picture)
    strip = np.zeros((60, columns, 3), dtype=np.uint8)
    for x, s in enumerate(starts):
        peak = float(np.max(np.abs(padded[s : s + max(hop, 1)])))
        h = int(min(1.0, peak) * 58)
        strip[59 - h : 60, x] = (90, 200, 120) if peak < 10 ** (PEAK_MAX_DB / 20) else (255, 60, 60)
    for dbline in (-6, -12, -24):
        strip[59 - int(10 ** (dbline / 20) * 58), :] = (70, 70, 70)
    Image.fromarray(np.vstack([rgb, strip])).save(path)


def write_reels(folder, bank, out):
    """effects.wav: the effects in id order, half a second apart; seam_NAME.wav: a track's seam."""
    out.mkdir(parents=True, exist_ok=True)
    reel = []
    for table in ("sounds", "interface"):
        for _, entry in sorted(bank[table].items(), key=lambda item: int(item[0])):
            samples, rate = read_wav(folder / entry["file"])
            reel += [samples, np.zeros(rate // 2)]
    if reel:
        write_wav(out / "effects.wav", np.concatenate(reel), 44100)
    for entry in bank["music"].values():
        samples, rate = read_wav(folder / entry["file"])
        edge = 4 * rate
        seam = np.concatenate([samples[-edge:], samples[:edge]])
        write_wav(out / ("seam_" + entry["file"].removeprefix("music_")), seam, rate)


def colour(values):
    stops = np.array([[0, 0, 0], [30, 20, 90], [150, 30, 140], [240, 120, 40], [255, 250, 180]], dtype=float)
    scaled = values * (len(stops) - 1)
    index = np.minimum(scaled.astype(int), len(stops) - 2)
    frac = (scaled - index)[..., None]
    return (stops[index] * (1 - frac) + stops[index + 1] * frac).astype(np.uint8)


def main():
    parser = argparse.ArgumentParser(description="Measure baked sounds.")
    parser.add_argument("folder", type=Path, help="the audio folder a bake wrote")
    parser.add_argument("--png", type=Path, help="write spectrograms here")
    parser.add_argument("--only", nargs="*", help="file names (without .wav) to draw")
    parser.add_argument("--reel", type=Path, help="write files for listening here: every effect in id order, "
                        "and each track's last and first 4 s, so its seam can be heard")
    args = parser.parse_args()
    bank = json.loads((args.folder / "sounds.json").read_text())
    music_files = {entry["file"] for entry in bank["music"].values()}
    faults, effect_levels = [], []
    for path in sorted(args.folder.glob("*.wav")):
        is_music = path.name in music_files
        m, samples, rate = measure(path, is_music)
        print(f"{path.name:32} {m['seconds']:7.2f} s  peak {m['peak']:6.2f}  rms {m['rms']:6.1f}  "
              f"weighted {m['loudness']:6.1f}  loudest {m['loudest']:6.1f}  dc {m['dc']:+.4f}  "
              f"edges {m['start']:.4f}/{m['end']:.4f}"
              + (f"  seam {m['seam']:.4f} (p99 {m['typicalJump']:.4f})" if is_music else ""))
        faults += faults_of(path.name, m, is_music)
        if not is_music:
            effect_levels.append(m["loudest"])
        if args.png and (not args.only or path.stem in args.only):
            args.png.mkdir(parents=True, exist_ok=True)
            spectrogram(samples, rate, args.png / (path.stem + ".png"))
    if args.reel:
        write_reels(args.folder, bank, args.reel)
    if effect_levels:
        print(f"effects: loudest 30 ms from {min(effect_levels):.1f} to {max(effect_levels):.1f} dBFS")
    for fault in faults:
        print("fault: " + fault)
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
