#!/usr/bin/env bash
# Unpacks the Debian package into a temporary root, checks its files, and starts the main
# program from there under a virtual X server with a fresh home folder: it must make the user's
# own settings and record store, and write nothing beside the programs.
#   tests/package/check_installed_package.sh PACKAGE.deb
set -euo pipefail
deb="$(realpath "$1")"
work="$(mktemp -d "${TMPDIR:-/tmp}/tovi-package-XXXXXX")"
program_pid=""
cleanup() {
  if [ -n "$program_pid" ] && kill -0 "$program_pid" 2>/dev/null; then kill "$program_pid"; fi
  rm -rf "$work"
}
trap cleanup EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

root="$work/root"
dpkg-deb -x "$deb" "$root"
lib="$root/usr/lib/tovi"

echo "== the package's files"
for f in "$lib/Tovi宝宝取名系统" "$lib/ruvex" "$lib/tovi-cli"; do
  [ -x "$f" ] || fail "missing program $f"
done
for f in "$lib/LICENSE" "$lib/THIRD_PARTY_NOTICES" "$lib/installation-defaults.ini" \
         "$lib/china.she" "$lib/help/guide/index.html" \
         "$root/usr/share/applications/com.tovisoft.Tovi.desktop" \
         "$root/usr/share/metainfo/com.tovisoft.Tovi.metainfo.xml" \
         "$root/usr/share/icons/hicolor/scalable/apps/com.tovisoft.Tovi.svg" \
         "$root/usr/share/icons/hicolor/48x48/apps/com.tovisoft.Tovi.png" \
         "$root/usr/share/man/man1/tovi-cli.1.gz" "$root/usr/share/doc/tovi/copyright"; do
  [ -s "$f" ] || fail "missing $f"
done
[ "$(readlink -f "$root/usr/bin/tovi")" = "$(readlink -f "$lib/Tovi宝宝取名系统")" ] ||
  fail "/usr/bin/tovi does not lead to the program"
for f in installation.ini DllLogin.edb config.ini; do
  [ ! -e "$lib/$f" ] || fail "the package ships $f: every user would share it"
done
! grep -q '^store_password=.' "$lib/installation-defaults.ini" || fail "defaults hold a password"
for n in Unicode Qt ICU OpenCC ERFA SQLCipher libsodium libzip libcurl GoodGoodName; do
  grep -q "$n" "$lib/THIRD_PARTY_NOTICES" || fail "THIRD_PARTY_NOTICES does not name $n"
done

echo "== first start with a fresh home folder"
home="$work/home"
mkdir -p "$home" "$work/run"
chmod 700 "$work/run"
before="$(ls -A "$lib" | sort)"
(
  unset XDG_CONFIG_HOME XDG_DATA_HOME QT_QPA_PLATFORM
  export HOME="$home" XDG_RUNTIME_DIR="$work/run"
  exec xvfb-run -a -s "-screen 0 1024x768x24" \
    sh -c 'echo $$ > "$1"; exec "$2"' sh "$work/program.pid" "$root/usr/bin/tovi"
) >"$work/program.log" 2>&1 &
xvfb_pid=$!
for _ in $(seq 1 300); do
  [ -s "$work/program.pid" ] && break
  sleep 0.1
done
program_pid="$(cat "$work/program.pid")"
settings="$home/.config/tovi"
data="$home/.local/share/tovi"
for _ in $(seq 1 600); do
  [ -f "$settings/installation.ini" ] && break
  kill -0 "$program_pid" 2>/dev/null || { cat "$work/program.log" >&2; fail "the program ended"; }
  sleep 0.1
done
[ -f "$settings/installation.ini" ] || fail "no installation.ini in $settings"
[ -f "$data/DllLogin.edb" ] || fail "no record store in $data"
[ "$(stat -c %a "$settings/installation.ini")" = 600 ] || fail "installation.ini is not private"
[ "$(stat -c %a "$settings")" = 700 ] || fail "$settings is not private"
[ "$(stat -c %a "$data")" = 700 ] || fail "$data is not private"
grep -q '^store_password=[A-Za-z0-9]\{20\}$' "$settings/installation.ini" ||
  fail "no store password of its own"
# The window is up and stays up.
sleep 3
kill -0 "$program_pid" 2>/dev/null || { cat "$work/program.log" >&2; fail "the program ended"; }
version="$(HOME="$home" "$root/usr/bin/tovi-cli" store get 当前版本段 --dir "$settings")"
[ "$version" = "1.0" ] || fail "the store holds version '$version'"
[ "$(ls -A "$lib" | sort)" = "$before" ] || fail "the program wrote beside itself"
kill "$program_pid"
wait "$xvfb_pid" 2>/dev/null || true
program_pid=""
echo "installed package: ok"
