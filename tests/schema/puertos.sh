# Sourced by the set-up tests: loopback ports for the servers they start.
#
#   take_port VAR    sets VAR to a port that nothing listens on and that no
#                    other run of these tests holds, and keeps it until the
#                    shell exits
#
# A port made from the process id alone is shared by copies of a test started
# at the same moment (checkouts side by side, a CI machine's jobs): the second
# server then fails to bind it. Each port taken here is held by a lock on an
# open descriptor, which the kernel lets go when the test ends however it
# ends. The ports lie below the range from which the kernel draws the local
# ports of outgoing connections, so that no client's connection holds one.

PORT_LOCKS=${TMPDIR:-/tmp}/vrd-ports-$(id -u)
PORT_FIRST=20000
PORT_COUNT=1000

take_port() {
  mkdir -p "$PORT_LOCKS" || return 1
  local start=$(( ($$ * 13 + RANDOM) % PORT_COUNT )) i p fd
  for ((i = 0; i < PORT_COUNT; i++)); do
    p=$((PORT_FIRST + (start + i) % PORT_COUNT))
    # Another user's lock file cannot be opened: that port is theirs.
    { exec {fd}>>"$PORT_LOCKS/$p"; } 2>/dev/null || continue
    # Held by another run, or in use by something that does not take these
    # locks (a connection attempt that succeeds finds a listener).
    if flock -n "$fd" && ! (exec 3<>"/dev/tcp/127.0.0.1/$p") 2>/dev/null; then
      printf -v "$1" '%s' "$p"
      return 0
    fi
    exec {fd}>&-
  done
  echo "no free loopback port between $PORT_FIRST and $((PORT_FIRST + PORT_COUNT - 1))" >&2
  return 1
}
