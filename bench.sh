#!/usr/bin/env bash
# Builds and runs the benchmarks (optimised build; not part of the tests),
# then prints every measure beside its floor, measured in the same run.
set -euo pipefail
cd "$(dirname "$0")"
source scripts/setup.sh
ensure_packages
build_release "${PROGRAM_TARGETS[@]}" bench_keystroke bench_windows bench_startup bench_memory bench_units bench_repair
cd build/release
export BENCH_RESULTS
BENCH_RESULTS="$(mktemp)"
trap 'rm -f "$BENCH_RESULTS"' EXIT
export QT_QPA_PLATFORM=offscreen
./bench/bench_keystroke
./bench/bench_windows
./bench/bench_startup
./bench/bench_memory
./bench/bench_units
./bench/bench_repair

echo
echo "Every measure beside its floor, sampled in turn (A B A B); a ratio is the"
echo "median of the pairs' ratios, with the lowest and highest in brackets. Where"
echo "callgrind counted the instructions of both sides, the goal is judged on"
echo "their ratio, which the machine's load does not move; the wall clock's"
echo "ratio is shown beside it:"
awk -F'\t' '
  BEGIN { printf "  %-46s %11s %11s %19s %19s %7s %s\n", "measure", "ours", "floor",
                 "wall ratio", "instruction ratio", "goal", "" }
  { goal = $5 > 0 ? sprintf("<= %.2f", $5) : "-"
    wall = sprintf("%.2fx (%.2f-%.2f)", $6, $7, $8)
    counted = $11 > 0 ? sprintf("%.3fx (%.3f-%.3f)", $11, $12, $13) : "-"
    judged = $11 > 0 ? $11 : $6
    verdict = $5 > 0 ? (judged <= $5 ? "met" : "NOT MET") : ""
    printf "  %-46s %8.3f %-2s %8.3f %-2s %19s %19s %7s %s\n", $1, $2, $4, $3, $4, wall, counted, goal, verdict }' "$BENCH_RESULTS"
