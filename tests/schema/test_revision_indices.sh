#!/usr/bin/env bash
# Review (run with VRD_REVISION=1; otherwise it skips). A statement that names
# an index (FORCE INDEX) fails with error 1176 on a database that lacks it, so
# set-up run on a database made by an earlier version must make every index
# the program names. The person's document-type index, which the service
# searches that start from the person name, is dropped here as a database
# made before it existed lacks it; set-up run again must make it again as
# the schema declares it, and leave every other index as a new database has it.
set -euo pipefail
[ "${VRD_REVISION:-}" = 1 ] || { echo "reviewer's check: set VRD_REVISION=1"; exit 77; }
ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
. "$(dirname "${BASH_SOURCE[0]}")/puertos.sh"
TMP=$(mktemp -d)
take_port port
export VRD_DB_INSTANCE=revindices VRD_DB_DIR=$TMP/db VRD_HOME=$TMP/home VRD_DB_PORT=$port VRD_DB_THROWAWAY=1
cleanup() {
  "$ROOT/scripts/db.sh" stop >/dev/null 2>&1 || true
  rm -rf "$TMP"
}
trap cleanup EXIT
fail() { echo "FAIL: $*"; exit 1; }
db() { "$ROOT/scripts/db.sh" "$@" 2>>"$TMP/db.log" || { cat "$TMP/db.log"; fail "db.sh $*"; }; }
indices() {
  db sql -N -e "SELECT TABLE_NAME, INDEX_NAME, SEQ_IN_INDEX, LOWER(COLUMN_NAME), IFNULL(COLLATION, '-'), NON_UNIQUE
                FROM information_schema.STATISTICS WHERE TABLE_SCHEMA = 'vordanes'
                ORDER BY TABLE_NAME, INDEX_NAME, SEQ_IN_INDEX"
}

db setup
todos=$(indices)
grep -q "idx_persona_tipo_documento" <<<"$todos" || fail "a new database lacks idx_persona_tipo_documento"
db sql -e "ALTER TABLE PERSONA DROP INDEX idx_persona_tipo_documento"
db setup
[ "$(indices)" = "$todos" ] ||
  fail "indexes after set-up on an earlier database differ from a new database's: $(diff <(echo "$todos") <(indices))"
# The search that names it runs on the upgraded database.
db sql -N -e "SELECT COUNT(*) FROM PERSONA AS PX FORCE INDEX (idx_persona_tipo_documento)
                       WHERE PX.id_tipo_documento = 'DNI'" >/dev/null
echo "indexes named by the program made by set-up: ok"
