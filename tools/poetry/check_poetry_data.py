#!/usr/bin/env python3
"""Check the verse table, the extra name characters and the name-character meanings.

- data/poetry/verses.txt: seven tab-separated fields per record, a known collection, unique ids,
  at least one line, KNOWN 0 or 1, every text representable in GBK (the table is embedded as
  GBK), under 8 MB.
- data/poetry/extra_chars.txt: rows of 男, 女 or 男女, a tab and Chinese characters; no
  character twice, each in the general standard list (data/naming/standard_levels.txt) and none
  that the unwanted-word list (data/naming/unwanted_words.txt) names on its own.
- data/meanings/meanings.txt: rows of one character, a tab and its meaning (one line of at most
  20 characters, Chinese text only), optionally a tab and a note on the one sense it is good in
  (the same form, may be empty) and a tab and 男 or 女 for a character that suits one sex only; no
  character twice; every character of the four given-name lists and of the extra list has one.

Usage: check_poetry_data.py [REPO_ROOT]   Exit status 0 when every check passes, 1 otherwise.
"""

import sys
from pathlib import Path

COLLECTIONS = {"诗经", "楚辞", "唐诗", "宋词"}
NAME_LISTS = ["male_chars.txt", "male_names.txt", "female_chars.txt", "female_names.txt"]
MAX_MEANING = 20
MAX_TABLE_BYTES = 8 * 1024 * 1024


def is_han(c):
    return "\u4e00" <= c <= "\u9fa5"


def gbk_ok(text):
    try:
        text.encode("gbk")
        return True
    except UnicodeEncodeError:
        return False


def rows(path):
    for number, line in enumerate(path.read_text(encoding="utf-8").split("\n"), 1):
        if line and not line.startswith("#"):
            yield number, line


def check_verses(path, errors):
    if path.stat().st_size > MAX_TABLE_BYTES:
        errors.append(f"{path}: larger than 8 MB")
    ids = set()
    count = 0
    for number, line in rows(path):
        fields = line.split("\t")
        where = f"{path}:{number}"
        if len(fields) != 7:
            errors.append(f"{where}: {len(fields)} fields, expected 7")
            continue
        pid, collection, title, author, dynasty, lines, known = fields
        if known not in ("0", "1"):
            errors.append(f"{where}: KNOWN is {known!r}, expected 0 or 1")
        if pid in ids:
            errors.append(f"{where}: id {pid} repeated")
        ids.add(pid)
        if collection not in COLLECTIONS:
            errors.append(f"{where}: unknown collection {collection}")
        if not all([pid, title, author, dynasty]) or not [x for x in lines.split("/") if x]:
            errors.append(f"{where}: an empty field or no line")
        if not gbk_ok(line):
            errors.append(f"{where}: a character without a GBK form")
        count += 1
    if count == 0:
        errors.append(f"{path}: no poem")


def standard_chars(path):
    """The characters of the general standard list: its three lines are the three levels."""
    return {c for c in path.read_text(encoding="utf-8") if is_han(c)}


def unwanted_chars(path):
    """The single characters of the unwanted-word list."""
    return {line.split("\t")[0] for _, line in rows(path) if len(line.split("\t")[0]) == 1}


def read_extras(path, standard, unwanted, errors):
    chars = set()
    for number, line in rows(path):
        sex, _, text = line.partition("\t")
        if sex not in ("男", "女", "男女") or not text:
            errors.append(f"{path}:{number}: expected 男, 女 or 男女, a tab and characters")
            continue
        for c in text:
            if not is_han(c) or not gbk_ok(c):
                errors.append(f"{path}:{number}: {c!r} is not a Chinese character in GBK")
            elif c in chars:
                errors.append(f"{path}:{number}: {c} listed twice")
            elif c not in standard:
                errors.append(f"{path}:{number}: {c} is not in the general standard list")
            elif c in unwanted:
                errors.append(f"{path}:{number}: {c} is on the unwanted-word list")
            chars.add(c)
    return chars


def check_meanings(path, pool, errors):
    meanings = {}
    for number, line in rows(path):
        where = f"{path}:{number}"
        fields = line.split("\t")
        char = fields[0]
        if len(fields) < 2 or len(fields) > 4 or len(char) != 1 or not is_han(char):
            errors.append(f"{where}: expected one character, a tab and its meaning")
            continue
        meaning = fields[1]
        note = fields[2] if len(fields) > 2 else ""
        sex = fields[3] if len(fields) > 3 else ""
        if char in meanings:
            errors.append(f"{where}: {char} has a second meaning")
        if not meaning or len(meaning) > MAX_MEANING:
            errors.append(f"{where}: the meaning of {char} is empty or longer than {MAX_MEANING}")
        if len(note) > MAX_MEANING:
            errors.append(f"{where}: the note on {char} is longer than {MAX_MEANING}")
        if any(not (is_han(c) or c in "，、；") for c in meaning + note):
            errors.append(f"{where}: the meaning of {char} holds a character other than Chinese")
        if sex not in ("", "男", "女"):
            errors.append(f"{where}: the sex of {char} is {sex!r}, expected 男 or 女")
        if len(fields) == 4 and not sex:
            errors.append(f"{where}: an empty sex field")
        if not gbk_ok(meaning):
            errors.append(f"{where}: a character without a GBK form")
        meanings[char] = meaning
    missing = sorted(c for c in pool if c not in meanings)
    if missing:
        errors.append(f"{path}: no meaning for {''.join(missing)}")


def main():
    root = Path(sys.argv[1]) if len(sys.argv) > 1 else Path(__file__).resolve().parents[2]
    data = root / "data"
    errors = []
    check_verses(data / "poetry" / "verses.txt", errors)
    standard = standard_chars(data / "naming" / "standard_levels.txt")
    unwanted = unwanted_chars(data / "naming" / "unwanted_words.txt")
    pool = read_extras(data / "poetry" / "extra_chars.txt", standard, unwanted, errors)
    for name in NAME_LISTS:
        pool |= {c for c in (data / "characters" / name).read_text(encoding="utf-8") if is_han(c)}
    check_meanings(data / "meanings" / "meanings.txt", pool, errors)
    for e in errors:
        print(e)
    print(f"{'FAILED' if errors else 'OK'}: {len(pool)} name characters checked")
    return 1 if errors else 0


if __name__ == "__main__":
    sys.exit(main())
