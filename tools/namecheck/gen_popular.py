#!/usr/bin/env python3
"""Write data/naming/popular_names.txt: how common names are, from published reports.

Reads the fact tables in tools/namecheck/popular_names/ (each row with the address of a
page that states it; see README.md beside this script) and keeps what the program states:

  newborn   a given name on the national newborn top 10 (year, sex, rank, count if stated)
  regional  a given name on a city's or province's newborn top 10 (region in `source`)
  char      a character among the 50 used most in newborns' given names (2021, the one
            complete list)
  full      a full name among the most common of the registered population (dated lists only)
  given     a given name among the most common of the registered population (2021 report)
  cohort    a given name among the most common of one birth decade (year = the decade's last
            year; 1959 stands for 1959 and earlier)

Output: UTF-8, one fact a line: kind, text, year, sex (男, 女 or empty), rank (or empty),
count (or empty), source, separated by TABs. --check compares the file with what the tables
give and fails on any difference or any row that breaks the tables' rules.
"""
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(HERE))
TABLES = os.path.join(HERE, "popular_names")
OUT = os.path.join(ROOT, "data", "naming", "popular_names.txt")
HEADER = (
    "# How common names are: facts from the national name reports of the Ministry of Public\n"
    "# Security's household-register research centre and from city and provincial police.\n"
    "# Written by tools/namecheck/gen_popular.py from tools/namecheck/popular_names/; do not edit.\n"
    "# kind, text, year, sex, rank, count, source (TAB-separated; empty = not stated).\n"
)
COHORTS = {"≤1959": 1959, "1960-1969": 1969, "1970-1979": 1979, "1980-1989": 1989}


class TableError(Exception):
    pass


def rows(name, columns):
    path = os.path.join(TABLES, name)
    with open(path, encoding="utf-8") as f:
        lines = f.read().splitlines()
    head = lines[0].split("\t")
    if head != columns:
        raise TableError(f"{name}: columns {head}, expected {columns}")
    for number, line in enumerate(lines[1:], start=2):
        fields = line.split("\t")
        if len(fields) != len(columns):
            raise TableError(f"{name}:{number}: {len(fields)} fields, expected {len(columns)}")
        yield f"{name}:{number}", dict(zip(columns, fields))


def han(where, text, sizes=(1, 2, 3, 4)):
    if len(text) not in sizes or not all("\u4e00" <= c <= "\u9fff" for c in text):
        raise TableError(f"{where}: {text!r} is not a name of {sizes} Chinese characters")
    try:
        text.encode("gbk")
    except UnicodeEncodeError:
        raise TableError(f"{where}: {text} is not in GBK")
    return text


def number(where, text, low, high, empty_ok=True):
    if text == "" and empty_ok:
        return ""
    if not text.isdigit() or not low <= int(text) <= high:
        raise TableError(f"{where}: {text!r} is not a number from {low} to {high}")
    return str(int(text))


def url(where, text):
    if not text.startswith(("http://", "https://")):
        raise TableError(f"{where}: no source address")


def facts():
    out = []
    columns = ["year", "sex", "rank", "given_name", "count", "source_url", "source_url_2", "note"]
    for where, r in rows("newborn_top_names.tsv", columns):
        url(where, r["source_url"])
        if r["sex"] not in ("男", "女"):
            raise TableError(f"{where}: sex {r['sex']}")
        out.append(("newborn", han(where, r["given_name"], (1, 2, 3)),
                    number(where, r["year"], 2000, 2100, False), r["sex"],
                    number(where, r["rank"], 1, 10, False), number(where, r["count"], 1, 10**7), "全国"))
    columns = ["region", "year", "sex", "rank", "given_name", "count", "source_url", "note"]
    for where, r in rows("regional_top_names.tsv", columns):
        url(where, r["source_url"])
        if r["sex"] not in ("男", "女", "all"):
            raise TableError(f"{where}: sex {r['sex']}")
        rank = number(where, r["rank"], 1, 100)
        if rank == "" or int(rank) > 10:
            continue  # the program states newborn top-10 places only
        out.append(("regional", han(where, r["given_name"], (1, 2, 3)),
                    number(where, r["year"], 2000, 2100, False), "" if r["sex"] == "all" else r["sex"],
                    rank, number(where, r["count"], 1, 10**7), han(where, r["region"], (2, 3))))
    columns = ["year", "rank", "char", "sex", "source_url", "note"]
    for where, r in rows("newborn_top_chars.tsv", columns):
        url(where, r["source_url"])
        han(where, r["char"], (1,))
        if r["year"] == "2021":
            out.append(("char", r["char"], "2021", "", number(where, r["rank"], 1, 50, False), "", "全国"))
    columns = ["kind", "rank", "text", "count", "year_of_report", "source_url", "note"]
    for where, r in rows("population_common_names.tsv", columns):
        url(where, r["source_url"])
        kind = r["kind"]
        if kind == "full_name" and r["year_of_report"]:
            out.append(("full", han(where, r["text"], (2, 3, 4)), number(where, r["year_of_report"], 1990, 2100, False),
                        "", number(where, r["rank"], 1, 100, False), number(where, r["count"], 1, 10**7), "全国"))
        elif kind in ("given_name_1", "given_name_2"):
            out.append(("given", han(where, r["text"], (1, 2)), number(where, r["year_of_report"], 1990, 2100, False),
                        "", number(where, r["rank"], 1, 100, False), number(where, r["count"], 1, 10**8), "全国"))
        elif kind == "cohort_given_name":
            note = r["note"]
            decade = next((y for k, y in COHORTS.items() if f"born {k}," in note), None)
            sex = "男" if ", 男" in note else "女" if ", 女" in note else None
            if decade is None or sex is None:
                raise TableError(f"{where}: birth decade or sex not found in the note")
            out.append(("cohort", han(where, r["text"], (1, 2)), str(decade), sex,
                        number(where, r["rank"], 1, 100, False), "", "全国"))
    return out


def text():
    return HEADER + "".join("\t".join(f) + "\n" for f in facts())


def main():
    try:
        wanted = text()
    except TableError as e:
        sys.exit(f"popular names: {e}")
    if sys.argv[1:] == ["--check"]:
        with open(OUT, encoding="utf-8") as f:
            if f.read() != wanted:
                sys.exit("data/naming/popular_names.txt differs from the tables: run tools/namecheck/gen_popular.py")
        print(f"popular names: {wanted.count(chr(10)) - HEADER.count(chr(10))} facts; all checks passed")
        return
    with open(OUT, "w", encoding="utf-8") as f:
        f.write(wanted)


if __name__ == "__main__":
    main()
