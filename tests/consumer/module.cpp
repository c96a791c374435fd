// Copyright (c) 2026 The vantle-system developers.
// A DLL of the client's own, with its own DllMain, that links the library as
// the program does: against the shared library it uses the program's
// categories, against the static one a copy of its own.
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>

#include <vantle/system/error_code.hpp>

extern "C" __declspec(dllexport)
    const vantle::system::error_category* consumer_module_system_category() {
  return &vantle::system::get_system_category();
}

extern "C" BOOL WINAPI DllMain(HINSTANCE, DWORD, LPVOID) { return TRUE; }
