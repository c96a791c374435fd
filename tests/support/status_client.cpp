// Copyright (c) 2026 The vantle-system developers.
// A client library of the companion module, built twice (as two shared
// libraries, under two names given by STATUS_CLIENT_ACCESSOR) so that a test
// can compare what three modules of one process get from the accessors.
#include <vantle/system/windows_status.hpp>

#if defined(_WIN32)
#define STATUS_CLIENT_EXPORT extern "C" __declspec(dllexport)
#else
#define STATUS_CLIENT_EXPORT extern "C" __attribute__((visibility("default")))
#endif

// The hresult category for 0, the ntstatus category for 1, and for 2 the
// category of the code that make_hresult_code makes of E_ACCESSDENIED here.
STATUS_CLIENT_EXPORT const vantle::system::error_category*
STATUS_CLIENT_ACCESSOR(int which) {
  using namespace vantle::system;
  switch (which) {
    case 0:
      return &get_hresult_category();
    case 1:
      return &get_ntstatus_category();
    default:
      return make_hresult_code(static_cast<std::int32_t>(0x80070005u)).category;
  }
}
