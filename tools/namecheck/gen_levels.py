#!/usr/bin/env python3
"""Write data/naming/standard_levels.txt from Unihan's kTGH field.

kTGH gives a character's position in the 2013 general standard list of Chinese
characters (通用规范汉字表): positions 1-3500 are level 1, 3501-6500 level 2,
6501-8105 level 3. The output holds three lines, one per level, each the
characters of that level in list order without separators. Characters that GBK
cannot encode are left out (the program keeps its texts in GBK, so they can
never reach a lookup); their number is printed.
"""
import argparse
import bz2
import os
import sys

LEVEL_ENDS = (3500, 6500, 8105)
HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(HERE))


def level_of_position(position):
    for level, end in enumerate(LEVEL_ENDS, start=1):
        if position <= end:
            return level
    raise ValueError(f"position {position} is past the list's end")


def read_positions(unihan_dir):
    """{character: position} from kTGH (the 2013 list only)."""
    positions = {}
    path = os.path.join(unihan_dir, "Unihan_OtherMappings.txt.bz2")
    with bz2.open(path, "rt", encoding="utf-8") as f:
        for line in f:
            if line.startswith("#") or "\tkTGH\t" not in line:
                continue
            code, _, value = line.rstrip("\n").split("\t")
            for item in value.split():
                year, _, pos = item.partition(":")
                if year == "2013":
                    positions[chr(int(code[2:], 16))] = int(pos)
    return positions


def build_levels(positions):
    """Three lists of GBK-encodable characters and the list of those left out."""
    levels = ([], [], [])
    dropped = []
    for ch, pos in sorted(positions.items(), key=lambda item: item[1]):
        try:
            ch.encode("gbk")
        except UnicodeEncodeError:
            dropped.append(ch)
            continue
        levels[level_of_position(pos) - 1].append(ch)
    return levels, dropped


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--unihan", default="/usr/share/unicode")
    parser.add_argument("--out", default=os.path.join(ROOT, "data", "naming", "standard_levels.txt"))
    args = parser.parse_args()
    positions = read_positions(args.unihan)
    if len(positions) != LEVEL_ENDS[-1]:
        sys.exit(f"expected {LEVEL_ENDS[-1]} kTGH positions, found {len(positions)}")
    levels, dropped = build_levels(positions)
    with open(args.out, "w", encoding="utf-8", newline="\n") as f:
        f.write("\n".join("".join(chars) for chars in levels) + "\n")
    print("level sizes:", [len(chars) for chars in levels])
    print(f"left out (not in GBK): {len(dropped)}")


if __name__ == "__main__":
    main()
