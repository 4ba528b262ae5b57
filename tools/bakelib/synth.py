"""A small synthesiser: oscillators, envelopes, slides, filters and a delay, all on numpy arrays.

A voice is a dict of parameters (see docs/content.md, "Sound"); `render_voice` turns one into samples.
Time-varying filters run sample by sample, so they serve short effects; the notes of music pass
through fixed filters given as impulse responses (`note_filter`), computed once per instrument.
"""
import math

import numpy as np

WAVES = ("square", "triangle", "saw", "sine", "noise")


def phase_of(freq, rate):
    """Phase in cycles for a frequency track (Hz per sample)."""
    return np.cumsum(freq / rate)


def oscillator(wave, freq, rate, duty=0.5, rng=None):
    """Samples in [-1, 1] for a wave with a per-sample frequency array."""
    if wave == "noise":
        return noise(freq, rate, rng)
    phase = phase_of(freq, rate)
    frac = phase - np.floor(phase)
    if wave == "sine":
        return np.sin(2 * np.pi * phase)
    if wave == "triangle":
        return 4 * np.abs(frac - 0.5) - 1
    step = np.clip(freq / rate, 1e-6, 0.5)
    if wave == "saw":
        return 2 * frac - 1 - blep(frac, step)
    if wave == "square":
        edge = np.mod(frac - duty, 1.0)
        return np.where(frac < duty, 1.0, -1.0) + blep(frac, step) - blep(edge, step)
    raise ValueError(wave)


def blep(t, dt):
    """The correction that rounds a jump of 2 at phase 0 over one sample on each side (PolyBLEP),
    which keeps high notes of square and saw waves from folding back as out-of-tune tones."""
    out = np.zeros_like(t)
    after = t < dt
    x = t[after] / dt[after]
    out[after] = 2 * x - x * x - 1
    before = t > 1 - dt
    x = (t[before] - 1) / dt[before]
    out[before] = x * x + 2 * x + 1
    return out


def noise(freq, rate, rng):
    """White noise resampled at `freq` (sample and hold), so a low frequency gives a rumbling noise.

    A frequency at or above the sample rate is plain white noise.
    """
    rng = rng if rng is not None else np.random.default_rng(1)
    n = len(freq)
    if np.all(freq >= rate):
        return rng.uniform(-1, 1, n)
    steps = np.floor(phase_of(np.minimum(freq, rate), rate)).astype(np.int64)
    values = rng.uniform(-1, 1, steps[-1] + 2 if n else 1)
    return values[steps]


def adsr(n_gate, n_total, rate, attack, decay, sustain, release):
    """An envelope that rises, falls to the sustain level, holds until the gate closes, then releases.

    Each stage is linear in amplitude except the decay and release, which fall along a curve that
    sounds even; the release starts from whatever level the envelope had reached.
    """
    t = np.arange(n_total) / rate
    gate = n_gate / rate
    if n_total == 0:
        return np.zeros(0)
    attack = max(attack, 0.001)
    env = np.empty(n_total)
    rise = t < attack
    env[rise] = t[rise] / attack
    fall = ~rise
    td = (t[fall] - attack) / max(decay, 1e-4)
    env[fall] = sustain + (1 - sustain) * np.clip(1 - td, 0, 1) ** 2
    if n_gate < n_total:
        at_gate = level_at(gate, attack, decay, sustain)
        rel = t >= gate
        tr = (t[rel] - gate) / max(release, 1e-4)
        env[rel] = at_gate * np.clip(1 - tr, 0, 1) ** 2
    return env


def level_at(t, attack, decay, sustain):
    if t < attack:
        return t / attack
    return sustain + (1 - sustain) * max(0.0, 1 - (t - attack) / max(decay, 1e-4)) ** 2


def sweep(start, end, n, curve="exp"):
    """A per-sample track from start to end; exponential for frequencies, linear otherwise."""
    if n == 0:
        return np.zeros(0)
    x = np.linspace(0, 1, n)
    if curve == "exp" and start > 0 and end > 0:
        return start * (end / start) ** x
    return start + (end - start) * x


def svf(signal, cutoff, rate, mode, resonance=0.0):
    """A two-pole state-variable filter (trapezoidal form, stable at any cutoff) whose cutoff may
    change every sample. mode is "lp", "hp" or "bp"; resonance 0..0.95 raises the cutoff's peak.
    """
    cut = np.broadcast_to(np.asarray(cutoff, dtype=float), signal.shape)
    g = np.tan(np.pi * np.clip(cut, 10.0, 0.45 * rate) / rate)
    k = 1.414 * (1.0 - min(max(resonance, 0.0), 0.95)) + 0.02
    a1 = 1.0 / (1.0 + g * (g + k))
    a2 = g * a1
    a3 = g * a2
    a1, a2, a3 = a1.tolist(), a2.tolist(), a3.tolist()
    ic1 = ic2 = 0.0
    out = [0.0] * len(signal)
    pick = {"lp": 0, "hp": 1, "bp": 2}[mode]
    for i, x in enumerate(signal.tolist()):
        v3 = x - ic2
        v1 = a1[i] * ic1 + a2[i] * v3
        v2 = ic2 + a2[i] * ic1 + a3[i] * v3
        ic1 = 2 * v1 - ic1
        ic2 = 2 * v2 - ic2
        out[i] = v2 if pick == 0 else (x - k * v1 - v2) if pick == 1 else v1
    return np.asarray(out)


def biquad_ir(mode, cutoff, rate, length=4096):
    """The impulse response of a 12 dB/octave Butterworth low-pass ("lp") or high-pass ("hp")."""
    w = 2 * np.pi * min(cutoff, 0.45 * rate) / rate
    alpha = np.sin(w) / (2 * 0.7071)
    cos = np.cos(w)
    if mode == "lp":
        b = [(1 - cos) / 2, 1 - cos, (1 - cos) / 2]
    else:
        b = [(1 + cos) / 2, -(1 + cos), (1 + cos) / 2]
    a0, a1, a2 = 1 + alpha, -2 * cos, 1 - alpha
    b0, b1, b2 = (v / a0 for v in b)
    a1, a2 = a1 / a0, a2 / a0
    out = [0.0] * length
    x1 = x2 = y1 = y2 = 0.0
    for i in range(length):
        x = 1.0 if i == 0 else 0.0
        y = b0 * x + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2
        x2, x1, y2, y1 = x1, x, y1, y
        out[i] = y
    ir = np.asarray(out)
    ir[-256:] *= np.linspace(1, 0, 256)
    return ir


def note_filter(lowpass, highpass, rate):
    """One causal impulse response for a voice's fixed filters, or None when it has none."""
    ir = None
    for mode, cutoff in (("lp", lowpass), ("hp", highpass)):
        if cutoff is not None:
            part = biquad_ir(mode, cutoff, rate)
            ir = part if ir is None else np.convolve(ir, part)[: len(part)]
    return ir


def convolve(signal, ir):
    """signal filtered by ir; the result is longer by len(ir) - 1, so a tail is never cut."""
    n = len(signal) + len(ir) - 1
    size = 1 << (n - 1).bit_length()
    return np.fft.irfft(np.fft.rfft(signal, size) * np.fft.rfft(ir, size), size)[:n]


def echo(signal, rate, time, feedback, mix, wrap=False):
    """A feedback delay. With wrap the echoes of the end come round to the start (for loops)."""
    step = int(round(time * rate))
    if step <= 0 or mix <= 0:
        return signal
    wet = np.zeros_like(signal)
    tap = signal.copy()
    gain = 1.0
    for _ in range(12):
        gain *= feedback if _ else 1.0
        if gain < 0.01:
            break
        shift = step * (_ + 1)
        if wrap:
            wet += gain * np.roll(tap, shift)
        elif shift < len(signal):
            wet[shift:] += gain * tap[: len(signal) - shift]
    return signal + mix * wet


def render_voice(voice, rate, freq_track, n_gate, n_total, rng):
    """One layer or note: oscillator at the frequency track, shaped by vibrato, arpeggio and envelope."""
    freq = freq_track
    if voice.get("arp"):
        semis = voice["arp"]
        step = max(1, int(voice.get("arpstep", 0.06) * rate))
        index = (np.arange(n_total) // step) % len(semis)
        freq = freq * 2.0 ** (np.asarray(semis)[index] / 12.0)
    if voice.get("vib"):
        vrate, depth = voice["vib"]
        t = np.arange(n_total) / rate
        fade = np.clip(t / 0.15, 0, 1)
        freq = freq * 2.0 ** (depth * fade * np.sin(2 * np.pi * vrate * t) / 12.0)
    duty = voice.get("duty", 0.5)
    if isinstance(duty, tuple):
        duty = sweep(duty[0], duty[1], n_total, "lin")
    wave = voice["wave"]
    out = oscillator(wave, freq, rate, duty, rng)
    if voice.get("voices", 1) > 1 and wave != "noise":
        cents = voice.get("detune", 8.0)
        for k in range(1, voice["voices"]):
            sign = 1 if k % 2 else -1
            out = out + oscillator(wave, freq * 2 ** (sign * cents * ((k + 1) // 2) / 1200.0), rate, duty, rng)
        out = out / math.sqrt(voice["voices"])
    a, d, s, r = voice.get("adsr", (0.002, 0.05, 0.7, 0.05))
    return out * adsr(n_gate, n_total, rate, a, d, s, r) * voice.get("vol", 1.0)


def bitcrush(signal, bits):
    levels = 2 ** (bits - 1)
    return np.round(signal * levels) / levels


def dc_block(signal, rate, corner=20.0):
    """A first-order high-pass that removes any constant offset (a square of small duty has one)."""
    r = 1.0 - 2 * np.pi * corner / rate
    out = [0.0] * len(signal)
    prev_x = prev_y = 0.0
    for i, x in enumerate(signal.tolist()):
        prev_y = x - prev_x + r * prev_y
        prev_x = x
        out[i] = prev_y
    return np.asarray(out)
