#!/usr/bin/env python3
"""Check the generated character tables in data/characters/.

Verifies the element lists, stroke tables, bonus list and readings written
by gen_tables.py against the telling rows, the sizes, the coverage and the
known facts the program relies on (elements, Kangxi counts and name readings
that naming references agree on), the elements against the traditional
naming table (reference_elements.tsv: every character it lists has its
value, apart from the fixed facts and the reviewed exceptions), and the name
lists against the tables (every given-name character must have a stroke
count, an element and a reading).

Usage: check_tables.py [--data DIR] [--unihan DIR]
Exit status 0 when every check passes; each failure is printed.
From Unihan only kTotalStrokes (the order of the lists) and kTGH (the
general standard list, whose GBK characters must all have an element) are
read.
"""

import argparse
import bz2
import sys
from pathlib import Path

ROOT = Path(__file__).resolve().parents[2]
HERE = Path(__file__).resolve().parent

ELEMENT_FILES = (("金", "jin.txt"), ("木", "mu.txt"), ("水", "shui.txt"), ("火", "huo.txt"), ("土", "tu.txt"))
# The sizes the program was first described with, printed beside the sizes reached; the sizes
# follow from the data.
ELEMENT_SIZES = {"金": 1500, "木": 1828, "水": 1570, "火": 1365, "土": 785}
TELLING_ROWS = {
    "金": "匕，刀，人，入，厶，才，亍，川，寸，千",
    "木": "干，工，弓，丌，及，孑，巾，久，口",
    "水": "勹，卜，乜，凡，亡，下，子，巴",
    "火": "刁，丁，二，力，了，彳，大，孓，女",
    "土": "一，乙，又，己，山，土，丸，兀",
}
ELEMENT_FACTS = {
    # the facts the program relies on
    "伟": "土", "明": "水", "华": "水", "龙": "火", "川": "金", "千": "金", "子": "水",
    # stems and branches (乙 stays in the 土 telling row)
    "甲": "木", "乙": "土", "丙": "火", "丁": "火", "戊": "土", "己": "土", "庚": "金", "辛": "金",
    "壬": "水", "癸": "水", "丑": "土", "寅": "木", "卯": "木", "辰": "土", "巳": "火",
    "午": "火", "未": "土", "申": "金", "酉": "金", "戌": "土", "亥": "水",
    # the elements themselves
    "金": "金", "木": "木", "水": "水", "火": "火", "土": "土",
    # the traditional naming table, where the sound of the character once decided otherwise
    "红": "水", "兰": "木", "志": "火", "珍": "火", "俊": "火", "欣": "木", "语": "木", "妍": "水",
    "月": "木", "元": "木", "学": "水", "香": "水", "芬": "木", "宝": "火", "琳": "木", "春": "金",
    "冬": "火", "东": "木", "南": "火", "西": "金", "北": "水", "日": "火", "雪": "水", "露": "水",
    "峰": "水", "磊": "土", "林": "木", "铭": "金", "炎": "火", "浩": "水", "宇": "土", "雅": "木",
    # popular name characters
    "垚": "土", "燚": "火", "犇": "水", "骉": "水", "翀": "火", "玹": "金", "禛": "金", "婳": "土",
    "娡": "金",
}
DOUBLE = ("鷩", "木", "水")
TELLING_ROWS_CHARS = "".join(TELLING_ROWS.values()).replace("，", "")
# Facts the program relies on where the naming table says otherwise: 明 and the stems and
# branches keep their own elements.
FIXED_AGAINST_REFERENCE = {"明": "水", "癸": "水", "丑": "土", "寅": "木", "未": "土"}

STROKE_TABLE_2 = "刁丁二力了又勹卜乜匕刀人入厶"
STROKE_TABLE_28 = "魑轹跞鹦齼滟戅笾戆棂"
STROKE_FACTS = {"湾": 26, "宝": 20, "龙": 16, "华": 14, "杨": 13, "张": 11, "明": 8, "王": 4,
                "金": 8, "伟": 11, "小": 3, "李": 7, "丽": 19, "欧": 15, "阳": 17, "振": 11,
                "中": 4, "一": 1, "乙": 1, "龍": 16, "骉": 30, "驫": 30, "鸾": 30, "鸞": 30,
                "骊": 29, "鹂": 30, "鹳": 29, "龘": 48,
                # the residual one short: the total decides
                "露": 21, "兴": 16, "斌": 12, "政": 9, "致": 10, "紫": 12, "璐": 18, "鹭": 24,
                "潞": 17, "整": 16, "毓": 14,
                # the Kangxi form of a component has a stroke more than the modern glyph
                "成": 7, "建": 9, "延": 7, "龟": 16,
                # surname forms, numerals
                "钟": 17, "勋": 16, "涂": 11, "党": 10, "种": 9, "叶": 15, "四": 4, "五": 5, "七": 7, "九": 9, "十": 10,
                "垚": 9, "燚": 16, "犇": 12, "翀": 10, "玹": 10, "禛": 15, "婳": 15, "娡": 10}
# The one-stroke table, exactly.
STROKE_TABLE_1 = "一丨丶丿乀乁乙乚乛亅"
# GBK characters without a Mandarin reading in any source: Japanese-only characters.
NO_READING = "桛烪瓼﨎﨏﨓﨔﨟﨡﨣﨤﨧﨨﨩"

BONUS_FIRST, BONUS_LAST = 0x4E02, 0x6B61
BONUS_OPENING = "丂丄丅丆丌丏丑丒丗丠両丢丣亐亓亖亗亙亜亞"
BONUS_SIZE = 6275
BONUS_IN, BONUS_OUT = "伟杰峰娜", "明华文丽"

FIRST_READINGS = {
    # surname readings of characters that are mainly surnames
    "单": "shàn", "曾": "zēng", "仇": "qiú", "查": "zhā", "翟": "zhái", "解": "xiè", "区": "ōu",
    "覃": "qín", "尉": "wèi", "缪": "miào", "阚": "kàn", "盖": "gě", "召": "shào",
    "繁": "pó", "种": "chóng", "罗": "luó", "薄": "bó",
    # given-name readings
    "子": "zǐ", "兴": "xīng", "长": "cháng", "冠": "guàn", "卓": "zhuó", "朝": "zhāo", "泊": "bó",
    "拓": "tuò", "珩": "héng", "琢": "zhuó", "澎": "péng", "朴": "pǔ",
}
READING_LETTERS = set("abcdefghijklmnopqrstuvwxyz") | set("āáǎàēéěèīíǐìōóǒòūúǔùǖǘǚǜüêńň")

NAME_LIST_FILES = ("male_chars.txt", "male_names.txt", "female_chars.txt", "female_names.txt")


class Checker:
    def __init__(self):
        self.failures = []

    def check(self, ok, message):
        if not ok:
            self.failures.append(message)
        return ok


def read_reference():
    """reference_elements.tsv: {char: element}."""
    out = {}
    for line in (HERE / "reference_elements.tsv").read_text(encoding="utf-8").splitlines():
        if line.strip() and not line.startswith("#"):
            ch, el = line.split("\t")
            out[ch] = el
    return out


def read_exception_chars():
    """The characters of element_exceptions.tsv."""
    lines = (HERE / "element_exceptions.tsv").read_text(encoding="utf-8").splitlines()
    return {line.split("\t")[0] for line in lines if line.strip() and not line.startswith("#")}


def gbk_ok(text):
    try:
        text.encode("gbk")
        return True
    except UnicodeEncodeError:
        return False


def gb2312_level(ch):
    """1 for GB2312 level 1 (rows 16-55), 2 for level 2 (rows 56-87), else 0."""
    try:
        b = ch.encode("gb2312")
    except UnicodeEncodeError:
        return 0
    if len(b) != 2:
        return 0
    row = b[0] - 0xA0
    return 1 if 16 <= row <= 55 else 2 if 56 <= row <= 87 else 0


def gbk_hanzi():
    """Every GBK Han character (U+4E00..U+9FA5 and the compatibility ideographs GBK holds)."""
    return [chr(cp) for cp in list(range(0x4E00, 0xA000)) + list(range(0xF900, 0xFB00))
            if gbk_ok(chr(cp))]


def gb2312_hanzi():
    out = []
    for row in range(16, 88):
        for cell in range(1, 95):
            try:
                out.append(bytes([0xA0 + row, 0xA0 + cell]).decode("gb2312"))
            except UnicodeDecodeError:
                pass
    return out


def load_total_strokes(unihan_dir):
    strokes = {}
    with bz2.open(Path(unihan_dir) / "Unihan_IRGSources.txt.bz2", "rt", encoding="utf-8") as fh:
        for line in fh:
            if "\tkTotalStrokes\t" in line:
                code, _, value = line.rstrip("\n").split("\t")
                strokes[chr(int(code[2:], 16))] = int(value.split()[0])
    return strokes


def load_general_list(unihan_dir):
    """The characters of the 2013 general standard list (kTGH)."""
    chars = []
    with bz2.open(Path(unihan_dir) / "Unihan_OtherMappings.txt.bz2", "rt", encoding="utf-8") as fh:
        for line in fh:
            if "\tkTGH\t" in line:
                chars.append(chr(int(line.split("\t")[0][2:], 16)))
    return chars


def read_file(c, path):
    """Return the text of a UTF-8 file ending in exactly one LF, or None."""
    if not c.check(path.exists(), f"{path}: missing"):
        return None
    data = path.read_bytes()
    c.check(data.endswith(b"\n") and not data.endswith(b"\n\n"), f"{path.name}: must end with a single LF")
    c.check(b"\r" not in data, f"{path.name}: contains CR")
    try:
        text = data.decode("utf-8")
    except UnicodeDecodeError as e:
        c.check(False, f"{path.name}: not UTF-8 ({e})")
        return None
    return text[:-1] if text.endswith("\n") else text


def check_elements(c, data_dir, total_strokes, general_list):
    lists = {}
    for el, name in ELEMENT_FILES:
        text = read_file(c, data_dir / "elements" / name)
        if text is None:
            continue
        c.check("\n" not in text, f"{name}: must be one line")
        entries = text.split("，")
        c.check(all(len(e) == 1 for e in entries), f"{name}: every entry must be one character")
        c.check(gbk_ok(text), f"{name}: not GBK-encodable")
        c.check(text.startswith(TELLING_ROWS[el] + "，"), f"{name}: does not begin with its telling row")
        c.check(len(set(entries)) == len(entries), f"{name}: repeated entries")
        rest = entries[len(TELLING_ROWS[el].split("，")):]
        keys = [(total_strokes.get(ch, 99), ord(ch)) for ch in rest]
        c.check(keys == sorted(keys), f"{name}: entries after the telling row are not in stroke/code point order")
        lists[el] = entries
    if len(lists) != 5:
        return {}
    element_of = {}
    for el, entries in lists.items():
        for ch in entries:
            if ch in element_of and not (ch == DOUBLE[0] and (element_of[ch], el) == DOUBLE[1:]):
                c.check(False, f"{ch} stands in both {element_of[ch]} and {el}")
            element_of.setdefault(ch, el)
    c.check(DOUBLE[0] in lists[DOUBLE[1]] and DOUBLE[0] in lists[DOUBLE[2]],
            f"{DOUBLE[0]} must stand in {DOUBLE[1]} and {DOUBLE[2]}")
    for ch, el in ELEMENT_FACTS.items():
        c.check(element_of.get(ch) == el, f"element of {ch}: {element_of.get(ch)}, expected {el}")
    missing = [ch for ch in gb2312_hanzi() if ch not in element_of]
    c.check(not missing, f"element lists miss {len(missing)} GB2312 characters: {''.join(missing[:40])}")
    missing = [ch for ch in general_list if gbk_ok(ch) and ch not in element_of]
    c.check(not missing, f"element lists miss {len(missing)} characters of the general standard list "
            f"that GBK holds: {''.join(missing[:40])}")
    reference = read_reference()
    exceptions = read_exception_chars()
    fixed = set(TELLING_ROWS_CHARS) | set(FIXED_AGAINST_REFERENCE) | {DOUBLE[0]}
    differ = [f"{ch} {element_of.get(ch)} ({el})" for ch, el in reference.items()
              if element_of.get(ch) != el and ch not in fixed and ch not in exceptions]
    c.check(not differ, f"{len(differ)} characters differ from the naming table: {' '.join(differ[:30])}")
    missing = [ch for ch in reference if gbk_ok(ch) and ch not in element_of]
    c.check(not missing, f"element lists miss {len(missing)} characters of the naming table: "
            f"{''.join(missing[:40])}")
    outside = [ch for ch in element_of if not gb2312_level(ch)]
    print("element lists: " + ", ".join(f"{el} {len(lists[el])}/{ELEMENT_SIZES[el]}" for el, _ in ELEMENT_FILES)
          + f"; {len(element_of)} distinct, {len(outside)} outside GB2312")
    return element_of


def check_strokes(c, data_dir, element_of):
    text = read_file(c, data_dir / "strokes.txt")
    if text is None:
        return {}
    lines = text.split("\n")
    if not c.check(len(lines) >= 28 and lines[-1], f"strokes.txt: {len(lines)} lines, expected one "
                   "per count from 1 to the largest, at least 28"):
        return {}
    count_of = {}
    for i, line in enumerate(lines):
        n = i + 1
        c.check(gbk_ok(line), f"strokes.txt table {n}: not GBK-encodable")
        c.check(all(not ch.isspace() and ch not in "，," for ch in line), f"strokes.txt table {n}: separators")
        for ch in line:
            if not c.check(ch not in count_of, f"{ch} stands in tables {count_of.get(ch)} and {n}"):
                continue
            count_of[ch] = n
        rest = line[len(STROKE_TABLE_2):] if n == 2 else line[len(STROKE_TABLE_28):] if n == 28 else line
        c.check(list(rest) == sorted(rest), f"stroke table {n}: not in code point order")
    c.check(lines[0] == STROKE_TABLE_1, f"stroke table 1 is {lines[0]}, expected {STROKE_TABLE_1}")
    c.check(lines[1].startswith(STROKE_TABLE_2), "stroke table 2 does not begin with its fixed text")
    c.check(lines[27].startswith(STROKE_TABLE_28), "stroke table 28 does not begin with its fixed text")
    for ch, n in STROKE_FACTS.items():
        c.check(count_of.get(ch, 0) == n, f"stroke count of {ch}: {count_of.get(ch, 0)}, expected {n}")
    total = len(count_of)
    gbk = gbk_hanzi()
    missing = "".join(ch for ch in gbk if ch not in count_of)
    c.check(not missing, f"GBK characters without a stroke count: {missing}")
    extra = [ch for ch in count_of if ch not in gbk]
    c.check(not extra, f"stroke tables hold characters outside GBK: {''.join(extra)}")
    if element_of:
        c.check(all(ch in count_of for ch in element_of),
                "an element-list character has no stroke count")
    print(f"stroke tables: {total} of {len(gbk)} GBK characters; " +
          " ".join(f"{i + 1}:{len(line)}" for i, line in enumerate(lines) if line))
    return count_of


def check_bonus(c, data_dir):
    text = read_file(c, data_dir / "bonus.txt")
    if text is None:
        return []
    chars = list(text)
    c.check(text.startswith(BONUS_OPENING), "bonus.txt: does not begin with its telling row")
    c.check(all(BONUS_FIRST <= ord(ch) <= BONUS_LAST for ch in chars), "bonus.txt: character outside U+4E02..U+6B61")
    c.check(all(a < b for a, b in zip(chars, chars[1:])), "bonus.txt: not in ascending code point order")
    c.check(gbk_ok(text), "bonus.txt: not GBK-encodable")
    c.check(abs(len(chars) - BONUS_SIZE) <= 0.02 * BONUS_SIZE, f"bonus.txt: {len(chars)} entries, expected about {BONUS_SIZE}")
    for ch in BONUS_IN:
        c.check(ch in chars, f"bonus.txt must hold {ch}")
    for ch in BONUS_OUT:
        c.check(ch not in chars, f"bonus.txt must not hold {ch}")
    held = set(chars)
    share = {}
    for level in (0, 1, 2):
        pool = [chr(cp) for cp in range(BONUS_FIRST, BONUS_LAST + 1)
                if gbk_ok(chr(cp)) and gb2312_level(chr(cp)) == level]
        share[level] = sum(ch in held for ch in pool) / len(pool)
    c.check(share[0] >= 0.95, f"bonus.txt holds {share[0]:.1%} of the GBK-only characters of its range")
    c.check(0.85 <= share[2] <= 0.95, f"bonus.txt holds {share[2]:.1%} of the level-2 characters of its range")
    c.check(0.28 <= share[1] <= 0.40, f"bonus.txt holds {share[1]:.1%} of the level-1 characters of its range")
    print(f"bonus list: {len(chars)}; share of its range: GBK-only {share[0]:.1%}, "
          f"level 2 {share[2]:.1%}, level 1 {share[1]:.1%}")
    return chars


def check_readings(c, data_dir, wanted):
    text = read_file(c, data_dir / "pinyin.txt")
    if text is None:
        return
    readings = {}
    previous = ""
    for number, line in enumerate(text.split("\n"), 1):
        ch, tab, rest = line.partition("\t")
        if not c.check(len(ch) == 1 and tab and rest, f"pinyin.txt line {number}: malformed"):
            continue
        c.check(ch > previous, f"pinyin.txt line {number}: not in code point order")
        previous = ch
        values = rest.split(",")
        c.check(all(v and set(v) <= READING_LETTERS for v in values),
                f"pinyin.txt line {number}: unexpected letters in {rest!r}")
        c.check(len(set(values)) == len(values), f"pinyin.txt line {number}: repeated reading")
        c.check(gbk_ok(line), f"pinyin.txt line {number}: not GBK-encodable")
        readings[ch] = values
    missing = sorted(set(wanted) - set(readings))
    c.check(not missing, f"pinyin.txt lacks {len(missing)} characters: {''.join(missing[:40])}")
    missing = "".join(ch for ch in gbk_hanzi() if ch not in readings)
    c.check(missing == NO_READING, f"GBK characters without a reading: {missing}")
    for ch, reading in FIRST_READINGS.items():
        c.check(readings.get(ch, [""])[0] == reading, f"pinyin.txt: {ch} must read {reading} first")
    toneless_first = [ch for ch, values in readings.items()
                      if not set(values[0]) - set("abcdefghijklmnopqrstuvwxyzêü")
                      and any(set(v) - set("abcdefghijklmnopqrstuvwxyzêü") for v in values)]
    c.check(not toneless_first, f"a toneless reading first although a toned one exists: {''.join(toneless_first)}")
    print(f"readings: {len(readings)} characters")


# Surname readings the program relies on (the table holds them, or reading 1 gives them).
SURNAME_FACTS = {"尉迟": "yù chí", "单于": "chán yú", "万俟": "mò qí", "澹台": "tán tái",
                 "长孙": "zhǎng sūn", "欧阳": "ōu yáng", "华": "huà", "乐": "yuè", "单": "shàn"}
COMPOUND_SURNAMES = ("欧阳 司马 上官 诸葛 东方 皇甫 尉迟 公孙 慕容 长孙 宇文 司徒 令狐 澹台 万俟 单于 "
                     "夏侯 轩辕 钟离 闻人 呼延 端木 南宫 西门 百里 东郭 公冶 赫连 拓跋 独孤").split()


def check_surnames(c, data_dir):
    """surname_readings.txt: surname TAB syllables; each syllable one of its character's readings."""
    text = read_file(c, data_dir / "surname_readings.txt")
    pinyin = read_file(c, data_dir / "pinyin.txt")
    if text is None or pinyin is None:
        return
    readings = {}
    for line in pinyin.split("\n"):
        ch, _, rest = line.partition("\t")
        readings[ch] = rest.split(",")
    table = {}
    for number, line in enumerate(text.split("\n"), 1):
        surname, tab, rest = line.partition("\t")
        syllables = rest.split(" ")
        if not c.check(tab and 1 <= len(surname) <= 2 and len(syllables) == len(surname),
                       f"surname_readings.txt line {number}: malformed"):
            continue
        c.check(surname not in table, f"surname_readings.txt: {surname} listed twice")
        c.check(gbk_ok(line), f"surname_readings.txt line {number}: not GBK-encodable")
        for ch, syllable in zip(surname, syllables):
            c.check(syllable in readings.get(ch, []),
                    f"surname_readings.txt: {syllable} is no reading of {ch}")
        table[surname] = rest
    missing = [s for s in COMPOUND_SURNAMES if s not in table]
    c.check(not missing, f"surname_readings.txt lacks the compound surnames {' '.join(missing)}")
    for surname, wanted in SURNAME_FACTS.items():
        got = table.get(surname) or " ".join(readings.get(ch, [""])[0] for ch in surname)
        c.check(got == wanted, f"surname {surname} reads {got}, expected {wanted}")
    print(f"surname readings: {len(table)} surnames")


def check_name_lists(c, data_dir, element_of, count_of):
    chars = set()
    for name in NAME_LIST_FILES:
        path = data_dir / name
        if path.exists():
            chars |= {ch for ch in path.read_text(encoding="utf-8") if "\u3400" <= ch <= "\u9fff"}
    if not chars:
        print("name lists: none found")
        return chars
    no_element = sorted(ch for ch in chars if ch not in element_of)
    c.check(not no_element, f"name characters in no element list: {''.join(no_element)}")
    no_count = sorted(ch for ch in chars if ch not in count_of)
    c.check(not no_count, f"name characters in no stroke table: {''.join(no_count)}")
    print(f"name lists: {len(chars)} distinct characters")
    return chars


def main(argv=None):
    ap = argparse.ArgumentParser(description="Check the generated character tables.")
    ap.add_argument("--data", default=str(ROOT / "data" / "characters"))
    ap.add_argument("--unihan", default="/usr/share/unicode")
    args = ap.parse_args(argv)
    data_dir = Path(args.data)

    c = Checker()
    element_of = check_elements(c, data_dir, load_total_strokes(args.unihan),
                                load_general_list(args.unihan))
    count_of = check_strokes(c, data_dir, element_of)
    bonus = check_bonus(c, data_dir)
    names = check_name_lists(c, data_dir, element_of, count_of)
    check_readings(c, data_dir, set(element_of) | set(bonus) | names | set(gb2312_hanzi()))
    check_surnames(c, data_dir)

    for failure in c.failures:
        print("FAIL: " + failure)
    print("all checks passed" if not c.failures else f"{len(c.failures)} check(s) failed")
    return 1 if c.failures else 0


if __name__ == "__main__":
    sys.exit(main())
