#!/usr/bin/env bash
# The checkout's private MariaDB server.
#
#   scripts/db.sh start          start the server (initialising its data folder once)
#   scripts/db.sh stop           stop it
#   scripts/db.sh status         say whether it runs (changes nothing)
#   scripts/db.sh check-port     refuse, before anything is built or written, a port
#                                that the instance cannot take, and for a new instance
#                                an administrator's password it could not store (run.sh,
#                                test.sh)
#   scripts/db.sh setup          start, create the database (schema and seed) when it
#                                does not exist yet, the application account, and write
#                                the program's configuration file
#   scripts/db.sh reset          as setup, but drop the database first
#   scripts/db.sh admin-password [- | PASSWORD]
#                                set the administrator's password (generated when omitted;
#                                "-" reads it from standard input, out of sight of "ps")
#   scripts/db.sh sql            a client session as the server's administrator
#                                (on a server that was set up; changes nothing of it)
#
# Environment:
#   VRD_DB_INSTANCE   "dev" (default) or any other name, e.g. "test": one server each
#   VRD_DB_DIR        the instance's folder (default .local/db-<instance>)
#   VRD_DB_PORT       loopback port; without it, the port the instance was set up
#                     with (default 33061 for dev, 33062 for test, else 33063)
#   VRD_HOME          the program folder that receives "Aplicacion Distribucion/..."
#   VRD_PERFIL        installation profile written on first set-up (default VRDRED)
#   VRD_ADMIN_PASSWORD  the administrator's password on first set-up (generated if empty,
#                     and then shown once); a new instance refuses a bad one before
#                     anything starts (check-port too)
#   VRD_DB_THROWAWAY  1: the database is rebuilt by every run (./test.sh); a password
#                     generated for it is not shown
#
# Running it twice is harmless. It never needs root; as root the server runs as root.
set -euo pipefail

ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
INSTANCE=${VRD_DB_INSTANCE:-dev}
BASE=${VRD_DB_DIR:-$ROOT/.local/db-$INSTANCE}
# The server's own files (data, socket, its defaults file, logs). The server's
# install script splits its defaults-file argument at blanks, so a checkout
# path with a blank (or other characters a shell script may mangle) keeps them
# in a plain path of their own; BASE keeps the passwords and conexion.env.
SRV=$BASE
plain_path() { ! printf '%s' "$1" | LC_ALL=C grep -q '[^A-Za-z0-9/._+-]'; }
if ! plain_path "$BASE"; then
  srv_id=$(printf '%s' "$BASE" | md5sum | cut -c1-12)
  if [ -n "${HOME:-}" ] && plain_path "$HOME"; then
    SRV=$HOME/.local/state/vordanes/db-$srv_id
  else
    SRV=/tmp/vrd-$(id -u)-$srv_id
  fi
fi
DATA=$SRV/data
RUN=$SRV/run
CNF=$SRV/my.cnf
case "$INSTANCE" in
  dev) DEFAULT_PORT=33061 ;;
  test) DEFAULT_PORT=33062 ;;
  *) DEFAULT_PORT=33063 ;;
esac
# The port written for the instance by an earlier command: a command run
# without VRD_DB_PORT keeps it rather than moving the server to the default.
written_port() {
  local p=""
  [ -f "$CNF" ] && p=$(sed -n 's/^port=\([0-9][0-9]*\)$/\1/p' "$CNF" | head -n 1)
  [ -z "$p" ] && [ -f "$BASE/conexion.env" ] &&
    p=$(sed -n 's/^VRD_DB_PORT=\([0-9][0-9]*\)$/\1/p' "$BASE/conexion.env" | head -n 1)
  printf '%s' "$p"
}
WRITTEN_PORT=$(written_port)
PORT=${VRD_DB_PORT:-${WRITTEN_PORT:-$DEFAULT_PORT}}
# Anything but a port number would be written into my.cnf, where the server
# refuses it, and kept for the instance's next commands.
case "$PORT" in
  '' | *[!0-9]* | ??????*) bad_port=1 ;;
  *) bad_port=$((10#$PORT < 1 || 10#$PORT > 65535)) ;;
esac
if [ "$bad_port" = 1 ]; then
  printf 'db.sh: VRD_DB_PORT must be a port number from 1 to 65535, not "%s"\n' "$PORT" >&2
  exit 1
fi
PORT=$((10#$PORT))
DBNAME=vordanes
APPUSER=vordanes_app
PROGRAM_HOME=${VRD_HOME:-$ROOT/.local/home-$INSTANCE}
CONFIG_DIR="$PROGRAM_HOME/Aplicacion Distribucion"
CONFIG_FILE="$CONFIG_DIR/RuriVodizeConfig.ini"
ADMIN_CODE=1

# A Unix socket path may not exceed 107 bytes; deep checkouts put it under /tmp.
SOCK=$RUN/mariadbd.sock
if [ "$(printf '%s' "$SOCK" | wc -c)" -gt 100 ]; then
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

# The port the command is to use, refused before anything is written: a
# running server keeps its port (moving it would leave the program and the
# configuration on one port and the server on another), and a port that
# another program listens on would only be found when the server gives up on
# it, and would stay written as the instance's port.
check_port() {
  if server_alive; then
    if [ -n "$WRITTEN_PORT" ] && [ "$WRITTEN_PORT" != "$PORT" ]; then
      die "the server '$INSTANCE' runs on port $WRITTEN_PORT; to move it to port $PORT stop it first (VRD_DB_INSTANCE=$INSTANCE scripts/db.sh stop)"
    fi
  elif port_taken "$PORT"; then
    die "port $PORT is in use by another program; give the server another one with VRD_DB_PORT"
  fi
}

write_cnf() {
  check_port
  mkdir -p "$BASE" "$DATA" "$RUN" "$SRV/tmp"
  # Where the server's files went, for whoever looks beside the passwords.
  [ "$SRV" = "$BASE" ] || printf '%s\n' "$SRV" >"$BASE/server-dir"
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
# Its own: servers sharing /tmp name their temporary tables alike and remove
# each other's, which fails an initialisation or brings a server down.
tmpdir=$SRV/tmp
socket=$SOCK
port=$PORT
bind-address=127.0.0.1
pid-file=$PIDFILE
log-error=$SRV/error.log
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
  # A later step of the same command (reset starts the server twice) reads
  # the port now written, not the one the command found.
  WRITTEN_PORT=$PORT
}

# Something answers on the loopback port.
port_taken() { (exec 3<>"/dev/tcp/127.0.0.1/$1") 2>/dev/null; }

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
    --auth-root-socket-user="$(id -un)" --skip-test-db >"$SRV/install.log" 2>&1 ||
    { cat "$SRV/install.log" >&2; die "could not initialise the data folder"; }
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
  local server=$!
  for _ in $(seq 1 120); do
    if server_answers; then
      say "server '$INSTANCE' runs on $SOCK (port $PORT)"
      return 0
    fi
    # A server that gave up has said why in its log.
    kill -0 "$server" 2>/dev/null || break
    sleep 0.5
  done
  tail -n 30 "$SRV/error.log" >&2 || true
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

# Only looks: an instance never set up gets no folder, and a VRD_DB_PORT
# given here is not written as the port of the next start.
cmd_status() {
  if [ -f "$CNF" ] && server_alive && server_answers; then
    echo "running on $SOCK (port ${WRITTEN_PORT:-$PORT})"
  else
    echo "stopped"
    exit 1
  fi
}

cmd_sql() {
  [ -f "$CNF" ] || die "the server '$INSTANCE' has not been set up yet (VRD_DB_INSTANCE=$INSTANCE scripts/db.sh setup)"
  admin_client "$DBNAME" "$@"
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

# The configuration file is windows-1252: a text it cannot hold is refused.
fits_cp1252() { printf '%s' "$1" | iconv -f UTF-8 -t WINDOWS-1252 >/dev/null 2>&1; }

# The longest password that the program's sign-in box takes.
PASSWORD_MAX=30

# The administrator is also the account that the "VRD" profile signs in with by
# itself; its password is kept beside the server (owner-only) so that the
# configuration file can be written again. Without a password one is generated
# and, unless told to keep quiet, shown once.
trim() { printf '%s' "$1" | sed 's/^[[:space:]]*//; s/[[:space:]]*$//'; }

# Refuses, with a message, a password that the sign-in could not take.
check_admin_password() {
  local pw=$1
  [ -n "$pw" ] || die "the administrator's password may not be blank"
  case "$pw" in *$'\n'* | *$'\r'*) die "the administrator's password may not hold a line break" ;; esac
  fits_cp1252 "$pw" ||
    die "the administrator's password holds characters that the configuration file (windows-1252) cannot hold"
  [ "$(printf '%s' "$pw" | iconv -f UTF-8 -t WINDOWS-1252 | wc -c)" -le $PASSWORD_MAX ] ||
    die "the administrator's password may not be longer than $PASSWORD_MAX characters (the sign-in takes no more)"
}

# A new instance (its server's data folder not made yet) refuses a bad
# VRD_ADMIN_PASSWORD before any server starts or anything is built.
check_new_instance_password() {
  [ ! -d "$DATA/mysql" ] || return 0
  [ -z "${VRD_ADMIN_PASSWORD:-}" ] || check_admin_password "$(trim "$VRD_ADMIN_PASSWORD")"
}

# The command that runs db.sh for this instance, as the user would type it.
db_command() {
  if [ "$INSTANCE" = dev ]; then echo "scripts/db.sh"; else echo "VRD_DB_INSTANCE=$INSTANCE scripts/db.sh"; fi
}

set_admin_password() {
  local pw generated=0
  pw=$(trim "$1")
  if [ -z "$1" ]; then
    pw=$(random_secret | cut -c1-12)
    generated=1
  fi
  check_admin_password "$pw"
  # On standard input: a command line is readable by every local user.
  admin_client "$DBNAME" <<EOF
UPDATE USUARIOSVORDANES SET vch_password='$(sql_quote "$pw")', da_fechacambiopass=CURDATE() WHERE ni_codusuario=$ADMIN_CODE;
EOF
  (umask 077; printf '%s' "$pw" >"$BASE/admin-password")
  # Whatever the instance: a password nobody saw could not sign in.
  if [ $generated = 1 ] && [ "${VRD_DB_THROWAWAY:-0}" != 1 ]; then
    local line='  ==========================================================================='
    {
      printf '\n%s\n' "$line"
      printf '   Administrator account:   %s\n' "$(admin_name)"
      printf '   Password (shown once):   %s\n' "$pw"
      printf '   Kept, readable only by you, in %s\n' "$BASE/admin-password"
      printf '   and as [Acceso] Clave in %s\n' "$CONFIG_FILE"
      printf '%s\n' "   Choose your own: printf '%s\\n' '...' | $(db_command) admin-password -"
      printf '%s\n\n' "$line"
    } >&2
  fi
}

# Whether the administrator's stored password is the given one (compared as
# the sign-in compares it; sent on standard input, out of sight of "ps").
admin_password_is() {
  [ -n "$1" ] || return 1
  [ "$(admin_client -N "$DBNAME" <<EOF
SELECT COUNT(*) FROM USUARIOSVORDANES WHERE ni_codusuario=$ADMIN_CODE AND vch_password='$(sql_quote "$1")';
EOF
)" = 1 ]
}

# The administrator's password for [Acceso] Clave: only one the database holds.
# The one set-up kept, while it is still the stored one; else the one the file
# already holds, when it is (written there by hand after a change in the
# program); else none: a stale one would be tried by the automatic sign-in of
# a "VRD" workstation and counted as a failed attempt.
access_password() {
  if admin_password_is "$1"; then
    printf '%s' "$1"
  elif admin_password_is "$2"; then
    printf '%s' "$2"
  fi
}

admin_name() { admin_client -N "$DBNAME" -e "SELECT TRIM(vch_username) FROM USUARIOSVORDANES WHERE ni_codusuario=$ADMIN_CODE" 2>/dev/null || true; }

create_database() {
  # Checked before anything is created: a refusal half-way would leave a
  # database whose administrator has no password of the user's choice.
  [ -z "${VRD_ADMIN_PASSWORD:-}" ] || check_admin_password "$(trim "$VRD_ADMIN_PASSWORD")"
  say "creating database $DBNAME"
  admin_client -e "CREATE DATABASE \`$DBNAME\` CHARACTER SET utf8mb4 COLLATE utf8mb4_spanish_ci"
  admin_client "$DBNAME" <"$ROOT/db/schema.sql"
  admin_client "$DBNAME" <"$ROOT/db/seed.sql"
  set_admin_password "${VRD_ADMIN_PASSWORD:-}"
}

# Sets the given keys of an INI text read on standard input and keeps every
# other line as it stands; a missing key goes at the end of its section, a
# missing section at the end. Keys come as environment variables SETK_N and
# SETK_S<i>, SETK_K<i>, SETK_V<i> (section, key, value), which awk takes as
# they are (no escape processing). Lines end in CR LF.
ini_set() {
  awk '
    BEGIN {
      ORS = "\r\n"
      n = ENVIRON["SETK_N"] + 0
      for (i = 1; i <= n; i++) {
        sec[i] = ENVIRON["SETK_S" i]; key[i] = ENVIRON["SETK_K" i]; val[i] = ENVIRON["SETK_V" i]
      }
      cur = ""; blanks = 0; lines = 0
    }
    function pending(   i) {
      for (i = 1; i <= n; i++)
        if (tolower(sec[i]) == cur && !done[i]) { print key[i] "=" val[i]; done[i] = 1; lines++ }
    }
    function blank_lines() { while (blanks > 0) { print ""; blanks--; lines++ } }
    { sub(/\r$/, "") }
    /^[[:space:]]*$/ { blanks++; next }
    /^[[:space:]]*\[/ {
      pending(); blank_lines()
      name = $0; sub(/^[[:space:]]*\[/, "", name); sub(/\].*$/, "", name)
      gsub(/^[[:space:]]+|[[:space:]]+$/, "", name)
      cur = tolower(name); seen[cur] = 1
      print; lines++; next
    }
    {
      blank_lines()
      eq = index($0, "=")
      if (cur != "" && eq > 0) {
        k = substr($0, 1, eq - 1); gsub(/^[[:space:]]+|[[:space:]]+$/, "", k)
        for (i = 1; i <= n; i++)
          if (tolower(sec[i]) == cur && tolower(key[i]) == tolower(k)) {
            # The first one is the one the program reads; later copies go.
            if (!done[i]) { print key[i] "=" val[i]; done[i] = 1; lines++ }
            next
          }
      }
      print; lines++
    }
    END {
      pending(); blank_lines()
      for (i = 1; i <= n; i++) {
        s = tolower(sec[i])
        if (done[i] || seen[s]) continue
        if (lines > 0) print ""
        print "[" sec[i] "]"; lines++
        cur = s; seen[s] = 1; pending()
      }
    }'
}

# The value of one key of an INI text read on standard input, found as the
# program finds it: sections and keys without regard to letter case or the
# blanks around them, ";" lines skipped, the first one found, the value
# trimmed and without one pair of quotes around it.
ini_get() {
  awk -v sec="$1" -v key="$2" '
    function trim(t) { gsub(/^[[:space:]]+|[[:space:]]+$/, "", t); return t }
    { sub(/\r$/, ""); line = trim($0) }
    line == "" || substr(line, 1, 1) == ";" { next }
    substr(line, 1, 1) == "[" {
      name = substr(line, 2); end = index(name, "]"); if (end > 0) name = substr(name, 1, end - 1)
      inside = tolower(trim(name)) == tolower(sec); next
    }
    inside && (eq = index(line, "=")) > 0 && tolower(trim(substr(line, 1, eq - 1))) == tolower(key) {
      v = trim(substr(line, eq + 1)); q = substr(v, 1, 1)
      if (length(v) >= 2 && (q == "\"" || q == "\047") && substr(v, length(v)) == q) v = substr(v, 2, length(v) - 2)
      print v; exit
    }'
}

# A value as the file holds it: the program takes one pair of quotes around a
# value away, so a value that begins and ends with the same quote goes between
# double quotes of its own.
ini_value() {
  local v=$1
  case "$v" in
    \"*\" | \'*\') [ "${#v}" -ge 2 ] && v="\"$v\"" ;;
  esac
  printf '%s' "$v"
}

# Writes the keys that set-up owns into the configuration file, which stays
# windows-1252, and keeps everything else in it (sections such as [Programas]
# that the README tells users to add, comments, other keys).
write_config() {
  local pw profile
  pw=$(app_password)
  mkdir -p "$CONFIG_DIR"
  # The export writes its files into the installation's own folder; it does not make it.
  mkdir -p "$PROGRAM_HOME/Aplicacion Exportaciones"
  local current=""
  if [ -f "$CONFIG_FILE" ]; then
    # Written by an earlier version in UTF-8, or windows-1252 as now.
    if iconv -f UTF-8 -t UTF-8 <"$CONFIG_FILE" >/dev/null 2>&1; then
      current=$(cat "$CONFIG_FILE"; printf x)
      # An editor's byte-order mark: windows-1252 has no such character.
      current=${current#$'\xef\xbb\xbf'}
    else
      # A byte that windows-1252 leaves undefined would end the text there and
      # lose every line after it: the file is left as it stands.
      current=$(iconv -f WINDOWS-1252 -t UTF-8 <"$CONFIG_FILE" && printf x) ||
        die "$CONFIG_FILE holds bytes that are neither UTF-8 nor windows-1252; correct it and run set-up again"
    fi
    current=${current%x}
  fi
  profile=${VRD_PERFIL:-}
  local admin_user admin_pw kept written ruta
  admin_user=$(admin_name)
  kept=$(cat "$BASE/admin-password" 2>/dev/null || true)
  written=$(printf '%s' "$current" | ini_get Acceso Clave)
  admin_pw=$(access_password "$kept" "$written")
  if [ -n "$kept" ] && [ "$admin_pw" != "$kept" ]; then
    # Changed in the program since set-up stored it: the copy no longer signs in.
    rm -f "$BASE/admin-password"
    if [ -n "$admin_pw" ]; then
      say "the administrator's password was changed in the program; [Acceso] Clave keeps the one written there, which the database holds"
    else
      say "the administrator's password was changed in the program: [Acceso] Clave is left empty (a VRD workstation then shows the sign-in window); write the new password there, or set one with: printf '%s\n' '...' | $(db_command) admin-password -"
    fi
  fi
  # The connection string names the database as its sixth item: the catalogue
  # import takes the schema name from there.
  ruta="Driver=QMYSQL;Server=127.0.0.1;Port=$PORT;Socket=$SOCK;Charset=utf8mb4;Database=$DBNAME;Uid=$APPUSER;Pwd=$pw"
  fits_cp1252 "$ruta" ||
    die "the socket path $SOCK holds characters that the configuration file (windows-1252) cannot hold; set VRD_DB_DIR to another folder"
  fits_cp1252 "$admin_user" ||
    die "the administrator's name holds characters that the configuration file (windows-1252) cannot hold"
  fits_cp1252 "$admin_pw" ||
    die "the administrator's password holds characters that the configuration file (windows-1252) cannot hold; set another with scripts/db.sh admin-password"

  local -a keys=()
  # The profile is the user's choice once written: set only when asked for, or missing.
  local existing
  existing=$(printf '%s' "$current" | ini_get Contador Valor)
  if [ -n "$profile" ] || [ -z "$existing" ]; then
    keys+=(Contador Valor "${profile:-VRDRED}")
  fi
  keys+=(Base Ruta "$ruta" Acceso Usuario "$(ini_value "$admin_user")" Acceso Clave "$(ini_value "$admin_pw")")
  # The export's scrambling key, the one the institute reads with; kept once written.
  if [ -z "$(printf '%s' "$current" | ini_get Exportacion ClaveMezcla)" ]; then
    keys+=(Exportacion ClaveMezcla ClaveDeMezclaArchivo)
  fi
  local i n=0
  for ((i = 0; i < ${#keys[@]}; i += 3)); do
    n=$((n + 1))
    export "SETK_S$n=${keys[i]}" "SETK_K$n=${keys[i + 1]}" "SETK_V$n=${keys[i + 2]}"
  done
  export SETK_N=$n
  local text
  text=$(printf '%s' "$current" | ini_set; printf x)
  text=${text%x}
  (umask 077
   printf '%s' "$text" | iconv -f UTF-8 -t WINDOWS-1252 >"$CONFIG_FILE.tmp" 2>/dev/null) || {
    rm -f "$CONFIG_FILE.tmp"
    die "$CONFIG_FILE holds text that windows-1252 cannot hold; correct it and run set-up again"
  }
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

# Tables that a database made by an earlier version lacks (their statements in
# the schema are idempotent).
upgrade_database() {
  sed -n '/^CREATE TABLE IF NOT EXISTS CLAVES_BLOQUEO/,/^INSERT IGNORE INTO CLAVES_BLOQUEO/p' "$ROOT/db/schema.sql" |
    admin_client "$DBNAME"
  sed -n '/^CREATE TABLE IF NOT EXISTS TESTIGOS_GUARDADO/,/^) ENGINE/p' "$ROOT/db/schema.sql" |
    admin_client "$DBNAME"
  # Every index the schema declares, as it declares it. Statements name
  # indexes (FORCE INDEX: the searches, and the locking reads that must reach
  # only their own rows), so one missing fails the statement; and some are
  # read alone for the columns they hold (the list indexes) or latest first
  # (the search indexes): one an earlier version made with other columns, or
  # ascending (read backwards, it made every page slower), is made again as
  # the schema declares it; one already so is left alone.
  local par tabla indice columnas declarada parte
  local -A guardadas=()
  while IFS=$'\t' read -r par columnas; do
    [ -n "$par" ] && guardadas[${par,,}]=$columnas
  done < <(admin_client -N "$DBNAME" -e "SELECT CONCAT(TABLE_NAME, ':', INDEX_NAME),
        GROUP_CONCAT(LOWER(COLUMN_NAME), ' ', IFNULL(COLLATION, 'A') ORDER BY SEQ_IN_INDEX SEPARATOR ', ')
        FROM information_schema.STATISTICS WHERE TABLE_SCHEMA = DATABASE() GROUP BY TABLE_NAME, INDEX_NAME")
  while IFS=: read -r tabla indice; do
    columnas=$(sed -n "s/^ *KEY $indice (\([^)]*\)).*/\1/p" "$ROOT/db/schema.sql")
    [ -n "$columnas" ] || die "db/schema.sql declares no index $indice"
    # Each column in its order, lower case, with A (ascending) or D.
    declarada=
    while IFS= read -r parte; do
      parte=$(trim "$parte")
      case $parte in
        *" DESC") parte="$(trim "${parte% DESC}")" && parte="${parte,,} D" ;;
        *) parte="${parte,,} A" ;;
      esac
      declarada+="${declarada:+, }$parte"
    done <<<"${columnas//,/$'\n'}"
    par="${tabla,,}:${indice,,}"
    if [ -z "${guardadas[$par]+x}" ]; then
      echo "ALTER TABLE $tabla ADD INDEX $indice ($columnas);" | admin_client "$DBNAME"
    elif [ "${guardadas[$par]}" != "$declarada" ]; then
      echo "ALTER TABLE $tabla DROP INDEX $indice, ADD INDEX $indice ($columnas);" | admin_client "$DBNAME"
    fi
  done < <(awk '/^CREATE TABLE/ { t = ($3 == "IF") ? $6 : $3; sub(/\(.*/, "", t) }
                /^ *KEY [A-Za-z_0-9]+ \(/ { print t ":" $2 }' "$ROOT/db/schema.sql")
}

cmd_setup() {
  check_new_instance_password
  cmd_start
  ensure_account
  if database_exists; then
    upgrade_database
    # The password is the user's once the database exists: a new one given
    # here would be dropped without a word.
    if [ -n "${VRD_ADMIN_PASSWORD:-}" ] &&
      [ "$(trim "$VRD_ADMIN_PASSWORD")" != "$(cat "$BASE/admin-password" 2>/dev/null || true)" ]; then
      say "VRD_ADMIN_PASSWORD ignored: it sets the administrator's password on the first set-up only, and the database exists; change the password with: printf '%s\n' '...' | scripts/db.sh admin-password -"
    fi
  else
    create_database
  fi
  write_config
  say "configuration written to $CONFIG_FILE"
}

# A server started on another port than set-up wrote for the program and the
# tests: conexion.env and the configuration follow it, so that nothing is left
# naming a port the server no longer listens on.
cmd_start_followed() {
  cmd_start
  [ -f "$BASE/conexion.env" ] || return 0
  [ "$(sed -n 's/^VRD_DB_PORT=//p' "$BASE/conexion.env")" != "$PORT" ] || return 0
  database_exists || return 0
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
  start) cmd_start_followed ;;
  stop) cmd_stop ;;
  status) cmd_status ;;
  setup) cmd_setup ;;
  reset) cmd_reset ;;
  admin-password)
    shift
    pw=${1:-}
    if [ "$pw" = - ]; then
      # Read from standard input: a command line is readable by every local user.
      IFS= read -r pw || [ -n "$pw" ] || die "no password on standard input"
    fi
    # Only a password left out is generated: one given, on the command line
    # or on standard input, that is empty or blank is a mistake.
    [ $# = 0 ] || [ -n "$(trim "$pw")" ] || die "the administrator's password may not be blank"
    cmd_admin_password "$pw" ;;
  check-port) check_port; check_new_instance_password ;;
  sql) shift; cmd_sql "$@" ;;
  *) sed -n '2,28p' "$0" | sed 's/^# \{0,1\}//'; exit 2 ;;
esac
