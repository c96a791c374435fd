// Copyright (c) 2026 The vantle-system developers.
// The entry point that the page's script calls in the WebAssembly module.
#include <string>

#include <emscripten/emscripten.h>

#include "web/web_core.hpp"

// The JSON answer for the UTF-8 text `query` (see web_core.hpp), valid until
// the next call.
extern "C" EMSCRIPTEN_KEEPALIVE const char* vantle_web_answer(
    const char* query) {
  static std::string last;
  last = vantle::web::answer(query);
  return last.c_str();
}
