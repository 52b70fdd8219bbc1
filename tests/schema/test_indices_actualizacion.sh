#!/usr/bin/env bash
# A statement that names an index (FORCE INDEX) fails with error 1176 on a
# database that lacks it, and a locking read by an index with fewer columns
# than declared locks rows that are not its own: set-up run on a database made
# by an earlier version makes every index the schema declares, as declared. A
# database made before the person's document-type index existed lacks it, and
# one made before the psychiatric stays' patient index had its kinship column
# holds it with three columns; set-up run again leaves every index as a new
# database has it.
set -euo pipefail
ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
. "$(dirname "${BASH_SOURCE[0]}")/puertos.sh"
TMP=$(mktemp -d)
take_port port
export VRD_DB_INSTANCE=indices VRD_DB_DIR=$TMP/db VRD_HOME=$TMP/home VRD_DB_PORT=$port VRD_DB_THROWAWAY=1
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
db sql -e "ALTER TABLE PERSONA DROP INDEX idx_persona_tipo_documento;
            ALTER TABLE INTERNACIONPSI DROP INDEX ix_intpsi_prestador_beneficio,
              ADD INDEX ix_intpsi_prestador_beneficio (c_prestador, c_boca_atencion, id_beneficio)"
db setup
[ "$(indices)" = "$todos" ] ||
  fail "indexes after set-up on an earlier database differ from a new database's: $(diff <(echo "$todos") <(indices))"
# The search that names it runs on the upgraded database.
db sql -N -e "SELECT COUNT(*) FROM PERSONA AS PX FORCE INDEX (idx_persona_tipo_documento)
                       WHERE PX.id_tipo_documento = 'DNI'" >/dev/null
echo "indexes the schema declares made by set-up: ok"
