# WebAssembly with Debian's emscripten: its own platform file does the work
# (em++ as the compiler, static libraries only, programs as .js and .wasm).
# EMSCRIPTEN names another installation's root.
if(DEFINED ENV{EMSCRIPTEN})
  set(VANTLE_EMSCRIPTEN_ROOT $ENV{EMSCRIPTEN})
else()
  set(VANTLE_EMSCRIPTEN_ROOT /usr/share/emscripten)
endif()
include(${VANTLE_EMSCRIPTEN_ROOT}/cmake/Modules/Platform/Emscripten.cmake)
