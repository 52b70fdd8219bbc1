#!/usr/bin/env bash
# Configures (once) and builds the Release tree in build/.
set -euo pipefail
ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
BUILD=${VRD_BUILD_DIR:-$ROOT/build}
JOBS=${VRD_JOBS:-$(nproc 2>/dev/null || echo 2)}
if [ ! -f "$BUILD/CMakeCache.txt" ]; then
  cmake -S "$ROOT" -B "$BUILD" -DCMAKE_BUILD_TYPE=Release >/dev/null
fi
cmake --build "$BUILD" --parallel "$JOBS"
