#!/usr/bin/env python3
"""Checks the built-in numerology text (data/texts/numerology.txt).

The file is stored as UTF-8 with LF line endings; the build turns every LF
into CR LF and the whole text into GBK. This script verifies the layout the
program relies on: 81 entries in order, each closed by "|", a heading with
the fixed title and verdict, four labelled lines, GBK-encodable text, no
repeated line, and a total size of about 30 KB after conversion. It also
reads the prose for what an editor would reject: a body that argues against
its own verdict, a health line that foretells illness or accidents, and
advice to parents or remarks about the score repeated from entry to entry.

Usage: check_numerology.py [path]   (exit status 0 when every check passes)
"""
import re
import sys
from pathlib import Path

TITLES = (
    "宇宙起源 一身孤节 吉祥 凶变 种竹成林 安稳 精悍 坚刚 破舟进海 零暗 "
    "旱苗逢雨 掘井无泉 春日牡丹 破兆 福寿 厚重 刚强 铁镜重磨 多难 屋下藏金 "
    "明月中天 秋草逢霜 壮丽 掘藏得金 英俊 变怪 增长 阔水浮萍 不平 非运 "
    "春日花开 宝马金鞍 升天 破家 高楼望月 波澜重叠 猛虎出林 磨铁成针 富贵 退安 "
    "有德 寒蝉在柳 散财 烦闷 顺风 浪里淘金 点石成金 青松立鹤 转变 小舟入海 "
    "沉浮 达眼 曲卷难星 石上栽花 善恶 浪里行舟 日照青松 晚行遇月 寒蝉悲风 无谋 "
    "牡丹芙蓉 衰败 舟归平海 非命 巨流归海 岩头步马 通达 顺风扬帆 非业 残菊逢霜 "
    "石上金花 劳苦 无勇 残花经霜 退守 离散 半吉 晚苦 云头望月 遁吉 万物回春"
).split()
assert len(TITLES) == 81

VERDICT_SETS = {
    "半吉": {17, 18, 25, 29, 39, 73},
    "凶带吉": {26, 38, 57, 58},
    "吉带凶": {27, 30, 40, 42, 43, 50, 51, 53, 55, 61, 71, 75, 77, 78, 80},
    "凶": {2, 4, 9, 10, 12, 14, 19, 20, 22, 28, 34, 36, 44, 46, 49, 54, 56,
          59, 60, 62, 64, 66, 69, 70, 72, 74, 76, 79},
}


def verdict(n):
    for name, numbers in VERDICT_SETS.items():
        if n in numbers:
            return name
    return "吉"


LABELS = ("基业：", "家庭：", "健康：", "含义：")
# Half-width punctuation and letters do not belong in the prose; digits do
# (headings start with the number and some lines cite grid values).
BAD_ASCII = re.compile(r"[A-Za-z,.;:()!?\"'\[\]<>]")
MIN_BYTES, MAX_BYTES = 27 * 1024, 33 * 1000
LONG_LINE = 40

# Words that say the opposite of a verdict. The summary and the four lines of
# an entry must not use those of their own verdict ("凶数运" names a category
# and is allowed).
NOT_GOOD = ["凶数(?!运)", "属凶", "为凶", "不吉", "偏凶", "以凶为主", "凶多吉少"]
NOT_BAD = ["吉数", "属吉", "大吉", "上吉", "偏吉", "以吉为主", "吉多凶少"]
EVEN = ["吉凶参半", "吉凶各半", "中性"]
CONTRARY = {
    "吉": NOT_GOOD + EVEN + ["半吉", "中吉", "吉带凶", "凶带吉"],
    "凶": NOT_BAD + EVEN + ["半吉", "中吉", "吉带凶", "凶带吉"],
    "半吉": ["大吉", "上吉", "纯吉", "凶数(?!运)", "属凶", "以凶为主", "凶多吉少", "吉带凶", "凶带吉"],
    "吉带凶": ["大吉", "上吉", "纯吉", "凶数(?!运)", "属凶", "偏凶", "以凶为主", "凶多吉少", "凶带吉"] + EVEN,
    "凶带吉": NOT_BAD + ["纯吉", "吉带凶"] + EVEN,
}
# A health line describes temperament and habits; it does not foretell
# illness or accidents for the child who will carry the name.
FORECAST = re.compile(r"病|灾|意外|受伤|外伤|伤残|夭|短寿|早逝|体弱|体虚|血光|横祸|手术")
# Phrases that may stand in a few entries but not in most of them.
AT_MOST = {"家长": 4, "评分": 3, "本程序": 3, "可读作": 4, "提醒": 6}


def check(path):
    errors = []
    raw = path.read_bytes()
    if b"\r" in raw:
        errors.append("file contains CR; store it with LF line endings")
    text = raw.decode("utf-8")
    try:
        gbk = text.replace("\n", "\r\n").encode("gbk")
    except UnicodeEncodeError as e:
        errors.append(f"not GBK-encodable: {text[e.start:e.end]!r} at {e.start}")
        gbk = b""
    if gbk and not MIN_BYTES <= len(gbk) <= MAX_BYTES:
        errors.append(f"size {len(gbk)} bytes outside {MIN_BYTES}..{MAX_BYTES}")
    if not text.endswith("|\n"):
        errors.append('file must end with "|" and one newline')

    pieces = text.split("|")
    if pieces[-1] != "\n":
        errors.append("text after the last separator")
    entries = pieces[:-1]
    if len(entries) != 81:
        errors.append(f"{len(entries)} entries, expected 81")

    seen = {}
    for n, entry in enumerate(entries, start=1):
        if n > 1:
            if not entry.startswith("\n\n") or entry.startswith("\n\n\n"):
                errors.append(f"entry {n}: must follow the previous \"|\" with exactly one blank line")
            entry = entry[2:]
        lines = entry.split("\n")
        if len(lines) != 5:
            errors.append(f"entry {n}: {len(lines)} lines, expected 5")
            continue
        want = re.compile(rf"^{n}数理、（{TITLES[n - 1]}）：(.+)。（{verdict(n)}）$")
        heading = want.match(lines[0])
        if not heading:
            errors.append(f"entry {n}: bad heading {lines[0]!r}")
        body = [heading.group(1) if heading else ""] + lines[1:]
        for phrase in CONTRARY[verdict(n)]:
            for part in body:
                found = re.search(phrase, part)
                if found:
                    errors.append(f"entry {n}: {found.group()!r} contradicts the verdict {verdict(n)}")
        health = FORECAST.search(lines[3])
        if health:
            errors.append(f"entry {n}: the health line foretells {health.group()!r}")
        for label, line in zip(LABELS, lines[1:]):
            if not line.startswith(label) or len(line) <= len(label) + 10:
                errors.append(f"entry {n}: expected a full {label} line, got {line[:12]!r}")
        for line in lines:
            if line != line.strip():
                errors.append(f"entry {n}: leading or trailing space in {line[:12]!r}")
            if BAD_ASCII.search(line):
                errors.append(f"entry {n}: half-width punctuation or letters in {line[:12]!r}")
            if line in seen:
                errors.append(f"entry {n}: line repeats entry {seen[line]}: {line[:20]!r}")
            seen.setdefault(line, n)

    for phrase, most in AT_MOST.items():
        count = text.count(phrase)
        if count > most:
            errors.append(f"{phrase!r} {count} times; at most {most}")

    long_lines = sum(1 for line in seen if len(line) >= LONG_LINE)
    return errors, len(gbk), long_lines


def main():
    default = Path(__file__).resolve().parent.parent / "data" / "texts" / "numerology.txt"
    path = Path(sys.argv[1]) if len(sys.argv) > 1 else default
    errors, size, long_lines = check(path)
    for e in errors:
        print("ERROR:", e)
    print(f"{path}: {size} bytes as GBK with CR LF, {long_lines} distinct lines of {LONG_LINE}+ characters")
    return 1 if errors else 0


if __name__ == "__main__":
    sys.exit(main())
