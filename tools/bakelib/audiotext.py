"""The shared grammar of the sound sources: lines, notes and `key=value` voice parameters.

Every reader here raises `SourceFault`, which the caller turns into `file:line: message`.
"""
import re

from .synth import WAVES

NOTE = re.compile(r"^([a-g])([#b]?)(-?\d)$")
COMMENT = re.compile(r"(^|\s)#.*$")
SEMITONE = {"c": 0, "d": 2, "e": 4, "f": 5, "g": 7, "a": 9, "b": 11}


class SourceFault(Exception):
    def __init__(self, line, message):
        super().__init__(message)
        self.line = line
        self.message = message


def lines_of(text):
    """(line number, words) for each line that is not blank or a comment.

    A comment starts with `#` at the start of a line or after a space, so `f#4` is still a note.
    """
    for number, raw in enumerate(text.splitlines(), 1):
        body = COMMENT.sub("", raw).strip()
        if body:
            yield number, raw, body.split()


def note_number(token, line):
    """The MIDI number of a note written like `c4`, `f#3` or `eb5`; a4 is 69."""
    match = NOTE.match(token.lower())
    if not match:
        raise SourceFault(line, f'bad note "{token}" (a letter a-g, an optional # or b and an octave, as c4 or f#3)')
    letter, accidental, octave = match.groups()
    number = 12 * (int(octave) + 1) + SEMITONE[letter] + {"#": 1, "b": -1, "": 0}[accidental]
    if not 12 <= number <= 120:
        raise SourceFault(line, f'note "{token}" is out of range')
    return number


def note_freq(number):
    return 440.0 * 2 ** ((number - 69) / 12.0)


def number(text, line, key, low=None, high=None):
    try:
        value = float(text)
    except ValueError:
        raise SourceFault(line, f'{key}: "{text}" is not a number') from None
    if (low is not None and value < low) or (high is not None and value > high):
        raise SourceFault(line, f"{key}: {text} is outside {low}..{high}")
    return value


def numbers(text, line, key, count=None, low=None, high=None):
    values = [number(part, line, key, low, high) for part in text.split(",")]
    if count is not None and len(values) != count:
        raise SourceFault(line, f"{key}: wants {count} numbers separated by commas, got {len(values)}")
    return values


def freq_value(text, line, key):
    """A frequency in Hz or a note name."""
    if text and text[0].isalpha():
        return note_freq(note_number(text, line))
    return number(text, line, key, 1, 40000)


def glide(text, line, key, read):
    """`A` or `A>B`: a value that may slide from A to B over the sound."""
    parts = text.split(">")
    if len(parts) > 2 or not all(parts):
        raise SourceFault(line, f'{key}: "{text}" should be a value or start>end')
    values = tuple(read(part, line, key) for part in parts)
    return values if len(values) == 2 else values[0]


def duty_value(text, line, key):
    return number(text, line, key, 0.02, 0.98)


VOICE_KEYS = {
    "freq": lambda v, n: glide(v, n, "freq", freq_value),
    "curve": None,  # checked below
    "duty": lambda v, n: glide(v, n, "duty", duty_value),
    "len": lambda v, n: number(v, n, "len", 0.005, 8),
    "at": lambda v, n: number(v, n, "at", 0, 8),
    "adsr": lambda v, n: tuple(numbers(v, n, "adsr", 4, 0, 8)),
    "vib": lambda v, n: tuple(numbers(v, n, "vib", 2, 0, 40)),
    "arp": lambda v, n: numbers(v, n, "arp", None, -48, 48),
    "arpstep": lambda v, n: number(v, n, "arpstep", 0.005, 2),
    "lp": lambda v, n: glide(v, n, "lp", freq_value),
    "hp": lambda v, n: glide(v, n, "hp", freq_value),
    "bp": lambda v, n: glide(v, n, "bp", freq_value),
    "res": lambda v, n: number(v, n, "res", 0, 0.95),
    "vol": lambda v, n: number(v, n, "vol", 0, 4),
    "voices": lambda v, n: int(number(v, n, "voices", 1, 7)),
    "detune": lambda v, n: number(v, n, "detune", 0, 100),
    "bits": lambda v, n: int(number(v, n, "bits", 2, 16)),
    "gate": lambda v, n: number(v, n, "gate", 0.05, 1),
    "delay": lambda v, n: tuple(numbers(v, n, "delay", 3, 0, 2)),
    "octave": lambda v, n: int(number(v, n, "octave", -4, 4)),
}


def voice(words, line, allowed):
    """A voice from `WAVE key=value ...`; `allowed` names the keys this kind of line accepts."""
    if not words:
        raise SourceFault(line, f"a wave is missing (one of {', '.join(WAVES)})")
    if words[0] not in WAVES:
        raise SourceFault(line, f'unknown wave "{words[0]}" (one of {", ".join(WAVES)})')
    result = {"wave": words[0]}
    for word in words[1:]:
        key, eq, value = word.partition("=")
        if not eq or not value:
            raise SourceFault(line, f'"{word}" should be key=value')
        if key not in VOICE_KEYS or key not in allowed:
            raise SourceFault(line, f'unknown parameter "{key}" (known here: {", ".join(sorted(allowed))})')
        if key in result:
            raise SourceFault(line, f'parameter "{key}" given twice')
        if key == "curve":
            if value not in ("exp", "lin"):
                raise SourceFault(line, f'curve: "{value}" is not exp or lin')
            result[key] = value
        else:
            result[key] = VOICE_KEYS[key](value, line)
    return result
