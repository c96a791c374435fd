// Copyright (c) 2026 The vantle-system developers.
// The system category of the built library: identity, name, the mapping of
// Windows codes onto generic conditions, and the texts of the platform.
#include <vantle/system/error_code.hpp>

#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <string>
#include <vector>

namespace {

using vantle::system::error_category;
using vantle::system::error_code;
using vantle::system::get_generic_category;
using vantle::system::get_system_category;
using vantle::system::portable_condition;

struct mapping_row {
  int code;
  const char* name;
  int generic;
};

// The mapping as the design gives it, row by row.
constexpr mapping_row mapping[] = {
    {0, "ERROR_SUCCESS", 0},
    {1, "ERROR_INVALID_FUNCTION", 40},
    {2, "ERROR_FILE_NOT_FOUND", 2},
    {3, "ERROR_PATH_NOT_FOUND", 2},
    {4, "ERROR_TOO_MANY_OPEN_FILES", 24},
    {5, "ERROR_ACCESS_DENIED", 13},
    {6, "ERROR_INVALID_HANDLE", 22},
    {8, "ERROR_NOT_ENOUGH_MEMORY", 12},
    {12, "ERROR_INVALID_ACCESS", 13},
    {14, "ERROR_OUTOFMEMORY", 12},
    {15, "ERROR_INVALID_DRIVE", 19},
    {16, "ERROR_CURRENT_DIRECTORY", 13},
    {17, "ERROR_NOT_SAME_DEVICE", 18},
    {19, "ERROR_WRITE_PROTECT", 13},
    {20, "ERROR_BAD_UNIT", 19},
    {21, "ERROR_NOT_READY", 11},
    {25, "ERROR_SEEK", 5},
    {29, "ERROR_WRITE_FAULT", 5},
    {30, "ERROR_READ_FAULT", 5},
    {32, "ERROR_SHARING_VIOLATION", 13},
    {33, "ERROR_LOCK_VIOLATION", 39},
    {39, "ERROR_HANDLE_DISK_FULL", 28},
    {55, "ERROR_DEV_NOT_EXIST", 19},
    {80, "ERROR_FILE_EXISTS", 17},
    {82, "ERROR_CANNOT_MAKE", 13},
    {110, "ERROR_OPEN_FAILED", 5},
    {111, "ERROR_BUFFER_OVERFLOW", 38},
    {112, "ERROR_DISK_FULL", 28},
    {123, "ERROR_INVALID_NAME", 22},
    {131, "ERROR_NEGATIVE_SEEK", 22},
    {142, "ERROR_BUSY_DRIVE", 16},
    {145, "ERROR_DIR_NOT_EMPTY", 41},
    {170, "ERROR_BUSY", 16},
    {183, "ERROR_ALREADY_EXISTS", 17},
    {212, "ERROR_LOCKED", 39},
    {267, "ERROR_DIRECTORY", 22},
    {995, "ERROR_OPERATION_ABORTED", 9927},
    {998, "ERROR_NOACCESS", 13},
    {1011, "ERROR_CANTOPEN", 5},
    {1012, "ERROR_CANTREAD", 5},
    {1013, "ERROR_CANTWRITE", 5},
    {1237, "ERROR_RETRY", 11},
    {2401, "ERROR_OPEN_FILES", 16},
    {2404, "ERROR_DEVICE_IN_USE", 16},
    {10004, "WSAEINTR", 4},
    {10009, "WSAEBADF", 9},
    {10013, "WSAEACCES", 13},
    {10014, "WSAEFAULT", 14},
    {10022, "WSAEINVAL", 22},
    {10024, "WSAEMFILE", 24},
    {10035, "WSAEWOULDBLOCK", 9930},
    {10036, "WSAEINPROGRESS", 9928},
    {10037, "WSAEALREADY", 9907},
    {10038, "WSAENOTSOCK", 9923},
    {10039, "WSAEDESTADDRREQ", 9910},
    {10040, "WSAEMSGSIZE", 9913},
    {10041, "WSAEPROTOTYPE", 9941},
    {10042, "WSAENOPROTOOPT", 9921},
    {10043, "WSAEPROTONOSUPPORT", 9933},
    {10045, "WSAEOPNOTSUPP", 9929},
    {10047, "WSAEAFNOSUPPORT", 9901},
    {10048, "WSAEADDRINUSE", 9902},
    {10049, "WSAEADDRNOTAVAIL", 9903},
    {10050, "WSAENETDOWN", 9914},
    {10051, "WSAENETUNREACH", 9916},
    {10052, "WSAENETRESET", 9915},
    {10053, "WSAECONNABORTED", 9906},
    {10054, "WSAECONNRESET", 9909},
    {10055, "WSAENOBUFS", 9917},
    {10056, "WSAEISCONN", 9904},
    {10057, "WSAENOTCONN", 9925},
    {10060, "WSAETIMEDOUT", 9938},
    {10061, "WSAECONNREFUSED", 9908},
    {10063, "WSAENAMETOOLONG", 38},
    {10065, "WSAEHOSTUNREACH", 9911},
};
static_assert(sizeof mapping / sizeof mapping[0] == 75, "75 rows");

// Codes with no row: gaps between rows, either side of both ranges of
// codes, negative values and the extremes.
const int unmapped[] = {7,     9,     10,     11,        13,      18,     22,
                        26,    31,    34,     113,       268,     994,    996,
                        1014,  1236,  2402,   2405,      9927,    9930,   10003,
                        10005, 10044, 10046,  10062,     10064,   10066,  11001,
                        -1,    -5,    -10054, 65536 + 5, INT_MIN, INT_MAX};

TEST(system_category, is_one_object_named_system) {
  const error_category& system = get_system_category();
  EXPECT_EQ(&system, &get_system_category());
  EXPECT_NE(&system, &get_generic_category());
  const char* name = system.name();
  EXPECT_STREQ(name, "system");
  EXPECT_EQ(name, system.name());
}

TEST(system_category, every_row_maps_to_its_generic_value) {
  const error_category& system = get_system_category();
  const error_category& generic = get_generic_category();
  for (const mapping_row& row : mapping) {
    SCOPED_TRACE(row.name);
    const portable_condition condition = system.default_condition(row.code);
    EXPECT_EQ(condition.value, row.generic);
    EXPECT_EQ(condition.category, &generic);
    EXPECT_TRUE(
        system.equivalent(row.code, portable_condition(row.generic, generic)));
    // Only the mapped condition: not the code itself in either category
    // (unless the numbers happen to agree), nor a neighbouring value.
    EXPECT_FALSE(
        system.equivalent(row.code, portable_condition(row.code, system)));
    EXPECT_EQ(
        system.equivalent(row.code, portable_condition(row.code, generic)),
        row.code == row.generic);
    EXPECT_FALSE(system.equivalent(
        row.code, portable_condition(row.generic + 1, generic)));
  }
}

TEST(system_category, codes_without_a_row_map_to_themselves) {
  const error_category& system = get_system_category();
  const error_category& generic = get_generic_category();
  for (int code : unmapped) {
    SCOPED_TRACE(code);
    const portable_condition condition = system.default_condition(code);
    EXPECT_EQ(condition.value, code);
    EXPECT_EQ(condition.category, &system);
    EXPECT_TRUE(system.equivalent(code, portable_condition(code, system)));
    EXPECT_FALSE(system.equivalent(code, portable_condition(code, generic)));
  }
}

TEST(system_category, success_is_the_generic_no_error) {
  const error_category& system = get_system_category();
  EXPECT_TRUE(
      system.equivalent(0, portable_condition(0, get_generic_category())));
  EXPECT_FALSE(system.equivalent(0, portable_condition(0, system)));
}

TEST(system_category, shared_generic_values_come_from_every_listed_code) {
  struct group {
    int generic;
    std::vector<int> codes;
  };
  const group groups[] = {
      {13, {5, 12, 16, 19, 32, 82, 998, 10013}},
      {5, {25, 29, 30, 110, 1011, 1012, 1013}},
      {16, {142, 170, 2401, 2404}},
      {22, {6, 123, 131, 267, 10022}},
      {38, {111, 10063}},
      {11, {21, 1237}},
  };
  const error_category& system = get_system_category();
  const portable_condition none(0, nullptr);
  for (const group& g : groups) {
    SCOPED_TRACE(g.generic);
    std::vector<int> found;
    for (const mapping_row& row : mapping) {
      if (system.equivalent(row.code, portable_condition(
                                          g.generic, get_generic_category()))) {
        found.push_back(row.code);
      }
    }
    EXPECT_EQ(found, g.codes);
  }
  EXPECT_FALSE(system.equivalent(5, none));
}

TEST(system_category, equivalent_code_ignores_the_mapping) {
  const error_category& system = get_system_category();
  EXPECT_TRUE(system.equivalent(error_code(5, system), 5));
  EXPECT_FALSE(system.equivalent(error_code(5, system), 13));
  EXPECT_FALSE(system.equivalent(error_code(5, get_generic_category()), 5));
  EXPECT_FALSE(system.equivalent(error_code(5, nullptr), 5));
}

// A trimmed text: no line end and no full stop at its end.
void expect_trimmed(const std::string& text) {
  ASSERT_FALSE(text.empty());
  EXPECT_NE(text.back(), '\n');
  EXPECT_NE(text.back(), '\r');
  EXPECT_NE(text.back(), '.');
}

TEST(system_category, message_is_the_platforms_text_trimmed) {
  const error_category& system = get_system_category();
  for (int code : {0, 2, 5, 8, 87, 995}) {
    SCOPED_TRACE(code);
    const std::string text = system.message(code);
    expect_trimmed(text);
    EXPECT_NE(text, "Unknown error");
  }
}

TEST(system_category, message_without_a_text_is_unknown_error) {
  const error_category& system = get_system_category();
  for (int code : {0x7fffffff, -1, -2, 123456789, INT_MIN}) {
    SCOPED_TRACE(code);
    std::string text = system.message(code);
    EXPECT_EQ(text, "Unknown error");
    text.assign("changed");
    EXPECT_EQ(system.message(code), "Unknown error");
  }
}

#if !defined(_WIN32)
// The texts that the library ships where there is no Windows.
TEST(system_category, message_comes_from_the_librarys_own_table) {
  const error_category& system = get_system_category();
  EXPECT_EQ(system.message(5), "Permission to access the resource was refused");
  EXPECT_EQ(system.message(0), "The operation finished without error");
  EXPECT_EQ(system.message(10054),
            "The remote host closed the connection by force");
  // Insert sequences stay as they are.
  EXPECT_NE(system.message(34).find("%1"), std::string::npos);
  // Every mapped code has a text.
  for (const mapping_row& row : mapping) {
    SCOPED_TRACE(row.name);
    expect_trimmed(system.message(row.code));
    EXPECT_NE(system.message(row.code), "Unknown error");
  }
}
#endif

}  // namespace
