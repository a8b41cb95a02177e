#!/usr/bin/env bash
# Remakes the README's pictures by running Ballastra under Xvfb: the loading
# sheet with the sample trainer and a loading, the envelope editor, and the
# printed page (saved as a PDF from the preview, rendered to PNG).
# Usage: scripts/screenshots.sh [output folder, default docs/]
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/setup.sh
PACKAGES+=(xvfb xdotool imagemagick)
ensure_packages
build_release
out="$(realpath -m "${1:-docs}")"
mkdir -p "$out"

work="$(mktemp -d)"
display=":$((90 + RANDOM % 9))"
cleanup() { kill $(jobs -p) 2>/dev/null || true; rm -rf "$work"; }
trap cleanup EXIT

# A data folder with the sample trainer, its envelope, and it as the default aircraft.
mkdir -p "$work/Files"
cp -r build/run/Files/blank.mdb build/run/Files/Demo.txt build/run/Files/arm_desc.txt build/run/Files/help "$work/Files/"
cp "$work/Files/blank.mdb" "$work/Files/wb.mdb"
sqlite3 "$work/Files/wb.mdb" <<'SQL'
INSERT INTO aircraft(ID, N_number, AC_Type, MaxRampWeight, MaxTakeOffWeight, BasicEmptyWeight, MinCG, MaxCg, GalsUsableFuel)
  VALUES (1, 'N100BT', 'BT-4 Trainer', 2558, 2550, 1642.6, 35.0, 47.3, 53);
INSERT INTO tblArms(AcId, IsFuel, Arm, Description) VALUES
  (1, 0, 39.2, 'Basic Empty Weight'), (1, 0, 37, 'Pilot & Front Passenger'), (1, 0, 73, 'Rear Passengers'),
  (1, 1, 48, 'Fuel'), (1, 0, 95, 'Baggage Area 1'), (1, 0, 123, 'Baggage Area 2'), (1, 0, -14.5, 'Engine Oil');
INSERT INTO Points(AcId, InchesAft, Weight) VALUES (1, 35.0, 1950), (1, 38.5, 2550), (1, 47.3, 2550);
SQL
printf ' 1 \r\n' > "$work/Files/default.ini"

Xvfb "$display" -screen 0 1024x768x24 >/dev/null 2>&1 &
export DISPLAY="$display"
sleep 1
(cd "$work" && exec "$OLDPWD/build/run/ballastra" >"$work/ballastra.log" 2>&1) &

window() { # waits for a window by its exact name; prints its id
  for _ in $(seq 1 100); do
    xdotool search --name "^$1\$" 2>/dev/null | head -1 && return 0
    sleep 0.1
  done
  echo "no window named '$1'" >&2
  exit 1
}
click() { # window, x, y relative to it
  xdotool mousemove --window "$1" "$2" "$3" click 1
  sleep 0.2
}
shot() { sleep 0.8; import -window root "$1"; }

sheet="$(window 'N100BT BT-4 Trainer')"
splash="$(window 'Ballastra')"
xdotool key --window "$splash" space
sleep 1
# Without a window manager the first click after the splash only gives the
# sheet the keyboard back.
click "$sheet" 600 560
sleep 0.5
# Pilot 340, rear seats 170, baggage 50, oil 15 lb, and 40 gallons of fuel.
# Each box is typed over, twice: a keystroke lost to the keyboard's return
# after the splash leaves no trace.
for entry in "119 340" "138 170" "176 50" "214 15" "119 340"; do
  set -- $entry
  click "$sheet" 244 "$1"
  sleep 0.3
  xdotool key ctrl+a
  xdotool type --delay 30 "$2"
done
click "$sheet" 127 484
xdotool type --delay 30 "40"
click "$sheet" 600 560 # away from the boxes
shot "$work/sheet.png"
# The window alone, wherever it stands and however wide it is.
eval "$(xdotool getwindowgeometry --shell "$sheet")"
convert "$work/sheet.png" -crop "${WIDTH}x${HEIGHT}+${X}+${Y}" +repage "$out/loading-sheet.png"

click "$sheet" 382 503 # Edit Graph
window 'Edit Graph    N100BT BT-4 Trainer' >/dev/null
shot "$out/envelope-editor.png"
xdotool key Escape
sleep 0.5

# Printing / Print Hard Copy: without a printer the message, then the
# preview, from which the page is saved as a PDF.
click "$sheet" 238 8 # the Printing menu
click "$sheet" 268 30 # Print Hard Copy
sleep 1
xdotool key Return # "Printer is not available"
sleep 1
shot "$work/preview.png"
cp "$work/preview.png" "$out/print-preview.png"
preview="$(xdotool getactivewindow 2>/dev/null || window 'Print Preview')"
click "$preview" 90 12 # Save as PDF...
sleep 1
xdotool key ctrl+a
xdotool type --delay 20 "$work/page.pdf"
xdotool key Return
for _ in $(seq 1 50); do [ -s "$work/page.pdf" ] && break; sleep 0.1; done
pdftoppm -r 80 -png -singlefile "$work/page.pdf" "$work/page"
cp "$work/page.png" "$out/printed-page.png"
xdotool key Escape
echo "Pictures in $out: loading-sheet.png envelope-editor.png print-preview.png printed-page.png"
