#!/bin/sh
# Runs a cross-built 64-bit Windows program under 64-bit Wine (Debian's
# wine64), in a 64-bit prefix of its own: $WINEPREFIX64 when set, else
# build/wineprefix64 beside the build trees. WINEPREFIX is left to the 32-bit
# runs. Everything else is as in wine-run.sh.
here=$(cd "$(dirname "$0")" && pwd)
WINEPREFIX=${WINEPREFIX64:-$here/../build/wineprefix64}
WINEARCH=win64
if [ -z "${WINE:-}" ]; then
  WINE=$(command -v wine64 2>/dev/null || echo /usr/lib/wine/wine64)
fi
export WINEPREFIX WINEARCH WINE
exec "$here/wine-run.sh" "$@"
