#!/usr/bin/env bash
# Builds and runs the benchmarks (optimised build; not part of the tests),
# then prints every measure beside its floor, measured in the same run.
set -euo pipefail
cd "$(dirname "$0")"
source scripts/setup.sh
ensure_packages
build_release bench_keystroke bench_startup bench_units bench_repair
cd build/release
export BENCH_RESULTS
BENCH_RESULTS="$(mktemp)"
trap 'rm -f "$BENCH_RESULTS"' EXIT
export QT_QPA_PLATFORM=offscreen
./bench/bench_keystroke --benchmark_repetitions=5 --benchmark_report_aggregates_only=true
./bench/bench_startup
./bench/bench_units
./bench/bench_repair

echo
echo "Every measure beside its floor (same run):"
awk -F'\t' '
  BEGIN { printf "  %-40s %12s %12s %8s %8s\n", "measure", "ours", "floor", "ratio", "goal" }
  { ratio = $3 > 0 ? $2 / $3 : 0
    goal = $5 > 0 ? sprintf("<= %.2f", $5) : "-"
    printf "  %-40s %9.3f %-2s %9.3f %-2s %7.2fx %8s\n", $1, $2, $4, $3, $4, ratio, goal }' "$BENCH_RESULTS"
