#!/usr/bin/env bash
# Builds and runs the benchmarks (optimised build; not part of the tests),
# then prints every measure beside its floor, measured in the same run.
set -euo pipefail
cd "$(dirname "$0")"
source scripts/setup.sh
ensure_packages
build_release "${PROGRAM_TARGETS[@]}" bench_keystroke bench_windows bench_startup bench_units bench_repair
cd build/release
export BENCH_RESULTS
BENCH_RESULTS="$(mktemp)"
trap 'rm -f "$BENCH_RESULTS"' EXIT
export QT_QPA_PLATFORM=offscreen
./bench/bench_keystroke
./bench/bench_windows
./bench/bench_startup
./bench/bench_units
./bench/bench_repair

echo
echo "Every measure beside its floor, sampled in turn (A B A B); the ratio is the"
echo "median of the pairs' ratios, with the lowest and highest in brackets:"
awk -F'\t' '
  BEGIN { printf "  %-44s %12s %12s %20s %8s\n", "measure", "ours", "floor", "ratio (min-max)", "goal" }
  { goal = $5 > 0 ? sprintf("<= %.2f", $5) : "-"
    ratio = sprintf("%.2fx (%.2f-%.2f)", $6, $7, $8)
    printf "  %-44s %9.3f %-2s %9.3f %-2s %20s %8s\n", $1, $2, $4, $3, $4, ratio, goal }' "$BENCH_RESULTS"
