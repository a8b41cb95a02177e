#!/usr/bin/env bash
# Shared set-up for run.sh, test.sh and bench.sh: installs the Debian packages
# that are missing, then configures and builds one build tree.
# Usage: source scripts/setup.sh; ensure_packages; build_tree <dir> <cmake args...>
set -euo pipefail

# The narrow DejaVu face (fonts-dejavu-extra) lets the captions fit the sheet.
PACKAGES=(build-essential cmake ninja-build qt6-base-dev libsqlite3-dev
          fonts-dejavu-core fonts-dejavu-extra locales sqlite3
          poppler-utils cups printer-driver-cups-pdf desktop-file-utils)

# The tests run once more under a locale whose decimal mark is a comma.
TEST_LOCALE="de_DE.UTF-8"

ensure_packages() {
  local missing=()
  for p in "${PACKAGES[@]}"; do
    dpkg -s "$p" >/dev/null 2>&1 || missing+=("$p")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  local sudo=""
  [ "$(id -u)" -ne 0 ] && sudo="sudo"
  echo "Installing: ${missing[*]}"
  $sudo env DEBIAN_FRONTEND=noninteractive apt-get update -q
  $sudo env DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends "${missing[@]}"
}

ensure_test_locale() {
  locale -a 2>/dev/null | grep -qi '^de_DE\.utf-\?8$' && return 0
  local sudo=""
  [ "$(id -u)" -ne 0 ] && sudo="sudo"
  echo "Generating the locale $TEST_LOCALE"
  $sudo localedef -i de_DE -f UTF-8 "$TEST_LOCALE"
}

build_tree() {
  local dir="$1"; shift
  if [ ! -f "$dir/build.ninja" ]; then
    cmake -S . -B "$dir" -G Ninja "$@"
  fi
  cmake --build "$dir" -j "$(nproc)"
}

# The optimised build that run.sh starts and bench.sh measures; its programs
# and their Files folder go to build/run/.
build_release() {
  build_tree build/release -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBALLASTRA_RUN_DIR="$PWD/build/run"
}
