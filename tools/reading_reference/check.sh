#!/bin/sh
# Compares reading 1 of every name-list character and of the commonest surnames with the npm
# package pinyin-pro (see README.md).
#   tools/reading_reference/check.sh
set -eu
here=$(cd "$(dirname "$0")" && pwd)
cd "$here"
[ -d node_modules/pinyin-pro ] || npm ci --no-audit --no-fund
python3 compare.py
