"""The text files: every language holds every English record, no other, with the same markup."""
import re
import unittest
from collections import Counter
from pathlib import Path

import yaml

ROOT = Path(__file__).resolve().parents[2]
TEXT = ROOT / "content" / "text"
ENGLISH = "enUS"

# What a translation must carry over unchanged: format slots such as {0} or {val}, printf
# conversions such as %s or %d (their order matters), rich-text tags and line breaks.
BRACES = re.compile(r"\{[^{}]*\}")
PRINTF = re.compile(r"%(?:%|[-+#0]*\d*(?:\.\d+)?[sdifxXoeEgGcu])")
TAGS = re.compile(r"<[^<>]+>")


def markup(text):
    """The parts of a text that the game reads rather than shows."""
    return {
        "slots": Counter(BRACES.findall(text)),
        "conversions": PRINTF.findall(text),
        "tags": Counter(TAGS.findall(text)),
        "line breaks": text.count("\n"),
    }


def records(texts, code):
    """(grid, record) -> text of one language's file, and the faults of its shape."""
    faults, found = [], {}
    if not isinstance(texts, dict):
        return {}, [f"{code}: the file is not a mapping of grids"]
    for grid, entries in texts.items():
        if entries is None:
            entries = {}
        if not isinstance(entries, dict):
            faults.append(f"{code}: grid {grid} is not a mapping of record ids to texts")
            continue
        for record, text in entries.items():
            if not isinstance(record, str) or not isinstance(text, str):
                faults.append(f"{code}: {grid}.{record} is not a text under a text id")
            elif not text.strip():
                faults.append(f"{code}: {grid}.{record} is empty")
            else:
                found[(grid, record)] = text
    return found, faults


def problems(english, other, code):
    """Every way the language `code` falls short of the English texts."""
    base, faults = records(english, ENGLISH)
    mine, own_faults = records(other, code)
    faults += own_faults
    for grid, record in sorted(base.keys() - mine.keys()):
        faults.append(f"{code}: {grid}.{record} is missing")
    for grid, record in sorted(mine.keys() - base.keys()):
        faults.append(f"{code}: {grid}.{record} is not an English record")
    for key in sorted(base.keys() & mine.keys()):
        want, got = markup(base[key]), markup(mine[key])
        for kind in want:
            if want[kind] != got[kind]:
                faults.append(f"{code}: {key[0]}.{key[1]} has other {kind} than the English")
    return faults


def load(path):
    return yaml.safe_load(path.read_text(encoding="utf-8"))


def load_language(code):
    """One language's texts: content/text/CODE.yaml and every area's CODE.yaml, grids merged."""
    merged = {}
    for path in [TEXT / f"{code}.yaml"] + sorted(TEXT.glob(f"*/{code}.yaml")):
        if not path.exists():
            continue
        texts = load(path) or {}
        if not isinstance(texts, dict):
            return texts
        for grid, entries in texts.items():
            target = merged.setdefault(grid, {})
            if isinstance(entries, dict) and isinstance(target, dict):
                target.update(entries)
            else:
                merged[grid] = entries
    return merged


class CheckFindsFaults(unittest.TestCase):
    ENGLISH = {
        "UI": {"gold": "You found {0} coins", "hint": "<b>Press</b> %s to dash %d times", "two": "One\nTwo"},
        "Achivements": {"des.kill": "Defeat {val} monsters"},
    }
    GOOD = {
        "UI": {"gold": "Du hast {0} Münzen gefunden", "hint": "<b>Drücke</b> %s, um %d-mal zu sprinten",
               "two": "Eins\nZwei"},
        "Achivements": {"des.kill": "Besiege {val} Monster"},
    }

    def variant(self, grid, record, text):
        other = {name: dict(entries) for name, entries in self.GOOD.items()}
        if text is None:
            del other[grid][record]
        else:
            other[grid][record] = text
        return other

    def test_a_faithful_translation_passes(self):
        self.assertEqual(problems(self.ENGLISH, self.GOOD, "deDE"), [])

    def test_each_fault_is_reported(self):
        cases = [
            ("missing record", ("UI", "gold", None), "UI.gold is missing"),
            ("record English lacks", ("UI", "extra", "Mehr"), "UI.extra is not an English record"),
            ("lost slot", ("UI", "gold", "Du hast Münzen gefunden"), "UI.gold has other slots"),
            ("renamed slot", ("Achivements", "des.kill", "Besiege {wert} Monster"), "des.kill has other slots"),
            ("swapped conversions", ("UI", "hint", "<b>Drücke</b> %d-mal %s"), "UI.hint has other conversions"),
            ("lost tag", ("UI", "hint", "Drücke %s, um %d-mal zu sprinten"), "UI.hint has other tags"),
            ("lost line break", ("UI", "two", "Eins Zwei"), "UI.two has other line breaks"),
            ("empty text", ("UI", "two", " "), "UI.two is empty"),
            ("not a text", ("UI", "two", 2), "UI.two is not a text"),
        ]
        for name, (grid, record, text), expected in cases:
            with self.subTest(name):
                found = problems(self.ENGLISH, self.variant(grid, record, text), "deDE")
                self.assertTrue(any(expected in fault for fault in found), found)

    def test_an_unordered_slot_may_move(self):
        english = {"UI": {"pair": "{0} beats {1}"}}
        self.assertEqual(problems(english, {"UI": {"pair": "{1} は {0} に負ける"}}, "jaJP"), [])


class ShippedTexts(unittest.TestCase):
    def test_every_language_holds_every_record(self):
        listed = load(ROOT / "content" / "data" / "localisation.yaml")["langSupports"]
        languages = [entry["languagesSuport"] for entry in listed]
        files = sorted(path.stem for path in TEXT.glob("*.yaml"))
        self.assertEqual(sorted(languages), files, "a language without a text file, or a file for no language")
        for area in sorted(path for path in TEXT.iterdir() if path.is_dir()):
            with self.subTest(area.name):
                self.assertLessEqual({path.stem for path in area.glob("*.yaml")}, set(languages),
                                     "an area's file for no language")
        english = load_language(ENGLISH)
        base, faults = records(english, ENGLISH)
        self.assertEqual(faults, [])
        self.assertTrue(base)
        for code in languages:
            if code != ENGLISH:
                with self.subTest(code):
                    self.assertEqual(problems(english, load_language(code), code), [])


if __name__ == "__main__":
    unittest.main()
