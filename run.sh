#!/usr/bin/env bash
# Builds Ballastra and Mendabase and starts one of them in build/run/.
#   ./run.sh            starts Ballastra
#   ./run.sh mendabase  starts Mendabase in build/run/Files/, beside the database
set -euo pipefail
cd "$(dirname "$0")"
source scripts/setup.sh
ensure_packages
build_release

cd build/run
if [ "${1:-}" = "mendabase" ]; then
  mkdir -p Files
  cd Files
  exec ../mendabase
fi
exec ./ballastra
