#!/bin/sh
# Runs a cross-built Windows program under Wine, quietly: no debug output, no
# Mono or Gecko installer prompts, messages in the C locale. The prefix is
# $WINEPREFIX when set, else one beside the build trees; scripts/lib/wine.sh
# creates it and starts the server before the tests run. $WINE names the
# loader to use (default: wine; cmake/wine64-run.sh sets wine64).
#
# Wine 8.0 itself now and then dies of SIGSEGV as a program exits, when many
# Wine processes run at once, after the program has done its work: the wine
# process then ends with status 139. A fault of the program ends it with the
# Windows exception's status instead. Now and then, too, a wine process
# under such load fails at once without starting the program: it prints
# nothing at all. So a run that ends with 139, or that fails having printed
# nothing, is made again, three tries at most, and only the last try's output
# is passed on; a program that fails the same way every time still fails.
here=$(cd "$(dirname "$0")" && pwd)
: "${WINEPREFIX:=$here/../build/wineprefix}"
: "${WINEDEBUG:=-all}"
: "${WINEDLLOVERRIDES:=mscoree,mshtml=}"
: "${WINEARCH:=win32}"
: "${LC_ALL:=C.UTF-8}"
export WINEPREFIX WINEDEBUG WINEDLLOVERRIDES WINEARCH LC_ALL

out=$(mktemp) && err=$(mktemp) || exit 1
trap 'rm -f "$out" "$err"' EXIT
try=1
while :; do
  "${WINE:-wine}" "$@" >"$out" 2>"$err"
  status=$?
  [ "$try" -lt 3 ] || break
  [ "$status" -eq 139 ] || { [ "$status" -ne 0 ] && [ ! -s "$out" ] && [ ! -s "$err" ]; } || break
  try=$((try + 1))
done
cat "$out"
cat "$err" >&2
exit "$status"
