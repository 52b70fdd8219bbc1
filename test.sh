#!/usr/bin/env bash
# Installs what is missing, builds, starts a private test database server with a
# fresh database and runs every test headless. VRD_SANITIZE=1 does the same with
# the checking build (build-sanitize/, see scripts/build.sh).
set -euo pipefail
ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
export VRD_DB_INSTANCE=test
# A port the server cannot take is refused now, not after the whole build.
"$ROOT/scripts/db.sh" check-port
"$ROOT/scripts/deps.sh"
"$ROOT/scripts/build.sh"
# Its database is rebuilt at every run: the password generated for it is not shown.
VRD_DB_THROWAWAY=1 "$ROOT/scripts/db.sh" reset
export VRD_DB_ENV="$ROOT/.local/db-test/conexion.env"
export QT_QPA_PLATFORM=offscreen
if [ "${VRD_SANITIZE:-0}" = 1 ]; then
  . "$ROOT/scripts/sanitize-env.sh"
  cd "${VRD_BUILD_DIR:-$ROOT/build-sanitize}"
else
  cd "${VRD_BUILD_DIR:-$ROOT/build}"
fi
JOBS=${VRD_JOBS:-$(nproc 2>/dev/null || echo 2)}
status=0
ctest --output-on-failure --parallel "$((JOBS * 2))" "$@" || status=$?
exit $status
