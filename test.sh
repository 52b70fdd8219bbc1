#!/usr/bin/env bash
# Installs what is missing, builds, starts a private test database server with a
# fresh database and runs every test headless. VRD_SANITIZE=1 does the same with
# the checking build (build-sanitize/, see scripts/build.sh).
set -euo pipefail
ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
"$ROOT/scripts/deps.sh"
"$ROOT/scripts/build.sh"
export VRD_DB_INSTANCE=test
"$ROOT/scripts/db.sh" reset
export VRD_DB_ENV="$ROOT/.local/db-test/conexion.env"
export QT_QPA_PLATFORM=offscreen
if [ "${VRD_SANITIZE:-0}" = 1 ]; then
  # Any finding fails its test; leaks that belong to the system libraries are
  # listed, each with its reason, in the suppressions file.
  export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:halt_on_error=1:detect_stack_use_after_return=1}
  export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
  export LSAN_OPTIONS=${LSAN_OPTIONS:-suppressions=$ROOT/scripts/lsan.supp:print_suppressions=0}
  cd "${VRD_BUILD_DIR:-$ROOT/build-sanitize}"
else
  cd "${VRD_BUILD_DIR:-$ROOT/build}"
fi
JOBS=${VRD_JOBS:-$(nproc 2>/dev/null || echo 2)}
status=0
ctest --output-on-failure --parallel "$((JOBS * 2))" "$@" || status=$?
exit $status
