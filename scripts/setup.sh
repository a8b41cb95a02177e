#!/usr/bin/env bash
# Shared set-up for run.sh, test.sh and bench.sh: installs the Debian packages
# that are missing, then configures and builds one build tree.
# Usage: source scripts/setup.sh; ensure_packages; build_tree <dir> <cmake args...>
#    or: build_release [targets...]
set -euo pipefail

# The narrow DejaVu face (fonts-dejavu-extra) lets the captions fit the sheet.
# The tests check aircraft files with a real JSON Schema validator
# (python3-jsonschema) and the package's manual pages with man-db, and the
# main window framed by a window manager on an X server of their own (xvfb,
# openbox, and xprop from x11-utils to see the manager take the screen).
# The benchmarks count instructions with valgrind's callgrind.
PACKAGES=(build-essential cmake ninja-build qt6-base-dev libsqlite3-dev
          fonts-dejavu-core fonts-dejavu-extra locales sqlite3
          poppler-utils cups printer-driver-cups-pdf desktop-file-utils
          python3-jsonschema man-db xvfb openbox x11-utils valgrind)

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
  # Another apt or dpkg at work (an unattended upgrade) is waited for.
  apt_waiting $sudo update -q
  apt_waiting $sudo install -y --no-install-recommends "${missing[@]}"
}

# apt-get that waits up to ten minutes for the package locks: dpkg's lock has
# a timeout option, but the lists and archives locks do not, so a run that
# fails while another apt holds a lock is tried again.
apt_waiting() {
  local sudo="" tries=0
  [ "$1" = "sudo" ] && { sudo="sudo"; shift; }
  until $sudo env DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout=600 "$@"; do
    tries=$((tries + 1))
    if [ $tries -ge 120 ] || ! apt_lock_held $sudo; then return 1; fi
    echo "Waiting for another package manager to finish..."
    sleep 5
  done
}

# Whether another process holds one of apt's or dpkg's locks.
apt_lock_held() {
  local sudo="${1:-}" lock
  for lock in /var/lib/apt/lists/lock /var/cache/apt/archives/lock /var/lib/dpkg/lock-frontend /var/lib/dpkg/lock; do
    [ -e "$lock" ] || continue
    if ! $sudo flock -n "$lock" true 2>/dev/null; then return 0; fi
  done
  return 1
}

ensure_test_locale() {
  locale -a 2>/dev/null | grep -qi '^de_DE\.utf-\?8$' && return 0
  local sudo=""
  [ "$(id -u)" -ne 0 ] && sudo="sudo"
  echo "Generating the locale $TEST_LOCALE"
  $sudo localedef -i de_DE -f UTF-8 "$TEST_LOCALE"
}

configure_tree() {
  local dir="$1"; shift
  if [ ! -f "$dir/build.ninja" ]; then
    cmake -S . -B "$dir" -G Ninja "$@"
  fi
}

# Configures the tree once and builds everything in it.
build_tree() {
  configure_tree "$@"
  cmake --build "$1" -j "$(nproc)"
}

# The two programs and what their run folder needs: the template database,
# the data files and the help.
PROGRAM_TARGETS=(ballastra mendabase run_files run_data_files)

# The optimised build that run.sh starts and bench.sh measures; its programs
# and their Files folder go to build/run/. Builds only the targets named, the
# programs when none is: the tests and benchmarks take far longer.
build_release() {
  local targets=("$@")
  [ ${#targets[@]} -eq 0 ] && targets=("${PROGRAM_TARGETS[@]}")
  configure_tree build/release -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBALLASTRA_RUN_DIR="$PWD/build/run"
  cmake --build build/release -j "$(nproc)" --target "${targets[@]}"
}
