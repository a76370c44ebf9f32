#!/usr/bin/env python3
"""Unit tests for the rules of gen_tables.py (run: python3 tools/chardata/test_gen_tables.py).

The stroke and traditional-form cases read the real Unihan files.
"""

import sys
import unittest
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent))
import gen_tables as g  # noqa: E402


class SoundRule(unittest.TestCase):
    def test_initials_and_zero_initial_syllables(self):
        cases = {
            "bā": "水", "pí": "水", "míng": "水", "fēng": "水",
            "dà": "火", "tiān": "火", "nǚ": "火", "lóng": "火",
            "zǐ": "金", "cái": "金", "sān": "金", "zhāng": "金", "chūn": "金", "shān": "金", "rén": "金",
            "gōng": "木", "kǒu": "木", "jīn": "木", "qiān": "木", "xià": "木",
            "huá": "土", "ài": "土", "ér": "土", "ē": "土",
            # zero initial: rounded lips -> 水, tongue glide -> 火, bare vowels -> 土
            "wáng": "水", "wěi": "水", "yǔ": "水", "yuè": "水", "yún": "水",
            "yáng": "火", "yǒu": "火", "yè": "火", "yǒng": "火",
            "yī": "土", "yīn": "土", "yīng": "土", "wǔ": "土",
        }
        for reading, element in cases.items():
            with self.subTest(reading=reading):
                self.assertEqual(g.sound_element(reading), element)


class ReadingLetters(unittest.TestCase):
    def test_letters_outside_gbk_lose_their_tone_mark(self):
        cases = {"xíng": "xíng", "lǜ": "lǜ", "ń": "ń", "ň": "ň", "ǹ": "n", "ḿ": "m",
                 "m\u0300": "m", "ê\u0304": "ê", "ế": "ê", "ǹg": "ng"}
        for reading, expected in cases.items():
            with self.subTest(reading=reading):
                self.assertEqual(g.gbk_reading(reading), expected)
                self.assertTrue(g.gbk_ok(g.gbk_reading(reading)))


class Strokes(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.u = g.Unihan(g.load_unihan(g.DEFAULT_UNIHAN))

    def test_traditional_form(self):
        cases = {"湾": "灣", "云": "雲", "静": "靜", "发": "發", "万": "萬",  # distinct traditional form
                 "松": "松", "卜": "卜", "千": "千", "借": "借",  # common traditional characters keep themselves
                 "范": "范", "余": "余", "明": "明"}
        for ch, trad in cases.items():
            with self.subTest(ch=ch):
                self.assertEqual(g.traditional_form(self.u, ch), trad)

    def test_kangxi_counts(self):
        cases = {
            "湾": 26, "宝": 20, "龙": 16, "华": 14, "杨": 13, "张": 11, "明": 8, "王": 4,
            "金": 8, "伟": 11, "小": 3, "李": 7, "丽": 19, "欧": 15, "阳": 17, "振": 11, "中": 4,
            "清": 12, "玲": 10, "那": 11, "远": 17, "祥": 11, "肝": 9, "狗": 9, "被": 11, "情": 12,
            "一": 1, "四": 4, "五": 5, "七": 7, "九": 9, "十": 10,
        }
        for ch, n in cases.items():
            with self.subTest(ch=ch):
                self.assertEqual(g.kangxi_strokes(self.u, ch), n)

    def test_fixed_tables_override_counts(self):
        tables, left_out = g.stroke_tables(self.u, set("魑乃一爨明") | set(g.STROKE_TABLE_2))
        self.assertEqual("".join(tables[2]), g.STROKE_TABLE_2)
        self.assertIn("魑", tables[28])
        self.assertEqual(tables[8], ["明"])
        self.assertEqual(set(left_out), set("乃一爨"))


if __name__ == "__main__":
    unittest.main()
