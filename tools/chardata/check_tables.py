#!/usr/bin/env python3
"""Check the generated character tables in data/characters/.

Verifies the element lists, stroke tables, bonus list and readings written
by gen_tables.py against the sizes, telling rows and known facts the program
relies on, and the name lists against the tables (every given-name character
must have a stroke count and an element).

Usage: check_tables.py [--data DIR] [--unihan DIR]
Exit status 0 when every check passes; each failure is printed.
Only kTotalStrokes is read from Unihan (to check the order of the lists).
"""

import argparse
import bz2
import sys
from pathlib import Path

ROOT = Path(__file__).resolve().parents[2]

ELEMENT_FILES = (("金", "jin.txt"), ("木", "mu.txt"), ("水", "shui.txt"), ("火", "huo.txt"), ("土", "tu.txt"))
ELEMENT_TARGETS = {"金": 1500, "木": 1828, "水": 1570, "火": 1365, "土": 785}
TELLING_ROWS = {
    "金": "匕，刀，人，入，厶，才，亍，川，寸，千",
    "木": "干，工，弓，丌，及，孑，巾，久，口",
    "水": "勹，卜，乜，凡，亡，下，子，巴",
    "火": "刁，丁，二，力，了，彳，大，孓，女",
    "土": "一，乙，又，己，山，土，丸，兀",
}
ELEMENT_FACTS = {"伟": "土", "明": "水", "华": "水", "龙": "火", "川": "金", "千": "金", "子": "水"}
DOUBLE = ("鷩", "木", "水")

STROKE_TARGETS = dict(zip(range(2, 29), (
    14, 48, 91, 124, 172, 264, 386, 478, 577, 579, 636, 612, 594, 555,
    472, 364, 265, 230, 177, 108, 97, 62, 49, 34, 16, 12, 10)))
STROKE_TOTAL = 7026
STROKE_TABLE_2 = "刁丁二力了又勹卜乜匕刀人入厶"
STROKE_TABLE_28 = "魑轹跞鹦齼滟戅笾戆棂"
STROKE_FACTS = {"湾": 26, "宝": 20, "龙": 16, "华": 14, "杨": 13, "张": 11, "明": 8, "王": 4,
                "金": 8, "伟": 11, "小": 3, "李": 7, "丽": 19, "欧": 15, "阳": 17, "振": 11,
                "中": 4, "一": 0, "乙": 0}

BONUS_FIRST, BONUS_LAST = 0x4E02, 0x6B61
BONUS_OPENING = "丂丄丅丆丌丏丑丒丗丠両丢丣亐亓亖亗亙亜亞"
BONUS_SIZE = 6275
BONUS_IN, BONUS_OUT = "伟杰峰娜", "明华文丽"

SURNAME_READINGS = {"单": "shàn", "曾": "zēng", "仇": "qiú", "查": "zhā", "翟": "zhái",
                    "解": "xiè", "区": "ōu", "朴": "piáo", "覃": "qín", "尉": "yù"}
READING_LETTERS = set("abcdefghijklmnopqrstuvwxyz") | set("āáǎàēéěèīíǐìōóǒòūúǔùǖǘǚǜüêńň")

NAME_LIST_FILES = ("male_chars.txt", "male_names.txt", "female_chars.txt", "female_names.txt")


class Checker:
    def __init__(self):
        self.failures = []

    def check(self, ok, message):
        if not ok:
            self.failures.append(message)
        return ok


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


def check_elements(c, data_dir, total_strokes):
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
        target = ELEMENT_TARGETS[el]
        c.check(abs(len(entries) - target) <= 0.03 * target,
                f"{name}: {len(entries)} entries, more than 3% off {target}")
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
    gb = gb2312_hanzi()
    missing = [ch for ch in gb if ch not in element_of]
    c.check(len(missing) <= 0.01 * len(gb), f"element lists miss {len(missing)} GB2312 characters")
    outside = [ch for ch in element_of if not gb2312_level(ch)]
    c.check(100 <= len(outside) <= 600, f"{len(outside)} characters outside GB2312, expected a few hundred")
    print("element lists: " + ", ".join(f"{el} {len(lists[el])}/{ELEMENT_TARGETS[el]}" for el, _ in ELEMENT_FILES)
          + f"; {len(element_of)} distinct, {len(outside)} outside GB2312")
    return element_of


def check_strokes(c, data_dir, element_of):
    text = read_file(c, data_dir / "strokes.txt")
    if text is None:
        return {}
    lines = text.split("\n")
    if not c.check(len(lines) == 27, f"strokes.txt: {len(lines)} lines, expected 27"):
        return {}
    count_of = {}
    for i, line in enumerate(lines):
        n = i + 2
        c.check(gbk_ok(line), f"strokes.txt table {n}: not GBK-encodable")
        c.check(all(not ch.isspace() and ch not in "，," for ch in line), f"strokes.txt table {n}: separators")
        for ch in line:
            if not c.check(ch not in count_of, f"{ch} stands in tables {count_of.get(ch)} and {n}"):
                continue
            count_of[ch] = n
        target = STROKE_TARGETS[n]
        c.check(abs(len(line) - target) <= max(15, 0.10 * target),
                f"stroke table {n}: {len(line)} characters, far from {target}")
        if 2 < n < 28:
            c.check(list(line) == sorted(line), f"stroke table {n}: not in code point order")
    c.check(lines[0] == STROKE_TABLE_2, "stroke table 2 differs from its fixed text")
    c.check(lines[26] == STROKE_TABLE_28, "stroke table 28 differs from its fixed text")
    for ch, n in STROKE_FACTS.items():
        c.check(count_of.get(ch, 0) == n, f"stroke count of {ch}: {count_of.get(ch, 0)}, expected {n}")
    total = len(count_of)
    c.check(abs(total - STROKE_TOTAL) <= 0.01 * STROKE_TOTAL, f"stroke tables hold {total}, expected about {STROKE_TOTAL}")
    if element_of:
        extra = set(count_of) - set(element_of)
        c.check(not extra, f"in stroke tables but in no element list: {''.join(sorted(extra))}")
        only_elements = set(element_of) - set(count_of)
        c.check(len(only_elements) <= 40,
                f"{len(only_elements)} element-list characters have no stroke count")
    print(f"stroke tables: {total} characters; " +
          " ".join(f"{i + 2}:{len(line)}/{STROKE_TARGETS[i + 2]}" for i, line in enumerate(lines)))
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
    for ch, reading in SURNAME_READINGS.items():
        c.check(readings.get(ch, [""])[0] == reading, f"pinyin.txt: {ch} must read {reading} first")
    print(f"readings: {len(readings)} characters")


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
    # 一 and 乙 count one stroke, and no table holds one-stroke characters.
    no_count = sorted(ch for ch in chars if ch not in count_of and ch not in "一乙")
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
    element_of = check_elements(c, data_dir, load_total_strokes(args.unihan))
    count_of = check_strokes(c, data_dir, element_of)
    bonus = check_bonus(c, data_dir)
    names = check_name_lists(c, data_dir, element_of, count_of)
    check_readings(c, data_dir, set(element_of) | set(count_of) | set(bonus) | names | set(gb2312_hanzi()))

    for failure in c.failures:
        print("FAIL: " + failure)
    print("all checks passed" if not c.failures else f"{len(c.failures)} check(s) failed")
    return 1 if c.failures else 0


if __name__ == "__main__":
    sys.exit(main())
