#!/usr/bin/env bash
# The Debian package: built with CPack from this build tree, inspected with
# dpkg-deb, extracted into a temporary root and started from its launcher
# against a temporary home (offscreen).
# Usage: test_package.sh <build tree> <source tree> <sanitizer runtimes to ignore...>
set -uo pipefail
build="$1"; source="$2"; shift 2
ignored=("$@")
work="$(mktemp -d)"
trap 'kill $(jobs -p) 2>/dev/null; rm -rf "$work"' EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
pass() { echo "PASS: $*"; }

cpack --config "$build/CPackConfig.cmake" -B "$work/out" >"$work/cpack.log" 2>&1 || { cat "$work/cpack.log"; exit 1; }
deb="$(ls "$work"/out/*.deb)"
[ -f "$deb" ] || { echo "no package built"; exit 1; }

# Files in their Debian places.
contents="$(dpkg-deb -c "$deb" | awk '{print $6}')"
for f in ./usr/bin/ballastra ./usr/bin/mendabase ./usr/lib/ballastra/ballastra ./usr/lib/ballastra/mendabase \
         ./usr/share/ballastra/Files/blank.mdb ./usr/share/ballastra/Files/Demo.txt \
         ./usr/share/ballastra/Files/arm_desc.txt ./usr/share/ballastra/Files/help/100.html \
         ./usr/share/ballastra/Files/help/1500.html ./usr/share/applications/ballastra.desktop \
         ./usr/share/applications/mendabase.desktop ./usr/share/icons/hicolor/scalable/apps/ballastra.svg; do
  grep -qx -- "$f" <<<"$contents" || fail "package lacks $f"
done
pass "files in place"

# Dependencies: declared, none a -dev package, and every library the
# programs load is in a declared package.
depends="$(dpkg-deb -f "$deb" Depends)"
[ -n "$depends" ] || fail "no dependencies declared"
grep -q -- '-dev' <<<"$depends" && fail "a -dev package among the dependencies: $depends"
declared=" $(tr -d ' ' <<<"$depends" | tr ',' ' ') "
dpkg-deb -x "$deb" "$work/root"
for program in ballastra mendabase; do
  for lib in $(objdump -p "$work/root/usr/lib/ballastra/$program" | awk '/NEEDED/ {print $2}'); do
    path="$(ldconfig -p | awk -v l="$lib" '$1 == l && /x86-64/ {print $NF; exit}')"
    [ -n "$path" ] || { fail "$program needs $lib, which is not installed"; continue; }
    package="$(dpkg -S "$(readlink -f "$path")" 2>/dev/null | head -1 | cut -d: -f1)"
    [ -n "$package" ] || package="$(dpkg -S "$path" 2>/dev/null | head -1 | cut -d: -f1)"
    [[ " ${ignored[*]} " == *" $package "* ]] && continue
    [[ "$declared" == *" $package "* ]] || fail "$program needs $lib from $package, which is not declared"
  done
done
pass "dependencies declared: $depends"

for entry in ballastra mendabase; do
  desktop-file-validate "$work/root/usr/share/applications/$entry.desktop" || fail "$entry.desktop does not validate"
done
pass "desktop entries validate"

# Starts the extracted launcher for a few seconds; the program stays up with
# its window (here at the empty-database message) unless it failed.
start() { # <launcher> <home> [XDG_DATA_HOME]
  local home="$2"
  mkdir -p "$home"
  env -i PATH="$PATH" HOME="$home" ${3:+XDG_DATA_HOME="$3"} QT_QPA_PLATFORM=offscreen \
    ASAN_OPTIONS=detect_leaks=0 "$work/root/usr/bin/$1" >"$work/out.log" 2>&1 &
  local pid=$!
  for _ in $(seq 1 100); do
    [ -f "$home/.local/share/ballastra/Files/wb.mdb" ] && break
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.1
  done
  sleep 1
  if kill -0 "$pid" 2>/dev/null; then kill "$pid"; wait "$pid" 2>/dev/null; return 0; fi
  wait "$pid" 2>/dev/null
  return 1
}

home="$work/home"
data="$home/.local/share/ballastra"
start ballastra "$home" || fail "Ballastra did not stay up: $(cat "$work/out.log")"
for f in Files/wb.mdb Files/blank.mdb Files/Demo.txt Files/arm_desc.txt Files/help/600.html; do
  [ -f "$data/$f" ] || fail "the first start did not make $data/$f"
done
[ -w "$data/Files/Demo.txt" ] || fail "the user's copies are not writable"
pass "the first start prepares $data"

# The user's database survives a second start and a newer package unpacked over the first.
sqlite3 "$data/Files/wb.mdb" "INSERT INTO aircraft(N_number, AC_Type) VALUES ('N123', 'Mine')"
dpkg-deb -x "$deb" "$work/root"
start ballastra "$home" || fail "the second start failed: $(cat "$work/out.log")"
[ "$(sqlite3 "$data/Files/wb.mdb" "SELECT AC_Type FROM aircraft WHERE N_number = 'N123'")" = "Mine" ] \
  || fail "the second start lost the user's aircraft"
pass "the user's database is kept"

# Mendabase starts in the same Files folder.
start mendabase "$home" || fail "Mendabase did not stay up: $(cat "$work/out.log")"
pass "Mendabase starts"

# A data folder that cannot be made: a message that names it.
start ballastra "$work/home2" "/proc/no-such-place"
grep -q "The data folder /proc/no-such-place/ballastra cannot be prepared: it cannot be created." "$work/out.log" \
  || fail "no clear message for a data folder that cannot be made: $(cat "$work/out.log")"
pass "an unusable data folder is named"

[ "$failures" -eq 0 ] || { echo "$failures failure(s)"; exit 1; }
echo "all package checks passed"
