#!/usr/bin/env python3
"""Generate the built-in character tables in data/characters/ from Unihan.

Usage:
    python3 tools/chardata/gen_tables.py [--unihan DIR] [--out DIR]

Reads the bzip2-compressed Unihan files (Unihan_*.txt.bz2, as installed by
Debian's unicode-data package in /usr/share/unicode), the hand-kept
given-name lists data/characters/{male,female}_{chars,names}.txt, the
elements of the traditional naming table tools/chardata/reference_elements.tsv
and the reviewed element exceptions tools/chardata/element_exceptions.tsv,
and writes, all UTF-8 with one trailing LF:

    data/characters/elements/{jin,mu,shui,huo,tu}.txt   five-element lists
    data/characters/strokes.txt                         stroke tables 1..48
    data/characters/bonus.txt                           the bonus list
    data/characters/pinyin.txt                          readings
The output depends only on the input files: running it twice gives the same
bytes. It prints the sizes it reached and every exception it applied;
tools/chardata/check_tables.py checks the written files.

Stated methods
==============

Characters covered
------------------
"GBK Han characters" are the CJK characters that encode in GBK: the 20,902
of U+4E00..U+9FA5 and 21 compatibility ideographs of U+F900..U+FAFF. A
compatibility ideograph that Unicode maps to a unified one (郎 U+F92C ->
郎 U+90CE) takes that character's data.
  - Stroke tables and readings: every GBK Han character (the exception is
    listed: a few Japanese-only characters have no Mandarin reading).
  - Element lists: every GB2312 character, every character of the 2013
    general standard list (通用规范汉字表, Unihan kTGH) that encodes in GBK,
    and every character of the telling rows, the fixed facts, the exception
    table, the given-name lists, POPULAR_NAME_CHARS (name characters
    parents use that neither the lists nor the general list hold: 娡) and
    every character of the reference table.

Stroke counts (strokes.txt)
---------------------------
Name numerology counts the strokes of a character's traditional form as the
Kangxi dictionary does, every radical in its original form: 氵 counts as 水
(4), 扌 as 手 (4), 忄 as 心 (4), 犭 as 犬 (4), 王 as a component as 玉 (5),
礻 as 示 (5), 艹 as 艸 (6), 月 for flesh as 肉 (6), 衤 as 衣 (6), 辶 as 辵 (7),
right 阝 as 邑 (7), left 阝 as 阜 (8).
  1. Traditional form: SURNAME_FORMS gives the form a surname is written in
     where it differs from the general traditional form (钟 -> 鍾, not 鐘).
     TRADITIONAL_KEEP characters are their own traditional form (surnames and
     name characters whose traditional spelling is the same character: 涂,
     not 塗; 党, not 黨; the surname 种 Chóng, not 種). Otherwise, of the
     kTraditionalVariant entries take the one most used in traditional text:
     lowest kFrequency (missing counts as 9); on a tie, the character itself
     when it is a common traditional character (Big5 level 1: 松 卜 借 注),
     else a form other than itself (静 -> 靜); then the GB 12345 counterpart
     (kGB1 equal to the character's kGB0), then the first listed. No
     kTraditionalVariant: the character.
  2. Count from the Kangxi radical and residual strokes of that form
     (kRSKangXi, else kRSUnicode): residual-based count R = the radical's
     full stroke count + residual. The written total T = kTotalStrokes of
     the form (its last value, the traditional glyph) says how many strokes
     the radical takes in the glyph: D = T - residual.
       a. D is the radical's full count or less (the radical is abbreviated,
          氵 3 for 水 4, or the Kangxi form of a component has a stroke more
          than the modern glyph, as 戈 in 成 and 廴 in 建 延): R. 成 7, 建 9.
       b. D is more than the radical's full count: the residual is short
          (Unihan's residual of 露 is 12, but 路 has 13 strokes), so the
          radical stands in full in the total and the count is T: 露 21,
          興 16, 斌 12, 政 9, 致 10, 紫 12, 鷺 24. A radical character
          itself (residual 0, 龜) keeps the radical's count.
       c. A negative residual (王 is 玉 less one stroke): T.
     STROKE_EXCEPTIONS lists, with reasons, the characters where an
     abbreviated radical hides a short residual (璐 is 王 4 + 路 13: D is 5,
     which looks like a full 玉).
  3. The numerals 一 to 十 count by their value (一 1, 二 2, ... 十 10).
  4. Table 2 and table 28 begin with fixed texts (STROKE_TABLE_2,
     STROKE_TABLE_28) whose characters stand there whatever they compute to;
     every other character follows in the table of its count, from table 1
     (一 乙 丨 ...) to the largest count (爨 30, 驫 and so 骉 30, 龘 48).
     strokes.txt has one line per count from 1 to the largest; a count that
     no character has gives an empty line.
Inside a table: the fixed text first, then code point order.

Five elements (elements/*.txt)
------------------------------
Every character of the element set stands in exactly one list, except 鷩
(木 and 水; the order of search gives it 木). Decided in this order:
  1. Fixed facts the program relies on. The ten stems and twelve branches
     by their own elements (甲乙 木, 丙丁 火, 戊己 土, 庚辛 金, 壬癸 水; 寅卯 木,
     巳午 火, 申酉 金, 亥子 水, 辰戌丑未 土), the five element characters
     themselves, ELEMENT_FACTS (明 水, 华 水, 伟 土, 龙 火), 鷩 (木 and 水),
     and the telling rows, which stay exactly as they are (so 乙, which
     opens the 土 row, is 土 and not 木).
  2. The reviewed exception table element_exceptions.tsv (character,
     element, reason): deliberate departures from step 3, or from the
     method for a character step 3 does not decide. The generator refuses
     an entry that changes nothing.
  3. The traditional naming table (reference_elements.tsv): the element
     that most of three public naming tools give. This is the table a
     parent meets when checking a character anywhere else.
  Characters the table does not list, or leaves tied, are decided by the
  method of steps 4 and 5:
  4. Meaning: the radical of the character as written (kRSUnicode) where it
     plainly makes the character one element (MEANING_RULES, each with its
     reason): 金/钅 -> 金; 水/氵, 冫 and 雨 -> 水; 火/灬 -> 火; 木 -> 木;
     艹, 竹 and 禾 -> 木 when the character names a plant (its Unihan
     definition names a plant, a part of one or plant growth); 土, 山, 石
     and 田 -> 土. MEANING_EXCLUDED lists the characters where the radical
     is only a shape, not the meaning (燕: the 灬 is a swallow's tail).
  5. Sound: reading 1 (the reading a name uses, see Readings) by the
     traditional 五音 rule on the initial: lip sounds 唇音 b p m f -> 水;
     tongue sounds 舌音 d t n l -> 火; teeth sounds 齿音 z c s zh ch sh r ->
     金; molar sounds 牙音 g k j q x -> 木; throat sounds 喉音 h and every
     syllable without an initial (a e o, y-, w-) -> 土.
     Mandarin j q x each merged three of the old classes before i and ü:
     molar 见溪群 (京 奇), teeth 精清从心邪 (静 千 心 祥) and throat 晓匣
     (轩 学). For a j q x syllable the initial of the character's Tang
     reading (Unihan kTang, about 3,800 common characters, looked up under
     the traditional form) decides: g k gh ng -> 木, ts tz dz s z -> 金,
     x h -> 土; without a Tang reading the Mandarin rule (木) stands.
There is no balancing step: the list sizes are what the method gives.
Order inside a list: the telling row, then the rest by stroke count of the
simplified character (first kTotalStrokes value), then code point.

Bonus list (bonus.txt)
----------------------
One run of characters in ascending code point order from U+4E02 to U+6B61.
It opens with the fixed row BONUS_OPENING (U+4E02..U+4E9E). From U+4E9F to
U+6B61 a character is taken when it encodes in GBK, has a Mandarin reading
and
  - lies outside GB2312: always;
  - is GB2312 level 2 (rows 56-87): unless it is missing from the 2013
    general list (no kTGH) or stands in its common level 1 (serial <= 3500);
  - is GB2312 level 1 (rows 16-55): when it is neither a school character
    (no kGradeLevel) nor among the frequent ones (kFrequency 1 to 3, or one
    of the first 400 of the 2013 general list, kTGH serial <= 400).
BONUS_FACTS overrides the rule for the characters listed there.

Readings (pinyin.txt)
---------------------
One line per character, in code point order, for every GBK Han character
that has a reading: the character, a TAB, the readings joined by ",". The
readings are the kMandarin values, then the further readings of the modern
dictionaries kXHC1983 and kTGHZ2013, each once; kHanyuPinyin (which keeps
archaic readings) only for characters that neither modern dictionary covers.
Reading 1 is the reading a name uses:
  - a character that is mainly a surname reads its surname reading first
    (SURNAME_READINGS: 单 shàn, 曾 zēng, 罗 luó, 尉 wèi ...);
  - a character common in given names reads its given-name reading first
    (GIVEN_NAME_READINGS: 子 zǐ, 兴 xīng, 长 cháng, 朝 zhāo ...);
  - otherwise a toneless reading never comes first when a toned one exists.
READING_FACTS gives readings to characters Unihan has none for (兙 shíkè).
A letter that GBK cannot encode (ḿ, ǹ, m̀, ế ...) loses its tone mark (the
combining marks are dropped until it encodes), and repeats are removed.
The readings are checked against an independent pinyin library by
tools/reading_reference/ (a development check, not run by the tests).
"""

import argparse
import bz2
import re
import sys
import unicodedata
from collections import Counter, defaultdict
from pathlib import Path

ROOT = Path(__file__).resolve().parents[2]
DEFAULT_UNIHAN = Path("/usr/share/unicode")
DEFAULT_OUT = ROOT / "data" / "characters"
EXCEPTIONS_FILE = Path(__file__).resolve().parent / "element_exceptions.tsv"
REFERENCE_FILE = Path(__file__).resolve().parent / "reference_elements.tsv"

ELEMENTS = ("金", "木", "水", "火", "土")
ELEMENT_FILES = {"金": "jin.txt", "木": "mu.txt", "水": "shui.txt", "火": "huo.txt", "土": "tu.txt"}
# Sizes the program was first described with, printed beside the sizes reached.
ELEMENT_SIZES = {"金": 1500, "木": 1828, "水": 1570, "火": 1365, "土": 785}

TELLING_ROWS = {
    "金": "匕刀人入厶才亍川寸千",
    "木": "干工弓丌及孑巾久口",
    "水": "勹卜乜凡亡下子巴",
    "火": "刁丁二力了彳大孓女",
    "土": "一乙又己山土丸兀",
}
STEMS_BRANCHES = {
    "甲": "木", "乙": "木", "丙": "火", "丁": "火", "戊": "土", "己": "土", "庚": "金", "辛": "金",
    "壬": "水", "癸": "水", "子": "水", "丑": "土", "寅": "木", "卯": "木", "辰": "土", "巳": "火",
    "午": "火", "未": "土", "申": "金", "酉": "金", "戌": "土", "亥": "水",
}
ELEMENT_NAMES = {el: el for el in ELEMENTS}
# Elements the rest of the program and its users rely on.
ELEMENT_FACTS = {"伟": "土", "明": "水", "华": "水", "龙": "火"}
# Standing in two lists; the first is the one found first by the program.
DOUBLE_LISTED = {"鷩": ("木", "水")}

# Radical (Kangxi number) -> (element, reason, condition). The condition
# "plant" asks that the character names a plant.
MEANING_RULES = {
    167: ("金", "金/钅: metal and metal things", None),
    85: ("水", "水/氵: water, rivers, liquids", None),
    15: ("水", "冫: ice and cold", None),
    173: ("水", "雨: rain, snow, frost, dew, cloud", None),
    86: ("火", "火/灬: fire, heat, light", None),
    75: ("木", "木: trees and wood", None),
    140: ("木", "艹: plants, where the character names one", "plant"),
    118: ("木", "竹: bamboo, where the character names a plant", "plant"),
    115: ("木", "禾: grain, where the character names a plant", "plant"),
    32: ("土", "土: earth and soil", None),
    46: ("土", "山: mountains", None),
    112: ("土", "石: stone and rock", None),
    102: ("土", "田: fields", None),
}
# The radical is only a shape here, not the meaning; these go to the sound rule.
MEANING_EXCLUDED = {
    "燕": "the 灬 is a swallow's tail", "熊": "the 灬 are a bear's legs",
    "焉": "a particle; the 灬 are a bird's feet", "冯": "surname 馮 (a horse), not ice",
    "冶": "smelting metal, not ice", "需": "to need; the 雨 is not rain",
    "霍": "suddenly, and a surname; not rain", "电": "lightning (電); the 田 is not a field",
    "畅": "unimpeded (暢); the 田 is not a field", "番": "the 田 is a paw print",
    "畏": "fear; the 田 is a ghost's head", "圣": "sage (聖); not earth",
    "岁": "year (歲); not a mountain", "岂": "a particle (豈); not a mountain",
    "求": "to seek; not water", "泰": "peaceful, great; not water", "永": "eternal; not water",
    "杀": "to kill (殺); not wood", "泵": "a pump; not stone",
    "硕": "large; the 石 gives the sound",
}
PLANT_WORDS = re.compile(
    r"\b(plants?|herbs?|herbaceous|grass(es)?|flowers?|blossoms?|petals?|trees?|bamboos?|grains?|"
    r"cereals?|rice|millet|wheat|barley|sorghum|seedlings?|sprouts?|moss|reeds?|rush(es)?|"
    r"sedges?|ferns?|vines?|creepers?|melons?|gourds?|beans?|vegetables?|vegetation|foliage|"
    r"mushrooms?|fung(us|i)|orchids?|lotus|lil(y|ies)|peon(y|ies)|chrysanthemums?|jasmine|"
    r"leaf|leaves|buds?|stalks?|shrubs?|weeds?|hemp|mugwort|wormwood|artemisia|angelica|celery|"
    r"hibiscus|lichee|litchi|duckweed|caltrop|thyme|tea|ginger|sesame|cotton|fruits?|"
    r"berr(y|ies)|lush|luxuriant)\b", re.I)

STROKE_TABLE_2 = "刁丁二力了又勹卜乜匕刀人入厶"
STROKE_TABLE_28 = "魑轹跞鹦齼滟戅笾戆棂"
NUMERAL_STROKES = {ch: i + 1 for i, ch in enumerate("一二三四五六七八九十")}
TRADITIONAL_KEEP = set("于余范郁干后谷丑斗里吁涂党种")
SURNAME_FORMS = {"钟": "鍾"}
# Traditional forms that name counts use where Unihan's first variant is another: 勋 is counted as
# 勳 (16), the form the Kangxi dictionary and the naming books list, not as the variant 勛 (12).
TRADITIONAL_FACTS = {"勋": "勳"}
# An abbreviated radical hiding a residual one short (rule 2 cannot see it).
STROKE_EXCEPTIONS = {
    "璐": (18, "王 (玉 5) + 路 13; Unihan's residual is 12"),
    "潞": (17, "氵 (水 4) + 路 13; Unihan's residual is 12"),
    "獁": (14, "犭 (犬 4) + 馬 10; Unihan's residual is 9"),
}

# Stroke counts of the 214 Kangxi radicals, as (last radical, strokes) runs.
_RADICAL_RUNS = ((6, 1), (29, 2), (60, 3), (94, 4), (117, 5), (146, 6), (166, 7), (175, 8),
                 (186, 9), (194, 10), (200, 11), (204, 12), (208, 13), (210, 14), (211, 15),
                 (213, 16), (214, 17))
KANGXI_RADICAL_STROKES = {}
_first = 1
for _last, _strokes in _RADICAL_RUNS:
    for _r in range(_first, _last + 1):
        KANGXI_RADICAL_STROKES[_r] = _strokes
    _first = _last + 1

BONUS_FIRST, BONUS_LAST = 0x4E02, 0x6B61
BONUS_OPENING = "丂丄丅丆丌丏丑丒丗丠両丢丣亐亓亖亗亙亜亞"
BONUS_FACTS = {"伟": True, "杰": True, "峰": True, "娜": True,
               "明": False, "华": False, "文": False, "丽": False}

# Characters that are mainly surnames: the surname reading comes first.
SURNAME_READINGS = {
    "单": "shàn", "曾": "zēng", "缪": "miào", "阚": "kàn", "盖": "gě", "召": "shào", "繁": "pó",
    "种": "chóng", "尉": "wèi", "罗": "luó", "仇": "qiú", "查": "zhā", "翟": "zhái", "解": "xiè",
    "区": "ōu", "覃": "qín", "薄": "bó", "冼": "xiǎn", "隗": "wěi", "逄": "páng",
    "谌": "chén", "任": "rén", "佴": "nài", "葛": "gě", "干": "gān", "於": "yū", "都": "dū",
    "乜": "niè", "肖": "xiāo",
}
# Characters common in given names: the reading a given name uses comes first.
GIVEN_NAME_READINGS = {
    "子": "zǐ", "兴": "xīng", "长": "cháng", "冠": "guàn", "卓": "zhuó", "朝": "zhāo", "泊": "bó",
    "拓": "tuò", "珩": "héng", "琢": "zhuó", "澎": "péng", "晟": "shèng", "隽": "jùn", "焘": "tāo",
    # 朴 is read piáo as a surname (surname_readings.txt) and pǔ in a given name (朴实).
    "朴": "pǔ",
}
# Readings Unihan does not give (metric units written as one character).
READING_FACTS = {
    "兙": ("shíkè",), "兡": ("bǎikè",), "嗧": ("jiālún",), "瓧": ("shíwǎ",), "瓰": ("fēnwǎ",),
    "瓱": ("háowǎ",), "甅": ("líwǎ",), "﨑": ("qí",),
}

# Popular name characters outside the name lists and the general list.
POPULAR_NAME_CHARS = "娡"

NAME_LIST_FILES = ("male_chars.txt", "male_names.txt", "female_chars.txt", "female_names.txt")

FIELDS = {
    "kGB0", "kGB1", "kTraditionalVariant", "kSimplifiedVariant", "kRSUnicode", "kRSKangXi",
    "kTotalStrokes", "kMandarin", "kHanyuPinyin", "kXHC1983", "kTGHZ2013", "kFrequency",
    "kGradeLevel", "kTGH", "kIICore", "kBigFive", "kDefinition", "kTang",
}
UNIHAN_FILES = ("Unihan_IRGSources.txt.bz2", "Unihan_OtherMappings.txt.bz2",
                "Unihan_Readings.txt.bz2", "Unihan_RadicalStrokeCounts.txt.bz2",
                "Unihan_Variants.txt.bz2", "Unihan_DictionaryLikeData.txt.bz2")


# ---------------------------------------------------------------- input

def load_unihan(directory):
    """Return {character: {field: value}} for the fields in FIELDS."""
    data = defaultdict(dict)
    for name in UNIHAN_FILES:
        path = Path(directory) / name
        if not path.exists():
            sys.exit(f"gen_tables: missing Unihan file {path}")
        with bz2.open(path, "rt", encoding="utf-8") as fh:
            for line in fh:
                if line.startswith("#") or not line.strip():
                    continue
                code, field, value = line.rstrip("\n").split("\t", 2)
                if field in FIELDS:
                    data[chr(int(code[2:], 16))][field] = value
    return data


def read_name_lists(out_dir):
    """Characters of the given-name lists that exist, in first-seen order."""
    seen = {}
    for name in NAME_LIST_FILES:
        path = Path(out_dir) / name
        if not path.exists():
            continue
        for ch in path.read_text(encoding="utf-8"):
            if is_han(ch):
                seen.setdefault(ch, name)
    return seen


def is_han(ch):
    cp = ord(ch)
    return 0x3400 <= cp <= 0x9FFF or 0x20000 <= cp <= 0x3FFFF or 0xF900 <= cp <= 0xFAFF


def gbk_ok(text):
    try:
        text.encode("gbk")
        return True
    except UnicodeEncodeError:
        return False


def code_points(value):
    """'U+6E7E U+7063' -> ['湾', '灣'] (Unihan variant fields)."""
    return [chr(int(tok[2:].split("<")[0], 16)) for tok in value.split()] if value else []


class Unihan:
    def __init__(self, data):
        self.d = data
        self.gb1 = {p["kGB1"]: c for c, p in data.items() if "kGB1" in p}

    def get(self, ch, field, default=None):
        return self.d.get(ch, {}).get(field, default)

    def gb2312_level(self, ch):
        """1 or 2 for GB2312 characters (rows 16-55 / 56-87), else 0."""
        v = self.get(ch, "kGB0")
        if not v:
            return 0
        return 1 if int(v[:2]) <= 55 else 2

    def big5_level(self, ch):
        """1 for Big5 common characters (A440-C67E), 2 for the rest of Big5, else 0."""
        v = self.get(ch, "kBigFive")
        if not v:
            return 0
        return 1 if int(v, 16) < 0xC940 else 2

    def tgh_serial(self, ch):
        v = self.get(ch, "kTGH")
        return int(v.split()[0].split(":")[1]) if v else None

    def frequency(self, ch):
        return int(self.get(ch, "kFrequency", "9"))

    def is_traditional_only(self, ch):
        simp = code_points(self.get(ch, "kSimplifiedVariant"))
        return bool(simp) and ch not in simp

    def main_reading(self, ch):
        v = self.get(ch, "kMandarin")
        if v:
            return v.split()[0]
        readings = self.readings(ch)
        return readings[0] if readings else None

    def display_readings(self, ch):
        """Readings for the pronunciation service: kMandarin, then the modern dictionaries
        kXHC1983 and kTGHZ2013; the historical kHanyuPinyin only for characters that neither
        covers, so archaic readings (明 mèng) do not reach a parent's screen."""
        out = []
        v = self.get(ch, "kMandarin")
        if v:
            out.extend(v.split())
        modern = [f for f in ("kXHC1983", "kTGHZ2013") if self.get(ch, f)]
        for field in modern or ["kHanyuPinyin"]:
            for entry in (self.get(ch, field) or "").split():
                out.extend(r for r in entry.split(":", 1)[1].split(",") if r)
        return list(dict.fromkeys(out))

    def readings(self, ch):
        """All Mandarin readings, in field order, without repeats."""
        out = []
        v = self.get(ch, "kMandarin")
        if v:
            out.extend(v.split())
        for field in ("kHanyuPinyin", "kXHC1983", "kTGHZ2013"):
            v = self.get(ch, field)
            if not v:
                continue
            for entry in v.split():
                out.extend(r for r in entry.split(":", 1)[1].split(",") if r)
        seen, uniq = set(), []
        for r in out:
            if r not in seen:
                seen.add(r)
                uniq.append(r)
        return uniq


# ---------------------------------------------------------------- strokes

def data_char(u, ch):
    """The character whose Unihan data serves ch: a compatibility ideograph
    that Unicode maps to a unified one uses that one's data."""
    norm = unicodedata.normalize("NFC", ch)
    return norm if len(norm) == 1 else ch


def traditional_form(u, ch):
    ch = data_char(u, ch)
    if ch in SURNAME_FORMS:
        return SURNAME_FORMS[ch]
    if ch in TRADITIONAL_FACTS:
        return TRADITIONAL_FACTS[ch]
    if ch in TRADITIONAL_KEEP:
        return ch
    variants = code_points(u.get(ch, "kTraditionalVariant"))
    if not variants:
        return ch
    counterpart = u.gb1.get(u.get(ch, "kGB0"))
    # On a frequency tie a common traditional character (Big5 level 1) keeps
    # itself (松, 借, 卜); any other prefers a distinct traditional form (静 -> 靜).
    keeps_itself = u.big5_level(ch) == 1
    return min(variants, key=lambda t: (u.frequency(t), (t == ch) != keeps_itself,
                                        t != counterpart, variants.index(t)))


def radical_residual(u, ch):
    v = u.get(ch, "kRSKangXi") or u.get(ch, "kRSUnicode")
    if not v:
        return None
    radical, residual = v.split()[0].split(".")
    return int(radical.rstrip("'")), int(residual)


def total_strokes(u, ch):
    v = u.get(ch, "kTotalStrokes")
    return int(v.split()[-1]) if v else None


def stroke_count(u, ch):
    """(count, rule) for a simplified character; see the docstring."""
    ch = data_char(u, ch)
    if ch in NUMERAL_STROKES:
        return NUMERAL_STROKES[ch], "numeral"
    if ch in STROKE_EXCEPTIONS:
        return STROKE_EXCEPTIONS[ch][0], "exception"
    trad = traditional_form(u, ch)
    rs = radical_residual(u, trad)
    total = total_strokes(u, trad)
    if rs is None:
        return total, "total"
    radical, residual = rs
    if residual < 0:
        return total, "negative residual"
    full = KANGXI_RADICAL_STROKES[radical]
    if total is not None and residual > 0 and total - residual > full:
        return total, "short residual"
    return full + residual, "residual"


def kangxi_strokes(u, ch):
    return stroke_count(u, ch)[0]


def stroke_tables(u, chars):
    """Return ({count: [chars]} for 1 to the largest count, {char: reason} for those left out)."""
    forced = {ch: 2 for ch in STROKE_TABLE_2}
    forced.update({ch: 28 for ch in STROKE_TABLE_28})
    tables = {n: [] for n in range(1, 29)}
    left_out = {}
    for ch in sorted(chars):
        if ch in forced:
            continue
        n = kangxi_strokes(u, ch)
        if n is None or n < 1:
            left_out[ch] = f"counts {n}"
        else:
            tables.setdefault(n, []).append(ch)
    for n in range(1, max(tables) + 1):
        tables.setdefault(n, [])
    tables[2] = list(STROKE_TABLE_2) + tables[2]
    tables[28] = list(STROKE_TABLE_28) + tables[28]
    return tables, left_out


def stroke_disagreements(u, chars):
    """Characters whose residual-based and total-based counts differ, by rule."""
    out = defaultdict(list)
    for ch in sorted(chars):
        trad = traditional_form(u, ch)
        rs = radical_residual(u, trad)
        total = total_strokes(u, trad)
        if rs is None or total is None or rs[1] < 0 or ch in NUMERAL_STROKES:
            continue
        full = KANGXI_RADICAL_STROKES[rs[0]]
        if total - rs[1] > full:
            out["short residual" if rs[1] > 0 else "radical itself"].append(ch)
    return out


# ---------------------------------------------------------------- character sets

def gbk_han():
    """Every GBK Han character, in code point order."""
    return [chr(cp) for cp in list(range(0x3400, 0xA000)) + list(range(0xF900, 0xFB00))
            if is_han(chr(cp)) and gbk_ok(chr(cp))]


def element_set(u, name_chars, exceptions, reference):
    gb2312 = sorted(c for c in u.d if u.get(c, "kGB0"))
    if len(gb2312) != 6763:
        sys.exit(f"gen_tables: expected 6763 GB2312 characters, found {len(gb2312)}")
    chosen = set(gb2312)
    chosen |= {c for c in u.d if u.get(c, "kTGH") and gbk_ok(c)}
    fixed = "".join(TELLING_ROWS.values()) + "".join(DOUBLE_LISTED) + "".join(fixed_elements())
    fixed += POPULAR_NAME_CHARS
    for ch in list(fixed) + list(name_chars) + list(exceptions) + list(reference):
        if not gbk_ok(ch):
            sys.exit(f"gen_tables: {ch} (U+{ord(ch):04X}) is not GBK-encodable")
        chosen.add(ch)
    return chosen


# ---------------------------------------------------------------- elements

_INITIALS = (("zh", "金"), ("ch", "金"), ("sh", "金"), ("b", "水"), ("p", "水"), ("m", "水"),
             ("f", "水"), ("d", "火"), ("t", "火"), ("n", "火"), ("l", "火"), ("g", "木"),
             ("k", "木"), ("j", "木"), ("q", "木"), ("x", "木"), ("h", "土"), ("r", "金"),
             ("z", "金"), ("c", "金"), ("s", "金"))


def toneless(reading):
    base = "".join(c for c in unicodedata.normalize("NFD", reading) if not unicodedata.combining(c))
    return base.lower()


def sound_element(reading):
    """Element of one reading by the 五音 of its initial; no initial is 喉音 土."""
    s = toneless(reading)
    for initial, element in _INITIALS:
        if s.startswith(initial):
            return element
    return "土"


# Tang initials (Unihan kTang) behind Mandarin j q x: the molar stops, the teeth
# affricates and sibilants, and the throat fricatives.
_TANG_INITIALS = (("ng", "木"), ("gh", "木"), ("g", "木"), ("k", "木"), ("q", "木"),
                  ("ts", "金"), ("tz", "金"), ("dz", "金"), ("s", "金"), ("z", "金"),
                  ("x", "土"), ("h", "土"))


def tang_element(u, ch):
    """五音 of the Tang initial of a character, or None when Unihan gives no Tang reading."""
    for form in (traditional_form(u, ch), ch):
        value = u.get(form, "kTang")
        if value:
            s = toneless(value.split()[0].lstrip("*"))
            for initial, element in _TANG_INITIALS:
                if s.startswith(initial):
                    return element
            return None
    return None


def reading_element(u, ch, reading):
    """Step 4: the 五音 of reading 1. Mandarin j q x merged the molar initials (见溪群,
    牙音) with the teeth initials (精清从心邪, 齿音) and the throat fricatives (晓匣, 喉音);
    for them the Tang initial decides where Unihan gives it."""
    if toneless(reading)[:1] in ("j", "q", "x"):
        return tang_element(u, ch) or sound_element(reading)
    return sound_element(reading)


def fixed_elements():
    """Step 1 of the element method: {char: element}; the telling rows win."""
    fixed = {}
    for table in (STEMS_BRANCHES, ELEMENT_NAMES, ELEMENT_FACTS):
        fixed.update(table)
    for ch, lists in DOUBLE_LISTED.items():
        fixed[ch] = lists[0]
    for el, row in TELLING_ROWS.items():
        for ch in row:
            fixed[ch] = el
    return fixed


def read_exceptions(path=EXCEPTIONS_FILE):
    """The reviewed element exceptions: {char: (element, reason)}."""
    out = {}
    for number, line in enumerate(Path(path).read_text(encoding="utf-8").splitlines(), 1):
        if not line.strip() or line.startswith("#"):
            continue
        parts = line.split("\t")
        if len(parts) != 3 or len(parts[0]) != 1 or parts[1] not in ELEMENTS or not parts[2].strip():
            sys.exit(f"gen_tables: {path.name} line {number}: expected character TAB element TAB reason")
        if parts[0] in out:
            sys.exit(f"gen_tables: {path.name} line {number}: {parts[0]} listed twice")
        out[parts[0]] = (parts[1], parts[2].strip())
    return out


def read_reference(path=REFERENCE_FILE):
    """The traditional naming table: {char: element}."""
    out = {}
    for number, line in enumerate(Path(path).read_text(encoding="utf-8").splitlines(), 1):
        if not line.strip() or line.startswith("#"):
            continue
        parts = line.split("\t")
        if len(parts) != 2 or len(parts[0]) != 1 or parts[1] not in ELEMENTS or parts[0] in out:
            sys.exit(f"gen_tables: {Path(path).name} line {number}: expected character TAB element, "
                     "each character once")
        out[parts[0]] = parts[1]
    return out


def names_a_plant(u, ch):
    return bool(PLANT_WORDS.search(u.get(ch, "kDefinition") or ""))


def meaning_element(u, ch):
    """Step 4: (element, reason) from the radical's meaning, or None."""
    if ch in MEANING_EXCLUDED:
        return None
    v = u.get(ch, "kRSUnicode")
    if not v:
        return None
    rule = MEANING_RULES.get(int(v.split()[0].split(".")[0].rstrip("'")))
    if rule is None:
        return None
    element, reason, condition = rule
    if condition == "plant" and not names_a_plant(u, ch):
        return None
    return element, reason


def method_element(u, ch):
    """(element, how) by steps 4 and 5 alone."""
    by_meaning = meaning_element(u, ch)
    if by_meaning:
        return by_meaning[0], "meaning"
    reading = name_reading(u, ch)
    return (reading_element(u, ch, reading) if reading else "土"), "sound"


def unexcepted_element(u, ch, reference):
    """(element, how) without the fixed facts and the exceptions: the reference table, else
    the method."""
    if ch in reference:
        return reference[ch], "reference"
    return method_element(u, ch)


def classify(u, chars, exceptions, reference):
    """Return ({char: element}, {char: how decided}, [(char, element, element without it)])."""
    fixed = fixed_elements()
    element, how, overridden = {}, {}, []
    for ch in sorted(chars):
        otherwise, otherwise_how = unexcepted_element(u, ch, reference)
        if ch in fixed:
            element[ch], how[ch] = fixed[ch], "fixed"
        elif ch in exceptions:
            element[ch], how[ch] = exceptions[ch][0], "exception"
        else:
            element[ch], how[ch] = otherwise, otherwise_how
        if how[ch] in ("fixed", "exception") and otherwise != element[ch]:
            overridden.append((ch, element[ch], otherwise))
    return element, how, overridden


def list_sizes(element):
    sizes = Counter(element.values())
    for lists in DOUBLE_LISTED.values():
        for extra in lists[1:]:
            sizes[extra] += 1
    return sizes


def element_lists(u, element):
    lists = {}
    for el in ELEMENTS:
        row = list(TELLING_ROWS[el])
        members = [c for c, e in element.items() if e == el and c not in row]
        members += [c for c, lst in DOUBLE_LISTED.items() if el in lst[1:] and c not in row]

        def key(c):
            v = u.get(c, "kTotalStrokes")
            return (int(v.split()[0]) if v else 99, ord(c))
        lists[el] = row + sorted(members, key=key)
    return lists


# ---------------------------------------------------------------- bonus

def bonus_included(u, ch):
    if ch in BONUS_FACTS:
        return BONUS_FACTS[ch]
    return bonus_rule(u, ch)


def bonus_rule(u, ch):
    if not gbk_ok(ch) or not u.get(ch, "kMandarin") and not u.readings(ch):
        return False
    level = u.gb2312_level(ch)
    if level == 0:
        return True
    if level == 2:
        serial = u.tgh_serial(ch)
        return serial is not None and serial > 3500
    serial = u.tgh_serial(ch)
    return (u.get(ch, "kGradeLevel") is None and u.frequency(ch) > 3
            and (serial is None or serial > 400))


def bonus_list(u):
    opening_end = ord(BONUS_OPENING[-1])
    chars = list(BONUS_OPENING)
    for cp in range(opening_end + 1, BONUS_LAST + 1):
        ch = chr(cp)
        if ch in u.d and bonus_included(u, ch):
            chars.append(ch)
    return chars


# ---------------------------------------------------------------- readings

def gbk_reading(reading):
    """Drop tone marks from letters that GBK cannot encode (ḿ -> m, ế -> ê)."""
    out = []
    for letter in unicodedata.normalize("NFC", reading):
        if gbk_ok(letter):
            out.append(letter)
            continue
        parts = unicodedata.normalize("NFD", letter)
        while parts and not gbk_ok(unicodedata.normalize("NFC", parts)):
            parts = parts[:-1]
        out.append(unicodedata.normalize("NFC", parts))
    return "".join(out)


def has_tone(reading):
    return any(unicodedata.combining(c) for c in unicodedata.normalize("NFD", reading))


def reading_line(u, ch):
    """The readings of a character, reading 1 the one a name uses."""
    src = data_char(u, ch)
    readings = []
    for r in list(READING_FACTS.get(ch, ())) + u.display_readings(src):
        r = gbk_reading(r)
        if r and r not in readings:
            readings.append(r)
    first = SURNAME_READINGS.get(src) or GIVEN_NAME_READINGS.get(src)
    if first is None and readings and not has_tone(readings[0]):
        first = next((r for r in readings if has_tone(r)), None)
    if first:
        if first in readings:
            readings.remove(first)
        readings.insert(0, first)
    return readings


def name_reading(u, ch):
    readings = reading_line(u, ch)
    return readings[0] if readings else None


# ---------------------------------------------------------------- output

def write_text(path, text):
    path.parent.mkdir(parents=True, exist_ok=True)
    data = (text.rstrip("\n") + "\n").encode("utf-8")
    if not path.exists() or path.read_bytes() != data:
        path.write_bytes(data)


def main(argv=None):
    ap = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    ap.add_argument("--unihan", default=str(DEFAULT_UNIHAN), help="folder with Unihan_*.txt.bz2")
    ap.add_argument("--out", default=str(DEFAULT_OUT), help="data/characters folder")
    args = ap.parse_args(argv)
    out = Path(args.out)

    overlap = set(SURNAME_READINGS) & set(GIVEN_NAME_READINGS)
    if overlap:
        sys.exit(f"gen_tables: both a surname and a given-name reading for {''.join(sorted(overlap))}")
    u = Unihan(load_unihan(args.unihan))
    name_chars = read_name_lists(out)
    exceptions = read_exceptions()
    reference = read_reference()
    gbk = gbk_han()
    chars = element_set(u, name_chars, exceptions, reference)
    fixed = fixed_elements()
    useless = [c for c in exceptions
               if c in fixed or unexcepted_element(u, c, reference)[0] == exceptions[c][0]]
    if useless:
        sys.exit(f"gen_tables: exceptions that change nothing: {''.join(useless)}")

    tables, left_out = stroke_tables(u, set(gbk) | set(name_chars) | chars)
    element, how, overridden = classify(u, chars, exceptions, reference)
    lists = element_lists(u, element)
    bonus = bonus_list(u)

    problems = []
    in_tables = {c for t in tables.values() for c in t}
    for ch in name_chars:
        if ch not in in_tables:
            problems.append(f"name character {ch} is in no stroke table ({left_out.get(ch)})")
    lines, no_reading = [], []
    for ch in sorted(set(gbk) | chars | set(name_chars)):
        readings = reading_line(u, ch)
        if not readings:
            no_reading.append(ch)
            continue
        if not gbk_ok(ch + "".join(readings)):
            problems.append(f"{ch}: not GBK-encodable")
        lines.append(ch + "\t" + ",".join(readings))
    for ch in sorted(chars | set(name_chars)):
        if ch in no_reading:
            problems.append(f"{ch} of the element lists or name lists has no reading")
    if problems:
        sys.exit("gen_tables: " + "\n  ".join(problems))

    for el in ELEMENTS:
        write_text(out / "elements" / ELEMENT_FILES[el], "，".join(lists[el]))
    write_text(out / "strokes.txt", "\n".join("".join(tables[n]) for n in sorted(tables)))
    write_text(out / "bonus.txt", "".join(bonus))
    write_text(out / "pinyin.txt", "\n".join(lines))

    print(f"GBK Han characters: {len(gbk)}; element set: {len(chars)} "
          f"({len(name_chars)} name-list characters)")
    sizes = list_sizes(element)
    print("element lists: " + ", ".join(
        f"{el} {len(lists[el])} ({(len(lists[el]) - ELEMENT_SIZES[el]) / ELEMENT_SIZES[el]:+.0%})"
        for el in ELEMENTS))
    assert all(sizes[el] == len(lists[el]) for el in ELEMENTS)
    decided = Counter(how.values())
    print(f"  decided by: fixed {decided['fixed']}, exception table {decided['exception']}, "
          f"reference table {decided['reference']}, meaning {decided['meaning']}, "
          f"sound {decided['sound']}")
    print("  fixed or excepted against the reference table or method: " + " ".join(
        f"{ch}{el}({m})" for ch, el, m in overridden))
    total = sum(len(t) for t in tables.values())
    print(f"stroke tables: {total} characters")
    print("  " + " ".join(f"{n}:{len(tables[n])}" for n in sorted(tables)))
    if left_out:
        print("  no table: " + " ".join(f"{c}({r})" for c, r in sorted(left_out.items())))
    fixed_moved = [c for c in STROKE_TABLE_2 + STROKE_TABLE_28
                   if kangxi_strokes(u, c) != (2 if c in STROKE_TABLE_2 else 28)]
    print("  fixed in table 2/28 against their count: " + " ".join(
        f"{c}({kangxi_strokes(u, c)})" for c in fixed_moved))
    for rule, found in sorted(stroke_disagreements(u, gbk).items()):
        print(f"  residual and total disagree, {rule} ({len(found)}): {''.join(found)}")
    bl = Counter(u.gb2312_level(c) for c in bonus)
    print(f"bonus list: {len(bonus)} ({bl[0]} outside GB2312, {bl[2]} level 2, {bl[1]} level 1)")
    for ch, wanted in BONUS_FACTS.items():
        if bonus_rule(u, ch) != wanted:
            print(f"  fixed {ch} {'in' if wanted else 'out'} (rule gives {'in' if not wanted else 'out'})")
    print(f"readings: {len(lines)} characters; none for {''.join(no_reading)}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
