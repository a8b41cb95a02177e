#!/usr/bin/env bash
# Builds Ballastra and Mendabase and starts one of them in build/run/.
#   ./run.sh            starts Ballastra
#   ./run.sh mendabase  starts Mendabase
set -euo pipefail
cd "$(dirname "$0")"
source scripts/setup.sh
ensure_packages
build_release

program="ballastra"
[ "${1:-}" = "mendabase" ] && program="mendabase"
cd build/run
exec "./$program"
