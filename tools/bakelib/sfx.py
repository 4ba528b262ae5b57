"""Sound effects: reading `content/audio/sfx/*.txt` and rendering each sound from its layers."""
import math
import re
import zlib

import numpy as np

from . import loudness, synth
from .audiotext import SourceFault, lines_of, number, numbers, voice

RATE = 44100
LAYER_KEYS = {
    "freq", "curve", "duty", "len", "at", "adsr", "vib", "arp", "arpstep",
    "lp", "hp", "bp", "res", "vol", "voices", "detune", "bits",
}
NAME = re.compile(r"^[a-z][a-z0-9_]*$")
# Each effect is scaled so that its loudest 30 ms (weighted as the ear hears) sit here, plus `level` dB.
TARGET_DB = -15.0
PEAK_LIMIT = 10 ** (-1.5 / 20)


class Sound:
    def __init__(self, kind, ident, name, line):
        self.kind, self.id, self.name, self.line = kind, ident, name, line
        self.volume = 1.0
        self.pitch = 1.0
        self.level = 0.0
        self.echo = None
        self.layers = []

    @property
    def file(self):
        prefix = "ui" if self.kind == "interface" else "sfx"
        return f"{prefix}_{self.name}.wav"


def parse(text):
    """The sounds of one source, and its faults as (line, message)."""
    sounds, faults = [], []
    current = None
    for line, _, words in lines_of(text):
        try:
            head = words[0]
            if head in ("sound", "interface"):
                current = start_sound(words, line)
                sounds.append(current)
            elif current is None:
                raise SourceFault(line, f'"{head}" before the first "sound ID NAME" line')
            elif head == "layer":
                current.layers.append((line, voice(words[1:], line, LAYER_KEYS)))
            elif head in ("volume", "pitch", "level"):
                one_value(words, line)
                low, high = {"volume": (0, 2), "pitch": (0.1, 4), "level": (-12, 6)}[head]
                setattr(current, head, number(words[1], line, head, low, high))
            elif head == "echo":
                one_value(words, line)
                current.echo = tuple(numbers(words[1], line, "echo", 3, 0, 1.5))
            else:
                raise SourceFault(line, f'unknown line "{head}" (sound, interface, layer, volume, pitch, level, echo)')
        except SourceFault as fault:
            faults.append((fault.line, fault.message))
    for sound in sounds:
        if not sound.layers:
            faults.append((sound.line, f'sound "{sound.name}" has no layer'))
    return sounds, faults


def start_sound(words, line):
    if len(words) != 3:
        raise SourceFault(line, f"write {words[0]} ID NAME")
    ident = number(words[1], line, "id", 0, 9999)
    if ident != int(ident):
        raise SourceFault(line, f'id "{words[1]}" is not a whole number')
    if not NAME.match(words[2]):
        raise SourceFault(line, f'name "{words[2]}" should be lower case letters, digits and _')
    return Sound(words[0], int(ident), words[2], line)


def one_value(words, line):
    if len(words) != 2:
        raise SourceFault(line, f"{words[0]} takes one value")


def render_layer(layer, rng, rate=RATE):
    """One layer of `len` seconds; its release ends with the layer."""
    length = layer.get("len", 0.2)
    n_total = max(1, int(length * rate))
    attack, _, _, release = layer.get("adsr", (0, 0, 0, 0.05))
    # A release longer than the layer still leaves the attack its time, or the layer would be silent.
    n_gate = max(min(n_total, int(max(attack, 0.001) * rate)), n_total - int(release * rate))
    default = rate if layer["wave"] == "noise" else 440.0
    freq = layer.get("freq", default)
    curve = layer.get("curve", "exp")
    track = synth.sweep(*freq, n_total, curve) if isinstance(freq, tuple) else np.full(n_total, float(freq))
    out = synth.render_voice(layer, rate, track, n_gate, n_total, rng)
    for mode in ("hp", "lp", "bp"):
        if mode in layer:
            cut = layer[mode]
            cut = synth.sweep(*cut, n_total) if isinstance(cut, tuple) else cut
            out = synth.svf(out, cut, rate, mode, layer.get("res", 0.0))
    if "bits" in layer:
        out = synth.bitcrush(out, layer["bits"])
    return out


def render(sound):
    """Samples in [-1, 1] at RATE, loudness-matched, starting and ending at silence."""
    rng = np.random.default_rng(zlib.crc32(sound.name.encode()))
    parts = []
    for _, layer in sound.layers:
        parts.append((int(layer.get("at", 0) * RATE), render_layer(layer, rng)))
    end = max(start + len(part) for start, part in parts)
    if sound.echo:
        time, feedback, _ = sound.echo
        repeats = math.log(0.02) / math.log(feedback) if 0 < feedback < 1 else 1
        end += int(min(time * (repeats + 1), 2.5) * RATE)
    out = np.zeros(end)
    for start, part in parts:
        out[start : start + len(part)] += part
    if sound.echo:
        out = synth.echo(out, RATE, *sound.echo)
    out = synth.dc_block(out, RATE)
    out = trim_tail(out)
    return normalise(out, TARGET_DB + sound.level)


def trim_tail(out):
    """Cut trailing near-silence and fade the last 5 ms so the end meets zero."""
    loud = np.nonzero(np.abs(out) > 1e-4 * max(np.max(np.abs(out)), 1e-9))[0]
    out = out[: (loud[-1] + 1) if len(loud) else 1]
    fade = min(len(out), int(0.005 * RATE))
    out[len(out) - fade :] *= np.linspace(1, 0, fade) ** 2
    return out


def normalise(out, target_db):
    gain = 10 ** ((target_db - loudness.loudest(out, RATE, 0.03)) / 20)
    out = out * gain
    peak = float(np.max(np.abs(out)))
    if peak > PEAK_LIMIT:
        out *= PEAK_LIMIT / peak
    return out
