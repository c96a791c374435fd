// Copyright (c) 2026 The vantle-system developers.
// The entry of a DLL of this project: compiled into each shared module
// (vantle_system.dll, and any other DLL the project builds), never into the
// static library, whose user owns the entry of the module that links it.
//
// The runtime's DLL entry runs the module's static initialisation before
// DllMain and its static destruction after it on detach. The module keeps no
// data per thread, so it asks the loader not to call it for every thread
// that starts or ends.
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>

// The loader refuses DisableThreadLibraryCalls to a module with a TLS
// directory (static TLS). mingw-w64's DLL start-up code (dllcrt2.o) calls
// this callback, when it is not null, for the thread that loads the DLL; the
// runtime's TLS support (libmingw32's tlssup) defines it together with the
// TLS directory and the callbacks that run per thread. Defined here as the
// null callback, it keeps that support out of the link: the module has no
// TLS directory, and its static initialisation runs as before. A module
// that kept data per thread, or registered TLS callbacks, would need that
// support back; this one does neither.
#if defined(__MINGW32__)
extern "C" const PIMAGE_TLS_CALLBACK __dyn_tls_init_callback = nullptr;
#endif

extern "C" BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, LPVOID) {
  if (reason == DLL_PROCESS_ATTACH) ::DisableThreadLibraryCalls(instance);
  return TRUE;
}
