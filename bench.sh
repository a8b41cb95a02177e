#!/usr/bin/env bash
# Builds and runs the benchmarks (optimised build; not part of the tests).
set -euo pipefail
cd "$(dirname "$0")"
source scripts/setup.sh
ensure_packages
build_release
cd build/release
QT_QPA_PLATFORM=offscreen ./bench/bench_keystroke --benchmark_repetitions=5 \
  --benchmark_report_aggregates_only=true
./bench/bench_units
QT_QPA_PLATFORM=offscreen ./bench/bench_repair
