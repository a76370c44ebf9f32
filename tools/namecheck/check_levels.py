#!/usr/bin/env python3
"""Check data/naming/standard_levels.txt and the GB2312 rule the program uses.

1. The level file is what gen_levels.py writes from Unihan (kTGH).
2. Every character of the file is GBK-encodable and stands once.
3. GB2312 membership by byte range (GBK lead byte 0xB0-0xF7, trail 0xA1-0xFE,
   except 0xD7FA-0xD7FE) gives exactly Unihan's kGB0 characters of rows 16-87.
4. data/characters/kept_forms.txt holds exactly the characters of the standard list that the
   traditional-to-simplified converter (OpenCC t2s, the program's converter) would replace:
   standard characters of their own (乾 qián, 於, 昇 ...) that the program keeps as written.
"""
import bz2
import os
import shutil
import subprocess
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)
import gen_levels  # noqa: E402

ROOT = os.path.dirname(os.path.dirname(HERE))
LEVELS = os.path.join(ROOT, "data", "naming", "standard_levels.txt")
UNIHAN = "/usr/share/unicode"


def in_gb2312_by_bytes(ch):
    try:
        b = ch.encode("gbk")
    except UnicodeEncodeError:
        return False
    if len(b) != 2 or not (0xB0 <= b[0] <= 0xF7 and 0xA1 <= b[1] <= 0xFE):
        return False
    return not (b[0] == 0xD7 and b[1] > 0xF9)


def main():
    errors = []
    with open(LEVELS, encoding="utf-8") as f:
        lines = f.read().split("\n")
    if lines[-1] == "":
        lines.pop()
    if len(lines) != 3:
        errors.append(f"expected 3 lines, found {len(lines)}")
    seen = set()
    for line in lines:
        for ch in line:
            if ch in seen:
                errors.append(f"{ch} stands twice")
            seen.add(ch)
            try:
                ch.encode("gbk")
            except UnicodeEncodeError:
                errors.append(f"{ch} is not in GBK")
    levels, _ = gen_levels.build_levels(gen_levels.read_positions(UNIHAN))
    if ["".join(chars) for chars in levels] != lines:
        errors.append("the level file differs from what gen_levels.py writes")

    gb0 = set()
    with bz2.open(os.path.join(UNIHAN, "Unihan_OtherMappings.txt.bz2"), "rt", encoding="utf-8") as f:
        for line in f:
            if "\tkGB0\t" in line:
                code, _, value = line.rstrip("\n").split("\t")
                if 16 <= int(value[:2]) <= 87:
                    gb0.add(chr(int(code[2:], 16)))
    by_bytes = {chr(c) for c in range(0x3400, 0xA000) if in_gb2312_by_bytes(chr(c))}
    by_bytes |= {chr(c) for c in range(0xF900, 0xFB00) if in_gb2312_by_bytes(chr(c))}
    for ch in sorted(gb0 ^ by_bytes):
        errors.append(f"GB2312 rule disagrees with kGB0 on {ch} (U+{ord(ch):04X})")

    if shutil.which("opencc"):
        chars = [ch for line in lines for ch in line]
        converted = subprocess.run(["opencc", "-c", "t2s"], input="\n".join(chars), text=True,
                                   capture_output=True, check=True).stdout.split("\n")
        changed = "".join(ch for ch, to in zip(chars, converted) if ch != to)
        with open(os.path.join(ROOT, "data", "characters", "kept_forms.txt"), encoding="utf-8") as f:
            kept = f.read().rstrip("\n")
        if kept != changed:
            errors.append(f"kept_forms.txt should hold {changed}, not {kept}")
    else:
        errors.append("opencc is not installed (scripts/install-deps installs it)")

    for e in errors[:50]:
        print(e)
    if errors:
        sys.exit(f"{len(errors)} problem(s)")
    print(f"standard levels: {[len(l) for l in lines]}; GB2312 characters: {len(gb0)}; all checks passed")


if __name__ == "__main__":
    main()
