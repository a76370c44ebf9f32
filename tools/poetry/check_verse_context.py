#!/usr/bin/env python3
"""Check the lists that say what a name from the classics must not come from, or be.

- data/poetry/omen_words.txt: rows of a word of one or two Chinese characters, a known category
  and the scope 句 or 分句; no word twice; the strongest words of death and mourning rule out the
  whole line.
- data/poetry/left_out_poems.txt: rows of a known category and either a collection and the title
  of one of its poems in data/poetry/verses.txt, or 题含 and a word of titles that some poem's
  title holds; no entry twice.
- data/poetry/name_words.txt: rows of a word of two Chinese characters, a known category and, where
  given, 男 or 女; no word twice; a 虚字收尾 entry ends in 之 or 兮.
- data/poetry/frequent_pairs.txt: rows of two Chinese characters and a count, as extract.js writes.

Usage: check_verse_context.py [REPO_ROOT]   Exit status 0 when every check passes, 1 otherwise.
"""

import sys
from pathlib import Path

OMEN_CATEGORIES = {"死亡", "丧葬", "疾病", "战乱", "离别", "哀怨", "不雅"}
POEM_CATEGORIES = OMEN_CATEGORIES | {"问难"}
WORD_CATEGORIES = {"称谓", "不雅", "谐音", "虚字收尾", "成词", "联绵词"}
COLLECTIONS = {"诗经", "楚辞", "唐诗", "宋词"}
# Words that must rule out their whole line, whatever the list says of their scope.
LINE_WORDS = {"死", "亡", "丧", "葬", "墓", "坟", "哭", "泣", "血", "杀"}


def is_han(c):
    return "\u4e00" <= c <= "\u9fa5"


def han_word(text, sizes):
    return len(text) in sizes and all(is_han(c) for c in text)


def rows(path):
    for number, line in enumerate(path.read_text(encoding="utf-8").split("\n"), 1):
        if line and not line.startswith("#"):
            yield f"{path}:{number}", line.split("\t")


def check_omens(path, errors):
    seen = set()
    for where, fields in rows(path):
        if len(fields) != 3:
            errors.append(f"{where}: expected word, category and scope")
            continue
        word, category, scope = fields
        if not han_word(word, (1, 2)):
            errors.append(f"{where}: {word!r} is not a word of one or two Chinese characters")
        if category not in OMEN_CATEGORIES:
            errors.append(f"{where}: unknown category {category}")
        if scope not in ("句", "分句"):
            errors.append(f"{where}: scope {scope!r}, expected 句 or 分句")
        if word in LINE_WORDS and scope != "句":
            errors.append(f"{where}: {word} must rule out the whole line (句)")
        if word in seen:
            errors.append(f"{where}: {word} listed twice")
        seen.add(word)
    return seen


def poem_titles(path):
    titles = {}
    for _, fields in rows(path):
        if len(fields) >= 3:
            titles.setdefault(fields[1], set()).add(fields[2])
    return titles


def check_poems(path, titles, errors):
    seen = set()
    all_titles = [t for ts in titles.values() for t in ts]
    for where, fields in rows(path):
        if len(fields) != 3:
            errors.append(f"{where}: expected category, collection or 题含, and a title or word")
            continue
        category, kind, text = fields
        if category not in POEM_CATEGORIES:
            errors.append(f"{where}: unknown category {category}")
        if kind == "题含":
            if not han_word(text, range(1, 8)):
                errors.append(f"{where}: {text!r} is not a word of Chinese characters")
            elif not any(text in t for t in all_titles):
                errors.append(f"{where}: no title holds {text}")
        elif kind in COLLECTIONS:
            if text not in titles.get(kind, ()):
                errors.append(f"{where}: {kind} has no poem titled {text}")
        else:
            errors.append(f"{where}: {kind!r} is neither a collection nor 题含")
        if (kind, text) in seen:
            errors.append(f"{where}: {kind} {text} listed twice")
        seen.add((kind, text))


def check_words(path, errors):
    seen = set()
    for where, fields in rows(path):
        if len(fields) not in (2, 3):
            errors.append(f"{where}: expected word, category and for whom")
            continue
        word, category = fields[0], fields[1]
        sex = fields[2] if len(fields) == 3 else ""
        if not han_word(word, (2,)):
            errors.append(f"{where}: {word!r} is not a word of two Chinese characters")
        if category not in WORD_CATEGORIES:
            errors.append(f"{where}: unknown category {category}")
        if sex not in ("", "男", "女"):
            errors.append(f"{where}: {sex!r}, expected 男, 女 or nothing")
        if category == "虚字收尾" and word[-1:] not in ("之", "兮"):
            errors.append(f"{where}: a 虚字收尾 name ends in 之 or 兮")
        if word in seen:
            errors.append(f"{where}: {word} listed twice")
        seen.add(word)


def check_pairs(path, errors):
    for where, fields in rows(path):
        if len(fields) != 2 or not han_word(fields[0], (2,)) or not fields[1].isdigit():
            errors.append(f"{where}: expected two Chinese characters, a tab and a count")


def main():
    root = Path(sys.argv[1]) if len(sys.argv) > 1 else Path(__file__).resolve().parents[2]
    poetry = root / "data" / "poetry"
    errors = []
    omens = check_omens(poetry / "omen_words.txt", errors)
    check_poems(poetry / "left_out_poems.txt", poem_titles(poetry / "verses.txt"), errors)
    check_words(poetry / "name_words.txt", errors)
    check_pairs(poetry / "frequent_pairs.txt", errors)
    for e in errors:
        print(e)
    print(f"{'FAILED' if errors else 'OK'}: {len(omens)} omen words and the verse lists checked")
    return 1 if errors else 0


if __name__ == "__main__":
    sys.exit(main())
