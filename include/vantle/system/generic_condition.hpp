// Copyright (c) 2026 The vantle-system developers.
// Names for the values of the generic category.
//
//   if (ec == generic_condition::permission_denied) ...
//
// The numbers are those of the Windows runtime's errno (1 to 42), which
// differ from other systems' for several names (ENAMETOOLONG is 38 here), and
// the library's own numbers from 9901 on for the conditions that runtime has
// no errno constant for. The names follow std::errc.
#ifndef VANTLE_SYSTEM_GENERIC_CONDITION_HPP
#define VANTLE_SYSTEM_GENERIC_CONDITION_HPP

#include <vantle/system/error_code.hpp>

#include <type_traits>

VANTLE_SYSTEM_MODULE_LOCAL_BEGIN

namespace vantle {
namespace system {

enum class generic_condition : int {
  success = 0,

  // The Windows runtime's errno numbers.
  operation_not_permitted = 1,              // EPERM
  no_such_file_or_directory = 2,            // ENOENT
  no_such_process = 3,                      // ESRCH
  interrupted = 4,                          // EINTR
  io_error = 5,                             // EIO
  no_such_device_or_address = 6,            // ENXIO
  argument_list_too_long = 7,               // E2BIG
  executable_format_error = 8,              // ENOEXEC
  bad_file_descriptor = 9,                  // EBADF
  no_child_process = 10,                    // ECHILD
  resource_unavailable_try_again = 11,      // EAGAIN
  not_enough_memory = 12,                   // ENOMEM
  permission_denied = 13,                   // EACCES
  bad_address = 14,                         // EFAULT
  device_or_resource_busy = 16,             // EBUSY
  file_exists = 17,                         // EEXIST
  cross_device_link = 18,                   // EXDEV
  no_such_device = 19,                      // ENODEV
  not_a_directory = 20,                     // ENOTDIR
  is_a_directory = 21,                      // EISDIR
  invalid_argument = 22,                    // EINVAL
  too_many_files_open_in_system = 23,       // ENFILE
  too_many_files_open = 24,                 // EMFILE
  inappropriate_io_control_operation = 25,  // ENOTTY
  file_too_large = 27,                      // EFBIG
  no_space_on_device = 28,                  // ENOSPC
  invalid_seek = 29,                        // ESPIPE
  read_only_file_system = 30,               // EROFS
  too_many_links = 31,                      // EMLINK
  broken_pipe = 32,                         // EPIPE
  argument_out_of_domain = 33,              // EDOM
  result_out_of_range = 34,                 // ERANGE
  resource_deadlock_would_occur = 36,       // EDEADLK
  filename_too_long = 38,                   // ENAMETOOLONG
  no_lock_available = 39,                   // ENOLCK
  function_not_supported = 40,              // ENOSYS
  directory_not_empty = 41,                 // ENOTEMPTY
  illegal_byte_sequence = 42,               // EILSEQ

  // The library's own numbers.
  address_family_not_supported = 9901,    // EAFNOSUPPORT
  address_in_use = 9902,                  // EADDRINUSE
  address_not_available = 9903,           // EADDRNOTAVAIL
  already_connected = 9904,               // EISCONN
  connection_aborted = 9906,              // ECONNABORTED
  connection_already_in_progress = 9907,  // EALREADY
  connection_refused = 9908,              // ECONNREFUSED
  connection_reset = 9909,                // ECONNRESET
  destination_address_required = 9910,    // EDESTADDRREQ
  host_unreachable = 9911,                // EHOSTUNREACH
  message_size = 9913,                    // EMSGSIZE
  network_down = 9914,                    // ENETDOWN
  network_reset = 9915,                   // ENETRESET
  network_unreachable = 9916,             // ENETUNREACH
  no_buffer_space = 9917,                 // ENOBUFS
  no_protocol_option = 9921,              // ENOPROTOOPT
  not_a_socket = 9923,                    // ENOTSOCK
  not_connected = 9925,                   // ENOTCONN
  operation_aborted = 9927,               // ERROR_OPERATION_ABORTED
  operation_in_progress = 9928,           // EINPROGRESS
  operation_not_supported = 9929,         // EOPNOTSUPP
  would_block = 9930,                     // EWOULDBLOCK
  protocol_not_supported = 9933,          // EPROTONOSUPPORT
  timed_out = 9938,                       // ETIMEDOUT
  wrong_protocol_type = 9941,             // EPROTOTYPE
};

// Compares with error_code and portable_condition as the condition
// {value, generic category}.
template <>
struct VANTLE_SYSTEM_TYPE is_condition_enum<generic_condition>
    : std::true_type {};

// The condition {value, generic category}.
inline portable_condition make_portable_condition(
    generic_condition condition) noexcept {
  return portable_condition(static_cast<int>(condition),
                            get_generic_category());
}

// The code {value, generic category}.
inline error_code make_error_code(generic_condition condition) noexcept {
  return error_code(static_cast<int>(condition), get_generic_category());
}

}  // namespace system
}  // namespace vantle

VANTLE_SYSTEM_MODULE_LOCAL_END

#endif  // VANTLE_SYSTEM_GENERIC_CONDITION_HPP
