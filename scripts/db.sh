#!/usr/bin/env bash
# The checkout's private MariaDB server.
#
#   scripts/db.sh start          start the server (initialising its data folder once)
#   scripts/db.sh stop           stop it
#   scripts/db.sh status         say whether it runs
#   scripts/db.sh setup          start, create the database (schema and seed) when it
#                                does not exist yet, the application account, and write
#                                the program's configuration file
#   scripts/db.sh reset          as setup, but drop the database first
#   scripts/db.sh admin-password [PASSWORD]
#                                set the administrator's password (generated when omitted)
#   scripts/db.sh sql            a client session as the server's administrator
#
# Environment:
#   VRD_DB_INSTANCE   "dev" (default) or any other name, e.g. "test": one server each
#   VRD_DB_DIR        the instance's folder (default .local/db-<instance>)
#   VRD_DB_PORT       loopback port (default 33061 for dev, 33062 for test, else 33063)
#   VRD_HOME          the program folder that receives "Aplicacion Distribucion/..."
#   VRD_PERFIL        installation profile written on first set-up (default VRDRED)
#   VRD_ADMIN_PASSWORD  the administrator's password on first set-up (generated if empty)
#
# Running it twice is harmless. It never needs root; as root the server runs as root.
set -euo pipefail

ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
INSTANCE=${VRD_DB_INSTANCE:-dev}
BASE=${VRD_DB_DIR:-$ROOT/.local/db-$INSTANCE}
DATA=$BASE/data
RUN=$BASE/run
CNF=$BASE/my.cnf
case "$INSTANCE" in
  dev) DEFAULT_PORT=33061 ;;
  test) DEFAULT_PORT=33062 ;;
  *) DEFAULT_PORT=33063 ;;
esac
PORT=${VRD_DB_PORT:-$DEFAULT_PORT}
DBNAME=vordanes
APPUSER=vordanes_app
PROGRAM_HOME=${VRD_HOME:-$ROOT/.local/home-$INSTANCE}
CONFIG_DIR="$PROGRAM_HOME/Aplicacion Distribucion"
CONFIG_FILE="$CONFIG_DIR/RuriVodizeConfig.ini"
ADMIN_CODE=1

# A Unix socket path may not exceed 107 bytes; deep checkouts put it under /tmp.
SOCK=$RUN/mariadbd.sock
if [ ${#SOCK} -gt 100 ]; then
  SOCK=/tmp/vrd-$(printf '%s' "$BASE" | md5sum | cut -c1-12).sock
fi
PIDFILE=$RUN/mariadbd.pid

say() { printf 'db.sh: %s\n' "$*" >&2; }
die() { say "$*"; exit 1; }

need() {
  command -v "$1" >/dev/null 2>&1 || [ -x "/usr/sbin/$1" ] ||
    die "$1 is missing: install the Debian package mariadb-server (./run.sh does it when run as root)"
}

mariadbd_bin() { command -v mariadbd 2>/dev/null || echo /usr/sbin/mariadbd; }

random_secret() { head -c 24 /dev/urandom | base64 | tr -d '/+=\n' | cut -c1-24; }

write_cnf() {
  mkdir -p "$DATA" "$RUN"
  local user_line=""
  [ "$(id -u)" = 0 ] && user_line="user=root"
  local fast=""
  if [ "$INSTANCE" != dev ]; then
    # A throw-away instance: a crash of the server loses nothing, a crash of
    # the machine may; that is not worth the test time.
    fast=$'innodb_flush_log_at_trx_commit=2\ninnodb_doublewrite=0\nsync_binlog=0'
  fi
  cat >"$CNF" <<EOF
[mariadbd]
$user_line
datadir=$DATA
socket=$SOCK
port=$PORT
bind-address=127.0.0.1
pid-file=$PIDFILE
log-error=$BASE/error.log
lower_case_table_names=1
character-set-server=utf8mb4
collation-server=utf8mb4_spanish_ci
default-storage-engine=InnoDB
local_infile=ON
sql_mode=STRICT_TRANS_TABLES,ERROR_FOR_DIVISION_BY_ZERO,NO_ENGINE_SUBSTITUTION
innodb_lock_wait_timeout=20
innodb_buffer_pool_size=256M
max_connections=500
skip-name-resolve
skip-log-bin
$fast

[client]
socket=$SOCK
port=$PORT
default-character-set=utf8mb4
EOF
}

admin_client() { mariadb --defaults-file="$CNF" -uroot "$@"; }

server_alive() {
  [ -f "$PIDFILE" ] || return 1
  local pid
  pid=$(cat "$PIDFILE" 2>/dev/null || true)
  [ -n "$pid" ] && kill -0 "$pid" 2>/dev/null || return 1
  # A reused pid or a dying server does not count.
  grep -q mariadbd "/proc/$pid/cmdline" 2>/dev/null || return 1
  [ "$(awk '{print $3}' "/proc/$pid/stat" 2>/dev/null)" != Z ]
}

server_answers() { mariadb-admin --defaults-file="$CNF" -uroot --connect-timeout=2 ping >/dev/null 2>&1; }

init_data() {
  [ -d "$DATA/mysql" ] && return 0
  say "initialising $DATA"
  mariadb-install-db --defaults-file="$CNF" --auth-root-authentication-method=socket \
    --auth-root-socket-user="$(id -un)" --skip-test-db >"$BASE/install.log" 2>&1 ||
    { cat "$BASE/install.log" >&2; die "could not initialise the data folder"; }
}

cmd_start() {
  need mariadbd
  write_cnf
  init_data
  if server_alive && server_answers; then
    return 0
  fi
  if server_alive; then
    # Starting up or wedged: give it a moment before deciding.
    for _ in $(seq 1 30); do server_answers && return 0; sleep 0.5; done
    die "a server with pid $(cat "$PIDFILE") does not answer; stop it first"
  fi
  # Left behind by a killed server.
  rm -f "$PIDFILE" "$SOCK" "$SOCK.lock"
  "$(mariadbd_bin)" --defaults-file="$CNF" >/dev/null 2>&1 &
  for _ in $(seq 1 120); do
    if server_answers; then
      say "server '$INSTANCE' runs on $SOCK (port $PORT)"
      return 0
    fi
    sleep 0.5
  done
  tail -n 30 "$BASE/error.log" >&2 || true
  die "the server did not start"
}

cmd_stop() {
  [ -f "$CNF" ] || return 0
  if server_alive; then
    local pid
    pid=$(cat "$PIDFILE")
    mariadb-admin --defaults-file="$CNF" -uroot shutdown >/dev/null 2>&1 || kill "$pid" 2>/dev/null || true
    for _ in $(seq 1 60); do kill -0 "$pid" 2>/dev/null || break; sleep 0.5; done
    kill -0 "$pid" 2>/dev/null && kill -9 "$pid" 2>/dev/null || true
  fi
  rm -f "$PIDFILE" "$SOCK" "$SOCK.lock"
  say "server '$INSTANCE' stopped"
}

cmd_status() {
  write_cnf
  if server_alive && server_answers; then echo "running on $SOCK (port $PORT)"; else echo "stopped"; exit 1; fi
}

app_password() {
  local f=$BASE/app-password
  if [ ! -s "$f" ]; then
    (umask 077; random_secret >"$f")
  fi
  cat "$f"
}

ensure_account() {
  local pw
  pw=$(app_password)
  admin_client <<EOF
CREATE USER IF NOT EXISTS '$APPUSER'@'localhost' IDENTIFIED BY '$pw';
CREATE USER IF NOT EXISTS '$APPUSER'@'127.0.0.1' IDENTIFIED BY '$pw';
ALTER USER '$APPUSER'@'localhost' IDENTIFIED BY '$pw';
ALTER USER '$APPUSER'@'127.0.0.1' IDENTIFIED BY '$pw';
GRANT ALL PRIVILEGES ON \`$DBNAME\`.* TO '$APPUSER'@'localhost', '$APPUSER'@'127.0.0.1';
EOF
  if [ "$INSTANCE" != dev ]; then
    # Each test program builds its own database named vrdtest_<program>.
    admin_client -e "GRANT ALL PRIVILEGES ON \`vrdtest\\_%\`.* TO '$APPUSER'@'localhost', '$APPUSER'@'127.0.0.1';"
  fi
}

database_exists() {
  [ -n "$(admin_client -N -e "SELECT 1 FROM information_schema.SCHEMATA WHERE SCHEMA_NAME='$DBNAME'")" ]
}

sql_quote() { printf "%s" "$1" | sed "s/\\\\/\\\\\\\\/g; s/'/''/g"; }

# The administrator is also the account that the "VRD" profile signs in with by
# itself; its password is kept beside the server (owner-only) so that the
# configuration file can be written again. Without a password one is generated
# and, unless told to keep quiet, shown once.
set_admin_password() {
  local pw generated=0
  pw=$(printf '%s' "$1" | sed 's/^[[:space:]]*//; s/[[:space:]]*$//')
  if [ -z "$1" ]; then
    pw=$(random_secret | cut -c1-12)
    generated=1
  fi
  [ -n "$pw" ] || die "the administrator's password may not be blank"
  admin_client "$DBNAME" -e "UPDATE USUARIOSVORDANES SET vch_password='$(sql_quote "$pw")', da_fechacambiopass=CURDATE() WHERE ni_codusuario=$ADMIN_CODE"
  (umask 077; printf '%s' "$pw" >"$BASE/admin-password")
  if [ $generated = 1 ] && [ "${2:-}" != quiet ]; then
    printf '\n  Administrator account: %s   password: %s\n  (shown once; change it with scripts/db.sh admin-password)\n\n' "$(admin_name)" "$pw" >&2
  fi
}

admin_name() { admin_client -N "$DBNAME" -e "SELECT TRIM(vch_username) FROM USUARIOSVORDANES WHERE ni_codusuario=$ADMIN_CODE" 2>/dev/null || true; }

create_database() {
  say "creating database $DBNAME"
  admin_client -e "CREATE DATABASE \`$DBNAME\` CHARACTER SET utf8mb4 COLLATE utf8mb4_spanish_ci"
  admin_client "$DBNAME" <"$ROOT/db/schema.sql"
  admin_client "$DBNAME" <"$ROOT/db/seed.sql"
  # Throw-away instances (tests) set their own passwords and need no announcement.
  set_admin_password "${VRD_ADMIN_PASSWORD:-}" "$([ "$INSTANCE" = dev ] || echo quiet)"
}

write_config() {
  local pw profile
  pw=$(app_password)
  mkdir -p "$CONFIG_DIR"
  profile=${VRD_PERFIL:-}
  if [ -z "$profile" ] && [ -f "$CONFIG_FILE" ]; then
    profile=$(sed -n '/^\[[Cc]ontador\]/,/^\[/{s/^[Vv]alor=//p}' "$CONFIG_FILE" | tr -d '\r' | head -n1)
  fi
  profile=${profile:-VRDRED}
  local admin_user admin_pw
  admin_user=$(admin_name)
  admin_pw=$(cat "$BASE/admin-password" 2>/dev/null || true)
  # The connection string names the database as its sixth item: the catalogue
  # import takes the schema name from there.
  (umask 077
   printf '[Contador]\r\nValor=%s\r\n\r\n[Base]\r\nRuta=Driver=QMYSQL;Server=127.0.0.1;Port=%s;Socket=%s;Charset=utf8mb4;Database=%s;Uid=%s;Pwd=%s\r\n\r\n[Acceso]\r\nUsuario=%s\r\nClave=%s\r\n\r\n[Exportacion]\r\nClaveMezcla=ClaveDeMezclaArchivo\r\n' \
     "$profile" "$PORT" "$SOCK" "$DBNAME" "$APPUSER" "$pw" "$admin_user" "$admin_pw" >"$CONFIG_FILE.tmp")
  mv "$CONFIG_FILE.tmp" "$CONFIG_FILE"
  (umask 077
   cat >"$BASE/conexion.env" <<EOF
VRD_DB_SOCKET=$SOCK
VRD_DB_PORT=$PORT
VRD_DB_USER=$APPUSER
VRD_DB_PASSWORD=$pw
VRD_DB_NAME=$DBNAME
EOF
  )
}

cmd_setup() {
  cmd_start
  ensure_account
  database_exists || create_database
  write_config
  say "configuration written to $CONFIG_FILE"
}

cmd_reset() {
  cmd_start
  admin_client -e "DROP DATABASE IF EXISTS \`$DBNAME\`"
  cmd_setup
}

cmd_admin_password() {
  cmd_start
  set_admin_password "${1:-}"
  write_config
}

case "${1:-}" in
  start) cmd_start ;;
  stop) cmd_stop ;;
  status) cmd_status ;;
  setup) cmd_setup ;;
  reset) cmd_reset ;;
  admin-password) shift; cmd_admin_password "${1:-}" ;;
  sql) write_cnf; shift; admin_client "$DBNAME" "$@" ;;
  *) sed -n '2,24p' "$0" | sed 's/^# \{0,1\}//'; exit 2 ;;
esac
