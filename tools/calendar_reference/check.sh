#!/bin/sh
# Runs the whole calendar check: the fixed cases, every day of 1901-2099, the hours around
# every 节 of 1901-2099 and COUNT random dates and hours (default 50000).
#   tools/calendar_reference/check.sh [TOVI_CLI] [COUNT]
set -eu
here=$(cd "$(dirname "$0")" && pwd)
cli=${1:-${TOVI_CLI:-$here/../../build/tovi-cli}}
count=${2:-50000}
cli=$(cd "$(dirname "$cli")" && pwd)/$(basename "$cli")
cd "$here"
[ -d node_modules/lunar-javascript ] || npm ci --no-audit --no-fund
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
status=0
for set in "cases" "days 1901 2099 12" "days 1901 2099 23" "terms 1901 2099" "random $count 20240501"; do
    name=$(echo "$set" | tr ' ' '_')
    # shellcheck disable=SC2086
    node reference.js $set > "$work/$name.ref"
    echo "== $set"
    node compare.js "$work/$name.ref" "$cli" || status=1
done
exit $status
