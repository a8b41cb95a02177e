#!/usr/bin/env bash
# Builds everything with AddressSanitizer and UBSan and runs every test.
set -euo pipefail
cd "$(dirname "$0")"
source scripts/setup.sh
ensure_packages
ensure_test_locale
build_tree build/test -DCMAKE_BUILD_TYPE=Debug -DBALLASTRA_SANITIZE=ON -DBALLASTRA_WERROR=ON
cd build/test
# Numbers must read and print the same whatever the locale's decimal mark.
for test_locale in C.UTF-8 "$TEST_LOCALE"; do
  echo "== tests under LC_ALL=$test_locale"
  LC_ALL="$test_locale" ASAN_OPTIONS=detect_leaks=0 QT_QPA_PLATFORM=offscreen \
    ctest --output-on-failure -j "$(nproc)"
done
