// Copyright (c) 2026 The vantle-system developers.
#include "tools/errinfo_names.hpp"

#include <algorithm>
#include <iterator>

#include <vantle/system/generic_condition.hpp>

#include "data/generated/ntstatus_win32.hpp"
#include "data/generated/windows_codes.hpp"

namespace vantle {
namespace errinfo {
namespace {

namespace data = vantle::windows_data;

// Answers lookups between Windows codes, their names, texts and facilities, and between generic
// condition values and their errno and enumerator names. The Windows side searches generated
// arrays by binary search, so it depends on their sort order; rows hold positions in shared string
// pools, which become pointers when an entry is built. Names are reached through two index arrays
// over one array of names, one in plain byte order and one in lower-case order, and a search must
// compare in the order of the index it uses. The generic side scans a small table written out
// here. The functions keep no state, so they can be called in any order.
struct rows_view {
  const data::code_row* begin;
  const data::code_row* end;
};

// The switch has no default, so a compiler that checks switches over enums can point out a table
// added without a case. The bug check rows are returned after the switch, which gives every path a
// result, also for a value outside the enumerators.
rows_view rows_of(code_table table) noexcept {
  switch (table) {
    case code_table::win32:
      return {std::begin(data::win32_codes), std::end(data::win32_codes)};
    case code_table::netmsg:
      return {std::begin(data::netmsg_codes), std::end(data::netmsg_codes)};
    case code_table::ras:
      return {std::begin(data::ras_codes), std::end(data::ras_codes)};
    case code_table::hresult:
      return {std::begin(data::hresult_codes), std::end(data::hresult_codes)};
    case code_table::ntstatus:
      return {std::begin(data::ntstatus_codes), std::end(data::ntstatus_codes)};
    case code_table::bugcheck:
      break;
  }
  return {std::begin(data::bugcheck_codes), std::end(data::bugcheck_codes)};
}

// Translates the enum of the generated data case by case instead of by a cast, so the two enums
// need not list their tables in the same order.
code_table table_of(data::table table) noexcept {
  switch (table) {
    case data::table::win32:
      return code_table::win32;
    case data::table::netmsg:
      return code_table::netmsg;
    case data::table::ras:
      return code_table::ras;
    case data::table::hresult:
      return code_table::hresult;
    case data::table::ntstatus:
      return code_table::ntstatus;
    case data::table::bugcheck:
      break;
  }
  return code_table::bugcheck;
}

// The public page that documents a code of the project's own table.
const char* well_known_source(code_table table, std::uint32_t code) noexcept {
  // Table and code must both match, because the same number can occur in more than one table. The
  // scan is linear and runs for each entry built, so a walk over a table with table_entry repeats
  // it once per row.
  for (const data::well_known_row& row : data::well_known) {
    if (table_of(row.in) == table && row.code == code) {
      return data::pooled(data::name_pool, row.source);
    }
  }
  return nullptr;
}

// Fills code_entry by position, so the order here must follow the order of the fields in the
// header. no_text marks a row without a text and is tested before the pool is read, since it is a
// marker and not a position in text_pool. A caller reaches the names with name_at, from first_name
// on for name_count steps.
code_entry entry_of(code_table table, const data::code_row& row) noexcept {
  return {table,
          row.code,
          row.first_name,
          row.name_count,
          row.text == data::no_text ? nullptr
                                    : data::pooled(data::text_pool, row.text),
          well_known_source(table, row.code)};
}

// Both name indexes are searched through this function, so what it returns for a row must agree
// with the order in which the indexes were sorted.
const char* name_of(const data::name_row& row) noexcept {
  return data::pooled(data::name_pool, row.name);
}

// Changes the 26 ASCII capitals and nothing else, whatever the locale: 'Q' becomes 'q', while '_'
// and bytes above 0x7F stay as they are. A different folding would no longer fit the order of the
// generated index, and the binary search would miss names.
char folded(char c) noexcept {
  return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

// The order of names_by_folded_name: byte order of the names in lower case
// (ASCII letters only, as the generator folds them).
bool folded_less(std::string_view a, std::string_view b) noexcept {
  // If the names agree over their common length, the shorter one comes first: EIO sorts before
  // EIO_X.
  const std::size_t common = std::min(a.size(), b.size());
  for (std::size_t i = 0; i < common; ++i) {
    // The cast keeps bytes above 0x7F after the ASCII ones where plain char is signed. Folding
    // moves letters past the underscore: 'A' (0x41) is less than '_' (0x5F), but 'a' (0x61) is
    // greater. So this order differs from plain byte order, and names_by_name cannot be searched
    // with it.
    const auto x = static_cast<unsigned char>(folded(a[i]));
    const auto y = static_cast<unsigned char>(folded(b[i]));
    if (x != y) return x < y;
  }
  return a.size() < b.size();
}

// Derived from folded_less, so that equal here means the same as equal in the binary search, and
// the run of matches in find_name ends where the order says it does.
bool folded_equal(std::string_view a, std::string_view b) noexcept {
  return !folded_less(a, b) && !folded_less(b, a);
}

using vantle::system::generic_condition;

// Constexpr, so that the initializers of generic_table below are constant expressions.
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

// table_by_name compares with these strings, so a changed spelling here also changes the table
// names accepted as input.
const char* table_name(code_table table) noexcept {
  switch (table) {
    case code_table::win32:
      return "win32";
    case code_table::netmsg:
      return "netmsg";
    case code_table::ras:
      return "ras";
    case code_table::hresult:
      return "hresult";
    case code_table::ntstatus:
      return "ntstatus";
    case code_table::bugcheck:
      return "bugcheck";
  }
  return "";
}

// The match is exact, so a caller that accepts any case must fold the name first. Only tables
// listed in all_tables can be found; a new enumerator has to be added there as well.
std::optional<code_table> table_by_name(std::string_view name) noexcept {
  for (code_table table : all_tables) {
    if (name == table_name(table)) return table;
  }
  return std::nullopt;
}

// The index counts through the names of all tables together, not within one table. An index past
// the end gives null.
const char* name_at(std::size_t index) noexcept {
  return index < std::size(data::names) ? name_of(data::names[index]) : nullptr;
}

// An index past the end gives three null pointers, so a caller can test any one of them.
code_family family_at(std::size_t index) noexcept {
  if (index >= std::size(data::names)) return {nullptr, nullptr, nullptr};
  // Two steps: the name row holds the index of its family, and the family row holds the three
  // strings. The family index is used unchecked and relies on the generated rows being consistent.
  const data::family_row& row = data::families[data::names[index].family];
  return {data::pooled(data::name_pool, row.key),
          data::pooled(data::name_pool, row.label),
          data::pooled(data::name_pool, row.header)};
}

std::optional<code_entry> find_code(code_table table,
                                    std::uint32_t code) noexcept {
  const rows_view rows = rows_of(table);
  // Finds the first row whose code is not less than the one asked for, which needs rows in
  // ascending order of code. In rows with codes 1, 3 and 7, a search for 3 lands on 3, and a
  // search for 4 lands on 7.
  const data::code_row* found =
      std::lower_bound(rows.begin, rows.end, code,
                       [](const data::code_row& row, std::uint32_t key) {
                         return row.code < key;
                       });
  // The search always gives a position, even for a code that is absent, so the row must be
  // compared. The end is tested first because it points past the last row and must not be read.
  if (found == rows.end || found->code != code) return std::nullopt;
  return entry_of(table, *found);
}

std::size_t table_size(code_table table) noexcept {
  const rows_view rows = rows_of(table);
  return static_cast<std::size_t>(rows.end - rows.begin);
}

// The index is not checked, unlike in name_at: the caller must keep it below table_size(table).
code_entry table_entry(code_table table, std::size_t index) noexcept {
  return entry_of(table, rows_of(table).begin[index]);
}

// Tries the exact spelling first and folds case only when that fails, so a name typed as the
// headers write it is never ambiguous because of another that differs in case. Collecting
// candidates can allocate, which is why this lookup is not noexcept.
name_lookup find_name(std::string_view name) {
  name_lookup out;
  const auto* exact_end = std::end(data::names_by_name);
  // The index array holds 16-bit positions in data::names, sorted by the bytes of the names they
  // point to. The comparison therefore goes through the position to the name and compares in that
  // same order.
  const auto* exact = std::lower_bound(
      std::begin(data::names_by_name), exact_end, name,
      [](std::uint16_t index, std::string_view key) {
        return std::string_view(name_of(data::names[index])) < key;
      });
  if (exact != exact_end && name_of(data::names[*exact]) == name) {
    const data::name_row& row = data::names[*exact];
    out.result = name_lookup::status::found;
    out.table = table_of(row.in);
    out.code = row.code;
    out.name = name_of(row);
    return out;
  }
  const auto* folded_end = std::end(data::names_by_folded_name);
  // Same search over the second index. It must use folded_less and not the plain comparison, or it
  // would run against the order of that index.
  const auto* folded =
      std::lower_bound(std::begin(data::names_by_folded_name), folded_end, name,
                       [](std::uint16_t index, std::string_view key) {
                         return folded_less(name_of(data::names[index]), key);
                       });
  // Names that differ only in case stand next to each other in this index, and the search lands on
  // the first of them, so walking on until one differs visits them all.
  for (; folded != folded_end &&
         folded_equal(name_of(data::names[*folded]), name);
       ++folded) {
    const data::name_row& row = data::names[*folded];
    // The first match fills the result. Later ones can only confirm it or make it ambiguous, so
    // table, code and name keep describing the first match.
    if (out.result == name_lookup::status::none) {
      out.result = name_lookup::status::found;
      out.table = table_of(row.in);
      out.code = row.code;
      out.name = name_of(row);
    } else if (table_of(row.in) != out.table || row.code != out.code) {
      // Another name for the same table and code does no harm: two names of win32 code 5 still
      // give found. The same number in another table counts as a different code. Once set,
      // ambiguous stays, because the first branch needs status none.
      out.result = name_lookup::status::ambiguous;
    }
    // Every match is kept, the first included, since only a later one can show that the name is
    // ambiguous. The list is emptied below if that did not happen.
    out.candidates.push_back(name_of(row));
  }
  if (out.result != name_lookup::status::ambiguous) out.candidates.clear();
  return out;
}

// Facilities exist here for two tables only, each with its own numbering, so the table chooses the
// array to search. Any other table gives null before a search starts.
const char* facility_name(code_table table, std::uint32_t facility) noexcept {
  const data::facility_row* begin = nullptr;
  const data::facility_row* end = nullptr;
  if (table == code_table::hresult) {
    begin = std::begin(data::hresult_facilities);
    end = std::end(data::hresult_facilities);
  } else if (table == code_table::ntstatus) {
    begin = std::begin(data::ntstatus_facilities);
    end = std::end(data::ntstatus_facilities);
  } else {
    return nullptr;
  }
  // The rows must be in ascending order of facility. Where several rows share a number, the search
  // lands on the first of them, and that name is the answer.
  const data::facility_row* found =
      std::lower_bound(begin, end, facility,
                       [](const data::facility_row& row, std::uint32_t key) {
                         return row.facility < key;
                       });
  return found != end && found->facility == facility
             ? data::pooled(data::name_pool, found->name)
             : nullptr;
}

// The cast keeps the 32 bits of the code, as the tables hold unsigned codes: -1 is looked up as
// 0xFFFFFFFF.
const char* system_code_name(std::int32_t code) noexcept {
  const std::optional<code_entry> entry =
      find_code(code_table::win32, static_cast<std::uint32_t>(code));
  return entry ? name_at(entry->first_name) : nullptr;
}

// Searches rows sorted by status. An empty optional means that the status has no row, which a
// caller can tell apart from a recorded answer of 317.
std::optional<std::uint32_t> recorded_ntstatus_win32(
    std::uint32_t status) noexcept {
  const auto* end = std::end(data::ntstatus_win32);
  const auto* found =
      std::lower_bound(std::begin(data::ntstatus_win32), end, status,
                       [](const data::status_translation& row,
                          std::uint32_t key) { return row.status < key; });
  if (found == end || found->status != status) return std::nullopt;
  return found->win32;
}

std::optional<std::int32_t> system_code_by_name(
    std::string_view name) noexcept {
  const auto* end = std::end(data::names_by_name);
  const auto* found = std::lower_bound(
      std::begin(data::names_by_name), end, name,
      [](std::uint16_t index, std::string_view key) {
        return std::string_view(name_of(data::names[index])) < key;
      });
  // The row that the search lands on decides: if its table is not win32, the answer is nothing,
  // even though the name is known. There is no second try without regard to case, as find_name
  // has.
  if (found == end || name_of(data::names[*found]) != name ||
      data::names[*found].in != data::table::win32) {
    return std::nullopt;
  }
  return static_cast<std::int32_t>(data::names[*found].code);
}

// The pointer refers to a row of the static table, so it stays valid for the whole run and the
// caller must not free it.
const generic_names* generic_names_of(std::int32_t value) noexcept {
  for (const generic_names& row : generic_table) {
    if (row.value == value) return &row;
  }
  return nullptr;
}

const generic_names* generic_names_by_name(std::string_view name) noexcept {
  for (const generic_names& row : generic_table) {
    // errno_name is null for success and operation_aborted, and comparing a string_view with a
    // null pointer is undefined, so the null test has to come first.
    if ((row.errno_name != nullptr && name == row.errno_name) ||
        name == row.enumerator) {
      return &row;
    }
  }
  return nullptr;
}

// Looks at every row instead of stopping at the first match, because a later match with another
// value makes the name ambiguous and the answer null. For "eacces" only the EACCES row matches,
// and its row for permission_denied is returned.
const generic_names* generic_names_by_folded_name(
    std::string_view name) noexcept {
  const generic_names* found = nullptr;
  for (const generic_names& row : generic_table) {
    if ((row.errno_name != nullptr && folded_equal(row.errno_name, name)) ||
        folded_equal(row.enumerator, name)) {
      if (found != nullptr && found->value != row.value) return nullptr;
      found = &row;
    }
  }
  return found;
}

}  // namespace errinfo
}  // namespace vantle
