"""The sound bake: faults name their file and line, music loops without a seam, and a bake with
unchanged sources does no work.

    python3 -m unittest discover -s tests/tools
"""
import json
import shutil
import sys
import tempfile
import textwrap
import unittest
from pathlib import Path

import numpy as np

TOOLS = Path(__file__).resolve().parents[2] / "tools"
sys.path.insert(0, str(TOOLS))

from bakelib import audio, audio_check, music, sfx  # noqa: E402

DASH = """\
sound 4 dash
  layer noise len=0.2 adsr=0.01,0.05,0.4,0.1 bp=600>2400
"""

# A track just over the shortest loop allowed: 16 bars of two sections at 80 beats a minute.
# Its last bass note is held to the very end, so its release must come round to the start.
TRACK = """\
music 44 test
tempo 80
steps 4
instrument lead square duty=0.25 adsr=0.01,0.1,0.6,0.3 lp=3000 vol=0.3 delay=0.375,0.4,0.3
instrument bass triangle adsr=0.005,0.1,0.8,0.4 vol=0.5 gate=1
drum k sine freq=150>45 len=0.2 adsr=0.001,0.12,0,0.05
drum h noise len=0.03 hp=7000 adsr=0.001,0.02,0,0.01 vol=0.3
section A
  lead x4 /2 c5 - e5 - g5 - e5 .  a5 - - - g5 - - .
  bass x4 /4 c3 g2 c3 g2  f2 c3 f2 c3
  drums x8 k . h . k . h . k . h . k . h h
section B
  lead x4 /2 d5 - f5 - a5 - f5 .  g5 - - - b5 - - .
  bass x4 /4 d3 a2 d3 a2  g2 d3 g2 -
  drums x8 k . h . k . h h k . h . k k h h
order A B
"""


class Content:
    """A content folder in a temporary directory, holding the given audio sources."""

    def __init__(self, files):
        self.root = Path(tempfile.mkdtemp())
        self.content = self.root / "content"
        for name, text in files.items():
            path = self.content / "audio" / name
            path.parent.mkdir(parents=True, exist_ok=True)
            path.write_text(textwrap.dedent(text))
        self.out = self.root / "out" / "audio"

    def bake(self):
        return audio.bake(self.content, self.out)

    def close(self):
        shutil.rmtree(self.root)


class FaultsTest(unittest.TestCase):
    CASES = [
        # (file, source, fault expected)
        ("sfx/a.txt", "sound 4 dash\n  layer sine freq=h5\n", "content/audio/sfx/a.txt:2: bad note \"h5\""),
        ("sfx/a.txt", "sound 4 dash\n  layer sine loud=3\n",
         'content/audio/sfx/a.txt:2: unknown parameter "loud"'),
        ("sfx/a.txt", "sound 4 dash\n  layer pulse freq=440\n",
         'content/audio/sfx/a.txt:2: unknown wave "pulse"'),
        ("sfx/a.txt", "sound 4 dash\n  layer sine adsr=0.1,0.2\n",
         "content/audio/sfx/a.txt:2: adsr: wants 4 numbers"),
        ("sfx/a.txt", "sound 4 dash\n  layer sine len=-1\n", "content/audio/sfx/a.txt:2: len: -1 is outside"),
        ("sfx/a.txt", "sound 4 dash\n  wobble 3\n", 'content/audio/sfx/a.txt:2: unknown line "wobble"'),
        ("sfx/a.txt", "\nsound 4 dash\n", 'content/audio/sfx/a.txt:2: sound "dash" has no layer'),
        ("music/t.txt", TRACK.replace("d5 - f5 - a5", "d5 - f5 - q5"),
         'content/audio/music/t.txt:13: bad note "q5"'),
        ("music/t.txt", TRACK.replace("g2 d3 g2 -", "g2 d3 g2"),
         'content/audio/music/t.txt:14: ragged pattern: row "bass" of section B has 112 steps, the section has 128'),
        # The short line of a row written over two lines is the one named.
        ("music/t.txt", TRACK.replace("  lead x4 /2 d5", "  lead x2 /2 d5 - f5 - a5 - f5 .  g5 - - - b5 -\n"
                                      "  lead x2 /2 d5"),
         'content/audio/music/t.txt:13: ragged pattern: row "lead" of section B has 120 steps'),
        ("music/t.txt", TRACK.replace("k k h h", "k x h h"),
         'content/audio/music/t.txt:15: unknown drum "x"'),
        ("music/t.txt", TRACK.replace("  bass x4 /4 c3", "  organ x4 /4 c3"),
         'content/audio/music/t.txt:10: unknown row "organ"'),
        ("music/t.txt", TRACK.replace("lp=3000", "lp=3000 slide=2"),
         'content/audio/music/t.txt:4: unknown parameter "slide"'),
        ("music/t.txt", TRACK.replace("lp=3000", "lp=3000>500"),
         "content/audio/music/t.txt:4: lp: an instrument's filter has one cutoff"),
        ("music/t.txt", TRACK.replace("section B", "section B like Q"),
         'content/audio/music/t.txt:12: no section "Q" above to be like'),
        ("music/t.txt", TRACK.replace("order A B", "order A C"),
         'content/audio/music/t.txt:16: order: no section "C"'),
        ("music/t.txt", TRACK.replace("order A B", "order A A"),
         "content/audio/music/t.txt:16: the order must use at least two sections"),
        ("music/t.txt", TRACK.replace("tempo 80", "tempo 160"),
         "content/audio/music/t.txt:16: the loop lasts 24.0 s"),
    ]

    def test_each_fault_names_file_and_line(self):
        for name, source, expected in self.CASES:
            with self.subTest(expected=expected):
                folder = Content({name: source})
                try:
                    faults = folder.bake()
                finally:
                    folder.close()
                self.assertTrue(any(f.startswith(expected) for f in faults), faults)

    def test_an_id_used_twice_is_a_fault_at_the_second_use(self):
        folder = Content({"sfx/a.txt": DASH, "sfx/b.txt": "\n" + DASH.replace("dash", "dash_two")})
        try:
            faults = folder.bake()
        finally:
            folder.close()
        self.assertEqual(faults, ["content/audio/sfx/b.txt:2: id 4 is already used at content/audio/sfx/a.txt:1"])

    def test_the_bank_list_and_the_sources_must_agree(self):
        cases = [
            ("sound 4 dash  the dash\nsound 12 shot_pistol  a shot\n",
             'content/audio/bank.txt:2: sound 12 "shot_pistol" has no source'),
            ("sound 4 dash  the dash\n",
             'content/audio/sfx/b.txt:1: sound 5 "hop" is missing from content/audio/bank.txt'),
            ("sound 4 dash  the dash\nsound 5 jump  a jump\n",
             'content/audio/bank.txt:2: sound 5 is "jump" here but "hop" at content/audio/sfx/b.txt:1'),
        ]
        for listing, expected in cases:
            with self.subTest(expected=expected):
                folder = Content({"sfx/a.txt": DASH, "sfx/b.txt": DASH.replace("4 dash", "5 hop"), "bank.txt": listing})
                try:
                    faults = folder.bake()
                finally:
                    folder.close()
                self.assertIn(expected, faults)

    def test_a_faulty_source_writes_nothing(self):
        folder = Content({"sfx/a.txt": DASH + "  layer sine freq=x\n"})
        try:
            self.assertTrue(folder.bake())
            self.assertFalse((folder.out / "sounds.json").exists())
        finally:
            folder.close()

    def test_a_section_like_another_replaces_only_the_rows_it_gives(self):
        track, faults = music.parse(TRACK.replace("order A B", "section C like A\n  bass x8 /8 c3 g2\norder A B C"))
        self.assertEqual(faults, [])
        self.assertEqual(track.sections["C"]["lead"], track.sections["A"]["lead"])
        self.assertEqual([token for _, token in track.sections["C"]["bass"][:9]], ["c3"] + ["-"] * 7 + ["g2"])

    def test_a_sharp_is_a_note_and_not_a_comment(self):
        sounds, faults = sfx.parse("sound 9 bell  # a bell\n  layer sine freq=f#5 len=0.1\n")
        self.assertEqual(faults, [])
        self.assertAlmostEqual(sounds[0].layers[0][1]["freq"], 739.99, places=1)


class BakeTest(unittest.TestCase):
    def setUp(self):
        self.folder = Content({"sfx/a.txt": DASH, "music/t.txt": TRACK})
        self.assertEqual(self.folder.bake(), [])

    def tearDown(self):
        self.folder.close()

    def test_bank_lists_every_sound_and_track(self):
        bank = json.loads((self.folder.out / "sounds.json").read_text())
        self.assertEqual(bank["sounds"]["4"], {"file": "sfx_dash.wav", "name": "dash", "volume": 1.0, "pitch": 1.0})
        self.assertEqual(bank["music"]["44"]["file"], "music_test.wav")
        self.assertEqual(bank["music"]["44"]["loopStart"], 0.0)
        samples, rate = audio.read_wav(self.folder.out / "music_test.wav")
        self.assertEqual(rate, music.RATE)
        self.assertAlmostEqual(len(samples) / rate, 48.0, places=3)

    def test_effect_starts_and_ends_at_silence_under_the_peak_limit(self):
        samples, rate = audio.read_wav(self.folder.out / "sfx_dash.wav")
        self.assertEqual(rate, 44100)
        self.assertLess(abs(samples[0]), 0.01)
        self.assertLess(abs(samples[-1]), 0.01)
        self.assertLess(np.max(np.abs(samples)), 10 ** (-1 / 20))

    def test_music_loops_without_a_seam(self):
        samples, _ = audio.read_wav(self.folder.out / "music_test.wav")
        steps = np.abs(np.diff(samples))
        seam = abs(samples[0] - samples[-1])
        self.assertLess(seam, 2 * np.percentile(steps, 99))
        # The held last note and the echoes sound on across the seam instead of stopping at it.
        self.assertGreater(np.max(np.abs(samples[:200])), 0.01)

    def test_unchanged_sources_are_not_baked_again(self):
        wav = self.folder.out / "sfx_dash.wav"
        track = self.folder.out / "music_test.wav"
        before = wav.stat().st_mtime_ns, track.stat().st_mtime_ns
        self.assertEqual(self.folder.bake(), [])
        self.assertEqual((wav.stat().st_mtime_ns, track.stat().st_mtime_ns), before)
        source = self.folder.content / "audio" / "sfx" / "a.txt"
        source.write_text(DASH.replace("len=0.2", "len=0.25"))
        self.assertEqual(self.folder.bake(), [])
        self.assertNotEqual(wav.stat().st_mtime_ns, before[0])
        self.assertEqual(track.stat().st_mtime_ns, before[1])

    def test_a_removed_sound_leaves_no_file_behind(self):
        source = self.folder.content / "audio" / "sfx" / "a.txt"
        source.write_text(DASH.replace("4 dash", "4 roll"))
        self.assertEqual(self.folder.bake(), [])
        self.assertEqual(sorted(p.name for p in self.folder.out.glob("*.wav")), ["music_test.wav", "sfx_roll.wav"])


class ContentTest(unittest.TestCase):
    def test_the_game_sounds_bake_and_pass_every_measurement(self):
        out = Path(tempfile.mkdtemp())
        try:
            self.assertEqual(audio.bake(TOOLS.parent / "content", out), [])
            index = json.loads((out / "sounds.json").read_text())
            self.assertEqual({"2", "41", "63"} - set(index["music"]), set())
            tracks = {entry["file"] for entry in index["music"].values()}
            faults = []
            for path in sorted(out.glob("*.wav")):
                measured, _, _ = audio_check.measure(path, path.name in tracks)
                faults += audio_check.faults_of(path.name, measured, path.name in tracks)
            self.assertEqual(faults, [])
        finally:
            shutil.rmtree(out)


if __name__ == "__main__":
    unittest.main()
