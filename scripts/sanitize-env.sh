# Sourced by test.sh (with ROOT set) for the checking build: the options of
# the sanitizer runtimes. Any finding fails its test.
#
# The runtimes split their options at blanks, ":" and ",", which a checkout's
# path may hold (the README supports a blank): a path unquoted there stops
# every instrumented program before main. They take a value between double or
# single quotes as it stands.
sanitize_quote() {
  case "$1" in
    *'"'*"'"*) printf 'sanitize-env.sh: the path %s holds both kinds of quotes\n' "$1" >&2; return 1 ;;
    *'"'*) printf "'%s'" "$1" ;;
    *) printf '"%s"' "$1" ;;
  esac
}
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:halt_on_error=1:detect_stack_use_after_return=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
if [ -z "${LSAN_OPTIONS:-}" ]; then
  LSAN_OPTIONS="suppressions=$(sanitize_quote "$ROOT/scripts/lsan.supp"):print_suppressions=0"
fi
export LSAN_OPTIONS
