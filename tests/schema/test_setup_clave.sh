#!/usr/bin/env bash
# The administrator's password and set-up: a new instance refuses a password
# it could not store before anything starts; a password set-up generates is
# shown whatever the instance; [Acceso] Clave holds only a password the
# database holds, so a change made in the program is never undone by the next
# set-up.
set -euo pipefail
ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
. "$(dirname "${BASH_SOURCE[0]}")/puertos.sh"
TMP=$(mktemp -d)
take_port port
export VRD_DB_INSTANCE=clave VRD_DB_DIR=$TMP/db VRD_HOME=$TMP/home VRD_DB_PORT=$port
unset VRD_ADMIN_PASSWORD VRD_PERFIL VRD_DB_THROWAWAY
cleanup() {
  "$ROOT/scripts/db.sh" stop >/dev/null 2>&1 || true
  rm -rf "$TMP"
}
trap cleanup EXIT
fail() { echo "FAIL: $*"; tail -n 20 "$TMP/db.log" 2>/dev/null; exit 1; }
db() { "$ROOT/scripts/db.sh" "$@" 2>>"$TMP/db.log" || fail "db.sh $*"; }
cfg="$TMP/home/Aplicacion Distribucion/RuriVodizeConfig.ini"
clave() { iconv -f WINDOWS-1252 -t UTF-8 <"$cfg" | tr -d '\r' | sed -n 's/^Clave=//p'; }
stored() { db sql -N --raw <<<"SELECT vch_password FROM USUARIOSVORDANES WHERE ni_codusuario=1"; }
kept() { cat "$TMP/db/admin-password" 2>/dev/null || true; }

# A password the sign-in or the file could not take, for a new instance:
# refused with a word before any server starts, by the set-up and by the
# check that ./run.sh makes before its build; nothing of the instance is made.
for bad in '   ' "$(printf 'x%.0s' $(seq 1 31))" 'пароль' $'dos\nlineas'; do
  for paso in check-port setup; do
    if VRD_ADMIN_PASSWORD=$bad "$ROOT/scripts/db.sh" "$paso" 2>"$TMP/refused.log"; then
      fail "db.sh $paso took the password [$bad]"
    fi
    grep -Eq 'blank|longer than 30|windows-1252|line break' "$TMP/refused.log" ||
      fail "no clear message for [$bad]: $(cat "$TMP/refused.log")"
    [ ! -e "$TMP/db" ] || fail "db.sh $paso made $TMP/db for a refused password"
    ! (exec 3<>"/dev/tcp/127.0.0.1/$port") 2>/dev/null || fail "a server listens on $port"
  done
done

# A password generated for an instance other than "dev" is shown, with the
# command that changes it for that instance, and is the one stored and written.
"$ROOT/scripts/db.sh" setup 2>"$TMP/setup.log" || { cat "$TMP/setup.log"; fail "db.sh setup"; }
shown=$(sed -n 's/^ *Password (shown once): *//p' "$TMP/setup.log")
[ -n "$shown" ] || fail "no password shown: $(cat "$TMP/setup.log")"
[ "$(stored)" = "$shown" ] && [ "$(clave)" = "$shown" ] && [ "$(kept)" = "$shown" ] ||
  fail "shown [$shown], stored [$(stored)], written [$(clave)], kept [$(kept)]"
grep -qF "VRD_DB_INSTANCE=clave scripts/db.sh admin-password -" "$TMP/setup.log" ||
  fail "no command for this instance: $(cat "$TMP/setup.log")"

# The password changed in the program (the sign-in's and the menu's change
# write only the database): the next set-up writes no old password, says so
# once and drops its stale copy; the database keeps the new one.
db sql <<<"UPDATE USUARIOSVORDANES SET vch_password='cambiada en el programa' WHERE ni_codusuario=1"
"$ROOT/scripts/db.sh" setup 2>"$TMP/changed.log" || fail "db.sh setup after the change"
grep -q 'changed in the program' "$TMP/changed.log" || fail "no word of the change: $(cat "$TMP/changed.log")"
[ -z "$(clave)" ] || fail "[Acceso] Clave still written: [$(clave)]"
[ ! -e "$TMP/db/admin-password" ] || fail "the stale copy stayed"
[ "$(stored)" = 'cambiada en el programa' ] || fail "set-up changed the stored password: $(stored)"
"$ROOT/scripts/db.sh" setup 2>"$TMP/again.log" || fail "db.sh setup again"
! grep -q 'changed in the program' "$TMP/again.log" || fail "the change told again"
[ -z "$(clave)" ] || fail "[Acceso] Clave written again: [$(clave)]"

# The new password written into [Acceso] Clave by hand is kept, since the
# database holds it; one the database does not hold is not.
for escrita in 'cambiada en el programa' 'una que no es'; do
  iconv -f WINDOWS-1252 -t UTF-8 <"$cfg" | sed "s/^Clave=.*/Clave=$escrita\r/" | iconv -f UTF-8 -t WINDOWS-1252 >"$cfg.new"
  mv "$cfg.new" "$cfg"
  db setup
  if [ "$escrita" = 'una que no es' ]; then
    [ -z "$(clave)" ] || fail "a password the database does not hold kept: [$(clave)]"
  else
    [ "$(clave)" = "$escrita" ] || fail "the password written by hand dropped: [$(clave)]"
  fi
done

# Set by the script, it is stored and written in both places again.
printf '%s\n' 'por el script' | db admin-password -
[ "$(stored)" = 'por el script' ] && [ "$(clave)" = 'por el script' ] && [ "$(kept)" = 'por el script' ] ||
  fail "after admin-password: stored [$(stored)], written [$(clave)], kept [$(kept)]"
db setup
[ "$(clave)" = 'por el script' ] || fail "set-up dropped the password it set: [$(clave)]"
echo "setup and the administrator's password: ok"
