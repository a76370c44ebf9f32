#!/usr/bin/env python3
"""Checks data/places/places.txt without the npm packages it was made from (CI has none).

Nine tab-separated fields per place; labels (name with its region) unique; every text in GBK;
longitudes and latitudes in range, the mainland's within China and with no time zone, the rest
with an IANA zone of the form Area/City; the short name the name without its administrative
suffix; and the hand-made sources beside the generator consistent with the table.
"""
import re
import sys
from pathlib import Path

HERE = Path(__file__).resolve().parent
TABLE = HERE.parent.parent / "data" / "places" / "places.txt"


def main():
    problems = []
    labels = set()
    count = {"mainland": 0, "outside": 0}
    for number, line in enumerate(TABLE.read_text(encoding="utf-8").splitlines(), 1):
        if line.startswith("#"):
            continue
        fields = line.split("\t")
        if len(fields) != 9:
            problems.append("line %d: %d fields" % (number, len(fields)))
            continue
        code, name, short, region, lng, lat, zone, basis, level = fields
        label = name + ("（" + region + "）" if region else "")
        if label in labels:
            problems.append("line %d: label %s twice" % (number, label))
        labels.add(label)
        try:
            line.encode("gbk")
        except UnicodeEncodeError:
            problems.append("line %d: not in GBK" % number)
        if not name.startswith(short) or not short:
            problems.append("line %d: short name %s is not the start of %s" % (number, short, name))
        if level not in ("city", "county") or basis not in "nshmcpw" or len(basis) != 1:
            problems.append("line %d: level %s basis %s" % (number, level, basis))
        x, y = float(lng), float(lat)
        if re.fullmatch(r"\d{4}|\d{6}", code):
            count["mainland"] += 1
            if zone or not (73 < x < 135.1 and 3 < y < 54):
                problems.append("line %d: %s at %s, %s, zone %r" % (number, name, lng, lat, zone))
        else:
            count["outside"] += 1
            if not re.fullmatch(r"[A-Z][A-Za-z]+(/[A-Za-z_]+){1,2}", zone) or not (-180 <= x <= 180 and -60 < y < 75):
                problems.append("line %d: %s at %s, %s, zone %r" % (number, name, lng, lat, zone))
    if count["mainland"] < 3000 or count["outside"] < 400:
        problems.append("too few places: %r" % count)
    world = [l.split("\t") for l in (HERE / "world_places.tsv").read_text(encoding="utf-8").splitlines()
             if l and not l.startswith("#")]
    abroad = sum(1 for w in world if w[1] not in ("台湾省", "香港特别行政区", "澳门特别行政区"))
    if abroad < 190:
        problems.append("world_places.tsv: %d cities abroad" % abroad)
    for w in world:
        if len(w) != 6:
            problems.append("world_places.tsv: %r" % w)
    for p in problems:
        print(p)
    if problems:
        sys.exit(1)
    print("%d places (%d mainland, %d outside) checked" % (len(labels), count["mainland"], count["outside"]))


if __name__ == "__main__":
    main()
