// Copyright (c) 2026 The vantle-system developers.
// The generic conditions with the host's std::errc of the same meaning: the
// one table through which the std adapters translate generic values, and
// through which the library on hosts other than Windows finds the host's
// errno for a generic value.
#ifndef VANTLE_SYSTEM_DETAIL_HOST_CONDITIONS_HPP
#define VANTLE_SYSTEM_DETAIL_HOST_CONDITIONS_HPP

#include <system_error>

#include <vantle/system/generic_condition.hpp>

// Holds constant data and no functions: an array of rows, each pairing a generic condition with an
// enumerator of the standard library. A user of it scans one column for the value in hand and
// reads the other column of the same row, so the same array serves both directions. Since it is an
// inline constexpr variable, every source file that includes the header can use it in constant
// expressions, and nothing has to be set up at run time before the first lookup. A scan can end
// without a match, and its user has to handle that: success has no row, nor do some std::errc
// values such as text_file_busy and value_too_large.
VANTLE_SYSTEM_MODULE_LOCAL_BEGIN

namespace vantle {
namespace system {
namespace detail {

// One pair of the table, an aggregate filled in field order: the generic condition first, then the
// host's enumerator. std::errc is a scoped enumeration without implicit conversions, so a row with
// its two halves swapped does not compile. A row with the wrong partner does compile, and would
// mistranslate that condition in both directions.
struct host_condition_row {
  // Each generic condition appears in one row only, so a search by this field has at most one
  // answer, wherever the row stands in the table.
  generic_condition name;
  // Kept as an enumerator, not a number, because the number is the platform's own:
  // std::errc::timed_out is 110 on x86-64 Linux and 60 on macOS. Two enumerators may also share a
  // number. On Linux EAGAIN and EWOULDBLOCK are both 11, so a search by this field from the top
  // stops at resource_unavailable_try_again and does not reach the would_block row; moving those
  // rows would change that answer. The names of a pair can differ too: operation_aborted goes with
  // operation_canceled.
  std::errc host;
};

// Every named generic condition but success, with the host's std::errc of
// the same meaning.
inline constexpr host_condition_row host_conditions[] = {
    {generic_condition::operation_not_permitted,
     std::errc::operation_not_permitted},
    {generic_condition::no_such_file_or_directory,
     std::errc::no_such_file_or_directory},
    {generic_condition::no_such_process, std::errc::no_such_process},
    {generic_condition::interrupted, std::errc::interrupted},
    {generic_condition::io_error, std::errc::io_error},
    {generic_condition::no_such_device_or_address,
     std::errc::no_such_device_or_address},
    {generic_condition::argument_list_too_long,
     std::errc::argument_list_too_long},
    {generic_condition::executable_format_error,
     std::errc::executable_format_error},
    {generic_condition::bad_file_descriptor, std::errc::bad_file_descriptor},
    {generic_condition::no_child_process, std::errc::no_child_process},
    {generic_condition::resource_unavailable_try_again,
     std::errc::resource_unavailable_try_again},
    {generic_condition::not_enough_memory, std::errc::not_enough_memory},
    {generic_condition::permission_denied, std::errc::permission_denied},
    {generic_condition::bad_address, std::errc::bad_address},
    {generic_condition::device_or_resource_busy,
     std::errc::device_or_resource_busy},
    {generic_condition::file_exists, std::errc::file_exists},
    {generic_condition::cross_device_link, std::errc::cross_device_link},
    {generic_condition::no_such_device, std::errc::no_such_device},
    {generic_condition::not_a_directory, std::errc::not_a_directory},
    {generic_condition::is_a_directory, std::errc::is_a_directory},
    {generic_condition::invalid_argument, std::errc::invalid_argument},
    {generic_condition::too_many_files_open_in_system,
     std::errc::too_many_files_open_in_system},
    {generic_condition::too_many_files_open, std::errc::too_many_files_open},
    {generic_condition::inappropriate_io_control_operation,
     std::errc::inappropriate_io_control_operation},
    {generic_condition::file_too_large, std::errc::file_too_large},
    {generic_condition::no_space_on_device, std::errc::no_space_on_device},
    {generic_condition::invalid_seek, std::errc::invalid_seek},
    {generic_condition::read_only_file_system,
     std::errc::read_only_file_system},
    {generic_condition::too_many_links, std::errc::too_many_links},
    {generic_condition::broken_pipe, std::errc::broken_pipe},
    {generic_condition::argument_out_of_domain,
     std::errc::argument_out_of_domain},
    {generic_condition::result_out_of_range, std::errc::result_out_of_range},
    {generic_condition::resource_deadlock_would_occur,
     std::errc::resource_deadlock_would_occur},
    {generic_condition::filename_too_long, std::errc::filename_too_long},
    {generic_condition::no_lock_available, std::errc::no_lock_available},
    {generic_condition::function_not_supported,
     std::errc::function_not_supported},
    {generic_condition::directory_not_empty, std::errc::directory_not_empty},
    {generic_condition::illegal_byte_sequence,
     std::errc::illegal_byte_sequence},
    {generic_condition::address_family_not_supported,
     std::errc::address_family_not_supported},
    {generic_condition::address_in_use, std::errc::address_in_use},
    {generic_condition::address_not_available,
     std::errc::address_not_available},
    {generic_condition::already_connected, std::errc::already_connected},
    {generic_condition::connection_aborted, std::errc::connection_aborted},
    {generic_condition::connection_already_in_progress,
     std::errc::connection_already_in_progress},
    {generic_condition::connection_refused, std::errc::connection_refused},
    {generic_condition::connection_reset, std::errc::connection_reset},
    {generic_condition::destination_address_required,
     std::errc::destination_address_required},
    {generic_condition::host_unreachable, std::errc::host_unreachable},
    {generic_condition::message_size, std::errc::message_size},
    {generic_condition::network_down, std::errc::network_down},
    {generic_condition::network_reset, std::errc::network_reset},
    {generic_condition::network_unreachable, std::errc::network_unreachable},
    {generic_condition::no_buffer_space, std::errc::no_buffer_space},
    {generic_condition::no_protocol_option, std::errc::no_protocol_option},
    {generic_condition::not_a_socket, std::errc::not_a_socket},
    {generic_condition::not_connected, std::errc::not_connected},
    {generic_condition::operation_aborted, std::errc::operation_canceled},
    {generic_condition::operation_in_progress,
     std::errc::operation_in_progress},
    {generic_condition::operation_not_supported,
     std::errc::operation_not_supported},
    {generic_condition::would_block, std::errc::operation_would_block},
    {generic_condition::protocol_not_supported,
     std::errc::protocol_not_supported},
    {generic_condition::timed_out, std::errc::timed_out},
    {generic_condition::wrong_protocol_type, std::errc::wrong_protocol_type},
};

}  // namespace detail
}  // namespace system
}  // namespace vantle

VANTLE_SYSTEM_MODULE_LOCAL_END

#endif  // VANTLE_SYSTEM_DETAIL_HOST_CONDITIONS_HPP
