#!/usr/bin/env python3
"""Generate data/characters/writing.txt: how each character is written by hand today.

Usage:
    python3 tools/chardata/gen_writing.py [--unihan DIR] [--out FILE] [--check]

With --check nothing is written: the file is compared with what Unihan gives, and a difference
fails (exit code 1).

For every character of the general standard list (data/naming/standard_levels.txt), of the
given-name lists (data/characters/*_chars.txt, *_names.txt) and of the further verse characters
(data/poetry/extra_chars.txt), one line: the character, a tab, its radical as a modern dictionary
heads it, a tab, its stroke count as written in simplified script.

Stated methods
==============
  - Strokes: the first value of Unihan kTotalStrokes (the simplified, mainland glyph), which is
    what a parent counts writing the character: 涵 11, 王 4. Not the traditional count that the
    name numerology uses (涵 12 there, 氵 counted as 水).
  - Radical: the radical of Unihan kRSUnicode (its first value). A radical with an apostrophe
    is the simplified form (120' 纟, 149' 讠) and is written in that form, from CJKRadicals.txt;
    otherwise the unified ideograph of the Kangxi radical (85 水, 96 玉), except radical 140,
    which mainland dictionaries head as 艹 rather than 艸, and 162, headed 辶 rather than 辵.
    Two characters share a radical when this column is the same: 涵 and 浩 both 水.
The output depends only on the input files; running it twice gives the same bytes.
"""
import argparse
import bz2
import os
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
HEADED_AS = {"140": "艹", "162": "辶"}


def unihan_field(directory, file_name, field):
    values = {}
    with bz2.open(os.path.join(directory, file_name), "rt", encoding="utf-8") as f:
        for line in f:
            if line.startswith("#") or not line.strip():
                continue
            code, name, value = line.rstrip("\n").split("\t", 2)
            if name == field:
                values[chr(int(code[2:], 16))] = value.split()[0]
    return values


def radical_forms(directory):
    forms = {}
    with open(os.path.join(directory, "CJKRadicals.txt"), encoding="utf-8") as f:
        for line in f:
            line = line.split("#", 1)[0].strip()
            if not line:
                continue
            number, _, unified = [part.strip() for part in line.split(";")]
            forms[number] = chr(int(unified, 16))
    forms.update(HEADED_AS)
    return forms


def wanted_characters():
    chars = set()
    sources = [os.path.join(ROOT, "data/naming/standard_levels.txt"),
               os.path.join(ROOT, "data/poetry/extra_chars.txt")]
    for name in ("male_chars", "female_chars", "male_names", "female_names"):
        sources.append(os.path.join(ROOT, "data/characters", name + ".txt"))
    for path in sources:
        with open(path, encoding="utf-8") as f:
            for line in f:
                if line.startswith("#"):
                    continue
                chars.update(c for c in line if "\u4e00" <= c <= "\u9fff")
    return chars


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--unihan", default="/usr/share/unicode")
    parser.add_argument("--out", default=os.path.join(ROOT, "data/characters/writing.txt"))
    parser.add_argument("--check", action="store_true")
    args = parser.parse_args()
    strokes = unihan_field(args.unihan, "Unihan_IRGSources.txt.bz2", "kTotalStrokes")
    radicals = unihan_field(args.unihan, "Unihan_IRGSources.txt.bz2", "kRSUnicode")
    forms = radical_forms(args.unihan)
    rows = []
    missing = []
    for ch in sorted(wanted_characters()):
        if ch not in strokes or ch not in radicals:
            missing.append(ch)
            continue
        number = radicals[ch].split(".")[0]
        rows.append(f"{ch}\t{forms[number]}\t{strokes[ch]}\n")
    text = ("# 字、部首、简体笔画数；由 tools/chardata/gen_writing.py 从 Unihan 生成，勿手改。\n" +
            "".join(rows))
    if args.check:
        with open(args.out, encoding="utf-8") as f:
            if f.read() != text:
                print(f"{args.out} differs from what Unihan gives: run {sys.argv[0]}")
                sys.exit(1)
        print(f"{args.out}: {len(rows)} characters, as Unihan gives them")
        return
    with open(args.out, "w", encoding="utf-8", newline="\n") as f:
        f.write(text)
    print(f"{len(rows)} characters written to {args.out}")
    if missing:
        print("without Unihan data:", "".join(missing), file=sys.stderr)


if __name__ == "__main__":
    main()
