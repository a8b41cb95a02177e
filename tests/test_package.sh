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
         ./usr/lib/ballastra/libballastra_print.so \
         ./usr/share/ballastra/Files/blank.mdb ./usr/share/ballastra/Files/Demo.txt \
         ./usr/share/ballastra/Files/arm_desc.txt ./usr/share/ballastra/Files/help/100.html \
         ./usr/share/ballastra/Files/help/1500.html ./usr/share/applications/ballastra.desktop \
         ./usr/share/applications/mendabase.desktop ./usr/share/icons/hicolor/scalable/apps/ballastra.svg \
         ./usr/share/doc/ballastra/copyright ./usr/share/doc/ballastra/changelog.gz \
         ./usr/share/doc/ballastra/aircraft.schema.json ./usr/share/doc/ballastra/aircraft-example.json \
         ./usr/share/man/man1/ballastra.1.gz ./usr/share/man/man1/mendabase.1.gz; do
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
for program in ballastra mendabase libballastra_print.so; do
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

# The programs without debug information or a symbol table.
for program in ballastra mendabase libballastra_print.so; do
  sections="$(readelf -S -W "$work/root/usr/lib/ballastra/$program")"
  grep -qE ' \.(debug_[a-z_]+|symtab) ' <<<"$sections" \
    && fail "$program is not stripped: $(grep -oE '\.(debug_[a-z_]+|symtab)' <<<"$sections" | tr '\n' ' ')"
done
pass "programs stripped"

# The package's version is the one the program (and its splash window) shows.
version="$(dpkg-deb -f "$deb" Version)"
shown="$(env -i PATH="$PATH" HOME="$work/home-version" ASAN_OPTIONS=detect_leaks=0 "$work/root/usr/bin/ballastra" --version 2>/dev/null)"
[ "$shown" = "Ballastra $version" ] || fail "the package is $version, the program says: $shown"
pass "version $version"

# Debian's documentation: the copyright file in the machine-readable format,
# the changelog compressed without a name or time and read by Debian's own
# parser, its latest entry the package's version and maintainer.
doc="$work/root/usr/share/doc/ballastra"
head -1 "$doc/copyright" | grep -qx "Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/" \
  || fail "the copyright file is not in the machine-readable format"
for field in Upstream-Name Files Copyright License; do
  grep -q "^$field: " "$doc/copyright" || fail "the copyright file lacks $field"
done
gzip -t "$doc/changelog.gz" || fail "changelog.gz is not gzip"
[ "$(od -An -tu4 -j4 -N4 "$doc/changelog.gz" | tr -d ' ')" = 0 ] || fail "changelog.gz carries a time stamp"
zcat "$doc/changelog.gz" >"$work/changelog"
[ "$(dpkg-parsechangelog -l "$work/changelog" -S Version)" = "$version" ] \
  || fail "the changelog's latest version is $(dpkg-parsechangelog -l "$work/changelog" -S Version), not $version"
[ "$(dpkg-parsechangelog -l "$work/changelog" -S Maintainer)" = "$(dpkg-deb -f "$deb" Maintainer)" ] \
  || fail "the changelog's maintainer is not the package's"
pass "copyright and changelog"

# A manual page for each program: gzip, no warnings from man, a whatis line,
# and every option the program lists.
man1="$work/root/usr/share/man/man1"
for page in ballastra mendabase; do
  gzip -t "$man1/$page.1.gz" || fail "$page.1.gz is not gzip"
  warnings="$(man --warnings -E UTF-8 -l -Tutf8 -Z "$man1/$page.1.gz" 2>&1 >/dev/null)"
  [ -z "$warnings" ] || fail "$page.1: $warnings"
  lexgrog "$man1/$page.1.gz" | grep -q "\"$page - " || fail "$page.1 has no whatis line"
  MANWIDTH=200 man -l "$man1/$page.1.gz" 2>/dev/null >"$work/$page.txt"
  grep -q "Ballastra $version" "$work/$page.txt" || fail "$page.1 does not carry the version $version"
done
env -i PATH="$PATH" HOME="$work/home-version" ASAN_OPTIONS=detect_leaks=0 "$work/root/usr/bin/ballastra" --help 2>/dev/null \
  | grep -oE -- '--[a-z][a-z-]*' | sort -u >"$work/options"
[ -s "$work/options" ] || fail "ballastra --help lists no options"
while read -r option; do
  grep -qF -- "$option" "$work/ballastra.txt" || fail "the manual page lacks $option"
done <"$work/options"
grep -qF -- "--data-folder" "$work/mendabase.txt" || fail "mendabase's page lacks --data-folder"
pass "manual pages list the command line"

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

# The command line through the launcher: the user's data folder, names
# relative to where it was started, no display.
cli_home="$work/home-cli"
mkdir -p "$cli_home" "$work/cwd"
cli() { (cd "$work/cwd" && env -i PATH="$PATH" HOME="$cli_home" ASAN_OPTIONS=detect_leaks=0 \
           "$work/root/usr/bin/ballastra" "$@" >"$work/cli.log" 2>&1); }
cli --import "$work/root/usr/share/doc/ballastra/aircraft-example.json" || fail "import: $(cat "$work/cli.log")"
[ -f "$cli_home/.local/share/ballastra/Files/wb.mdb" ] || fail "the import did not use the user's data folder"
cli --export N100BT N100BT.json || fail "export: $(cat "$work/cli.log")"
cmp -s "$work/cwd/N100BT.json" "$work/root/usr/share/doc/ballastra/aircraft-example.json" \
  || fail "the exported file is not the example imported"
cli --pdf N100BT page.pdf || fail "pdf: $(cat "$work/cli.log")"
pdftotext "$work/cwd/page.pdf" - | grep -q "N100BT BT-4 Trainer" || fail "the page does not show the aircraft"
cli --export N999 none.json && fail "an unknown registration was exported"
pass "the command line through the launcher"

# A data folder that cannot be made: a message that names it.
start ballastra "$work/home2" "/proc/no-such-place"
grep -q "The data folder /proc/no-such-place/ballastra cannot be prepared: it cannot be created." "$work/out.log" \
  || fail "no clear message for a data folder that cannot be made: $(cat "$work/out.log")"
pass "an unusable data folder is named"

[ "$failures" -eq 0 ] || { echo "$failures failure(s)"; exit 1; }
echo "all package checks passed"
