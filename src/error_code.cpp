// Copyright (c) 2026 The vantle-system developers.
// The library's own code: the generic and the system category, the mapping
// of Windows codes onto generic conditions, and the module's start-up.
#include <vantle/system/error_code.hpp>

#include <cstdint>
#include <cstring>
#include <string>

#include "message_text.hpp"
#include "platform.hpp"

namespace vantle {
namespace system {
namespace {

// ---------------------------------------------------------------------------
// Generic category

class generic_error_category final : public error_category {
 public:
  constexpr generic_error_category() noexcept = default;

  const char* name() const noexcept override { return "generic"; }

  std::string message(int value) const override {
    // Built on the first call, whatever the runtime answers; later calls copy
    // it. A failed build leaves it unbuilt, to be tried again next time.
    static const std::string fallback("Unknown error");
    char buffer[detail::runtime_error_text_size];
    const char* text = detail::runtime_error_text(value, buffer, sizeof buffer);
    return text != nullptr ? std::string(text) : fallback;
  }

  // The inherited answer, whether `code` is {condition, this category}, with
  // both comparisons made and no branch: the second half of every comparison
  // that the code's category answers no, where the code's category (and so
  // the way a branch on it would go) is the caller's. Neither comparison has
  // a side effect, so the answer is the one that comparing the category first
  // gives.
  bool equivalent(const error_code& code,
                  int condition) const noexcept override {
    return (code.category == this) & (code.value == condition);
  }
};

// ---------------------------------------------------------------------------
// System-to-generic mapping

struct mapping_row {
  std::int32_t code;     // Windows error code
  std::int32_t generic;  // generic condition value
};

// Every Windows code that stands for a generic condition. Every other code
// stands for itself in the system category.
constexpr mapping_row mapping_table[] = {
    {0, 0},         // ERROR_SUCCESS              no error
    {1, 40},        // ERROR_INVALID_FUNCTION     ENOSYS
    {2, 2},         // ERROR_FILE_NOT_FOUND       ENOENT
    {3, 2},         // ERROR_PATH_NOT_FOUND       ENOENT
    {4, 24},        // ERROR_TOO_MANY_OPEN_FILES  EMFILE
    {5, 13},        // ERROR_ACCESS_DENIED        EACCES
    {6, 22},        // ERROR_INVALID_HANDLE       EINVAL
    {8, 12},        // ERROR_NOT_ENOUGH_MEMORY    ENOMEM
    {12, 13},       // ERROR_INVALID_ACCESS       EACCES
    {14, 12},       // ERROR_OUTOFMEMORY          ENOMEM
    {15, 19},       // ERROR_INVALID_DRIVE        ENODEV
    {16, 13},       // ERROR_CURRENT_DIRECTORY    EACCES
    {17, 18},       // ERROR_NOT_SAME_DEVICE      EXDEV
    {19, 13},       // ERROR_WRITE_PROTECT        EACCES
    {20, 19},       // ERROR_BAD_UNIT             ENODEV
    {21, 11},       // ERROR_NOT_READY            EAGAIN
    {25, 5},        // ERROR_SEEK                 EIO
    {29, 5},        // ERROR_WRITE_FAULT          EIO
    {30, 5},        // ERROR_READ_FAULT           EIO
    {32, 13},       // ERROR_SHARING_VIOLATION    EACCES
    {33, 39},       // ERROR_LOCK_VIOLATION       ENOLCK
    {39, 28},       // ERROR_HANDLE_DISK_FULL     ENOSPC
    {55, 19},       // ERROR_DEV_NOT_EXIST        ENODEV
    {80, 17},       // ERROR_FILE_EXISTS          EEXIST
    {82, 13},       // ERROR_CANNOT_MAKE          EACCES
    {110, 5},       // ERROR_OPEN_FAILED          EIO
    {111, 38},      // ERROR_BUFFER_OVERFLOW      ENAMETOOLONG
    {112, 28},      // ERROR_DISK_FULL            ENOSPC
    {123, 22},      // ERROR_INVALID_NAME         EINVAL
    {131, 22},      // ERROR_NEGATIVE_SEEK        EINVAL
    {142, 16},      // ERROR_BUSY_DRIVE           EBUSY
    {145, 41},      // ERROR_DIR_NOT_EMPTY        ENOTEMPTY
    {170, 16},      // ERROR_BUSY                 EBUSY
    {183, 17},      // ERROR_ALREADY_EXISTS       EEXIST
    {212, 39},      // ERROR_LOCKED               ENOLCK
    {267, 22},      // ERROR_DIRECTORY            EINVAL
    {995, 9927},    // ERROR_OPERATION_ABORTED    operation aborted
    {998, 13},      // ERROR_NOACCESS             EACCES
    {1011, 5},      // ERROR_CANTOPEN             EIO
    {1012, 5},      // ERROR_CANTREAD             EIO
    {1013, 5},      // ERROR_CANTWRITE            EIO
    {1237, 11},     // ERROR_RETRY                EAGAIN
    {2401, 16},     // ERROR_OPEN_FILES           EBUSY
    {2404, 16},     // ERROR_DEVICE_IN_USE        EBUSY
    {10004, 4},     // WSAEINTR                   EINTR
    {10009, 9},     // WSAEBADF                   EBADF
    {10013, 13},    // WSAEACCES                  EACCES
    {10014, 14},    // WSAEFAULT                  EFAULT
    {10022, 22},    // WSAEINVAL                  EINVAL
    {10024, 24},    // WSAEMFILE                  EMFILE
    {10035, 9930},  // WSAEWOULDBLOCK             EWOULDBLOCK
    {10036, 9928},  // WSAEINPROGRESS             EINPROGRESS
    {10037, 9907},  // WSAEALREADY                EALREADY
    {10038, 9923},  // WSAENOTSOCK                ENOTSOCK
    {10039, 9910},  // WSAEDESTADDRREQ            EDESTADDRREQ
    {10040, 9913},  // WSAEMSGSIZE                EMSGSIZE
    {10041, 9941},  // WSAEPROTOTYPE              EPROTOTYPE
    {10042, 9921},  // WSAENOPROTOOPT             ENOPROTOOPT
    {10043, 9933},  // WSAEPROTONOSUPPORT         EPROTONOSUPPORT
    {10045, 9929},  // WSAEOPNOTSUPP              EOPNOTSUPP
    {10047, 9901},  // WSAEAFNOSUPPORT            EAFNOSUPPORT
    {10048, 9902},  // WSAEADDRINUSE              EADDRINUSE
    {10049, 9903},  // WSAEADDRNOTAVAIL           EADDRNOTAVAIL
    {10050, 9914},  // WSAENETDOWN                ENETDOWN
    {10051, 9916},  // WSAENETUNREACH             ENETUNREACH
    {10052, 9915},  // WSAENETRESET               ENETRESET
    {10053, 9906},  // WSAECONNABORTED            ECONNABORTED
    {10054, 9909},  // WSAECONNRESET              ECONNRESET
    {10055, 9917},  // WSAENOBUFS                 ENOBUFS
    {10056, 9904},  // WSAEISCONN                 EISCONN
    {10057, 9925},  // WSAENOTCONN                ENOTCONN
    {10060, 9938},  // WSAETIMEDOUT               ETIMEDOUT
    {10061, 9908},  // WSAECONNREFUSED            ECONNREFUSED
    {10063, 38},    // WSAENAMETOOLONG            ENAMETOOLONG
    {10065, 9911},  // WSAEHOSTUNREACH            EHOSTUNREACH
};

// The lookup reads a direct index with one slot for every code from 0 to the
// table's highest, plus one slot shared by every other value (about 20 KiB in
// all). The index is built from the table above when the library is compiled.
// A sorted table searched by halves and a switch were measured against it and
// cost two to three times as much per call (docs/performance.md).
constexpr std::int32_t highest_table_code() {
  std::int32_t highest = 0;
  for (const mapping_row& row : mapping_table) {
    if (row.code > highest) highest = row.code;
  }
  return highest;
}

constexpr std::uint32_t elsewhere =
    static_cast<std::uint32_t>(highest_table_code()) + 1;
constexpr std::int16_t no_row = -1;

// The index slot of `code`. Unsigned arithmetic turns every negative value
// into one above the highest code, so one comparison, which compiles to a
// conditional move, sorts out every value outside the index.
constexpr std::uint32_t slot_of(std::int32_t code) noexcept {
  const std::uint32_t slot = static_cast<std::uint32_t>(code);
  return slot < elsewhere ? slot : elsewhere;
}

struct mapping_index {
  std::int16_t slot[elsewhere + 1];
};

constexpr mapping_index build_mapping_index() {
  mapping_index index{};
  for (std::int16_t& slot : index.slot) slot = no_row;
  for (const mapping_row& row : mapping_table) {
    // A code outside the index, a repeated code or a value that does not fit
    // the index stops the compilation here.
    if (slot_of(row.code) == elsewhere || index.slot[row.code] != no_row ||
        row.generic < 0 || row.generic > 0x7fff) {
      throw "mapping table row does not fit the index";
    }
    index.slot[row.code] = static_cast<std::int16_t>(row.generic);
  }
  return index;
}

constexpr mapping_index index = build_mapping_index();

static_assert(sizeof mapping_table / sizeof mapping_table[0] == 75,
              "the mapping table has 75 rows");

// ---------------------------------------------------------------------------
// System category

class system_error_category final : public error_category {
 public:
  constexpr system_error_category() noexcept = default;

  const char* name() const noexcept override { return "system"; }

  std::string message(int value) const override {
    const char* text =
        detail::acquire_system_message(static_cast<std::uint32_t>(value));
    if (text == nullptr) return std::string("Unknown error");
    // The system's buffer goes back as soon as the result is built, and also
    // when building it throws.
    struct release_on_exit {
      const char* text;
      ~release_on_exit() { detail::release_system_message(text); }
    } release{text};
    return std::string(text, detail::trimmed_length(text, std::strlen(text)));
  }

  portable_condition default_condition(int value) const noexcept override;

  // The inherited algorithm's answer, default_condition(code) compared with
  // `condition` by category address and value, with the lookup done here in
  // place of a second dispatched call: the class is final, so that call could
  // only land on default_condition above. Its result never has a null
  // category, so equal categories already mean that `condition` has one.
  bool equivalent(int code,
                  const portable_condition& condition) const noexcept override;
};

// ---------------------------------------------------------------------------
// The module's objects

// The two categories, built with the module's static objects at load, before
// any client can call in: the system category first, then the generic one,
// each with its teardown registered right after it, so unload tears down the
// generic category before the system one. Building one only sets its dispatch
// table; reaching one is taking its address, with no built flag to test on
// the way.
const system_error_category system_category;
const generic_error_category generic_category;

// The category of a code's default condition: the generic one when the code
// is mapped, else `system` (the system category itself). Picked without a
// branch, which would be mispredicted whenever mapped and unmapped codes
// alternate: a choice between the two addresses (`?:`, or an `if`) compiles
// to such a branch, a table of them to a load (or a store and a load) that
// waits for the index; the mask takes three arithmetic steps.
inline const error_category* condition_category(const error_category* system,
                                                bool found) noexcept {
  const std::uintptr_t generic_mask = std::uintptr_t{0} - found;
  return reinterpret_cast<const error_category*>(
      (reinterpret_cast<std::uintptr_t>(&generic_category) & generic_mask) |
      (reinterpret_cast<std::uintptr_t>(system) & ~generic_mask));
}

portable_condition system_error_category::default_condition(
    int value) const noexcept {
  const std::int32_t mapped = index.slot[slot_of(value)];
  const bool found = mapped != no_row;
  return portable_condition(found ? mapped : value,
                            condition_category(this, found));
}

// Without a branch on whether the code is mapped, for the reason given in
// condition_category. Both comparisons are made; neither has a side effect,
// so the answer is the one that comparing the categories first gives.
bool system_error_category::equivalent(
    int code, const portable_condition& condition) const noexcept {
  const std::int32_t mapped = index.slot[slot_of(code)];
  const bool found = mapped != no_row;
  return (condition.category == condition_category(this, found)) &
         (condition.value == (found ? mapped : code));
}

#if !defined(VANTLE_SYSTEM_STATIC)
// The initial value of `throws`, set at load after both teardowns have been
// registered.
error_code start_module() noexcept { return error_code(0, system_category); }
#endif

}  // namespace

const error_category& get_generic_category() noexcept {
  return generic_category;
}

const error_category& get_system_category() noexcept { return system_category; }

#if defined(VANTLE_SYSTEM_STATIC)
// The static library has no load of its own, and the program's static
// initialisers may run before this file's: `throws` is initialised as a
// constant, so that it holds {0, system category} before any of them.
error_code throws(0, system_category);
#else
error_code throws = start_module();
#endif

}  // namespace system
}  // namespace vantle
