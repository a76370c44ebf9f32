#!/usr/bin/env python3
"""Check the four hand-kept given-name lists in data/characters/.

Each list is one UTF-8 line of entries joined by the full-width comma "，",
ending in a single LF. The program relies on the exact sizes, on the order of
the first entries, and on every character being representable in GB2312 (the
lists are embedded as GBK text).

Usage: check_name_lists.py [DATA_DIR]   (default: <repo>/data/characters)
Exit status 0 when every list passes, 1 otherwise.
"""

import sys
from pathlib import Path

SEP = "\uff0c"  # full-width comma
BANNED = set("死亡凶煞恶无")

# name -> (length of each entry, total entries, distinct entries, first entries)
LISTS = {
    "male_chars.txt": (1, 581, 581, "力，才，凡，文，化，介，井，仁，友，元，月，冬"),
    "male_names.txt": (2, 1918, 1891, "龙德，玉砂，启明，羽明，依祥，乐杉，天旭，千枝，月华"),
    "female_chars.txt": (1, 317, 317, "凡，尹，月，冬，弘，可，仙，玉，冰，帆，妃，圭"),
    "female_names.txt": (2, 1305, 1261, "凤笛，凌薇，幼萱，雅琳，冬灵，忆翠，月媚，丹桂"),
}


def is_han(ch):
    return "\u4e00" <= ch <= "\u9fff"


def in_gb2312(ch):
    try:
        ch.encode("gb2312")
        return True
    except UnicodeEncodeError:
        return False


def check_list(path, entry_len, total, distinct, head):
    """Return (problems, entries) for one list file."""
    problems = []
    try:
        raw = path.read_bytes()
    except OSError as exc:
        return [f"cannot read: {exc}"], []
    try:
        text = raw.decode("utf-8")
    except UnicodeDecodeError as exc:
        return [f"not valid UTF-8: {exc}"], []

    if text.startswith("\ufeff"):
        problems.append("starts with a byte-order mark")
        text = text[1:]
    if not text.endswith("\n") or text.endswith("\n\n"):
        problems.append("must end with exactly one LF")
    body = text[:-1] if text.endswith("\n") else text
    if "\n" in body or "\r" in body:
        problems.append("must be a single line")
    if any(c.isspace() for c in body):
        problems.append("contains spaces or other white space")

    entries = body.split(SEP)
    if len(entries) != total:
        problems.append(f"{len(entries)} entries, expected {total}")
    n_distinct = len(set(entries))
    if n_distinct != distinct:
        problems.append(f"{n_distinct} distinct entries, expected {distinct}")

    want_head = head.split(SEP)
    if entries[: len(want_head)] != want_head:
        got = SEP.join(entries[: len(want_head)])
        problems.append(f"begins with {got}, expected {head}")

    for i, entry in enumerate(entries, 1):
        where = f"entry {i} '{entry}'"
        if len(entry) != entry_len:
            problems.append(f"{where}: {len(entry)} characters, expected {entry_len}")
        for ch in entry:
            if not is_han(ch):
                problems.append(f"{where}: '{ch}' is not a Han character")
            elif not in_gb2312(ch):
                problems.append(f"{where}: '{ch}' is outside GB2312")
            if ch in BANNED:
                problems.append(f"{where}: contains '{ch}'")
    return problems, entries


def main(argv):
    if len(argv) > 2:
        print(__doc__.strip(), file=sys.stderr)
        return 2
    if len(argv) == 2:
        data_dir = Path(argv[1])
    else:
        data_dir = Path(__file__).resolve().parents[2] / "data" / "characters"

    failed = False
    for name, (entry_len, total, distinct, head) in LISTS.items():
        problems, entries = check_list(data_dir / name, entry_len, total, distinct, head)
        figures = f"{len(entries)} entries, {len(set(entries))} distinct"
        if problems:
            failed = True
            print(f"FAIL {name}: {figures}")
            for p in problems[:20]:
                print(f"  - {p}")
            if len(problems) > 20:
                print(f"  ... {len(problems) - 20} more")
        else:
            print(f"ok   {name}: {figures}")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
