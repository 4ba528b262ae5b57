"""Loudness as the ear weighs it: a K-style weighting (a shelf that lifts the highs by 4 dB and a
cut below 40 Hz), then the RMS of the loudest stretch. Effects and music are matched on this, so a
low boom and a bright click of the same number sound about equally loud."""
import math

import numpy as np


def weighted(samples, rate):
    """The samples filtered by the weighting, through the spectrum (it is used only to measure)."""
    size = 1 << max(0, len(samples) - 1).bit_length()  # a length the transform handles fast
    spectrum = np.fft.rfft(samples, size)
    f = np.fft.rfftfreq(size, 1.0 / rate)
    x = (f / 1681.0) ** 2
    shelf = np.sqrt((1 + 2.51 * x) / (1 + x))
    low = (f / 38.0) ** 2
    cut = low / np.sqrt(1 + low**2)
    return np.fft.irfft(spectrum * shelf * cut, n=size)[: len(samples)]


def loudest(samples, rate, seconds):
    """The weighted RMS, in dB, of the loudest `seconds` (or of the whole, if it is shorter)."""
    signal = weighted(samples, rate)
    n = max(1, min(len(signal), int(seconds * rate)))
    sums = np.concatenate([[0.0], np.cumsum(signal**2)])
    power = (sums[n:] - sums[:-n]) / n
    return 10 * math.log10(max(float(np.max(power)), 1e-18))


def overall(samples, rate):
    """The weighted RMS of the whole, in dB."""
    signal = weighted(samples, rate)
    return 10 * math.log10(max(float(np.mean(signal**2)), 1e-18))
