#!/usr/bin/env bash
# Runs one benchmark headless against the checkout's private test database
# server, in one command:
#
#   scripts/bench.sh NAME [ARGUMENTS…]     e.g. scripts/bench.sh puestos
#                                               scripts/bench.sh criterios 1000000 1000000 traslados
#
# builds bench_NAME (bench/NAME.cpp) and what it needs, starts the test server
# (made once, as ./test.sh makes it; its database is left as it is: each bench
# makes a database of its own), and runs the bench with the arguments given
# (see the comment at the top of bench/NAME.cpp). Its figures go to standard
# output. Timings are only worth keeping from a quiet machine.
set -euo pipefail
ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
if [ $# -lt 1 ] || [ ! -f "$ROOT/bench/$1.cpp" ]; then
  echo "usage: scripts/bench.sh NAME [ARGUMENTS...], NAME one of:" $(cd "$ROOT/bench" && ls *.cpp | sed 's/\.cpp$//') >&2
  exit 2
fi
NAME=$1
shift
export VRD_DB_INSTANCE=test
"$ROOT/scripts/db.sh" check-port
"$ROOT/scripts/deps.sh"
"$ROOT/scripts/build.sh" --quiet "bench_$NAME"
VRD_DB_THROWAWAY=1 "$ROOT/scripts/db.sh" setup >/dev/null
export VRD_DB_ENV="$ROOT/.local/db-test/conexion.env"
export QT_QPA_PLATFORM=offscreen
exec "${VRD_BUILD_DIR:-$ROOT/build}/bench/bench_$NAME" "$@"
