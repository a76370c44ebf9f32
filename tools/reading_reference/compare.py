#!/usr/bin/env python3
"""Compare reading 1 of data/characters/pinyin.txt with pinyin-pro.

Every character of the four given-name lists is compared with the library's
default reading; every surname of surnames.txt and every compound surname of
data/characters/surname_readings.txt with its surname mode, where ours is the
surname reading that table gives, else reading 1. A difference listed in deliberate.tsv (character, TAB, "name" or "surname",
TAB, our reading, TAB, reason) is reported as deliberate; any other fails.

Usage: python3 compare.py   (run by check.sh after npm ci)
"""

import subprocess
import sys
from pathlib import Path

HERE = Path(__file__).resolve().parent
DATA = HERE.parents[1] / "data" / "characters"
NAME_LISTS = ("male_chars.txt", "male_names.txt", "female_chars.txt", "female_names.txt")


def first_readings():
    out = {}
    for line in (DATA / "pinyin.txt").read_text(encoding="utf-8").splitlines():
        ch, _, readings = line.partition("\t")
        out[ch] = readings.split(",")[0]
    return out


def name_characters():
    seen = []
    for name in NAME_LISTS:
        for ch in (DATA / name).read_text(encoding="utf-8"):
            if "\u4e00" <= ch <= "\u9fff" and ch not in seen:
                seen.append(ch)
    return seen


def surname_table():
    out = {}
    for line in (DATA / "surname_readings.txt").read_text(encoding="utf-8").splitlines():
        surname, _, syllables = line.partition("\t")
        out[surname] = syllables
    return out


def surnames():
    lines = (HERE / "surnames.txt").read_text(encoding="utf-8").splitlines()
    singles = [ch for line in lines if not line.startswith("#") for ch in line.strip()]
    return singles + [s for s in surname_table() if len(s) > 1]


def deliberate():
    out = {}
    for line in (HERE / "deliberate.tsv").read_text(encoding="utf-8").splitlines():
        if line.strip() and not line.startswith("#"):
            ch, kind, reading, reason = line.split("\t")
            out[(ch, kind)] = (reading, reason)
    return out


def main():
    names, family = name_characters(), surnames()
    chars = list(dict.fromkeys(names + family))
    result = subprocess.run(["node", str(HERE / "reference.js")], input="\n".join(chars),
                            capture_output=True, text=True, check=True)
    reference = {}
    for line in result.stdout.splitlines():
        ch, default, surname = line.split("\t")
        reference[ch] = (default, surname)
    ours = first_readings()
    table = surname_table()
    as_surname = {s: table.get(s) or " ".join(ours.get(ch, "") for ch in s) for s in family}
    allowed = deliberate()
    failures, kept, used = [], [], set()
    for kind, group, column in (("name", names, 0), ("surname", family, 1)):
        for ch in group:
            theirs = reference[ch][column]
            mine = as_surname[ch] if kind == "surname" else ours.get(ch, "")
            if mine == theirs:
                continue
            if allowed.get((ch, kind), ("",))[0] == mine:
                kept.append(f"{ch} {kind}: {mine} (pinyin-pro {theirs}): {allowed[(ch, kind)][1]}")
                used.add((ch, kind))
            else:
                failures.append(f"{ch} {kind}: ours {mine or '(none)'}, pinyin-pro {theirs}")
    stale = sorted(set(allowed) - used)
    print(f"compared {len(names)} name-list characters and {len(family)} surnames "
          f"({sum(len(s) > 1 for s in family)} compound)")
    print(f"deliberate differences: {len(kept)}")
    for line in kept:
        print("  " + line)
    for ch, kind in stale:
        failures.append(f"{ch} {kind}: listed in deliberate.tsv but no longer different")
    for line in failures:
        print("FAIL: " + line)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
