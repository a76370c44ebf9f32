#!/usr/bin/env python3
"""Fails when a source file includes a header from a folder above its own.

The folders of src/ form a stack (docs/architecture.md): a folder may include its own headers and
those of the folders below it, never those above. A subsystem's qt/ subfolder belongs to its
subsystem; Qt code (ui/ and every qt/ subfolder) may include the core, but a core file that
includes a qt/ header or ui/ is reported too.

Usage: check_includes.py [SRC_DIR]   (default: src beside this tool's repository)
"""
import pathlib
import re
import sys

# From the bottom up. Keep in step with docs/architecture.md.
ORDER = ["platform", "ui", "calendar", "characters", "chart", "namecheck", "scoring", "naming",
         "favourites", "content", "updater", "services", "app", "cli"]
RANK = {name: i for i, name in enumerate(ORDER)}
INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"')


def is_qt(parts):
    return parts[0] == "ui" or "qt" in parts[1:-1]


def problems(src):
    found = []
    for path in sorted(src.rglob("*")):
        if path.suffix not in (".cpp", ".h") or not path.is_file():
            continue
        rel = path.relative_to(src)
        folder = rel.parts[0]
        if folder not in RANK:
            found.append(f"{rel}: folder '{folder}' has no place in the layout")
            continue
        for number, line in enumerate(path.read_text(encoding="utf-8").splitlines(), 1):
            match = INCLUDE.match(line)
            if not match:
                continue
            target = pathlib.PurePosixPath(match.group(1)).parts
            if len(target) < 2:
                continue  # a generated header
            where = f"{rel}:{number}: includes \"{match.group(1)}\""
            if target[0] not in RANK:
                found.append(f"{where}, from a folder that has no place in the layout")
            elif RANK[target[0]] > RANK[folder]:
                found.append(f"{where}, from a folder above '{folder}'")
            elif is_qt(target) and not is_qt(rel.parts):
                found.append(f"{where}, Qt code in a core file")
    return found


def main():
    src = pathlib.Path(sys.argv[1]) if len(sys.argv) > 1 else \
        pathlib.Path(__file__).resolve().parents[2] / "src"
    found = problems(src)
    for line in found:
        print(line)
    if found:
        print(f"{len(found)} include(s) break the folder order", file=sys.stderr)
        return 1
    print(f"includes follow the folder order ({' < '.join(ORDER)})")
    return 0


if __name__ == "__main__":
    sys.exit(main())
