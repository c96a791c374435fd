#!/bin/sh
# Runs a cross-built Windows program under Wine, quietly: no debug output, no
# Mono or Gecko installer prompts. The prefix is $WINEPREFIX when set, else
# one beside the build trees; scripts/test creates it before the tests run.
here=$(cd "$(dirname "$0")" && pwd)
: "${WINEPREFIX:=$here/../build/wineprefix}"
: "${WINEDEBUG:=-all}"
: "${WINEDLLOVERRIDES:=mscoree,mshtml=}"
: "${WINEARCH:=win32}"
export WINEPREFIX WINEDEBUG WINEDLLOVERRIDES WINEARCH
exec wine "$@"
