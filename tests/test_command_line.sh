#!/usr/bin/env bash
# Ballastra's command line as a script runs it: without a display and without
# a platform chosen, in a run folder of its own. Every file it writes is
# checked against the published schema with Debian's python3-jsonschema.
# Usage: test_command_line.sh <ballastra program> <source tree>
set -uo pipefail
exe="$1"; source="$2"
schema="$source/docs/aircraft.schema.json"
example="$source/docs/aircraft-example.json"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
pass() { echo "PASS: $*"; }

# Runs the program; its output in $work/out and $work/err, without Qt's own
# note about a missing runtime folder.
# The program run is $prog: the build's own unless a case copies it elsewhere.
prog="$exe"
run() {
  env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM timeout 120 "$prog" "$@" >"$work/out" 2>"$work/err"
  local rc=$?
  sed -i '/^QStandardPaths: /d' "$work/err"
  return $rc
}
# The same with a display of its own, as on a desktop; a window that opens
# instead keeps it busy until the timeout.
shown() {
  env -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM timeout 30 xvfb-run -a -s "-screen 0 1024x768x24" \
    "$prog" "$@" >"$work/out" 2>"$work/err"
  local rc=$?
  sed -i '/^QStandardPaths: /d' "$work/err"
  return $rc
}
# The program in a folder of its own (a copy), for the places it may be run from.
place() { # <folder>
  mkdir -p "$1" && cp "$exe" "$1/ballastra"
}
expect() { # <exit code> <what> -- the last run's
  local want="$1" got="$2" what="$3"
  [ "$got" -eq "$want" ] || fail "$what: exit code $got, not $want; stderr: $(cat "$work/err")"
}
valid() { # <file>: passes the schema
  /usr/bin/python3 -c 'import json, sys, jsonschema
jsonschema.validate(json.load(open(sys.argv[2])), json.load(open(sys.argv[1])), cls=jsonschema.Draft202012Validator)' \
    "$schema" "$1" 2>"$work/schema.err" || { fail "$1 does not pass the schema: $(tail -3 "$work/schema.err")"; return 1; }
}
counts() { sqlite3 Files/wb.mdb "SELECT (SELECT count(*) FROM aircraft), (SELECT count(*) FROM tblArms), (SELECT count(*) FROM tblConfigs), (SELECT count(*) FROM tblWeights)"; }

# Help and version, without any database.
cd "$work"
run --version; expect 0 $? "--version"
[ "$(cat "$work/out")" = "Ballastra 1.2" ] || fail "--version printed: $(cat "$work/out")"
run --help; expect 0 $? "--help"
for option in "--export <registration>" "--import <file>" "--replace" "--pdf <registration>" \
              "--config <name>" "--data-folder <folder>" "--help" "--version"; do
  grep -q -- "$option" "$work/out" || fail "--help does not list $option"
done
head -1 "$work/out" | grep -qx "Usage: ballastra \[options\] \[file\]" || fail "--help's first line: $(head -1 "$work/out")"
pass "help and version"

# A command line that is wrong: exit code 2, and a pointer to --help.
for args in "--export N100BT" "--export N100BT a.json --import b.json" "--replace --export N100BT a.json" \
            "--config Solo --export N100BT a.json" "--import a.json b.json" "--version --frobnicate"; do
  # shellcheck disable=SC2086
  run $args; expect 2 $? "ballastra $args"
  grep -q "ballastra --help lists the options." "$work/err" || fail "ballastra $args: no pointer to --help"
done
pass "wrong command lines"

# An unknown option, or a word that no option takes: the usage message and
# exit code 2, with a display or without one, and nothing started or made.
for case in "--bogus|Unknown option 'bogus'." "-x|Unknown option 'x'." \
            "--data-folder $work/made --bogus|Unknown option 'bogus'." \
            "-platform offscreen --frobnicate=1|Unknown option 'frobnicate'." \
            "N100BT.json|give one of --export, --import and --pdf"; do
  args="${case%%|*}"; usage="ballastra: ${case#*|}
ballastra --help lists the options."
  # shellcheck disable=SC2086
  run $args; expect 2 $? "ballastra $args without a display"
  [ "$(cat "$work/err")" = "$usage" ] || fail "ballastra $args without a display: $(cat "$work/err")"
  # shellcheck disable=SC2086
  shown $args; expect 2 $? "ballastra $args with a display"
  [ "$(cat "$work/err")" = "$usage" ] || fail "ballastra $args with a display: $(cat "$work/err")"
  [ -e "$work/made" ] && fail "ballastra $args made its data folder"
done
pass "unknown options"

# No database and no template in the folder.
run --export N100BT x.json; expect 1 $? "no database"
grep -q "^ballastra: there is no database: neither Files/wb.mdb nor the template Files/blank.mdb is in $work\$" \
  "$work/err" || fail "no database: $(cat "$work/err")"

# A run folder as build/run is: the template beside the program.
mkdir -p "$work/run/Files" "$work/run/out"
cp "$(dirname "$exe")/Files/blank.mdb" "$work/run/Files/"
cd "$work/run"
run --import "$example"; expect 0 $? "import"
[ -s "$work/err" ] && fail "import said: $(cat "$work/err")"
[ "$(counts)" = "1|4|1|3" ] || fail "import stored: $(counts)"
run --import "$example"; expect 1 $? "import again"
[ "$(cat "$work/err")" = "ballastra: N100BT is already stored; nothing was stored (--replace replaces it)" ] \
  || fail "import again: $(cat "$work/err")"
run --import "$example" --replace; expect 0 $? "import --replace"
[ "$(counts)" = "1|4|1|3" ] || fail "import --replace left: $(counts)"
pass "import, refused and replaced"

# Export to a name relative to where it was started; the file is the
# example's bytes and passes the schema.
run --export n100bt out/N100BT.json; expect 0 $? "export"
cmp -s out/N100BT.json "$example" || fail "the exported file differs from the one imported"
valid out/N100BT.json && pass "export: the same bytes, valid"
run --export N999 out/none.json; expect 1 $? "export of an unknown registration"
[ "$(cat "$work/err")" = "ballastra: no aircraft N999 is stored" ] || fail "unknown registration: $(cat "$work/err")"
[ -e out/none.json ] && fail "a file was written for an unknown registration"

# Bad files: each problem named, exit code 1, nothing stored.
before="$(sqlite3 Files/wb.mdb .dump | sha1sum)"
printf 'not an aircraft' >bad1.json
sed 's/"version": 1/"version": 7/' "$example" >bad2.json
sed 's/"arm": 37/"arm": "37"/' "$example" >bad3.json
/usr/bin/python3 -c 'import json, sys
a = json.load(open(sys.argv[1])); a["utilityEnvelope"] = [{"arm": 40, "weight": 2000}]
json.dump(a, open("bad4.json", "w"))' "$example"
for bad in "bad1.json|bad1.json: The file is not a JSON document: illegal value at line 1, column 2" \
           "bad2.json|bad2.json: format version 7 is newer than this program reads" \
           "bad3.json|bad3.json: stations[1].arm: a number is required" \
           "bad4.json|bad4.json: utilityEnvelope: its one point is at 40 inches, so the envelope has no width and holds no CG"; do
  file="${bad%%|*}"; line="${bad#*|}"
  run --import "$file" --replace; expect 1 $? "import of $file"
  [ "$(cat "$work/err")" = "ballastra: $line
ballastra: nothing was stored" ] || fail "$file: $(cat "$work/err")"
done
[ "$(sqlite3 Files/wb.mdb .dump | sha1sum)" = "$before" ] || fail "a bad file changed the database"
pass "bad files refused, nothing stored"

# The printed page of a configuration, read back: the sheet's totals for
# 1642.6 + 170 + 180 + 20 lb.
run --pdf N100BT --config "solo, 30 GAL" out/page.pdf; expect 0 $? "--pdf"
text="$(pdftotext -layout out/page.pdf - | tr -s ' ')"
grep -q "N100BT BT-4 Trainer" <<<"$text" || fail "the page lacks its aircraft"
grep -q "Totals 2012.60 40.36 81219.92" <<<"$text" || fail "the page's totals: $(grep Totals <<<"$text")"
grep -q "Fuel (lbs) (30 gals) 180 48 8640.00" <<<"$text" || fail "the page's fuel line: $(grep Fuel <<<"$text")"
grep -qx ' *Con\(fi\|ﬁ\)guration "Solo, 30 gal", trip fuel 12 gal' <<<"$text" \
  || fail "the page does not name what its flight table starts from: $(grep -B1 Phase <<<"$text")"
run --pdf N100BT --config "Full" out/none.pdf; expect 1 $? "--pdf of an unknown configuration"
[ "$(cat "$work/err")" = 'ballastra: N100BT BT-4 Trainer has no configuration named "Full"; it has: "Solo, 30 gal"' ] \
  || fail "unknown configuration: $(cat "$work/err")"
pass "the printed page"

# Files written whole or not at all. A named pipe is refused and stays a pipe.
mkfifo out/pipe
for case in "--export N100BT|aircraft" "--pdf N100BT|PDF"; do
  args="${case%%|*}"; what="${case#*|}"
  # shellcheck disable=SC2086
  run $args out/pipe; expect 1 $? "$args onto a named pipe"
  [ "$(cat "$work/err")" = "ballastra: The $what could not be written to $work/run/out/pipe: it is a named pipe" ] \
    || fail "$args onto a named pipe: $(cat "$work/err")"
  [ -p out/pipe ] || fail "$args replaced the named pipe"
done
pass "a named pipe refused"

# On a full small disk (a tmpfs, where the test runs as root) the files
# written before stay byte for byte.
mkdir -p "$work/disk"
if [ "$(id -u)" -eq 0 ] && mount -t tmpfs -o size=128k tmpfs "$work/disk" 2>/dev/null; then
  trap 'umount "$work/disk"; rm -rf "$work"' EXIT
  run --export N100BT "$work/disk/N100BT.json"; expect 0 $? "export onto the small disk"
  run --pdf N100BT "$work/disk/N100BT.pdf"; expect 0 $? "--pdf onto the small disk"
  cp "$work/disk/N100BT.json" "$work/disk/N100BT.pdf" "$work/"
  dd if=/dev/zero of="$work/disk/filler" bs=4096 2>/dev/null
  [ "$(df --output=avail -B1 "$work/disk" | tail -1 | tr -d ' ')" = 0 ] || fail "the small disk is not full: $(df "$work/disk")"
  for case in "--export N100BT|aircraft|N100BT.json" "--pdf N100BT|PDF|N100BT.pdf"; do
    args="${case%%|*}"; rest="${case#*|}"; what="${rest%%|*}"; name="${rest#*|}"
    # shellcheck disable=SC2086
    run $args "$work/disk/$name"; expect 1 $? "$args onto a full disk"
    [ "$(cat "$work/err")" = "ballastra: The $what could not be written to $work/disk/$name: No space left on device" ] \
      || fail "$args onto a full disk: $(cat "$work/err")"
    cmp -s "$work/$name" "$work/disk/$name" || fail "$args onto a full disk changed the old file"
  done
  [ "$(LC_ALL=C ls -A "$work/disk" | tr '\n' ' ')" = "N100BT.json N100BT.pdf filler " ] || fail "left on the full disk: $(ls -A "$work/disk")"
  umount "$work/disk" && trap 'rm -rf "$work"' EXIT
  pass "a full disk keeps the old files"
else
  echo "SKIP: a full disk needs root to mount a tmpfs"
fi

# --data-folder wherever the program runs from: from the build's run folder,
# from the installed package's layout and from a folder without shipped
# files, a data folder that holds a database is used as it is.
mkdir -p "$work/data/Files" "$work/elsewhere" && cp Files/wb.mdb "$work/data/Files/"
run_folder="$(dirname "$exe")"
place "$work/pkg/usr/lib/ballastra" && mkdir -p "$work/pkg/usr/share/ballastra" \
  && cp -r "$run_folder/Files" "$work/pkg/usr/share/ballastra/"
place "$work/bare"
cd "$work/elsewhere"
for program in "$exe" "$work/pkg/usr/lib/ballastra/ballastra" "$work/bare/ballastra"; do
  prog="$program"
  rm -f out.json
  run --data-folder "$work/data" --export N100BT out.json; expect 0 $? "--data-folder, the program in $program"
  [ -s "$work/err" ] && fail "--data-folder, the program in $program, said: $(cat "$work/err")"
  cmp -s out.json "$example" || fail "--data-folder, the program in $program: the export differs"
done
# A new data folder gets the shipped files of the run folder or the package,
# and nothing else of a run folder's own: not its database, nor its units.
place "$work/runcopy" && cp -r "$run_folder/Files" "$work/runcopy/" \
  && cp "$work/data/Files/wb.mdb" "$work/runcopy/Files/" && touch "$work/runcopy/Files/metric.ini"
for program in "$work/runcopy/ballastra" "$work/pkg/usr/lib/ballastra/ballastra"; do
  prog="$program"; fresh="$work/fresh-$(basename "$(dirname "$program")")"
  run --data-folder "$fresh" --export N100BT none.json; expect 1 $? "a new data folder, the program in $program"
  [ "$(cat "$work/err")" = "ballastra: no aircraft N100BT is stored" ] \
    || fail "a new data folder, the program in $program: $(cat "$work/err")"
  for f in blank.mdb Demo.txt arm_desc.txt help/600.html wb.mdb; do
    [ -f "$fresh/Files/$f" ] || fail "a new data folder, the program in $program, lacks Files/$f"
  done
  [ -e "$fresh/Files/metric.ini" ] && fail "a new data folder, the program in $program, was given a unit setting"
done
prog="$work/bare/ballastra"
run --data-folder "$work/empty" --export N100BT none.json; expect 1 $? "an empty data folder, no shipped files"
[ "$(cat "$work/err")" = "ballastra: there is no database: neither Files/wb.mdb nor the template Files/blank.mdb is in $work/empty" ] \
  || fail "an empty data folder, no shipped files: $(cat "$work/err")"
prog="$exe"
run --data-folder /proc/no-such-place/data --export N100BT none.json; expect 1 $? "a data folder that cannot be made"
[ "$(cat "$work/err")" = "ballastra: The data folder /proc/no-such-place/data cannot be prepared: it cannot be created." ] \
  || fail "a data folder that cannot be made: $(cat "$work/err")"
pass "--data-folder from the run folder, the package and elsewhere"

# The window's own options still start the window: the toolkit's and the
# data folder, prepared from the run folder's shipped files.
env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$exe" -platform offscreen --data-folder "$work/window" \
  >"$work/window.log" 2>&1 &
window=$!
for _ in $(seq 1 100); do
  [ -f "$work/window/Files/help/600.html" ] && break
  kill -0 "$window" 2>/dev/null || break
  sleep 0.1
done
sleep 1
if kill -0 "$window" 2>/dev/null; then
  kill "$window"; wait "$window" 2>/dev/null
  [ -f "$work/window/Files/blank.mdb" ] || fail "the window's data folder was not prepared: $(cat "$work/window.log")"
  pass "the window's own options"
else
  fail "-platform offscreen --data-folder did not start the window: $(cat "$work/window.log")"
fi

# A metric database: the file's figures converted, its export metric and valid.
mkdir -p "$work/metric/Files" && cp "$(dirname "$exe")/Files/blank.mdb" "$work/metric/Files/" && touch "$work/metric/Files/Metric.ini"
cd "$work/metric"
run --import "$example"; expect 0 $? "import into a metric database"
[ "$(sqlite3 Files/wb.mdb 'SELECT MaxTakeOffWeight FROM aircraft')" = "1156.66191906088" ] \
  || fail "2550 lb stored as $(sqlite3 Files/wb.mdb 'SELECT MaxTakeOffWeight FROM aircraft') kg"
run --export N100BT metric.json; expect 0 $? "export from a metric database"
grep -q '"units": "metric"' metric.json || fail "the metric export does not say so"
valid metric.json && pass "metric database"

[ "$failures" -eq 0 ] || { echo "$failures failure(s)"; exit 1; }
echo "all command line checks passed"
