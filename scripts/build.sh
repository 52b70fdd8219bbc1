#!/usr/bin/env bash
# Configures (once) and builds the Release tree in build/; with VRD_SANITIZE=1,
# the Debug tree under AddressSanitizer and UndefinedBehaviorSanitizer in
# build-sanitize/.
set -euo pipefail
ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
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
cmake --build "$BUILD" --parallel "$JOBS"
