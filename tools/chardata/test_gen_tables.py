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
            # every syllable without an initial is 喉音 土
            "wáng": "土", "wěi": "土", "yǔ": "土", "yuè": "土", "yún": "土",
            "yáng": "土", "yǒu": "土", "yè": "土", "yǒng": "土",
            "yī": "土", "yīn": "土", "yīng": "土", "wǔ": "土", "ōu": "土",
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


_UNIHAN = []


class WithUnihan(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        if not _UNIHAN:
            _UNIHAN.append(g.Unihan(g.load_unihan(g.DEFAULT_UNIHAN)))
        cls.u = _UNIHAN[0]


class Elements(WithUnihan):
    def test_order_of_precedence(self):
        cases = {
            # fixed facts win over the naming table; the telling rows win over the stems
            "明": "水", "癸": "水", "丑": "土", "寅": "木", "未": "土", "乙": "土", "华": "水",
            "伟": "土", "龙": "火", "鷩": "木",
            # the naming table wins over the meaning and sound rules
            "红": "水", "兰": "木", "志": "火", "欣": "木", "月": "木", "俊": "火", "琳": "木",
            "春": "金", "冬": "火", "峰": "水",
            # a character the table leaves tied goes to the method: 征 zh 金 (sound)
            "征": "金",
        }
        reference = g.read_reference()
        self.assertNotIn("征", reference)
        element, how, _ = g.classify(self.u, set(cases), g.read_exceptions(), reference)
        for ch, el in cases.items():
            with self.subTest(ch=ch):
                self.assertEqual(element[ch], el, how[ch])

    def test_method_for_characters_the_table_does_not_list(self):
        cases = {
            # fixed facts win over meaning and sound
            "丙": "火", "庚": "金", "亥": "水", "乙": "土", "甲": "木", "华": "水", "明": "水",
            "子": "水",
            # the radical's meaning
            "雪": "水", "霞": "水", "露": "水", "凌": "水", "峰": "土", "磊": "土", "畔": "土",
            "铭": "金", "炎": "火", "松": "木", "芝": "木", "竹": "木",
            # the plant radicals only for plants; shapes that are not the meaning
            "艺": "土", "科": "木", "燕": "土", "电": "火", "需": "木", "硕": "金",
            # j q x by the Tang initial: molar 木, teeth 金, throat 土; no Tang reading: 木
            "京": "木", "奇": "木", "心": "金", "静": "金", "祥": "金", "轩": "土", "学": "土",
            "琪": "木",
            # sound, no initial as 喉音 土
            "宇": "土", "勇": "土", "阳": "土", "艳": "土", "雅": "土", "浩": "水", "德": "火",
        }
        element, how, _ = g.classify(self.u, set(cases), {}, {})
        for ch, el in cases.items():
            with self.subTest(ch=ch):
                self.assertEqual(element[ch], el, how[ch])

    def test_exception_table_is_well_formed(self):
        exceptions = g.read_exceptions()
        reference = g.read_reference()
        fixed = g.fixed_elements()
        for ch, (el, reason) in exceptions.items():
            with self.subTest(ch=ch):
                self.assertNotIn(ch, fixed)
                self.assertNotEqual(g.unexcepted_element(self.u, ch, reference)[0], el)
                self.assertTrue(reason)


class Readings(WithUnihan):
    def test_reading_one_is_the_name_reading(self):
        cases = {"单": "shàn", "曾": "zēng", "罗": "luó", "尉": "wèi", "种": "chóng", "繁": "pó",
                 "子": "zǐ", "长": "cháng", "兴": "xīng", "朝": "zhāo", "珩": "héng",
                 "明": "míng", "么": "yāo"}  # never a toneless reading first
        for ch, reading in cases.items():
            with self.subTest(ch=ch):
                self.assertEqual(g.reading_line(self.u, ch)[0], reading)
        self.assertEqual(g.reading_line(self.u, "兙"), ["shíkè"])
        self.assertEqual(g.reading_line(self.u, "\uf92c")[0], "láng")  # compatibility 郎


class Strokes(WithUnihan):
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
            "一": 1, "乙": 1, "四": 4, "五": 5, "七": 7, "九": 9, "十": 10,
            # above 28: the traditional form's count
            "骉": 30, "鸾": 30, "骊": 29, "鹳": 29, "爨": 30,
            # the residual one short: the total decides
            "露": 21, "兴": 16, "斌": 12, "政": 9, "致": 10, "紫": 12, "鹭": 24, "璐": 18,
            # the Kangxi form of a component longer than the modern glyph; radicals themselves
            "成": 7, "建": 9, "延": 7, "龟": 16,
            # surname forms
            "钟": 17, "涂": 11, "党": 10, "\uf92c": 13,
        }
        for ch, n in cases.items():
            with self.subTest(ch=ch):
                self.assertEqual(g.kangxi_strokes(self.u, ch), n)

    def test_fixed_tables_override_counts(self):
        tables, left_out = g.stroke_tables(self.u, set("魑乃一乙爨明") | set(g.STROKE_TABLE_2))
        self.assertEqual("".join(tables[2]), g.STROKE_TABLE_2 + "乃")
        self.assertIn("魑", tables[28])
        self.assertNotIn("魑", tables[21])
        self.assertEqual(tables[8], ["明"])
        # one-stroke characters and those above 28 have tables of their own
        self.assertEqual(tables[1], ["一", "乙"])
        self.assertEqual(tables[30], ["爨"])
        self.assertEqual(sorted(tables), list(range(1, 31)))
        self.assertEqual(left_out, {})


if __name__ == "__main__":
    unittest.main()
