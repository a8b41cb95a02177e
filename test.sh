#!/usr/bin/env bash
# Builds everything with AddressSanitizer and UBSan and runs every test.
set -euo pipefail
cd "$(dirname "$0")"
source scripts/setup.sh
ensure_packages
build_tree build/test -DCMAKE_BUILD_TYPE=Debug -DBALLASTRA_SANITIZE=ON -DBALLASTRA_WERROR=ON
cd build/test
ASAN_OPTIONS=detect_leaks=0 QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j "$(nproc)"
