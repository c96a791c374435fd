# A quiet Wine for the cross-built tests: a 32-bit prefix beside the build
# trees (build/wineprefix), and for the 64-bit programs a 64-bit prefix of its
# own (build/wineprefix64, run with wine64), no debug output, no Mono or Gecko
# prompts, messages in the C locale. start_wine and start_wine64 create their
# prefix when it is missing and start its server with its standard streams on
# /dev/null, so that no Wine helper process holds the caller's pipes open;
# every server started is shut down when the calling shell exits.

export WINEPREFIX="${WINEPREFIX:-$PWD/build/wineprefix}"
export WINEPREFIX64="${WINEPREFIX64:-$PWD/build/wineprefix64}"
export WINEARCH=win32
export WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml="
export LC_ALL=C.UTF-8
unset DISPLAY WAYLAND_DISPLAY

# The 64-bit loader: Debian's wine64 package keeps it out of PATH.
wine64_loader() {
  command -v wine64 2>/dev/null || echo /usr/lib/wine/wine64
}

_vantle_wine_prefixes=()

stop_wine() {
  local prefix
  for prefix in "${_vantle_wine_prefixes[@]}"; do
    WINEPREFIX=$prefix wineserver -k >/dev/null 2>&1 || true
  done
}

# _vantle_start_wine PREFIX ARCH LOADER
_vantle_start_wine() {
  local prefix=$1 arch=$2 loader=$3
  trap stop_wine EXIT
  _vantle_wine_prefixes+=("$prefix")
  if [ ! -f "$prefix/system.reg" ]; then
    echo "== creating the Wine prefix $prefix"
    mkdir -p "$(dirname "$prefix")"
    WINEPREFIX=$prefix WINEARCH=$arch wineboot --init </dev/null >/dev/null 2>&1
    WINEPREFIX=$prefix wineserver -w
  fi
  # Persists between programs, and ends by itself a minute after the last one
  # should stop_wine never run.
  WINEPREFIX=$prefix wineserver -p60 </dev/null >/dev/null 2>&1 || true
  WINEPREFIX=$prefix WINEARCH=$arch "$loader" cmd /c exit </dev/null >/dev/null 2>&1 || true
}

start_wine() { _vantle_start_wine "$WINEPREFIX" win32 wine; }
start_wine64() { _vantle_start_wine "$WINEPREFIX64" win64 "$(wine64_loader)"; }
