#!/usr/bin/env bash
# Installs what is missing, builds, starts the local database with schema and
# seed, writes the configuration and opens the program.
set -euo pipefail
ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
# A port the server cannot take is refused now, not after the whole build.
VRD_DB_INSTANCE=dev "$ROOT/scripts/db.sh" check-port
"$ROOT/scripts/deps.sh" --run
"$ROOT/scripts/build.sh" --quiet vordanes
VRD_DB_INSTANCE=dev "$ROOT/scripts/db.sh" setup
export VRD_HOME=${VRD_HOME:-$ROOT/.local/home-dev}
export VORDANES_HOME=$VRD_HOME
if [ -z "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ] && [ -z "${QT_QPA_PLATFORM:-}" ]; then
  echo "run.sh: no display found; starting the program under a virtual display (xvfb-run)" >&2
  exec xvfb-run -a "$ROOT/build/app/vordanes" "$@"
fi
exec "$ROOT/build/app/vordanes" "$@"
