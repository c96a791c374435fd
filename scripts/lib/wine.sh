# A quiet Wine for the cross-built tests: a 32-bit prefix beside the build
# trees, no debug output, no Mono or Gecko prompts, messages in the C locale.
# start_wine creates the prefix when it is missing and starts the server with
# its standard streams on /dev/null, so that no Wine helper process holds the
# caller's pipes open; the server is shut down when the calling shell exits.

export WINEPREFIX="${WINEPREFIX:-$PWD/build/wineprefix}"
export WINEARCH=win32
export WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml="
export LC_ALL=C.UTF-8
unset DISPLAY WAYLAND_DISPLAY

stop_wine() {
  wineserver -k >/dev/null 2>&1 || true
}

start_wine() {
  trap stop_wine EXIT
  if [ ! -f "$WINEPREFIX/system.reg" ]; then
    echo "== creating the Wine prefix $WINEPREFIX"
    mkdir -p "$(dirname "$WINEPREFIX")"
    wineboot --init </dev/null >/dev/null 2>&1
    wineserver -w
  fi
  # Persists between programs, and ends by itself a minute after the last one
  # should stop_wine never run.
  wineserver -p60 </dev/null >/dev/null 2>&1 || true
  wine cmd /c exit </dev/null >/dev/null 2>&1 || true
}
