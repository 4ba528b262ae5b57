"""Music: reading `content/audio/music/*.txt` and rendering a track as one seamless loop.

A track is sections of patterns on a step grid, played in an order. Everything that sounds past the
loop's end (release tails, filter ringing, echoes) is added back at its start, so the last sample
leads into the first as smoothly as any other two.
"""
import re
import zlib

import numpy as np

from . import loudness, sfx, synth
from .audiotext import SourceFault, lines_of, note_freq, note_number, number, voice

RATE = 22050
MIN_LOOP_SECONDS = 45.0
TARGET_DB = -17.0
PEAK_LIMIT = 10 ** (-1.5 / 20)
INSTRUMENT_KEYS = {
    "duty", "adsr", "vib", "arp", "arpstep", "lp", "hp", "vol", "voices", "detune", "gate", "delay", "octave",
}
DRUM_KEYS = sfx.LAYER_KEYS
NAME = re.compile(r"^[a-z][a-z0-9_]*$")
ORDER_ITEM = re.compile(r"^([A-Za-z0-9_]+)([+-]\d+)?$")
HOLD, REST = "-", "."


class Track:
    def __init__(self):
        self.id = None
        self.name = None
        self.tempo = None
        self.steps = 4
        self.instruments = {}  # name -> voice
        self.drums = {}  # name -> list of layers
        self.sections = {}  # name -> {row name -> [(line, token)]}
        self.section_lines = {}
        self.inherited = {}  # section -> rows copied from the section it is like, not yet replaced
        self.line_steps = {}  # (section, row) -> (line, steps it gave) for each pattern line
        self.order = []  # (section, transpose)
        self.order_line = None
        self.line = 1

    @property
    def file(self):
        return f"music_{self.name}.wav"

    def step_seconds(self):
        return 60.0 / self.tempo / self.steps

    def length_steps(self):
        return sum(section_length(self.sections[name]) for name, _ in self.order)


def section_length(rows):
    return max((len(tokens) for tokens in rows.values()), default=0)


def parse(text):
    """The track of one source and its faults as (line, message)."""
    track, faults = Track(), []
    section = None
    for line, _, words in lines_of(text):
        try:
            section = parse_line(track, section, words, line)
        except SourceFault as fault:
            faults.append((fault.line, fault.message))
    faults += check(track)
    return track, faults


def parse_line(track, section, words, line):
    head = words[0]
    if head == "music":
        if len(words) != 3 or not words[1].isdigit() or not NAME.match(words[2]):
            raise SourceFault(line, "write music ID NAME (a whole number and a lower-case name)")
        track.id, track.name, track.line = int(words[1]), words[2], line
    elif head in ("tempo", "steps"):
        if len(words) != 2:
            raise SourceFault(line, f"{head} takes one value")
        low, high = (40, 240) if head == "tempo" else (1, 8)
        value = number(words[1], line, head, low, high)
        setattr(track, head, value if head == "tempo" else int(value))
    elif head == "instrument":
        name = defined_name(words, line, track.instruments, "instrument")
        track.instruments[name] = voice(words[2:], line, INSTRUMENT_KEYS)
        for key in ("lp", "hp"):
            if isinstance(track.instruments[name].get(key), tuple):
                raise SourceFault(line, f"{key}: an instrument's filter has one cutoff; only effects sweep it")
    elif head == "drum":
        if len(words) < 3:
            raise SourceFault(line, "write drum NAME WAVE key=value ...")
        track.drums.setdefault(words[1], []).append(voice(words[2:], line, DRUM_KEYS))
    elif head == "section":
        section = start_section(track, words, line)
    elif head == "order":
        track.order_line = line
        track.order = [order_item(word, line) for word in words[1:]]
    elif section is None:
        raise SourceFault(line, f'unknown line "{head}" (music, tempo, steps, instrument, drum, section, order)')
    else:
        if words[0] in track.inherited[section]:
            track.inherited[section].discard(words[0])
            track.sections[section][words[0]] = []
            track.line_steps.pop((section, words[0]), None)
        counted = add_row(track, track.sections[section], words, line)
        track.line_steps.setdefault((section, words[0]), []).append((line, counted))
    return section


def start_section(track, words, line):
    """`section NAME`, or `section NAME like OTHER`: a copy of OTHER's rows, each of which is replaced
    by the rows given below it, so a variation names only what it changes."""
    if len(words) not in (2, 4) or (len(words) == 4 and words[2] != "like"):
        raise SourceFault(line, "write section NAME, or section NAME like OTHER")
    name = words[1]
    if name in track.sections:
        raise SourceFault(line, f'section "{name}" is defined twice')
    rows = {}
    if len(words) == 4:
        if words[3] not in track.sections:
            raise SourceFault(line, f'no section "{words[3]}" above to be like')
        rows = {row: list(tokens) for row, tokens in track.sections[words[3]].items()}
    track.sections[name], track.section_lines[name] = rows, line
    track.inherited[name] = set(rows)
    return name


def defined_name(words, line, table, kind):
    if len(words) < 3 or not NAME.match(words[1]):
        raise SourceFault(line, f"write {kind} NAME WAVE key=value ...")
    if words[1] in table or words[1] == "drums":
        raise SourceFault(line, f'{kind} "{words[1]}" is defined twice or reserved')
    return words[1]


def order_item(word, line):
    match = ORDER_ITEM.match(word)
    if not match:
        raise SourceFault(line, f'order: "{word}" should be a section name, optionally with +N or -N semitones')
    return match.group(1), int(match.group(2) or 0)


def add_row(track, rows, words, line):
    """A pattern line: `ROW [xN] [/M] tokens...`; lines of the same row in a section join up.

    xN plays the line N times; /M makes each token last M steps.
    """
    name, rest = words[0], words[1:]
    if name != "drums" and name not in track.instruments:
        raise SourceFault(line, f'unknown row "{name}" (an instrument defined above, or drums)')
    repeat = span = 1
    if rest and re.match(r"^x\d+$", rest[0]):
        repeat, rest = int(rest[0][1:]), rest[1:]
    if rest and re.match(r"^/\d+$", rest[0]):
        span, rest = int(rest[0][1:]), rest[1:]
    if repeat < 1 or span < 1:
        raise SourceFault(line, "a repeat xN or a span /M must be at least 1")
    tokens = [token for token in rest if token != "|"]
    if not tokens:
        raise SourceFault(line, f'row "{name}" has no steps')
    steps = []
    for token in tokens:
        check_token(track, name, token, line)
        filler = REST if token == REST or name == "drums" else HOLD
        steps += [(line, token)] + [(line, filler)] * (span - 1)
    rows.setdefault(name, []).extend(steps * repeat)
    return len(steps) * repeat


def check_token(track, row, token, line):
    if token in (HOLD, REST):
        return
    for part in token.split("+"):
        if row == "drums":
            if part not in track.drums:
                raise SourceFault(line, f'unknown drum "{part}" (define it with a drum line)')
        else:
            note_number(part, line)


def check(track):
    faults = []
    if track.id is None:
        faults.append((1, "the track has no music ID NAME line"))
    if track.tempo is None:
        faults.append((1, "the track has no tempo"))
    for name, rows in track.sections.items():
        want = section_length(rows)
        for row, tokens in rows.items():
            if len(tokens) != want:
                message = f'ragged pattern: row "{row}" of section {name} has {len(tokens)} steps, ' \
                          f"the section has {want}"
                faults.append((ragged_line(track, name, row, tokens), message))
    if not track.order:
        faults.append((track.order_line or 1, "the track has no order of sections"))
    for name, _ in track.order:
        if name not in track.sections:
            faults.append((track.order_line, f'order: no section "{name}"'))
    if faults:
        return faults
    if len({name for name, _ in track.order}) < 2:
        faults.append((track.order_line, "the order must use at least two sections"))
    seconds = track.length_steps() * track.step_seconds()
    if seconds < MIN_LOOP_SECONDS:
        message = f"the loop lasts {seconds:.1f} s; it must last at least {MIN_LOOP_SECONDS:.0f} s"
        faults.append((track.order_line, message))
    return faults


def ragged_line(track, section, row, tokens):
    """The first line of a ragged row that is not a whole number of bars, else the row's last line."""
    bar = 4 * track.steps
    for line, steps in track.line_steps.get((section, row), []):
        if steps % bar:
            return line
    return tokens[-1][0]


def notes_of(tokens):
    """(start step, length in steps, token) for each note or hit of a row."""
    out = []
    for index, (_, token) in enumerate(tokens):
        if token in (HOLD, REST):
            if token == HOLD and out and out[-1][0] + out[-1][1] == index:
                start, length, held = out[-1]
                out[-1] = (start, length + 1, held)
            continue
        out.append((index, 1, token))
    return out


def add_wrapped(bus, start, samples):
    """Adds samples into a loop buffer, carrying whatever passes the end round to the start."""
    n = len(bus)
    start %= n
    while len(samples):
        room = n - start
        bus[start : start + min(room, len(samples))] += samples[:room]
        samples, start = samples[room:], 0


def render(track):
    """The loop as samples at RATE, its length an exact number of steps."""
    step = track.step_seconds()
    total = int(round(track.length_steps() * step * RATE))
    rng = np.random.default_rng(zlib.crc32(track.name.encode()))
    hits = {name: sum_layers(layers, rng) for name, layers in track.drums.items()}
    buses = {name: np.zeros(total) for name in track.instruments}
    drums = np.zeros(total)
    cache = {}
    filters = {name: synth.note_filter(inst.get("lp"), inst.get("hp"), RATE)
               for name, inst in track.instruments.items()}
    offset = 0
    for name, transpose in track.order:
        rows = track.sections[name]
        for row, tokens in rows.items():
            for start, length, token in notes_of(tokens):
                at = int(round((offset + start) * step * RATE))
                level = accent(start, track.steps) * rng.uniform(0.94, 1.0)
                for part in token.split("+"):
                    if row == "drums":
                        add_wrapped(drums, at, hits[part] * level)
                    else:
                        inst = track.instruments[row]
                        key = (row, note_number(part, 0) + transpose + 12 * inst.get("octave", 0), length)
                        if key not in cache:
                            cache[key] = render_note(inst, key[1], length * step, rng, filters[row])
                        add_wrapped(buses[row], at, cache[key] * level)
        offset += section_length(rows)
    mix = drums
    for name, bus in buses.items():
        inst = track.instruments[name]
        if "delay" in inst:
            bus = synth.echo(bus, RATE, *inst["delay"], wrap=True)
        mix = mix + bus
    return master(mix)


def accent(start, steps):
    """The level of a note by where it falls: fullest on the first and third beat of a bar, a little
    softer on the others and softer again between beats, so that patterns do not sound mechanical."""
    if start % steps:
        return 0.82
    return 1.0 if (start // steps) % 2 == 0 else 0.92


def sum_layers(layers, rng):
    parts = [(int(layer.get("at", 0) * RATE), sfx.render_layer(layer, rng, RATE)) for layer in layers]
    out = np.zeros(max(start + len(part) for start, part in parts))
    for start, part in parts:
        out[start : start + len(part)] += part
    return out


def render_note(inst, midi, seconds, rng, ir):
    release = inst.get("adsr", (0, 0, 0, 0.05))[3]
    n_gate = max(1, int(seconds * inst.get("gate", 0.9) * RATE))
    n_total = n_gate + int(release * RATE) + 1
    track = np.full(n_total, note_freq(midi))
    note = synth.render_voice(inst, RATE, track, n_gate, n_total, rng)
    return note if ir is None else synth.convolve(note, ir)


def master(mix):
    """Sets the loop's weighted loudness, rounds off the few peaks above -6 dBFS (drum hits, mostly), and keeps the
    highest peak under the limit."""
    mix = mix - np.mean(mix)
    mix *= 10 ** ((TARGET_DB - loudness.overall(mix, RATE)) / 20)
    knee = 0.5
    over = np.abs(mix) > knee
    mix[over] = np.sign(mix[over]) * (knee + (1 - knee) * np.tanh((np.abs(mix[over]) - knee) / (1 - knee)))
    peak = float(np.max(np.abs(mix)))
    if peak > PEAK_LIMIT:
        mix *= PEAK_LIMIT / peak
    return mix
