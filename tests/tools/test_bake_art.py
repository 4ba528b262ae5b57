"""The art bake: what it writes for good sources, and how it reports bad ones."""
import json
import struct
import subprocess
import sys
import tempfile
import unittest
import zlib
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parents[2] / "tools"))

from bakelib import art  # noqa: E402

PALETTE = "K 171126\nr 7c2438\nR c73e38\nu 2a3587\ny f8b53a\n"
GOOD = """\
# A hero facing right, its walk and a skin.
sprite hero pivot 2,5 hand 3,3
.rr.
rRRr
.uu.
.uu.
.u.u
.u.u

derive hero_dip from hero : droprow 2
derive hero_walk1 from hero : rows 4
u..u
u..u

derive hero_left from hero : flipx ; pad 1 0 0 0
sprite floor tile
ry
yr
anim hero_walk 8 : hero_walk1 hero_dip hero hero_dip
skin gold from hero : swap u y
skin hero_red from hero : swap u r
skin hero_red_dark from hero_red : swap R r
"""


def read_atlas(path):
    """RGBA pixels of a PNG as the bake writes it (one IDAT chunk, no row filters)."""
    data = path.read_bytes()
    width, height = struct.unpack(">II", data[16:24])
    start = data.index(b"IDAT") + 4
    size = struct.unpack(">I", data[start - 8:start - 4])[0]
    raw = zlib.decompress(data[start:start + size])
    stride = width * 4 + 1
    return lambda x, y: raw[y * stride + 1 + x * 4:y * stride + 5 + x * 4]


class BakeArt(unittest.TestCase):
    def bake(self, text, palette=PALETTE):
        self.tmp = Path(tempfile.mkdtemp())
        art_dir = self.tmp / "content" / "art"
        (art_dir / "heroes").mkdir(parents=True)
        (art_dir / "palette.txt").write_text(palette)
        (art_dir / "heroes" / "hero.txt").write_text(text)
        self.out = self.tmp / "out" / "art"
        return art.bake(self.tmp / "content", self.out)

    def test_good_sources_bake_an_atlas_with_points_animations_and_skins(self):
        self.assertEqual(self.bake(GOOD), [])
        index = json.loads((self.out / "atlas.json").read_text())
        hero = index["sprites"]["hero"]
        self.assertEqual(hero["rect"][2:], [6, 8])  # 4x6 plus the outline
        self.assertEqual((hero["pivot"], hero["points"]), ([3, 6], {"hand": [4, 4]}))
        self.assertEqual(index["sprites"]["hero_left"]["points"]["hand"], [2, 4])  # mirrored, then padded
        self.assertEqual(index["sprites"]["floor"]["rect"][2:], [2, 2])
        self.assertFalse(index["sprites"]["floor"]["outlined"])
        self.assertEqual(index["animations"]["gold_walk"],
                         {"fps": 8, "loop": True, "frames": ["gold_walk1", "gold_dip", "gold", "gold_dip"]})
        self.assertIn("gold_left", index["sprites"])
        # A skin copies its own set only: hero_red is no part of hero's set when gold is made, and a
        # skin of a skin takes that skin's set.
        self.assertNotIn("hero_red_red_dark", index["sprites"])
        self.assertEqual(index["animations"]["hero_red_dark_walk"]["frames"][0], "hero_red_dark_walk1")
        self.assertFalse([name for name in index["sprites"] if name.startswith("hero_red_red")])
        self.assertTrue((self.out / "sheets" / "hero.png").exists())
        pixel = read_atlas(self.out / "atlas.png")
        x, y = hero["rect"][:2]
        self.assertEqual(pixel(x + 2, y), bytes.fromhex("171126ff"))  # the outline above ".rr."
        self.assertEqual(pixel(x, y)[3], 0)
        x, y = index["sprites"]["floor"]["rect"][:2]
        self.assertEqual(pixel(x - 1, y - 1), pixel(x, y))  # the tile's edge repeated around it
        self.assertEqual(pixel(x + 2, y + 2), pixel(x + 1, y + 1))
        self.assertEqual(self.bake_again(), [])

    def bake_again(self):
        stamp = (self.out / "stamp").read_text()
        (self.out / "atlas.png").write_bytes(b"kept")  # an unchanged source must not rewrite it
        faults = art.bake(self.tmp / "content", self.out)
        self.assertEqual((self.out / "atlas.png").read_bytes(), b"kept")
        self.assertEqual((self.out / "stamp").read_text(), stamp)
        return faults

    def test_derived_rows_match_what_the_ops_say(self):
        resolver_faults = art.Faults()
        source = art.Source(Path("x.txt"), "x.txt", "x")
        items = {
            "base": art.Item("base", source, 1, rows=["ab..", "cd..", "ef..", "gh..", "ij..", "kl.."]),
        }

        def derive(ops):
            items["d"] = art.Item("d", source, 2, base="base", ops=art._ops(source, 2, "d", ops, resolver_faults))
            resolver = art._Resolver(items, {c: b"\0\0\0" for c in "abcdefghijklK"}, resolver_faults)
            return resolver.get("d").rows

        cases = [
            ("flipx", ["..ba", "..dc", "..fe", "..hg", "..ji", "..lk"]),
            ("shift 1 -1", [".cd.", ".ef.", ".gh.", ".ij.", ".kl.", "...."]),
            ("droprow 2", ["....", "ab..", "cd..", "gh..", "ij..", "kl.."]),
            ("squash 2", ["....", "....", "ab..", "cd..", "ef..", "ij.."]),
            ("stretch 2", ["ef..", "gh..", "gh..", "ij..", "kl..", "kl.."]),
            ("swap ab ba ; rect 2 0 2 1 K", ["baKK", "cd..", "ef..", "gh..", "ij..", "kl.."]),
        ]
        for ops, rows in cases:
            with self.subTest(ops):
                self.assertEqual(derive(ops), rows)
        self.assertEqual(list(resolver_faults), [])

    def test_faults_name_file_line_and_sprite(self):
        label = "content/art/heroes/hero.txt"
        cases = [
            ("sprite a\nrr\nrrr\n", "3: a: ragged row, 3 wide, first row is 2"),
            ("sprite a\nrZ\n", "2: a: unknown colour 'Z'"),
            ("sprite a\nrr\nsprite a\nuu\n", "3: a: name used twice"),
            ("sprite a\nrr\nderive b from a : spin 2\n", "3: b: unknown op 'spin'"),
            ("derive b from nothing : flipx\n", "1: b: unknown base 'nothing'"),
            ("sprite a\nrr\nanim a_walk 8 : a a_walk9\n", "3: a_walk: no sprite 'a_walk9' for a frame"),
            ("sprite a\nrr\nderive b from a : swap r Q\n", "3: b: swap: unknown colour 'Q'"),
            ("derive a from b : flipx\nderive b from a : flipx\n", "2: b: 'a' is derived from itself"),
            ("sprite a\nrr\nderive b from a : rows 0\nrrr\n", "3: b: rows: replacement rows are not 2 wide"),
            ("skin b from nothing : flipx\n", "1: b: unknown base 'nothing'"),
            ("sprit a\n", "1: no sprite: unknown header 'sprit'"),
        ]
        for text, expected in cases:
            with self.subTest(expected):
                faults = self.bake(text)
                self.assertIn(f"{label}:{expected}", faults)
                self.assertFalse((self.out / "stamp").exists(), "a faulty bake must run again next time")

    def test_the_bake_command_exits_1_and_prints_each_fault(self):
        self.bake("sprite a\nrZ\n")
        bake = Path(__file__).resolve().parents[2] / "tools" / "bake"
        run = subprocess.run([sys.executable, str(bake), "--content", str(self.tmp / "content"),
                              "--out", str(self.tmp / "cli"), "--only", "art"], capture_output=True, text=True)
        self.assertEqual(run.returncode, 1)
        self.assertIn("content/art/heroes/hero.txt:2: a: unknown colour 'Z'", run.stderr)

    def test_an_unknown_palette_line_is_reported(self):
        faults = self.bake("sprite a\nrr\n", PALETTE + "Q nothex\n")
        self.assertEqual(faults, ["content/art/palette.txt:6: palette: expected a character and a hex colour, "
                                  "not 'Q nothex'"])


if __name__ == "__main__":
    unittest.main()
