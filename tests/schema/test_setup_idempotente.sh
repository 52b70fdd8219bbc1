#!/usr/bin/env bash
# The set-up script run twice, and after its server was killed, keeps the same
# database, account and configuration; a port given once stays the instance's.
set -euo pipefail
ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
. "$(dirname "${BASH_SOURCE[0]}")/puertos.sh"
TMP=$(mktemp -d)
take_port port
export VRD_DB_INSTANCE=idem VRD_DB_DIR=$TMP/db VRD_HOME=$TMP/home VRD_DB_PORT=$port
export VRD_ADMIN_PASSWORD='Con espacios y comillas '"'"'"'
PAR=6
par_ports=()
for i in $(seq 1 $PAR); do take_port "par_ports[$i]"; done
par_env() { echo "VRD_DB_INSTANCE=par$1 VRD_DB_DIR=$TMP/par$1 VRD_DB_PORT=${par_ports[$1]}"; }
cleanup() {
  "$ROOT/scripts/db.sh" stop >/dev/null 2>&1 || true
  for i in $(seq 1 $PAR); do env $(par_env "$i") "$ROOT/scripts/db.sh" stop >/dev/null 2>&1 || true; done
  rm -rf "$TMP"
}
trap cleanup EXIT
fail() { echo "FAIL: $*"; tail -n 20 "$TMP/db/error.log" 2>/dev/null; exit 1; }

db() { "$ROOT/scripts/db.sh" "$@" 2>>"$TMP/db.log" || { cat "$TMP/db.log"; fail "db.sh $*"; }; }
cfg="$TMP/home/Aplicacion Distribucion/RuriVodizeConfig.ini"

db setup
first_cfg=$(cat "$cfg")
count() { db sql -N -e "SELECT COUNT(*) FROM information_schema.tables WHERE table_schema='vordanes'"; }
tables=$(count)
[ "$tables" -gt 80 ] || fail "schema not loaded ($tables tables)"
pw=$(db sql -N -e "SELECT vch_password FROM USUARIOSVORDANES WHERE ni_codusuario=1")
[ "$pw" = "Con espacios y comillas '\"" ] || fail "administrator password not stored as given: [$pw]"
db sql -e "INSERT INTO TIPO_ATENCION (id_tipo_atencion, vch_nombre) VALUES (99, 'dato del usuario')"

# Every index of the schema, as set-up made it; the ones an earlier database
# lacks are dropped, and the next run makes them again as they were (a search
# that names a missing index fails).
indices() {
  db sql -N -e "SELECT TABLE_NAME, INDEX_NAME, SEQ_IN_INDEX, LOWER(COLUMN_NAME), IFNULL(COLLATION, '-'), NON_UNIQUE
                FROM information_schema.STATISTICS WHERE TABLE_SCHEMA = 'vordanes'
                ORDER BY TABLE_NAME, INDEX_NAME, SEQ_IN_INDEX"
}
todos=$(indices)
while read -r tabla indice; do
  db sql -e "ALTER TABLE $tabla DROP INDEX $indice"
done <<'EOF'
AMBULATORIO ix_ambulatorio_beneficio
AMBULATORIO ix_ambulatorio_profesional_fecha
AMBULATORIOPSI ix_ambpsi_beneficio
AMBULATORIOPSI ix_ambpsi_profesional_fecha
INTERNACIONPSI ix_intpsi_prestador_beneficio
INTERNACION ix_internacion_prestador_beneficio
TRASLADO ix_traslado_prestador_beneficio
TRASLADO ix_traslado_arribo
AMBULATORIO ix_ambulatorio_parentesco
AMBULATORIOPSI ix_ambpsi_parentesco
INTERNACION ix_internacion_parentesco
INTERNACIONPSI ix_intpsi_parentesco
TRASLADO ix_traslado_parentesco
PROFESIONAL IX_PROFESIONAL_NRO_DOCUMENTO
PROFESIONAL IX_PROFESIONAL_MATRICULA_PROV
MEDICAMENTOS ix_medicamentos_codigo
TRASLADO ix_traslado_lista
INTERNACION ix_internacion_lista
EOF

# The services' search indexes as an earlier version made them, ascending and
# without the key, and list indexes without the network: set-up stores them
# as the schema declares them, and a run after that leaves them alone (the
# same index ids, so nothing was rebuilt).
while read -r tabla indice columnas; do
  db sql -e "ALTER TABLE $tabla DROP INDEX $indice, ADD INDEX $indice ($columnas)"
done <<'EOF'
AMBULATORIO ix_ambulatorio_busqueda c_prestador, c_boca_atencion, f_fecha_atencion
INTERNACION ix_internacion_busqueda c_prestador, c_boca_atencion, f_fecha_ingreso
AMBULATORIOPSI ix_ambpsi_busqueda c_prestador, c_boca_atencion, f_fecha_atencion
INTERNACIONPSI ix_intpsi_busqueda c_prestador, c_boca_atencion, f_fecha_ingreso
TRASLADO ix_traslado_busqueda C_prestador, C_boca_atencion, f_fecha_pedido
AMBULATORIO ix_ambulatorio_lista c_prestador, c_boca_atencion, f_fecha_atencion DESC, c_ambulatorio DESC, n_activo, id_beneficio, id_parentesco, c_profesional
AMBULATORIOPSI ix_ambpsi_lista c_prestador, c_boca_atencion, f_fecha_atencion DESC, c_ambulatorio DESC, n_activo, id_beneficio, id_parentesco
INTERNACIONPSI ix_intpsi_lista c_prestador, c_boca_atencion, f_fecha_ingreso DESC, C_INTERNACION DESC, id_beneficio, id_parentesco
EOF
busqueda() {
  db sql -N -e "SELECT TABLE_NAME, GROUP_CONCAT(LOWER(COLUMN_NAME), ' ', COLLATION ORDER BY SEQ_IN_INDEX SEPARATOR ', ')
                FROM information_schema.STATISTICS WHERE TABLE_SCHEMA = 'vordanes' AND (INDEX_NAME LIKE 'ix\\_%\\_busqueda'
                OR INDEX_NAME IN ('ix_ambulatorio_lista', 'ix_ambpsi_lista', 'ix_intpsi_lista'))
                GROUP BY TABLE_NAME, INDEX_NAME ORDER BY TABLE_NAME, INDEX_NAME"
}
ids_busqueda() {
  db sql -N -e "SELECT GROUP_CONCAT(I.INDEX_ID ORDER BY I.INDEX_ID) FROM information_schema.INNODB_SYS_INDEXES I
                JOIN information_schema.INNODB_SYS_TABLES T ON T.TABLE_ID = I.TABLE_ID
                WHERE T.NAME LIKE 'vordanes/%' AND (I.NAME LIKE 'ix\\_%\\_busqueda' OR I.NAME LIKE 'ix\\_%\\_lista')"
}
# Latest first; the list indexes with the network last.
descendentes=$(printf '%s\t%s\n' \
  ambulatorio "c_prestador A, c_boca_atencion A, f_fecha_atencion D, c_ambulatorio D" \
  ambulatorio "c_prestador A, c_boca_atencion A, f_fecha_atencion D, c_ambulatorio D, n_activo A, id_beneficio A, id_parentesco A, c_profesional A, id_red A" \
  ambulatoriopsi "c_prestador A, c_boca_atencion A, f_fecha_atencion D, c_ambulatorio D" \
  ambulatoriopsi "c_prestador A, c_boca_atencion A, f_fecha_atencion D, c_ambulatorio D, n_activo A, id_beneficio A, id_parentesco A, id_red A" \
  internacion "c_prestador A, c_boca_atencion A, f_fecha_ingreso D, c_internacion D" \
  internacionpsi "c_prestador A, c_boca_atencion A, f_fecha_ingreso D, c_internacion D" \
  internacionpsi "c_prestador A, c_boca_atencion A, f_fecha_ingreso D, c_internacion D, id_beneficio A, id_parentesco A, id_red A" \
  traslado "c_prestador A, c_boca_atencion A, f_fecha_pedido D, c_traslado D")
[ "$(busqueda)" != "$descendentes" ] || fail "the indexes were not put back in their earlier form"

# Second run: nothing reloaded, nothing lost.
db setup
[ "$(busqueda)" = "$descendentes" ] || fail "search indexes after the upgrade: $(busqueda)"
[ "$(indices)" = "$todos" ] || fail "indexes after the upgrade differ from a new database's: $(diff <(echo "$todos") <(indices))"
ids=$(ids_busqueda)
[ -n "$ids" ] || fail "no index ids read"
[ "$(count)" = "$tables" ] || fail "table count changed"
[ "$(db sql -N -e "SELECT COUNT(*) FROM TIPO_ATENCION WHERE id_tipo_atencion=99")" = 1 ] || fail "user data lost"
[ "$(cat "$cfg")" = "$first_cfg" ] || fail "configuration changed"
db setup
[ "$(ids_busqueda)" = "$ids" ] || fail "search indexes rebuilt by a run that had nothing to change"

# A killed server leaves its pid file and socket behind.
pid=$(cat "$TMP/db/run/mariadbd.pid")
kill -9 "$pid"
for _ in $(seq 1 50); do kill -0 "$pid" 2>/dev/null || break; sleep 0.2; done
db setup
[ "$(db sql -N -e "SELECT COUNT(*) FROM TIPO_ATENCION WHERE id_tipo_atencion=99")" = 1 ] || fail "data lost after a killed server"

# The program's account connects with the written password; it is not root.
app_pw=$(sed -n 's/.*;Pwd=\(.*\)\r$/\1/p' "$cfg")
MYSQL_PWD=$app_pw mariadb --no-defaults --socket="$(sed -n 's/.*;Socket=\([^;]*\);.*/\1/p' "$cfg")" -u vordanes_app vordanes \
  -N -e "SELECT COUNT(*) FROM USUARIOSVORDANES" >/dev/null || fail "application account cannot connect"
# A port given once is kept: every later command run without VRD_DB_PORT
# leaves the server, its my.cnf, conexion.env and the configuration on it.
undirected() {
  env -u VRD_DB_PORT "$ROOT/scripts/db.sh" "$@" 2>>"$TMP/db.log" ||
    { cat "$TMP/db.log"; fail "db.sh $* without VRD_DB_PORT"; }
}
ports_written() {
  { sed -n 's/^port=//p' "$TMP/db/my.cnf"; sed -n 's/^VRD_DB_PORT=//p' "$TMP/db/conexion.env"
    sed -n 's/.*;Port=\([0-9]*\);.*/\1/p' "$cfg"; } | sort -u | tr '\n' ' '
}
for step in admin-password start setup; do
  if [ "$step" = admin-password ]; then
    printf '%s\n' 'Otra clave' | undirected admin-password -
  else
    undirected "$step"
  fi
  [ "$(ports_written)" = "$port " ] || fail "db.sh $step without VRD_DB_PORT wrote the port(s) $(ports_written)instead of $port"
  (exec 3<>"/dev/tcp/127.0.0.1/$port") 2>/dev/null || fail "after db.sh $step the server no longer answers on port $port"
done
# Another port asked for while the server runs is refused with a word, and moves nothing.
take_port other_port
if VRD_DB_PORT=$other_port "$ROOT/scripts/db.sh" setup 2>"$TMP/other.log"; then
  fail "db.sh setup moved a running server to port $other_port"
fi
grep -q "runs on port $port" "$TMP/other.log" || fail "no word of the running server's port: $(cat "$TMP/other.log")"
[ "$(ports_written)" = "$port " ] || fail "a refused port was written: $(ports_written)"
# A port another program holds, or no port at all, is refused at once with a
# word, and nothing of the instance is written: here a second instance asks
# for the port the first one listens on.
for asked in "$port" 7x; do
  started=$SECONDS
  if VRD_DB_INSTANCE=ocupa VRD_DB_DIR=$TMP/ocupa VRD_DB_PORT=$asked "$ROOT/scripts/db.sh" start 2>"$TMP/ocupa.log"; then
    fail "db.sh start took port $asked"
  fi
  [ $((SECONDS - started)) -le 10 ] || fail "db.sh start took $((SECONDS - started)) s to refuse port $asked"
  grep -q "port.*$asked" "$TMP/ocupa.log" || fail "no word of port $asked: $(cat "$TMP/ocupa.log")"
  [ ! -e "$TMP/ocupa/my.cnf" ] || fail "the refused port $asked was written: $(grep '^port=' "$TMP/ocupa/my.cnf")"
done
# Moved once stopped: the command that starts it on another port carries
# my.cnf, conexion.env and the configuration along (reset starts it twice),
# and the commands after it keep the new port.
for step in start reset; do
  undirected stop
  take_port moved
  VRD_DB_PORT=$moved db "$step"
  [ "$(ports_written)" = "$moved " ] || fail "db.sh $step on port $moved left the port(s) $(ports_written)written"
  undirected start
  (exec 3<>"/dev/tcp/127.0.0.1/$moved") 2>/dev/null || fail "after db.sh $step the server does not answer on port $moved"
done

# The port check that run.sh and test.sh make before their build: the
# running server's own port passes; another port for it, or its port for
# another instance, is refused, and nothing of that instance is written.
undirected check-port
VRD_DB_PORT=$other_port "$ROOT/scripts/db.sh" check-port 2>/dev/null && fail "check-port let a running server move"
VRD_DB_INSTANCE=ocupa VRD_DB_DIR=$TMP/ocupa VRD_DB_PORT=$moved "$ROOT/scripts/db.sh" check-port 2>/dev/null &&
  fail "check-port passed a port that another server listens on"
[ ! -e "$TMP/ocupa/my.cnf" ] || fail "check-port wrote an instance"
# status and sql only look: a port asked about on a stopped server is not
# written as the port of its next start, and an instance never set up gets
# no folder.
undirected stop
take_port asked
VRD_DB_PORT=$asked "$ROOT/scripts/db.sh" status >/dev/null 2>&1 && fail "status called a stopped server running"
VRD_DB_PORT=$asked "$ROOT/scripts/db.sh" sql -e "SELECT 1" >/dev/null 2>&1 && fail "sql reached a stopped server"
[ "$(ports_written)" = "$moved " ] || fail "status or sql on port $asked left the port(s) $(ports_written)written"
for step in status sql; do
  VRD_DB_INSTANCE=nunca VRD_DB_DIR=$TMP/nunca "$ROOT/scripts/db.sh" "$step" >/dev/null 2>&1 &&
    fail "db.sh $step answered for an instance never set up"
  [ ! -e "$TMP/nunca" ] || fail "db.sh $step created $TMP/nunca"
done
undirected start
[ "$(undirected status)" = "running on $(sed -n 's/^socket=//p' "$TMP/db/my.cnf" | head -n 1) (port $moved)" ] ||
  fail "status of the running server: $(undirected status)"

# Several servers initialised at the same moment, as the test runs of several
# checkouts on one machine do: each keeps its temporary files to itself, so
# that none removes another's.
pids=()
for i in $(seq 1 $PAR); do
  (env $(par_env "$i") "$ROOT/scripts/db.sh" start >"$TMP/par$i.log" 2>&1) &
  pids+=($!)
done
failed=0
for p in "${pids[@]}"; do wait "$p" || failed=$((failed + 1)); done
[ "$failed" = 0 ] || fail "$failed of $PAR servers started at once failed: $(grep -h 'ERROR' "$TMP"/par*/error.log "$TMP"/par*/install.log 2>/dev/null | head -n 3)"
echo "setup idempotent: ok"
