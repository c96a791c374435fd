// Copyright (c) 2026 The vantle-system developers.
// One hresult and one ntstatus category for the process: a program and two
// client libraries that all link the companion module get the same objects,
// and a code made in one compares in another.
#include <vantle/system/windows_status.hpp>

#include <gtest/gtest.h>

#include <vantle/system/generic_condition.hpp>

#if defined(_WIN32)
#define STATUS_CLIENT_IMPORT extern "C" __declspec(dllimport)
#else
#define STATUS_CLIENT_IMPORT extern "C"
#endif

STATUS_CLIENT_IMPORT const vantle::system::error_category* status_client_a(
    int which);
STATUS_CLIENT_IMPORT const vantle::system::error_category* status_client_b(
    int which);

namespace {

using namespace vantle::system;

TEST(windows_status_identity, every_module_gets_the_same_categories) {
  for (auto* client : {&status_client_a, &status_client_b}) {
    EXPECT_EQ(client(0), &get_hresult_category());
    EXPECT_EQ(client(1), &get_ntstatus_category());
    EXPECT_EQ(client(2), &get_hresult_category());
  }
}

TEST(windows_status_identity, a_code_made_elsewhere_compares_here) {
  const error_code denied(static_cast<std::int32_t>(0x80070005u),
                          status_client_a(0));
  EXPECT_EQ(denied, make_hresult_code(static_cast<std::int32_t>(0x80070005u)));
  EXPECT_TRUE(denied == generic_condition::permission_denied);
  const error_code status(static_cast<std::int32_t>(0xC0000022u),
                          status_client_b(1));
  EXPECT_TRUE(status == generic_condition::permission_denied);
}

}  // namespace
