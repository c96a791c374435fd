// Copyright (c) 2026 The vantle-system developers.
// The library's own code: the generic and the system category, the mapping
// of Windows codes onto generic conditions, and the module's start-up.
#include <vantle/system/error_code.hpp>

#include <cstring>
#include <string>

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
};

const generic_error_category& generic_instance() noexcept {
  static const generic_error_category instance;
  return instance;
}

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

// The table's codes fall into two dense ranges, the general codes and the
// Winsock codes. The lookup indexes each range directly; the index is built
// from the table above when the library is compiled.
constexpr std::int32_t general_first = 0;
constexpr std::int32_t general_last = 2404;
constexpr std::int32_t winsock_first = 10004;
constexpr std::int32_t winsock_last = 10065;
constexpr std::int16_t no_row = -1;

struct mapping_index {
  std::int16_t general[general_last - general_first + 1];
  std::int16_t winsock[winsock_last - winsock_first + 1];
};

constexpr mapping_index build_mapping_index() {
  mapping_index index{};
  for (std::int16_t& slot : index.general) slot = no_row;
  for (std::int16_t& slot : index.winsock) slot = no_row;
  for (const mapping_row& row : mapping_table) {
    std::int16_t* slot = nullptr;
    if (row.code >= general_first && row.code <= general_last) {
      slot = &index.general[row.code - general_first];
    } else if (row.code >= winsock_first && row.code <= winsock_last) {
      slot = &index.winsock[row.code - winsock_first];
    }
    // A code outside both ranges, a repeated code or a value that does not fit
    // the index stops the compilation here.
    if (slot == nullptr || *slot != no_row || row.generic < 0 ||
        row.generic > 0x7fff) {
      throw "mapping table row does not fit the index";
    }
    *slot = static_cast<std::int16_t>(row.generic);
  }
  return index;
}

constexpr mapping_index index = build_mapping_index();

static_assert(sizeof mapping_table / sizeof mapping_table[0] == 75,
              "the mapping table has 75 rows");

// The generic value that `code` maps to, or no_row.
constexpr std::int32_t mapped_value(std::int32_t code) noexcept {
  // Unsigned arithmetic turns every value outside a range, negative ones
  // included, into one failed comparison.
  const std::uint32_t general =
      static_cast<std::uint32_t>(code) - std::uint32_t{general_first};
  if (general <= std::uint32_t{general_last - general_first}) {
    return index.general[general];
  }
  const std::uint32_t winsock =
      static_cast<std::uint32_t>(code) - std::uint32_t{winsock_first};
  if (winsock <= std::uint32_t{winsock_last - winsock_first}) {
    return index.winsock[winsock];
  }
  return no_row;
}

// ---------------------------------------------------------------------------
// System category

// The length of `text` without its trailing line ends (any number of CR and
// LF, in any order) and then one final full stop.
std::size_t trimmed_length(const char* text, std::size_t length) noexcept {
  while (length > 0 && (text[length - 1] == '\n' || text[length - 1] == '\r')) {
    --length;
  }
  if (length > 0 && text[length - 1] == '.') --length;
  return length;
}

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
    return std::string(text, trimmed_length(text, std::strlen(text)));
  }

  portable_condition default_condition(int value) const noexcept override {
    const std::int32_t mapped = mapped_value(value);
    if (mapped != no_row) return portable_condition(mapped, generic_instance());
    return portable_condition(value, this);
  }
};

const system_error_category& system_instance() noexcept {
  static const system_error_category instance;
  return instance;
}

// The module's load-time initializer: builds the system category and then the
// generic category, before any client can call in, and makes `throws` its
// initial value. Each category's teardown is registered right after it is
// built, so unload tears down the generic category before the system one.
error_code start_module() noexcept {
  const error_category& system = system_instance();
  generic_instance();
  return error_code(0, system);
}

}  // namespace

const error_category& get_generic_category() noexcept {
  return generic_instance();
}

const error_category& get_system_category() noexcept {
  return system_instance();
}

error_code throws = start_module();

}  // namespace system
}  // namespace vantle
