#!/usr/bin/env bash
# Installs what is missing, builds, starts a private test database server with a
# fresh database and runs every test headless.
set -euo pipefail
ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
"$ROOT/scripts/deps.sh"
"$ROOT/scripts/build.sh"
export VRD_DB_INSTANCE=test
"$ROOT/scripts/db.sh" reset
export VRD_DB_ENV="$ROOT/.local/db-test/conexion.env"
export QT_QPA_PLATFORM=offscreen
cd "$ROOT/build"
JOBS=${VRD_JOBS:-$(nproc 2>/dev/null || echo 2)}
status=0
ctest --output-on-failure --parallel "$((JOBS * 2))" "$@" || status=$?
exit $status
