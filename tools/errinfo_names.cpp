// Copyright (c) 2026 The vantle-system developers.
#include "tools/errinfo_names.hpp"

#include <algorithm>
#include <iterator>

#include <vantle/system/generic_condition.hpp>

namespace vantle {
namespace errinfo {
namespace {

struct system_name {
  std::int32_t code;
  const char* name;
};

// Every code the system category maps onto a generic condition, and the
// common others: the general codes as GetLastError reports them, then the
// Winsock codes. Sorted by code.
constexpr system_name system_names[] = {
    {0, "ERROR_SUCCESS"},
    {1, "ERROR_INVALID_FUNCTION"},
    {2, "ERROR_FILE_NOT_FOUND"},
    {3, "ERROR_PATH_NOT_FOUND"},
    {4, "ERROR_TOO_MANY_OPEN_FILES"},
    {5, "ERROR_ACCESS_DENIED"},
    {6, "ERROR_INVALID_HANDLE"},
    {7, "ERROR_ARENA_TRASHED"},
    {8, "ERROR_NOT_ENOUGH_MEMORY"},
    {9, "ERROR_INVALID_BLOCK"},
    {10, "ERROR_BAD_ENVIRONMENT"},
    {11, "ERROR_BAD_FORMAT"},
    {12, "ERROR_INVALID_ACCESS"},
    {13, "ERROR_INVALID_DATA"},
    {14, "ERROR_OUTOFMEMORY"},
    {15, "ERROR_INVALID_DRIVE"},
    {16, "ERROR_CURRENT_DIRECTORY"},
    {17, "ERROR_NOT_SAME_DEVICE"},
    {18, "ERROR_NO_MORE_FILES"},
    {19, "ERROR_WRITE_PROTECT"},
    {20, "ERROR_BAD_UNIT"},
    {21, "ERROR_NOT_READY"},
    {22, "ERROR_BAD_COMMAND"},
    {23, "ERROR_CRC"},
    {24, "ERROR_BAD_LENGTH"},
    {25, "ERROR_SEEK"},
    {26, "ERROR_NOT_DOS_DISK"},
    {27, "ERROR_SECTOR_NOT_FOUND"},
    {28, "ERROR_OUT_OF_PAPER"},
    {29, "ERROR_WRITE_FAULT"},
    {30, "ERROR_READ_FAULT"},
    {31, "ERROR_GEN_FAILURE"},
    {32, "ERROR_SHARING_VIOLATION"},
    {33, "ERROR_LOCK_VIOLATION"},
    {34, "ERROR_WRONG_DISK"},
    {36, "ERROR_SHARING_BUFFER_EXCEEDED"},
    {38, "ERROR_HANDLE_EOF"},
    {39, "ERROR_HANDLE_DISK_FULL"},
    {50, "ERROR_NOT_SUPPORTED"},
    {53, "ERROR_BAD_NETPATH"},
    {55, "ERROR_DEV_NOT_EXIST"},
    {59, "ERROR_UNEXP_NET_ERR"},
    {64, "ERROR_NETNAME_DELETED"},
    {67, "ERROR_BAD_NET_NAME"},
    {80, "ERROR_FILE_EXISTS"},
    {82, "ERROR_CANNOT_MAKE"},
    {87, "ERROR_INVALID_PARAMETER"},
    {89, "ERROR_NO_PROC_SLOTS"},
    {109, "ERROR_BROKEN_PIPE"},
    {110, "ERROR_OPEN_FAILED"},
    {111, "ERROR_BUFFER_OVERFLOW"},
    {112, "ERROR_DISK_FULL"},
    {120, "ERROR_CALL_NOT_IMPLEMENTED"},
    {121, "ERROR_SEM_TIMEOUT"},
    {122, "ERROR_INSUFFICIENT_BUFFER"},
    {123, "ERROR_INVALID_NAME"},
    {126, "ERROR_MOD_NOT_FOUND"},
    {127, "ERROR_PROC_NOT_FOUND"},
    {131, "ERROR_NEGATIVE_SEEK"},
    {142, "ERROR_BUSY_DRIVE"},
    {145, "ERROR_DIR_NOT_EMPTY"},
    {158, "ERROR_NOT_LOCKED"},
    {161, "ERROR_BAD_PATHNAME"},
    {164, "ERROR_MAX_THRDS_REACHED"},
    {170, "ERROR_BUSY"},
    {183, "ERROR_ALREADY_EXISTS"},
    {187, "ERROR_SEM_NOT_FOUND"},
    {193, "ERROR_BAD_EXE_FORMAT"},
    {203, "ERROR_ENVVAR_NOT_FOUND"},
    {206, "ERROR_FILENAME_EXCED_RANGE"},
    {212, "ERROR_LOCKED"},
    {216, "ERROR_EXE_MACHINE_TYPE_MISMATCH"},
    {230, "ERROR_BAD_PIPE"},
    {231, "ERROR_PIPE_BUSY"},
    {232, "ERROR_NO_DATA"},
    {233, "ERROR_PIPE_NOT_CONNECTED"},
    {234, "ERROR_MORE_DATA"},
    {258, "WAIT_TIMEOUT"},
    {259, "ERROR_NO_MORE_ITEMS"},
    {266, "ERROR_CANNOT_COPY"},
    {267, "ERROR_DIRECTORY"},
    {298, "ERROR_TOO_MANY_POSTS"},
    {299, "ERROR_PARTIAL_COPY"},
    {487, "ERROR_INVALID_ADDRESS"},
    {534, "ERROR_ARITHMETIC_OVERFLOW"},
    {535, "ERROR_PIPE_CONNECTED"},
    {536, "ERROR_PIPE_LISTENING"},
    {994, "ERROR_EA_ACCESS_DENIED"},
    {995, "ERROR_OPERATION_ABORTED"},
    {996, "ERROR_IO_INCOMPLETE"},
    {997, "ERROR_IO_PENDING"},
    {998, "ERROR_NOACCESS"},
    {1001, "ERROR_STACK_OVERFLOW"},
    {1004, "ERROR_INVALID_FLAGS"},
    {1011, "ERROR_CANTOPEN"},
    {1012, "ERROR_CANTREAD"},
    {1013, "ERROR_CANTWRITE"},
    {1053, "ERROR_SERVICE_REQUEST_TIMEOUT"},
    {1056, "ERROR_SERVICE_ALREADY_RUNNING"},
    {1060, "ERROR_SERVICE_DOES_NOT_EXIST"},
    {1062, "ERROR_SERVICE_NOT_ACTIVE"},
    {1114, "ERROR_DLL_INIT_FAILED"},
    {1115, "ERROR_SHUTDOWN_IN_PROGRESS"},
    {1150, "ERROR_OLD_WIN_VERSION"},
    {1168, "ERROR_NOT_FOUND"},
    {1223, "ERROR_CANCELLED"},
    {1224, "ERROR_USER_MAPPED_FILE"},
    {1225, "ERROR_CONNECTION_REFUSED"},
    {1231, "ERROR_NETWORK_UNREACHABLE"},
    {1235, "ERROR_REQUEST_ABORTED"},
    {1237, "ERROR_RETRY"},
    {1314, "ERROR_PRIVILEGE_NOT_HELD"},
    {1326, "ERROR_LOGON_FAILURE"},
    {1355, "ERROR_NO_SUCH_DOMAIN"},
    {1359, "ERROR_INTERNAL_ERROR"},
    {1400, "ERROR_INVALID_WINDOW_HANDLE"},
    {1460, "ERROR_TIMEOUT"},
    {1722, "RPC_S_SERVER_UNAVAILABLE"},
    {1816, "ERROR_NOT_ENOUGH_QUOTA"},
    {2401, "ERROR_OPEN_FILES"},
    {2404, "ERROR_DEVICE_IN_USE"},
    {10004, "WSAEINTR"},
    {10009, "WSAEBADF"},
    {10013, "WSAEACCES"},
    {10014, "WSAEFAULT"},
    {10022, "WSAEINVAL"},
    {10024, "WSAEMFILE"},
    {10035, "WSAEWOULDBLOCK"},
    {10036, "WSAEINPROGRESS"},
    {10037, "WSAEALREADY"},
    {10038, "WSAENOTSOCK"},
    {10039, "WSAEDESTADDRREQ"},
    {10040, "WSAEMSGSIZE"},
    {10041, "WSAEPROTOTYPE"},
    {10042, "WSAENOPROTOOPT"},
    {10043, "WSAEPROTONOSUPPORT"},
    {10044, "WSAESOCKTNOSUPPORT"},
    {10045, "WSAEOPNOTSUPP"},
    {10046, "WSAEPFNOSUPPORT"},
    {10047, "WSAEAFNOSUPPORT"},
    {10048, "WSAEADDRINUSE"},
    {10049, "WSAEADDRNOTAVAIL"},
    {10050, "WSAENETDOWN"},
    {10051, "WSAENETUNREACH"},
    {10052, "WSAENETRESET"},
    {10053, "WSAECONNABORTED"},
    {10054, "WSAECONNRESET"},
    {10055, "WSAENOBUFS"},
    {10056, "WSAEISCONN"},
    {10057, "WSAENOTCONN"},
    {10058, "WSAESHUTDOWN"},
    {10059, "WSAETOOMANYREFS"},
    {10060, "WSAETIMEDOUT"},
    {10061, "WSAECONNREFUSED"},
    {10062, "WSAELOOP"},
    {10063, "WSAENAMETOOLONG"},
    {10064, "WSAEHOSTDOWN"},
    {10065, "WSAEHOSTUNREACH"},
    {10066, "WSAENOTEMPTY"},
    {10067, "WSAEPROCLIM"},
    {10068, "WSAEUSERS"},
    {10069, "WSAEDQUOT"},
    {10070, "WSAESTALE"},
    {10071, "WSAEREMOTE"},
    {10091, "WSASYSNOTREADY"},
    {10092, "WSAVERNOTSUPPORTED"},
    {10093, "WSANOTINITIALISED"},
    {10101, "WSAEDISCON"},
    {10109, "WSATYPE_NOT_FOUND"},
    {11001, "WSAHOST_NOT_FOUND"},
    {11002, "WSATRY_AGAIN"},
    {11003, "WSANO_RECOVERY"},
    {11004, "WSANO_DATA"},
};

constexpr bool sorted_by_code() {
  for (std::size_t i = 1; i < std::size(system_names); ++i) {
    if (system_names[i - 1].code >= system_names[i].code) return false;
  }
  return true;
}
static_assert(sorted_by_code(), "system_names is sorted by code, no repeats");

using vantle::system::generic_condition;

constexpr std::int32_t value_of(generic_condition condition) {
  return static_cast<std::int32_t>(condition);
}

// Every value of generic_condition, in its order, with the errno constant
// that stands for it in the Windows runtime's numbering.
constexpr generic_names generic_table[] = {
    {value_of(generic_condition::success), nullptr, "success"},
    {value_of(generic_condition::operation_not_permitted), "EPERM",
     "operation_not_permitted"},
    {value_of(generic_condition::no_such_file_or_directory), "ENOENT",
     "no_such_file_or_directory"},
    {value_of(generic_condition::no_such_process), "ESRCH", "no_such_process"},
    {value_of(generic_condition::interrupted), "EINTR", "interrupted"},
    {value_of(generic_condition::io_error), "EIO", "io_error"},
    {value_of(generic_condition::no_such_device_or_address), "ENXIO",
     "no_such_device_or_address"},
    {value_of(generic_condition::argument_list_too_long), "E2BIG",
     "argument_list_too_long"},
    {value_of(generic_condition::executable_format_error), "ENOEXEC",
     "executable_format_error"},
    {value_of(generic_condition::bad_file_descriptor), "EBADF",
     "bad_file_descriptor"},
    {value_of(generic_condition::no_child_process), "ECHILD",
     "no_child_process"},
    {value_of(generic_condition::resource_unavailable_try_again), "EAGAIN",
     "resource_unavailable_try_again"},
    {value_of(generic_condition::not_enough_memory), "ENOMEM",
     "not_enough_memory"},
    {value_of(generic_condition::permission_denied), "EACCES",
     "permission_denied"},
    {value_of(generic_condition::bad_address), "EFAULT", "bad_address"},
    {value_of(generic_condition::device_or_resource_busy), "EBUSY",
     "device_or_resource_busy"},
    {value_of(generic_condition::file_exists), "EEXIST", "file_exists"},
    {value_of(generic_condition::cross_device_link), "EXDEV",
     "cross_device_link"},
    {value_of(generic_condition::no_such_device), "ENODEV", "no_such_device"},
    {value_of(generic_condition::not_a_directory), "ENOTDIR",
     "not_a_directory"},
    {value_of(generic_condition::is_a_directory), "EISDIR", "is_a_directory"},
    {value_of(generic_condition::invalid_argument), "EINVAL",
     "invalid_argument"},
    {value_of(generic_condition::too_many_files_open_in_system), "ENFILE",
     "too_many_files_open_in_system"},
    {value_of(generic_condition::too_many_files_open), "EMFILE",
     "too_many_files_open"},
    {value_of(generic_condition::inappropriate_io_control_operation), "ENOTTY",
     "inappropriate_io_control_operation"},
    {value_of(generic_condition::file_too_large), "EFBIG", "file_too_large"},
    {value_of(generic_condition::no_space_on_device), "ENOSPC",
     "no_space_on_device"},
    {value_of(generic_condition::invalid_seek), "ESPIPE", "invalid_seek"},
    {value_of(generic_condition::read_only_file_system), "EROFS",
     "read_only_file_system"},
    {value_of(generic_condition::too_many_links), "EMLINK", "too_many_links"},
    {value_of(generic_condition::broken_pipe), "EPIPE", "broken_pipe"},
    {value_of(generic_condition::argument_out_of_domain), "EDOM",
     "argument_out_of_domain"},
    {value_of(generic_condition::result_out_of_range), "ERANGE",
     "result_out_of_range"},
    {value_of(generic_condition::resource_deadlock_would_occur), "EDEADLK",
     "resource_deadlock_would_occur"},
    {value_of(generic_condition::filename_too_long), "ENAMETOOLONG",
     "filename_too_long"},
    {value_of(generic_condition::no_lock_available), "ENOLCK",
     "no_lock_available"},
    {value_of(generic_condition::function_not_supported), "ENOSYS",
     "function_not_supported"},
    {value_of(generic_condition::directory_not_empty), "ENOTEMPTY",
     "directory_not_empty"},
    {value_of(generic_condition::illegal_byte_sequence), "EILSEQ",
     "illegal_byte_sequence"},
    {value_of(generic_condition::address_family_not_supported), "EAFNOSUPPORT",
     "address_family_not_supported"},
    {value_of(generic_condition::address_in_use), "EADDRINUSE",
     "address_in_use"},
    {value_of(generic_condition::address_not_available), "EADDRNOTAVAIL",
     "address_not_available"},
    {value_of(generic_condition::already_connected), "EISCONN",
     "already_connected"},
    {value_of(generic_condition::connection_aborted), "ECONNABORTED",
     "connection_aborted"},
    {value_of(generic_condition::connection_already_in_progress), "EALREADY",
     "connection_already_in_progress"},
    {value_of(generic_condition::connection_refused), "ECONNREFUSED",
     "connection_refused"},
    {value_of(generic_condition::connection_reset), "ECONNRESET",
     "connection_reset"},
    {value_of(generic_condition::destination_address_required), "EDESTADDRREQ",
     "destination_address_required"},
    {value_of(generic_condition::host_unreachable), "EHOSTUNREACH",
     "host_unreachable"},
    {value_of(generic_condition::message_size), "EMSGSIZE", "message_size"},
    {value_of(generic_condition::network_down), "ENETDOWN", "network_down"},
    {value_of(generic_condition::network_reset), "ENETRESET", "network_reset"},
    {value_of(generic_condition::network_unreachable), "ENETUNREACH",
     "network_unreachable"},
    {value_of(generic_condition::no_buffer_space), "ENOBUFS",
     "no_buffer_space"},
    {value_of(generic_condition::no_protocol_option), "ENOPROTOOPT",
     "no_protocol_option"},
    {value_of(generic_condition::not_a_socket), "ENOTSOCK", "not_a_socket"},
    {value_of(generic_condition::not_connected), "ENOTCONN", "not_connected"},
    // The runtime has no errno constant for an aborted operation.
    {value_of(generic_condition::operation_aborted), nullptr,
     "operation_aborted"},
    {value_of(generic_condition::operation_in_progress), "EINPROGRESS",
     "operation_in_progress"},
    {value_of(generic_condition::operation_not_supported), "EOPNOTSUPP",
     "operation_not_supported"},
    {value_of(generic_condition::would_block), "EWOULDBLOCK", "would_block"},
    {value_of(generic_condition::protocol_not_supported), "EPROTONOSUPPORT",
     "protocol_not_supported"},
    {value_of(generic_condition::timed_out), "ETIMEDOUT", "timed_out"},
    {value_of(generic_condition::wrong_protocol_type), "EPROTOTYPE",
     "wrong_protocol_type"},
};

}  // namespace

const char* system_code_name(std::int32_t code) noexcept {
  const auto* end = std::end(system_names);
  const auto* found = std::lower_bound(
      std::begin(system_names), end, code,
      [](const system_name& row, std::int32_t key) { return row.code < key; });
  return found != end && found->code == code ? found->name : nullptr;
}

std::optional<std::int32_t> system_code_by_name(
    std::string_view name) noexcept {
  for (const system_name& row : system_names) {
    if (name == row.name) return row.code;
  }
  return std::nullopt;
}

const generic_names* generic_names_of(std::int32_t value) noexcept {
  for (const generic_names& row : generic_table) {
    if (row.value == value) return &row;
  }
  return nullptr;
}

const generic_names* generic_names_by_name(std::string_view name) noexcept {
  for (const generic_names& row : generic_table) {
    if ((row.errno_name != nullptr && name == row.errno_name) ||
        name == row.enumerator) {
      return &row;
    }
  }
  return nullptr;
}

}  // namespace errinfo
}  // namespace vantle
