"""The list of every sound the game plays (`content/audio/bank.txt`), checked against the sources.

Each line is `KIND ID NAME where it plays`, KIND being sound, music or interface. A line whose
sound has no source is a fault at that line; a source missing from the list is a fault at the
source's line, so neither a missing sound nor a stray one goes unnoticed.
"""
from .audiotext import lines_of

KINDS = ("sound", "music", "interface")


def check(path, name, effects, tracks):
    """Faults as `file:line: message`; effects and tracks are (source name, item) pairs."""
    faults, listed = [], {}
    for line, _, words in lines_of(path.read_text(encoding="utf-8")):
        if len(words) < 3 or words[0] not in KINDS or not words[1].isdigit():
            faults.append(f"{name}:{line}: write KIND ID NAME where it plays, KIND one of {', '.join(KINDS)}")
            continue
        key = (words[0], int(words[1]))
        if key in listed:
            faults.append(f"{name}:{line}: {words[0]} {words[1]} is listed twice")
        listed[key] = (line, words[2])
    made = {}
    for source, item in effects:
        made[(item.kind, item.id)] = (source, item)
    for source, item in tracks:
        made[("music", item.id)] = (source, item)
    for key, (line, wanted) in sorted(listed.items(), key=lambda entry: entry[1][0]):
        if key not in made:
            faults.append(f"{name}:{line}: {key[0]} {key[1]} \"{wanted}\" has no source")
        elif made[key][1].name != wanted:
            source, item = made[key]
            where = f"{source}:{item.line}"
            faults.append(f'{name}:{line}: {key[0]} {key[1]} is "{wanted}" here but "{item.name}" at {where}')
    for key, (source, item) in sorted(made.items()):
        if key not in listed:
            faults.append(f"{source}:{item.line}: {key[0]} {key[1]} \"{item.name}\" is missing from {name}")
    return faults
