#!/usr/bin/env bash
# The set-up script run from a copy of the checkout whose path holds a blank
# and an "é": the server starts (its files go to a plain path), the
# configuration file is windows-1252 and keeps what the user added, a value it
# cannot hold is refused, and the administrator's password never appears on a
# command line.
set -euo pipefail
SRC=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
TMP=$(mktemp -d)
CHK="$TMP/copia con blanco é"
mkdir -p "$CHK"
cp -r "$SRC/scripts" "$SRC/db" "$CHK/"
. "$SRC/tests/schema/puertos.sh"
[ -n "${VRD_SETUP_PORT:-}" ] || take_port VRD_SETUP_PORT
export VRD_DB_INSTANCE=rutas VRD_DB_PORT=$VRD_SETUP_PORT
unset VRD_DB_DIR VRD_HOME VRD_PERFIL
export VRD_ADMIN_PASSWORD='añejo €uro'
BASE="$CHK/.local/db-rutas"
cfg="$CHK/.local/home-rutas/Aplicacion Distribucion/RuriVodizeConfig.ini"

# Every client call is logged with its arguments.
mkdir -p "$TMP/bin"
real_client=$(command -v mariadb)
cat >"$TMP/bin/mariadb" <<EOF
#!/usr/bin/env bash
printf '%s\n' "\$*" >>"$TMP/client-args.log"
exec "$real_client" "\$@"
EOF
chmod +x "$TMP/bin/mariadb"
export PATH="$TMP/bin:$PATH"

cleanup() {
  "$CHK/scripts/db.sh" stop >/dev/null 2>&1 || true
  [ -f "$BASE/server-dir" ] && rm -rf "$(cat "$BASE/server-dir")"
  rm -rf "$TMP"
}
trap cleanup EXIT
fail() { echo "FAIL: $*"; cat "$TMP/db.log" 2>/dev/null | tail -n 20; exit 1; }
db() { "$CHK/scripts/db.sh" "$@" 2>>"$TMP/db.log" || fail "db.sh $*"; }
as_utf8() { iconv -f WINDOWS-1252 -t UTF-8 <"$cfg" | tr -d '\r'; }

db setup
srv=$(cat "$BASE/server-dir")
case "$srv" in *' '* | *é*) fail "server files in a path with a blank or é: $srv" ;; esac
[ -d "$srv/data/mysql" ] || fail "server not initialised in $srv"
[ "$(db sql -N <<<"SELECT @@tmpdir")" = "$srv/tmp" ] || fail "server's temporary files outside its folder"

# windows-1252: "ñ" is one byte, and the values read back as written.
grep -q $'Clave=a\xf1ejo \x80uro\r$' "$cfg" || fail "password not written in windows-1252"
! iconv -f UTF-8 -t UTF-8 <"$cfg" >/dev/null 2>&1 || fail "configuration file is UTF-8"
[ "$(db sql -N <<<"SELECT vch_password FROM USUARIOSVORDANES WHERE ni_codusuario=1")" = 'añejo €uro' ] ||
  fail "administrator password not stored as given"
grep -qF 'añejo' "$TMP/client-args.log" && fail "administrator password on a command line"

# The program's account connects with what the file says.
ruta=$(as_utf8 | sed -n 's/^Ruta=//p')
sock=$(printf '%s' "$ruta" | sed -n 's/.*;Socket=\([^;]*\);.*/\1/p')
app_pw=$(printf '%s' "$ruta" | sed -n 's/.*;Pwd=\(.*\)$/\1/p')
MYSQL_PWD=$app_pw "$real_client" --no-defaults --socket="$sock" -u vordanes_app vordanes -N \
  -e "SELECT COUNT(*) FROM USUARIOSVORDANES" >/dev/null || fail "application account cannot connect"

# What the user added stays; the profile chosen stays; set-up's own keys are
# written again.
{ printf '; notas del usuario\r\n'; iconv -f WINDOWS-1252 -t UTF-8 <"$cfg" | sed 's/^Valor=.*/Valor=EMU\r/' |
    sed 's/^Ruta=.*/Ruta=vieja\r/'
  printf '\r\n[Programas]\r\nCalculadora=calculadora de ñandú\r\n'; } | iconv -f UTF-8 -t WINDOWS-1252 >"$cfg.new"
mv "$cfg.new" "$cfg"
db setup
as_utf8 | grep -qx '; notas del usuario' || fail "comment dropped"
as_utf8 | grep -qx 'Calculadora=calculadora de ñandú' || fail "[Programas] dropped"
as_utf8 | grep -qx 'Valor=EMU' || fail "chosen profile replaced"
[ "$(as_utf8 | sed -n 's/^Ruta=//p')" = "$ruta" ] || fail "connection string not rewritten"
[ "$(as_utf8 | grep -c '^Ruta=')" = 1 ] || fail "connection string doubled"

# Refused, with a message, and nothing changed: a password the file cannot
# hold, and one longer than the sign-in takes.
before=$(md5sum <"$cfg")
for bad in 'пароль' "$(printf 'x%.0s' $(seq 1 31))"; do
  if "$CHK/scripts/db.sh" admin-password "$bad" 2>"$TMP/refused.log"; then fail "password accepted: $bad"; fi
  grep -Eq 'windows-1252|longer than 30' "$TMP/refused.log" || fail "no clear message: $(cat "$TMP/refused.log")"
done
[ "$(md5sum <"$cfg")" = "$before" ] || fail "configuration changed by a refused password"
[ "$(db sql -N <<<"SELECT vch_password FROM USUARIOSVORDANES WHERE ni_codusuario=1")" = 'añejo €uro' ] ||
  fail "refused password stored"
db admin-password "$(printf 'y%.0s' $(seq 1 30))"
grep -q "^Clave=$(printf 'y%.0s' $(seq 1 30))"$'\r$' "$cfg" || fail "30-character password not written"
grep -qF 'yyyyyyyyyy' "$TMP/client-args.log" && fail "administrator password on a command line"

# The profile as the program finds it (any letter case, blanks around "="),
# in a file an editor saved with a byte-order mark: it stays as chosen.
printf '\xef\xbb\xbf; notas\r\n[CONTADOR]\r\nVALOR = EMU\r\n\r\n[Programas]\r\nCalculadora=xcalc\r\n' >"$cfg"
db setup
as_utf8 | grep -qx 'VALOR = EMU' || fail "chosen profile replaced: $(as_utf8 | grep -i '^valor')"
[ "$(as_utf8 | grep -ic '^ *valor *=')" = 1 ] || fail "profile written twice"
as_utf8 | grep -qx 'Calculadora=xcalc' || fail "[Programas] dropped"

# A byte that windows-1252 leaves undefined: the file is refused as it
# stands, never rewritten without the lines after it.
printf '[Programas]\r\n; nota \x81\r\nCalculadora=xcalc\r\n' >"$cfg"
before=$(md5sum <"$cfg")
if "$CHK/scripts/db.sh" setup 2>"$TMP/refused.log"; then fail "file with an undefined byte rewritten"; fi
grep -q 'windows-1252' "$TMP/refused.log" || fail "no clear message: $(cat "$TMP/refused.log")"
[ "$(md5sum <"$cfg")" = "$before" ] || fail "file with an undefined byte changed"
printf '[Programas]\r\nCalculadora=xcalc\r\n' >"$cfg"
db setup

# Passwords holding what a shell, SQL or the file's quoting treats specially,
# given on standard input: stored as typed, and read back from the file as
# the program reads it (trimmed, one pair of quotes around it taken away).
read_back() {
  as_utf8 | sed -n 's/^Clave=//p' | sed 's/^[[:space:]]*//; s/[[:space:]]*$//' |
    sed -E "s/^\"(.*)\"\$/\1/; t; s/^'(.*)'\$/\1/"
}
for pw in "a\$b'c\"d\\e" "'entre comillas'" '"dobles"'; do
  printf '%s\n' "$pw" | db admin-password -
  [ "$(db sql -N --raw <<<"SELECT vch_password FROM USUARIOSVORDANES WHERE ni_codusuario=1")" = "$pw" ] ||
    fail "password not stored as given: $pw"
  [ "$(read_back)" = "$pw" ] || fail "password $pw read back from the file as $(read_back)"
done
grep -qF 'comillas' "$TMP/client-args.log" && fail "administrator password on a command line"

# An empty or blank password given, on standard input or as an argument, is
# refused with a message (only one left out is generated), and the stored one
# stays.
stored() { db sql -N --raw <<<"SELECT vch_password FROM USUARIOSVORDANES WHERE ni_codusuario=1"; }
before=$(md5sum <"$cfg")
for entrada in '\n' '  \n' ''; do
  if printf "$entrada" | "$CHK/scripts/db.sh" admin-password - 2>"$TMP/refused.log"; then
    fail "empty password accepted from standard input: [$entrada]"
  fi
  grep -Eq 'blank|no password' "$TMP/refused.log" || fail "no clear message: $(cat "$TMP/refused.log")"
done
for bad in '' '   '; do
  if "$CHK/scripts/db.sh" admin-password "$bad" 2>"$TMP/refused.log"; then fail "password accepted: [$bad]"; fi
  grep -q 'blank' "$TMP/refused.log" || fail "no clear message: $(cat "$TMP/refused.log")"
done
[ "$(stored)" = '"dobles"' ] || fail "a refused empty password changed the stored one: $(stored)"
[ "$(md5sum <"$cfg")" = "$before" ] || fail "configuration changed by a refused empty password"

# VRD_ADMIN_PASSWORD once the database exists: set-up says it was ignored and
# how to change the password, and the password stays.
VRD_ADMIN_PASSWORD='otra clave' "$CHK/scripts/db.sh" setup 2>"$TMP/ignored.log" || fail "db.sh setup"
grep -q 'VRD_ADMIN_PASSWORD ignored' "$TMP/ignored.log" || fail "no word of the ignored password: $(cat "$TMP/ignored.log")"
grep -q 'db.sh admin-password' "$TMP/ignored.log" || fail "no word of how to change it: $(cat "$TMP/ignored.log")"
[ "$(stored)" = '"dobles"' ] || fail "password changed by VRD_ADMIN_PASSWORD after the first set-up"
VRD_ADMIN_PASSWORD='"dobles"' "$CHK/scripts/db.sh" setup 2>"$TMP/ignored.log" || fail "db.sh setup"
! grep -q 'ignored' "$TMP/ignored.log" || fail "the stored password called ignored"

# The checking build's options in this checkout (its path holds a blank and
# an "é"): an instrumented program reaches main, and its one leak is kept
# quiet by an entry of this checkout's suppressions file, which shows that
# the file was found and read.
cat >"$TMP/san.c" <<'FIN'
#include <stdio.h>
#include <stdlib.h>
__attribute__((noinline)) void fuga_de_prueba(void) { void *volatile p = malloc(7); p = 0; (void)p; }
int main(void) { puts("main"); fuga_de_prueba(); return 0; }
FIN
cc -g -fsanitize=address,undefined "$TMP/san.c" -o "$TMP/san" || fail "no sanitizer build of a test program"
printf 'leak:fuga_de_prueba\n' >>"$CHK/scripts/lsan.supp"
salida=$(unset ASAN_OPTIONS UBSAN_OPTIONS LSAN_OPTIONS; ROOT=$CHK; . "$CHK/scripts/sanitize-env.sh" && "$TMP/san" 2>&1) ||
  fail "instrumented program stopped: $salida"
[ "$salida" = main ] || fail "instrumented program: $salida"
echo "setup on odd paths: ok"
