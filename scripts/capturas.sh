#!/usr/bin/env bash
# Pictures of every window at desktop fonts of 8, 12 and 20 points, under a
# virtual display without a window manager, one folder per size:
#
#   scripts/capturas.sh OUTDIR [REGEX]
#
# writes OUTDIR/8pt, OUTDIR/12pt and OUTDIR/20pt (one PNG per window or scene,
# and capturas.txt listing them with the boxes shown on the way). The same
# build over the same rows writes the same bytes, so two folders compare with
# "cmp" or "diff -r". It builds, and starts the private test database server.
set -euo pipefail
ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
OUT=${1:?usage: scripts/capturas.sh OUTDIR [REGEX]}
SOLO=${2:-}
"$ROOT/scripts/deps.sh" --run
"$ROOT/scripts/build.sh"
export VRD_DB_INSTANCE=test
"$ROOT/scripts/db.sh" setup
export VRD_DB_ENV="$ROOT/.local/db-test/conexion.env"
export LC_ALL=C LANG=C
unset QT_QPA_PLATFORM QT_SCALE_FACTOR QT_FONT_DPI QT_STYLE_OVERRIDE
mkdir -p "$OUT"
OUT=$(cd "$OUT" && pwd)
# A size at which a control lies out of the work area's reach, or cuts its
# text, a short box its value or a grid a cell (the program ends with status
# 3 and lists it as "fuera de alcance" or "cortado" in capturas.txt), or at
# which a window is larger than the work area, its focus out of sight or a
# grid shows fewer whole rows than at 8 points ("fuera de la vista"), fails
# the run, after every size. The 8-point size runs first: the others compare
# their grids' rows with its list.
fallas=""
for pt in 8 12 20; do
  rm -rf "$OUT/${pt}pt"
  estado=0
  xvfb-run --auto-servernum --server-args="-screen 0 1600x1000x24 -dpi 96 -nolisten tcp" \
    "$ROOT/build/tests/capturas/capturas" --puntos "$pt" --salida "$OUT/${pt}pt" ${SOLO:+--solo "$SOLO"} ||
    estado=$?
  [ "$estado" = 0 ] || [ "$estado" = 3 ] || exit "$estado"
  [ "$estado" = 0 ] || fallas="$fallas ${pt}pt"
done
echo "capturas.sh: pictures in $OUT/{8,12,20}pt"
if [ -n "$fallas" ]; then
  echo "capturas.sh: controls out of reach, cut or out of sight at$fallas (see capturas.txt)" >&2
  exit 1
fi
