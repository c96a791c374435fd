// Copyright (c) 2026 The vantle-system developers.
// The mapping of Windows codes onto generic values, row by row as the
// library documents it, written out here on its own so that the tests check
// the library's table against it rather than against itself.
#ifndef VANTLE_SYSTEM_TESTS_MAPPING_TABLE_HPP
#define VANTLE_SYSTEM_TESTS_MAPPING_TABLE_HPP

namespace vantle {
namespace system {
namespace testing {

// Sorted by code.
struct mapping_row {
  // Each code has one row, and the codes rise strictly from 0 to 10065. A code added here must not
  // also stand in the system category test's list of unmapped codes, which expects its entries to
  // map to themselves.
  int code;
  // The system category test passes this to SCOPED_TRACE so that a failure names its row; the
  // checks themselves compare code and generic.
  const char* name;
  // A value in the library's numbering, not the host's errno: ERROR_LOCK_VIOLATION, 33, gives 39.
  // Several codes may share one value, as 21 and 1237 both give 11. Only in the rows for 0 and 2
  // does it equal the code.
  int generic;
};

// The order matters to the test of shared generic values, which walks the rows and compares the
// codes it collects with ascending lists: for 16 it must meet 142, 170, 2401 and 2404 in that
// sequence.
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
// The size of the array divided by that of one row gives the row count, so a row dropped or added
// by accident stops the build. A wrong number inside a row still passes here.
static_assert(sizeof mapping / sizeof mapping[0] == 75, "75 rows");

}  // namespace testing
}  // namespace system
}  // namespace vantle

#endif  // VANTLE_SYSTEM_TESTS_MAPPING_TABLE_HPP
