// Copyright (c) 2026 The vantle-system developers.
// The generic condition values by name, as the design numbers them, with the
// host's errno constant of the same meaning.
#ifndef VANTLE_SYSTEM_TESTS_GENERIC_CONDITION_TABLE_HPP
#define VANTLE_SYSTEM_TESTS_GENERIC_CONDITION_TABLE_HPP

#include <vantle/system/generic_condition.hpp>

#include <cerrno>

namespace vantle_test {

// Ties each generic condition to its fixed library number and to the errno constant of the
// platform the tests are built on, so that a test can loop over the rows. The table below is
// constexpr data filled by position: number and host_errno are both int, so swapping them in a row
// still compiles and gives wrong expectations. Rows run in ascending order of number, first 0 to
// 42 with gaps at 15, 26, 35 and 37, then 9901 to 9941 with gaps of their own. Each number appears
// once, whereas a host errno may repeat.
struct generic_condition_row {
  // The compiler takes the enumerator's value from the library's header while number is typed by
  // hand, so a renumbered enumerator shows up as a difference between the two.
  vantle::system::generic_condition name;
  // Stays the same on each host, even where the host counts otherwise: the deadlock row holds 36
  // here, while EDEADLK is 35 on Linux.
  int number;      // in the library's numbering
  // Depends on the cerrno of the build, so it cannot serve as a key: on Linux EAGAIN and
  // EWOULDBLOCK are both 11, and the rows numbered 11 and 9930 then hold the same value here.
  int host_errno;  // the host's errno constant of the same meaning
  // Kept as text because a macro's name is gone after preprocessing. The row for 0 has no constant
  // and holds "none", so this is not always the name of a macro.
  const char* errno_name;
};

using gc = vantle::system::generic_condition;

// The Windows runtime's errno numbers 1 to 42, then the library's own
// numbers. The numbers are written out, not taken from any header.
constexpr generic_condition_row generic_conditions[] = {
    {gc::success, 0, 0, "none"},
    {gc::operation_not_permitted, 1, EPERM, "EPERM"},
    {gc::no_such_file_or_directory, 2, ENOENT, "ENOENT"},
    {gc::no_such_process, 3, ESRCH, "ESRCH"},
    {gc::interrupted, 4, EINTR, "EINTR"},
    {gc::io_error, 5, EIO, "EIO"},
    {gc::no_such_device_or_address, 6, ENXIO, "ENXIO"},
    {gc::argument_list_too_long, 7, E2BIG, "E2BIG"},
    {gc::executable_format_error, 8, ENOEXEC, "ENOEXEC"},
    {gc::bad_file_descriptor, 9, EBADF, "EBADF"},
    {gc::no_child_process, 10, ECHILD, "ECHILD"},
    {gc::resource_unavailable_try_again, 11, EAGAIN, "EAGAIN"},
    {gc::not_enough_memory, 12, ENOMEM, "ENOMEM"},
    {gc::permission_denied, 13, EACCES, "EACCES"},
    {gc::bad_address, 14, EFAULT, "EFAULT"},
    {gc::device_or_resource_busy, 16, EBUSY, "EBUSY"},
    {gc::file_exists, 17, EEXIST, "EEXIST"},
    {gc::cross_device_link, 18, EXDEV, "EXDEV"},
    {gc::no_such_device, 19, ENODEV, "ENODEV"},
    {gc::not_a_directory, 20, ENOTDIR, "ENOTDIR"},
    {gc::is_a_directory, 21, EISDIR, "EISDIR"},
    {gc::invalid_argument, 22, EINVAL, "EINVAL"},
    {gc::too_many_files_open_in_system, 23, ENFILE, "ENFILE"},
    {gc::too_many_files_open, 24, EMFILE, "EMFILE"},
    {gc::inappropriate_io_control_operation, 25, ENOTTY, "ENOTTY"},
    {gc::file_too_large, 27, EFBIG, "EFBIG"},
    {gc::no_space_on_device, 28, ENOSPC, "ENOSPC"},
    {gc::invalid_seek, 29, ESPIPE, "ESPIPE"},
    {gc::read_only_file_system, 30, EROFS, "EROFS"},
    {gc::too_many_links, 31, EMLINK, "EMLINK"},
    {gc::broken_pipe, 32, EPIPE, "EPIPE"},
    {gc::argument_out_of_domain, 33, EDOM, "EDOM"},
    {gc::result_out_of_range, 34, ERANGE, "ERANGE"},
    {gc::resource_deadlock_would_occur, 36, EDEADLK, "EDEADLK"},
    {gc::filename_too_long, 38, ENAMETOOLONG, "ENAMETOOLONG"},
    {gc::no_lock_available, 39, ENOLCK, "ENOLCK"},
    {gc::function_not_supported, 40, ENOSYS, "ENOSYS"},
    {gc::directory_not_empty, 41, ENOTEMPTY, "ENOTEMPTY"},
    {gc::illegal_byte_sequence, 42, EILSEQ, "EILSEQ"},
    {gc::address_family_not_supported, 9901, EAFNOSUPPORT, "EAFNOSUPPORT"},
    {gc::address_in_use, 9902, EADDRINUSE, "EADDRINUSE"},
    {gc::address_not_available, 9903, EADDRNOTAVAIL, "EADDRNOTAVAIL"},
    {gc::already_connected, 9904, EISCONN, "EISCONN"},
    {gc::connection_aborted, 9906, ECONNABORTED, "ECONNABORTED"},
    {gc::connection_already_in_progress, 9907, EALREADY, "EALREADY"},
    {gc::connection_refused, 9908, ECONNREFUSED, "ECONNREFUSED"},
    {gc::connection_reset, 9909, ECONNRESET, "ECONNRESET"},
    {gc::destination_address_required, 9910, EDESTADDRREQ, "EDESTADDRREQ"},
    {gc::host_unreachable, 9911, EHOSTUNREACH, "EHOSTUNREACH"},
    {gc::message_size, 9913, EMSGSIZE, "EMSGSIZE"},
    {gc::network_down, 9914, ENETDOWN, "ENETDOWN"},
    {gc::network_reset, 9915, ENETRESET, "ENETRESET"},
    {gc::network_unreachable, 9916, ENETUNREACH, "ENETUNREACH"},
    {gc::no_buffer_space, 9917, ENOBUFS, "ENOBUFS"},
    {gc::no_protocol_option, 9921, ENOPROTOOPT, "ENOPROTOOPT"},
    {gc::not_a_socket, 9923, ENOTSOCK, "ENOTSOCK"},
    {gc::not_connected, 9925, ENOTCONN, "ENOTCONN"},
    // The aborted operation has no errno of its own; its host counterpart is
    // the cancelled operation.
    {gc::operation_aborted, 9927, ECANCELED, "ECANCELED"},
    {gc::operation_in_progress, 9928, EINPROGRESS, "EINPROGRESS"},
    {gc::operation_not_supported, 9929, EOPNOTSUPP, "EOPNOTSUPP"},
    {gc::would_block, 9930, EWOULDBLOCK, "EWOULDBLOCK"},
    {gc::protocol_not_supported, 9933, EPROTONOSUPPORT, "EPROTONOSUPPORT"},
    {gc::timed_out, 9938, ETIMEDOUT, "ETIMEDOUT"},
    {gc::wrong_protocol_type, 9941, EPROTOTYPE, "EPROTOTYPE"},
};

}  // namespace vantle_test

#endif  // VANTLE_SYSTEM_TESTS_GENERIC_CONDITION_TABLE_HPP
