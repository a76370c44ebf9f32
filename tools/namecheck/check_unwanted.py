#!/usr/bin/env python3
"""Check the hand-written name-check lists in data/naming/.

unwanted_words.txt: three TAB-separated fields per entry; a known category; every
character GBK-encodable; the reading has one syllable per character, each a toneless
reading (ü as v) that data/characters/pinyin.txt gives that character; no word or
reading stands twice; single characters only in the category 字, and they have no
place in the built-in given-name lists.
famous_people.txt: name and description; names of 2 to 4 GBK characters, each once.
"""
import os
import sys
import unicodedata

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(HERE))
DATA = os.path.join(ROOT, "data")
CATEGORIES = {"低俗", "疾病", "死亡", "辱骂", "动物", "失败", "厕所", "笑话", "字"}


def toneless(syllable):
    syllable = syllable.replace("ü", "v")
    for marked, plain in (("ǖ", "v"), ("ǘ", "v"), ("ǚ", "v"), ("ǜ", "v")):
        syllable = syllable.replace(marked, plain)
    decomposed = unicodedata.normalize("NFD", syllable)
    return "".join(c for c in decomposed if not unicodedata.combining(c))


def data_lines(path):
    with open(path, encoding="utf-8") as f:
        for number, line in enumerate(f, start=1):
            line = line.rstrip("\n")
            if line and not line.startswith("#"):
                yield number, line


def gbk_ok(text):
    try:
        text.encode("gbk")
        return True
    except UnicodeEncodeError:
        return False


def load_readings():
    readings = {}
    with open(os.path.join(DATA, "characters", "pinyin.txt"), encoding="utf-8") as f:
        for line in f:
            ch, _, values = line.rstrip("\n").partition("\t")
            readings[ch] = {toneless(v) for v in values.split(",")}
    return readings


def name_list_chars():
    chars = set()
    for name in ("male_chars.txt", "male_names.txt", "female_chars.txt", "female_names.txt"):
        with open(os.path.join(DATA, "characters", name), encoding="utf-8") as f:
            chars.update(ch for ch in f.read() if ch not in "，\n")
    return chars


def check_unwanted(errors):
    readings = load_readings()
    given_chars = name_list_chars()
    words, spoken = set(), {}
    count = 0
    for number, line in data_lines(os.path.join(DATA, "naming", "unwanted_words.txt")):
        where = f"unwanted_words.txt:{number}"
        fields = line.split("\t")
        if len(fields) != 3:
            errors.append(f"{where}: expected word, reading, category")
            continue
        word, reading, category = fields
        count += 1
        if category not in CATEGORIES:
            errors.append(f"{where}: unknown category {category}")
        if not gbk_ok(word):
            errors.append(f"{where}: {word} is not in GBK")
        if word in words:
            errors.append(f"{where}: {word} stands twice")
        words.add(word)
        syllables = reading.split(" ")
        if len(syllables) != len(word):
            errors.append(f"{where}: {word} has {len(word)} characters, {reading} {len(syllables)} syllables")
            continue
        for ch, syllable in zip(word, syllables):
            if syllable not in readings.get(ch, set()):
                errors.append(f"{where}: {syllable} is no reading of {ch}")
        if (len(word) == 1) != (category == "字"):
            errors.append(f"{where}: single characters, and only they, take the category 字")
        if len(word) == 1 and word in given_chars:
            errors.append(f"{where}: {word} stands in a given-name list")
        if len(word) > 1:
            if reading in spoken:
                errors.append(f"{where}: {word} reads as {spoken[reading]} does ({reading})")
            spoken[reading] = word
    return count


def check_people(errors):
    names = set()
    count = 0
    for number, line in data_lines(os.path.join(DATA, "naming", "famous_people.txt")):
        where = f"famous_people.txt:{number}"
        fields = line.split("\t")
        if len(fields) != 2 or not fields[1]:
            errors.append(f"{where}: expected name and description")
            continue
        name = fields[0]
        count += 1
        if not 2 <= len(name) <= 4 or not gbk_ok(line):
            errors.append(f"{where}: {name} is not a name of 2 to 4 GBK characters")
        if name in names:
            errors.append(f"{where}: {name} stands twice")
        names.add(name)
    return count


def main():
    errors = []
    words = check_unwanted(errors)
    people = check_people(errors)
    for e in errors:
        print(e)
    if errors:
        sys.exit(f"{len(errors)} problem(s)")
    print(f"unwanted words: {words}; famous people: {people}; all checks passed")


if __name__ == "__main__":
    main()
