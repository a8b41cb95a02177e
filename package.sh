#!/usr/bin/env bash
# Builds the Debian package of Ballastra and Mendabase from the optimised
# build: build/release/ballastra_<version>_<arch>.deb. Not a set-up command.
set -euo pipefail
cd "$(dirname "$0")"
source scripts/setup.sh
ensure_packages
build_release
cmake --build build/release --target package
ls -1 build/release/*.deb
