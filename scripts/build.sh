#!/usr/bin/env bash
# Configures (once) and builds the Release tree in build/; with VRD_SANITIZE=1,
# the Debug tree under AddressSanitizer and UndefinedBehaviorSanitizer in
# build-sanitize/.
#
#   scripts/build.sh            every line of the build
#   scripts/build.sh --quiet    a summary (nothing when nothing was rebuilt); the
#                               full output goes to build.log in the build tree,
#                               and a failure shows what the compiler said
#   scripts/build.sh [--quiet] TARGET…   only those targets and what they need
#                               (./run.sh builds the program alone, not the
#                               tests and benches that take most of the build)
set -euo pipefail
ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
QUIET=0
[ "${1:-}" = --quiet ] && { QUIET=1; shift; }
TARGETS=()
for t in "$@"; do TARGETS+=(--target "$t"); done
if [ "${VRD_SANITIZE:-0}" = 1 ]; then
  BUILD=${VRD_BUILD_DIR:-$ROOT/build-sanitize}
  CONFIG=(-DCMAKE_BUILD_TYPE=Debug -DVRD_SANITIZE=ON)
else
  BUILD=${VRD_BUILD_DIR:-$ROOT/build}
  CONFIG=(-DCMAKE_BUILD_TYPE=Release)
fi
JOBS=${VRD_JOBS:-$(nproc 2>/dev/null || echo 2)}
if [ ! -f "$BUILD/CMakeCache.txt" ]; then
  cmake -S "$ROOT" -B "$BUILD" "${CONFIG[@]}" >/dev/null
fi
if [ $QUIET = 0 ]; then
  exec cmake --build "$BUILD" --parallel "$JOBS" "${TARGETS[@]}"
fi

LOG=$BUILD/build.log
progress() { case $1 in \[*%\]*) printf '\rbuild.sh: building %s\033[K' "${1%%]*}]" >&2 ;; esac; }
set +e
if [ -t 2 ]; then
  # On a terminal one line shows how far the build is; it goes when it ends.
  cmake --build "$BUILD" --parallel "$JOBS" "${TARGETS[@]}" 2>&1 | tee "$LOG" | while IFS= read -r line; do progress "$line"; done
  status=${PIPESTATUS[0]}
  printf '\r\033[K' >&2
else
  cmake --build "$BUILD" --parallel "$JOBS" "${TARGETS[@]}" >"$LOG" 2>&1
  status=$?
fi
set -e
if [ "$status" != 0 ]; then
  # What the compiler and make said, without the progress lines.
  grep -v '^\[ *[0-9]*%\] ' "$LOG" >&2 || true
  echo "build.sh: the build failed (full output in $LOG)" >&2
  exit "$status"
fi
compiled=$(grep -c '^\[ *[0-9]*%\] Building ' "$LOG" || true)
linked=$(grep -c '^\[ *[0-9]*%\] Linking ' "$LOG" || true)
warnings=$(grep -c 'warning: ' "$LOG" || true)
count() { if [ "$1" = 1 ]; then echo "1 $2"; else echo "$1 $3"; fi; }
if [ "$compiled" != 0 ] || [ "$linked" != 0 ]; then
  summary="build.sh: $(count "$compiled" file files) compiled, $(count "$linked" "program or library" "programs and libraries") linked"
  [ "$warnings" = 0 ] || summary+=", $(count "$warnings" "compiler warning" "compiler warnings")"
  echo "$summary (full output in $LOG)" >&2
fi
