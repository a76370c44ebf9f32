#!/usr/bin/env python3
"""Check the four hand-kept given-name lists in data/characters/.

Each list is one UTF-8 line of entries joined by the full-width comma "，",
ending in a single LF. The program relies on the exact sizes, on the order of
the first entries, and on every character being representable in GB2312 (the
lists are embedded as GBK text). It also keeps out, for good, the entries a
careful read took out (REJECTED) and any two-character entry ending in 儿.

Usage: check_name_lists.py [DATA_DIR]   (default: <repo>/data/characters)
Exit status 0 when every list passes, 1 otherwise.
"""

import sys
from pathlib import Path

SEP = "\uff0c"  # full-width comma
BANNED = set("死亡凶煞恶无")

# Entries taken out after a careful read, kept out for good: names tied to a
# famous person or character, Japanese-looking names, 儿 nicknames, plain words
# and slogans, awkward readings, and names or characters that read as the other
# sex's.
REJECTED = {
    "male_chars.txt": set("秀菁韵静慧惠盈翩茗欣悠企法实固领溢斯许"),
    "male_names.txt": set(
        "鹏举 仲达 元直 伯言 子敬 元龙 子期 伯涵 焕章 元昊 自成 启超 思成 光启 其昌 承恩 少游 少川 秋白 自清 "
        "树人 振宁 永贵 剑英 伯谦 书桓 仁贵 明诚 文远 昭明 敬德 伯阳 岳霖 振铎 洪武 景润 则成 文山 绍钧 嘉诚 "
        "正则 冠中 星海 嘉庆 凯歌 远哲 君实 守仁 维钧 国荣 其琛 光耀 向前 秋山 松山 中原 秋野 金城 青山 雨森 "
        "林森 剑豪 成功 卓越 超越 飞跃 光明 海洋 长江 兴隆 昌盛 鼎盛 诚信 敬业 鸿运 东风 长远 新锐 文武 世博 "
        "恒昌 茂盛 凯旋 刚强 光荣 维新 龙腾 昌隆 长春 春风 必达 江南 山峰 江山 修身 天骄 松柏 万福 恒兴 弘扬 "
        "万丰 金盛 茂才 新春 岳阳 昌平 山河 吉祥 国安 树林 擎天 振兴 松林 恒源 山林 雄伟 雄鹰 万年 竹林 旭日 "
        "松鹤 焕新 栋梁 昆仑 乐章 海军 万隆 开朗 良友 枫桥 林立 江河 东海 飞翔 方圆 光亮 仁义 方正 远东 金山 "
        "石林 卓识 刚正 自立 毅然 启迪 启程 君临 飞虎 仁寿 少聪 正业 恩赐 剑南 亦然 柏舟 子实 德馨 春华 雨晨 ".split()
    ),
    "female_chars.txt": set("永旭光吉舟江彦洋海烨晖祥穆璞照靖"),
    "female_names.txt": set(
        "紫薇 婉儿 语嫣 婉容 湘云 宝琴 小倩 小青 一曼 一菲 燕妮 爱玲 秋菊 文君 芷若 灵素 紫霞 婉清 灵珊 桂英 "
        "红玉 晓岚 柳青 梅兰 静香 可儿 巧儿 锦儿 宝儿 雪儿 冬儿 晴儿 琬儿 宛儿 杏儿 菲儿 馨儿 如意 彩虹 晚霞 "
        "红叶 水仙 灵芝 雨露 初心 倩影 晚秋 艳丽 佳丽 明艳 金兰 爱琴 亦然 姗姗 凝眉 菁华 ".split()
    ),
}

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
        if entry in REJECTED.get(path.name, ()):
            problems.append(f"{where}: a rejected entry")
        if entry_len > 1 and entry.endswith("儿"):
            problems.append(f"{where}: a 儿 nickname")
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
