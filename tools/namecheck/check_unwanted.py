#!/usr/bin/env python3
"""Check the hand-written name-check lists in data/naming/.

unwanted_words.txt: three TAB-separated fields per entry; a known category; every
character GBK-encodable; the reading has one syllable per character, each a reading
(ü as v) that data/characters/pinyin.txt gives that character, with its tone (1-4) or
with 0 or no digit, which leave the tone open; no word or reading stands twice; single
characters only in the category 字, and they have no place in the built-in given-name
lists; words of the category 贬义 have two characters.
famous_people.txt: name, description and kind (名人, 虚构, 反面); names of 2 to 4 GBK
characters, each once.
"""
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(HERE))
DATA = os.path.join(ROOT, "data")
CATEGORIES = {"色情", "低俗", "死亡", "疾病", "厕所", "辱骂", "贬义", "调侃", "动物", "字"}
PEOPLE_KINDS = {"名人", "虚构", "反面"}
TONE_MARKS = {"ā": "a1", "á": "a2", "ǎ": "a3", "à": "a4", "ē": "e1", "é": "e2", "ě": "e3", "è": "e4",
              "ī": "i1", "í": "i2", "ǐ": "i3", "ì": "i4", "ō": "o1", "ó": "o2", "ǒ": "o3", "ò": "o4",
              "ū": "u1", "ú": "u2", "ǔ": "u3", "ù": "u4", "ǖ": "v1", "ǘ": "v2", "ǚ": "v3", "ǜ": "v4",
              "ü": "v0", "ń": "n2", "ň": "n3", "ǹ": "n4", "ê": "e0"}


def numbered(syllable):
    """A syllable with tone marks as letters and a tone digit: "lǜ" -> "lv4", "zi" -> "zi0"."""
    letters, tone = "", "0"
    for c in syllable:
        spelled = TONE_MARKS.get(c)
        if spelled:
            letters += spelled[0]
            if spelled[1] != "0":
                tone = spelled[1]
        else:
            letters += c
    return letters + tone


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
            readings[ch] = {numbered(v) for v in values.split(",")}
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
            letters, tone = syllable.rstrip("01234"), syllable[len(syllable.rstrip("01234")):]
            known = readings.get(ch, set())
            if tone not in ("", "0", "1", "2", "3", "4") or not letters.isalpha():
                errors.append(f"{where}: {syllable} is not a syllable with a tone digit")
            elif tone in ("", "0"):
                if not any(r[:-1] == letters for r in known):
                    errors.append(f"{where}: {letters} is no reading of {ch}")
            elif syllable not in known:
                errors.append(f"{where}: {syllable} is no reading of {ch}")
        if len(word) > 6:
            errors.append(f"{where}: the check compares runs of at most six syllables")
        if category == "贬义" and len(word) != 2:
            errors.append(f"{where}: words of the category 贬义 have two characters")
        if (len(word) == 1) != (category == "字"):
            errors.append(f"{where}: single characters, and only they, take the category 字")
        if len(word) == 1 and word in given_chars:
            errors.append(f"{where}: {word} stands in a given-name list")
        if len(word) > 1:
            reading = " ".join(x.rstrip("01234") for x in syllables) + "|" + reading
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
        if len(fields) != 3 or not fields[1]:
            errors.append(f"{where}: expected name, description and kind")
            continue
        if fields[2] not in PEOPLE_KINDS:
            errors.append(f"{where}: unknown kind {fields[2]}")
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
