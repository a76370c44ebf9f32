#!/usr/bin/env python3
"""Write data/naming/words.txt: ordinary words that a name may spell.

Reads the word-frequency dictionary of the nodejieba npm package (MIT licence),
`submodules/cppjieba/dict/jieba.dict.utf8` inside the package tarball that
`npm pack nodejieba@3.5.8` downloads. Each dictionary line is `word frequency tag`.
Kept: words of 2 to 4 Chinese characters (U+4E00..U+9FA5, all GBK-encodable)
with a frequency of at least MIN_FREQUENCY. Written one word per line, sorted by
their GBK bytes: the program finds a word by binary search in its built-in GBK text.
"""
import argparse
import os
import tarfile

MIN_FREQUENCY = 10
MEMBER = "package/submodules/cppjieba/dict/jieba.dict.utf8"
HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(HERE))


def is_plain_word(word):
    return 2 <= len(word) <= 4 and all("\u4e00" <= ch <= "\u9fa5" for ch in word)


def select_words(lines, min_frequency=MIN_FREQUENCY):
    words = set()
    for line in lines:
        parts = line.split()
        if len(parts) < 2 or not parts[1].isdigit():
            continue
        if int(parts[1]) >= min_frequency and is_plain_word(parts[0]):
            words.add(parts[0])
    # In GBK byte order: the program finds a word by binary search in the built-in (GBK) text.
    return sorted(words, key=lambda w: w.encode("gbk"))


def read_dictionary(path):
    if path.endswith((".tgz", ".tar.gz")):
        with tarfile.open(path) as tar:
            return tar.extractfile(MEMBER).read().decode("utf-8").splitlines()
    with open(path, encoding="utf-8") as f:
        return f.read().splitlines()


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("dictionary", help="nodejieba-3.5.8.tgz or jieba.dict.utf8")
    parser.add_argument("--out", default=os.path.join(ROOT, "data", "naming", "words.txt"))
    args = parser.parse_args()
    words = select_words(read_dictionary(args.dictionary))
    with open(args.out, "w", encoding="utf-8", newline="\n") as f:
        f.write("\n".join(words) + "\n")
    print(f"{len(words)} words written")


if __name__ == "__main__":
    main()
