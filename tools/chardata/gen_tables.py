#!/usr/bin/env python3
"""Generate the built-in character tables in data/characters/ from Unihan.

Usage:
    python3 tools/chardata/gen_tables.py [--unihan DIR] [--out DIR]

Reads the bzip2-compressed Unihan files (Unihan_*.txt.bz2, as installed by
Debian's unicode-data package in /usr/share/unicode) and the hand-kept
given-name lists data/characters/{male,female}_{chars,names}.txt, and
writes, all UTF-8 with one trailing LF:

    data/characters/elements/{jin,mu,shui,huo,tu}.txt   five-element lists
    data/characters/strokes.txt                         stroke tables 2..28
    data/characters/bonus.txt                           the bonus list
    data/characters/pinyin.txt                          readings
The output depends only on the input files: running it twice gives the same
bytes. It prints the sizes it reached; tools/chardata/check_tables.py checks
the written files against the figures the program relies on.

Stated methods
==============

Character set
-------------
The element lists and the stroke tables share one set of simplified
characters: every GB2312 character (Unihan kGB0, 6,763), every character of
the telling rows and forced stroke texts below and of the given-name lists,
and then further GBK characters outside GB2312, taken in this order until the
set holds SET_SIZE characters (the element list sizes added up, less one
because 鷩 stands in two lists):
  1. characters of level 1 or 2 of the 2013 general standard character list
     (kTGH serial <= 6500), by serial number;
  2. characters of its level 3 (mostly name and place characters) that the
     international core set marks as used in mainland China (kIICore holds
     G), by serial number;
  3. the other level-3 characters of the international core set, by serial.
A candidate must encode in GBK, have a Mandarin reading, not be a
traditional form (a kSimplifiedVariant other than itself excludes it) and get
a stroke count of 3 to 27 (so that it lands in a stroke table).

Stroke counts (strokes.txt)
---------------------------
Name numerology counts the strokes of a character's traditional form as the
Kangxi dictionary does, every radical in its original form: 氵 counts as 水
(4), 扌 as 手 (4), 忄 as 心 (4), 犭 as 犬 (4), 王 as a component as 玉 (5),
礻 as 示 (5), 艹 as 艸 (6), 月 for flesh as 肉 (6), 衤 as 衣 (6), 辶 as 辵 (7),
right 阝 as 邑 (7), left 阝 as 阜 (8).
  1. Traditional form: TRADITIONAL_KEEP characters are their own traditional
     form (surnames and name characters whose traditional spelling is the
     same character). Otherwise, of the kTraditionalVariant entries (the
     character itself may be one of them) take the one most used in
     traditional text: lowest kFrequency (missing counts as 9); on a tie,
     the character itself when it is a common traditional character (Big5
     level 1, kBigFive below C940: 松 卜 借 注), else a form other than
     itself (静 -> 靜); then the GB 12345 counterpart (the character whose
     kGB1 equals the character's kGB0), then the first listed. No
     kTraditionalVariant: the character itself.
  2. Count: Kangxi radical number and residual strokes of that form
     (kRSKangXi, else the first kRSUnicode value). With residual strokes >= 0
     the count is the radical's full stroke count (KANGXI_RADICAL_STROKES,
     e.g. 85 水 = 4, 170 阜 = 8, 163 邑 = 7) plus the residual; a negative
     residual (王 is 玉 less one stroke) falls back to kTotalStrokes of the
     traditional form (its last value, the traditional glyph).
  3. The numerals 一 to 十 count by their value (一 1, 二 2, ... 十 10).
  4. Table 2 and table 28 are fixed texts (STROKE_TABLE_2, STROKE_TABLE_28):
     their characters stand there whatever they compute to, and any other
     character computing to 2 or 28 is left out of the tables. Characters
     counting 1 (一 乙 丨 丶 丿) or more than 28 stand in no table.
Inside a table: the fixed text first, then code point order.

Five elements (elements/*.txt)
------------------------------
Every character of the set stands in exactly one list, except 鷩 (木 and 水).
Decided in this order:
  1. Fixed: the telling rows (the first entries of each list) and
     ELEMENT_FACTS.
  2. Radical: a character whose kRSUnicode radical is 金/钅 (167) -> 金,
     水/氵/氺 (85) -> 水, 火/灬 (86) -> 火, 木 (75) -> 木, 土 (32) -> 土.
  3. Sound of the main Mandarin reading (first kMandarin value), the
     traditional 五音 rule on the initial: lip sounds 唇音 b p m f -> 水;
     tongue sounds 舌音 d t n l -> 火; teeth sounds 齿音 z c s zh ch sh r
     -> 金; molar sounds 牙音 g k j q x -> 木; throat sounds 喉音 h and
     syllables without an initial -> 土.
     Secondary rule for syllables without an initial (the pure sound rule
     puts about 1,250 characters under 土 against 785 wanted and too few
     under 水 and 火): a syllable opening with rounded lips, w- (except the
     bare vowel wu) or yu-, goes to 水; one opening with the tongue glide y
     before a, e or o (ya ye yao you yan yang yong) goes to 火; yi, yin,
     ying, wu, the bare vowels and h stay 土.
  4. Balancing to the target sizes (ELEMENT_TARGETS): while a list holds
     more than its target, characters decided by step 3 move to another
     list that is below its target when one of their further readings
     (kMandarin, kHanyuPinyin, kXHC1983, kTGHZ2013, in that order) gives
     that list by the rule of step 3. Only rarer characters move, GBK-only
     ones first, then GB2312 level 2, each group in code point order; the
     common GB2312 level-1 characters always keep the element of their main
     reading. When no character of an over-full list leads
     directly to a list under its target, the shortest chain through other
     lists is used (one character moves along each link, so the lists in
     between keep their size). A character moves at most once.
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
One line per character, in code point order, for every character of the
element lists, stroke tables, bonus list, name lists and GB2312:
the character, a TAB, the readings joined by ",": the kMandarin values, then
the further readings of the modern dictionaries kXHC1983 and kTGHZ2013, each
once; kHanyuPinyin (which keeps archaic readings) only for characters that
neither modern dictionary covers.
For the surnames in SURNAME_READINGS the surname reading comes first. A
letter that GBK cannot encode (ḿ, ǹ, m̀, ế ...) loses its tone mark (the
combining marks are dropped until it encodes), and repeats are removed.
"""

import argparse
import bz2
import sys
import unicodedata
from collections import Counter, defaultdict
from pathlib import Path

ROOT = Path(__file__).resolve().parents[2]
DEFAULT_UNIHAN = Path("/usr/share/unicode")
DEFAULT_OUT = ROOT / "data" / "characters"

ELEMENTS = ("金", "木", "水", "火", "土")
ELEMENT_FILES = {"金": "jin.txt", "木": "mu.txt", "水": "shui.txt", "火": "huo.txt", "土": "tu.txt"}
ELEMENT_TARGETS = {"金": 1500, "木": 1828, "水": 1570, "火": 1365, "土": 785}
SET_SIZE = sum(ELEMENT_TARGETS.values()) - 1  # 鷩 is listed twice

TELLING_ROWS = {
    "金": "匕刀人入厶才亍川寸千",
    "木": "干工弓丌及孑巾久口",
    "水": "勹卜乜凡亡下子巴",
    "火": "刁丁二力了彳大孓女",
    "土": "一乙又己山土丸兀",
}
# Characters whose element is fixed whatever the method gives.
ELEMENT_FACTS = {"伟": "土", "明": "水", "华": "水", "龙": "火", "川": "金", "千": "金", "子": "水"}
# Standing in two lists; the first is the one found first by the program.
DOUBLE_LISTED = {"鷩": ("木", "水")}

RADICAL_ELEMENTS = {167: "金", 85: "水", 86: "火", 75: "木", 32: "土"}

STROKE_TABLE_2 = "刁丁二力了又勹卜乜匕刀人入厶"
STROKE_TABLE_28 = "魑轹跞鹦齼滟戅笾戆棂"
NUMERAL_STROKES = {ch: i + 1 for i, ch in enumerate("一二三四五六七八九十")}
TRADITIONAL_KEEP = set("于余范郁干后谷丑斗里吁")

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

SURNAME_READINGS = {"单": "shàn", "曾": "zēng", "仇": "qiú", "查": "zhā", "翟": "zhái",
                    "解": "xiè", "区": "ōu", "朴": "piáo", "覃": "qín", "尉": "yù"}

NAME_LIST_FILES = ("male_chars.txt", "male_names.txt", "female_chars.txt", "female_names.txt")

FIELDS = {
    "kGB0", "kGB1", "kTraditionalVariant", "kSimplifiedVariant", "kRSUnicode", "kRSKangXi",
    "kTotalStrokes", "kMandarin", "kHanyuPinyin", "kXHC1983", "kTGHZ2013", "kFrequency",
    "kGradeLevel", "kTGH", "kIICore", "kBigFive",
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

def traditional_form(u, ch):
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


def kangxi_strokes(u, ch):
    """Numerology stroke count of a simplified character (see the docstring)."""
    if ch in NUMERAL_STROKES:
        return NUMERAL_STROKES[ch]
    trad = traditional_form(u, ch)
    rs = radical_residual(u, trad)
    if rs is None:
        return total_strokes(u, trad)
    radical, residual = rs
    if residual < 0:
        return total_strokes(u, trad)
    return KANGXI_RADICAL_STROKES[radical] + residual


def stroke_tables(u, chars):
    """Return ({count: [chars]} for 2..28, {char: reason} for those left out)."""
    forced = {ch: 2 for ch in STROKE_TABLE_2}
    forced.update({ch: 28 for ch in STROKE_TABLE_28})
    tables = {n: [] for n in range(2, 29)}
    left_out = {}
    for ch in sorted(chars):
        if ch in forced:
            continue
        n = kangxi_strokes(u, ch)
        if n is None or n < 2:
            left_out[ch] = f"counts {n}"
        elif n > 28:
            left_out[ch] = f"counts {n} (> 28)"
        elif n in (2, 28):
            left_out[ch] = f"counts {n}, not in the fixed table {n}"
        else:
            tables[n].append(ch)
    tables[2] = list(STROKE_TABLE_2) + tables[2]
    tables[28] = list(STROKE_TABLE_28) + tables[28]
    return tables, left_out


# ---------------------------------------------------------------- character set

def build_character_set(u, name_chars):
    gb2312 = sorted(c for c in u.d if u.get(c, "kGB0"))
    if len(gb2312) != 6763:
        sys.exit(f"gen_tables: expected 6763 GB2312 characters, found {len(gb2312)}")
    chosen = set(gb2312)
    fixed = "".join(TELLING_ROWS.values()) + STROKE_TABLE_2 + STROKE_TABLE_28 + "".join(DOUBLE_LISTED)
    for ch in list(fixed) + list(name_chars):
        if not gbk_ok(ch):
            sys.exit(f"gen_tables: {ch} (U+{ord(ch):04X}) is not GBK-encodable")
        chosen.add(ch)

    def candidate(ch):
        return (ch not in chosen and gbk_ok(ch) and u.get(ch, "kMandarin")
                and not u.is_traditional_only(ch) and 3 <= (kangxi_strokes(u, ch) or 0) <= 27)

    ranked = []
    for ch in u.d:
        serial = u.tgh_serial(ch)
        if serial is None or not candidate(ch):
            continue
        core = u.get(ch, "kIICore") or ""
        if serial <= 6500:
            ranked.append((1, serial, ch))
        elif "G" in core:
            ranked.append((2, serial, ch))
        elif core:
            ranked.append((3, serial, ch))
    for _, _, ch in sorted(ranked):
        if len(chosen) >= SET_SIZE:
            break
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
    """Element of one reading by its initial (step 3 of the method)."""
    s = toneless(reading)
    for initial, element in _INITIALS:
        if s.startswith(initial):
            return element
    if s.startswith("w"):
        return "土" if s == "wu" else "水"
    if s.startswith("yu"):
        return "水"
    if s.startswith("y"):
        return "土" if s in ("yi", "yin", "ying") else "火"
    return "土"


def radical_element(u, ch):
    v = u.get(ch, "kRSUnicode")
    if not v:
        return None
    return RADICAL_ELEMENTS.get(int(v.split()[0].split(".")[0].rstrip("'")))


def classify(u, chars):
    """Return ({char: element}, {char: how decided}, list of forced facts)."""
    element, how, forced = {}, {}, []
    fixed = {}
    for el, row in TELLING_ROWS.items():
        for ch in row:
            fixed[ch] = el
    fixed.update(ELEMENT_FACTS)
    for ch, lists in DOUBLE_LISTED.items():
        fixed[ch] = lists[0]
    for ch in sorted(chars):
        by_radical = radical_element(u, ch)
        reading = u.main_reading(ch)
        by_method = by_radical or (sound_element(reading) if reading else "土")
        if ch in fixed:
            element[ch], how[ch] = fixed[ch], "fixed"
            if by_method != fixed[ch]:
                forced.append((ch, fixed[ch], by_method))
        elif by_radical:
            element[ch], how[ch] = by_radical, "radical"
        else:
            element[ch], how[ch] = by_method, "sound"
    return element, how, forced


def list_sizes(element):
    sizes = Counter(element.values())
    for lists in DOUBLE_LISTED.values():
        for extra in lists[1:]:
            sizes[extra] += 1
    return sizes


def balance(u, element, how):
    """Step 4: move sound-decided characters toward the target sizes.

    Each round takes the first list (in element order) that is over its
    target and finds the shortest chain of lists leading from it to a list
    under its target, where a link A -> B means some character of A has a
    further reading giving B. The first such character of each link moves
    one step along the chain, so the over-full list shrinks by one, the
    under-full one grows by one, and the lists in between keep their size.
    A character moves at most once; GB2312 level-1 characters never move.
    """
    sizes = list_sizes(element)
    movable = sorted((c for c in element if how[c] == "sound" and u.gb2312_level(c) != 1),
                     key=lambda c: (u.gb2312_level(c), ord(c)))
    alternatives = {}
    for ch in movable:
        alts = []
        for r in u.readings(ch)[1:]:
            el = sound_element(r)
            if el != element[ch] and el not in alts:
                alts.append(el)
        alternatives[ch] = alts

    def first_mover(src, dst):
        for ch in movable:
            if how[ch] == "sound" and element[ch] == src and dst in alternatives[ch]:
                return ch
        return None

    def chain_from(start):
        prev, queue = {start: None}, [start]
        while queue:
            a = queue.pop(0)
            for b in ELEMENTS:
                if b in prev or first_mover(a, b) is None:
                    continue
                prev[b] = a
                if sizes[b] < ELEMENT_TARGETS[b]:
                    chain = [b]
                    while prev[chain[-1]] is not None:
                        chain.append(prev[chain[-1]])
                    return chain[::-1]
                queue.append(b)
        return None

    moved = 0
    while True:
        chain = None
        for el in ELEMENTS:
            if sizes[el] > ELEMENT_TARGETS[el]:
                chain = chain_from(el)
                if chain:
                    break
        if not chain:
            return moved
        for src, dst in zip(chain, chain[1:]):
            ch = first_mover(src, dst)
            element[ch], how[ch] = dst, "reading"
            sizes[src] -= 1
            sizes[dst] += 1
            moved += 1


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


def reading_line(u, ch):
    readings = []
    for r in u.display_readings(ch):
        r = gbk_reading(r)
        if r and r not in readings:
            readings.append(r)
    surname = SURNAME_READINGS.get(ch)
    if surname:
        if surname in readings:
            readings.remove(surname)
        readings.insert(0, surname)
    return readings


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

    u = Unihan(load_unihan(args.unihan))
    name_chars = read_name_lists(out)
    chars = build_character_set(u, name_chars)

    tables, left_out = stroke_tables(u, chars)
    element, how, forced = classify(u, chars)
    moved = balance(u, element, how)
    lists = element_lists(u, element)
    bonus = bonus_list(u)

    problems = []
    in_tables = {c for t in tables.values() for c in t}
    for ch in name_chars:
        # 一 and 乙 count one stroke, and no table holds one-stroke characters.
        if ch not in in_tables and kangxi_strokes(u, ch) != 1:
            problems.append(f"name character {ch} is in no stroke table ({left_out.get(ch)})")
        if ch not in element:
            problems.append(f"name character {ch} is in no element list")
    pinyin_chars = set(chars) | set(bonus) | set(name_chars) | in_tables
    pinyin_chars |= {c for c in u.d if u.get(c, "kGB0")}
    lines = []
    for ch in sorted(pinyin_chars):
        readings = reading_line(u, ch)
        if not readings:
            problems.append(f"{ch} has no reading")
        if not gbk_ok(ch + "".join(readings)):
            problems.append(f"{ch}: not GBK-encodable")
        lines.append(ch + "\t" + ",".join(readings))
    if problems:
        sys.exit("gen_tables: " + "\n  ".join(problems))

    for el in ELEMENTS:
        write_text(out / "elements" / ELEMENT_FILES[el], "，".join(lists[el]))
    write_text(out / "strokes.txt", "\n".join("".join(tables[n]) for n in range(2, 29)))
    write_text(out / "bonus.txt", "".join(bonus))
    write_text(out / "pinyin.txt", "\n".join(lines))

    gb = Counter(u.gb2312_level(c) for c in chars)
    print(f"character set: {len(chars)} ({gb[1]} GB2312 level 1, {gb[2]} level 2, "
          f"{gb[0]} outside GB2312; {len(name_chars)} name-list characters)")
    print("element lists: " + ", ".join(
        f"{el} {len(lists[el])} (target {ELEMENT_TARGETS[el]})" for el in ELEMENTS))
    decided = Counter(how.values())
    print(f"  decided by: fixed {decided['fixed']}, radical {decided['radical']}, "
          f"sound {decided['sound']}, further reading {decided['reading']} (moved {moved})")
    for ch, fixed_el, method_el in forced:
        print(f"  fixed {ch} {fixed_el} (method gives {method_el})")
    total = sum(len(t) for t in tables.values())
    print(f"stroke tables: {total} characters")
    print("  " + " ".join(f"{n}:{len(tables[n])}" for n in range(2, 29)))
    print("  left out: " + " ".join(f"{c}({r.split(' ')[1].rstrip(',')})" for c, r in sorted(left_out.items())))
    fixed_moved = [c for c in STROKE_TABLE_2 + STROKE_TABLE_28
                   if kangxi_strokes(u, c) != (2 if c in STROKE_TABLE_2 else 28)]
    print("  fixed in table 2/28 against their count: " + " ".join(
        f"{c}({kangxi_strokes(u, c)})" for c in fixed_moved))
    bl = Counter(u.gb2312_level(c) for c in bonus)
    print(f"bonus list: {len(bonus)} ({bl[0]} outside GB2312, {bl[2]} level 2, {bl[1]} level 1)")
    for ch, wanted in BONUS_FACTS.items():
        if bonus_rule(u, ch) != wanted:
            print(f"  fixed {ch} {'in' if wanted else 'out'} (rule gives {'in' if not wanted else 'out'})")
    print(f"readings: {len(lines)} characters")
    return 0


if __name__ == "__main__":
    sys.exit(main())
