// Copyright (c) 2026 The vantle-system developers.
// The platform layer where there is no Windows: the project's own texts for
// Windows error codes, and the C runtime's strerror_r.
//
// Generic values are numbered as the Windows runtime numbers errno, which is
// not how this host numbers it (ENAMETOOLONG is 38 there, 36 here), plus the
// library's own numbers. They reach strerror_r as the host's errno of the
// same name; a value that names no condition has no text here.
//
// The texts are stored the way Windows hands its texts out (a sentence, a
// full stop, CR LF), so the system category trims them exactly as it trims
// the operating system's. The table lives in static storage; giving a text
// back releases nothing.
#include <algorithm>
#include <cstring>
#include <iterator>

#include <vantle/system/detail/host_conditions.hpp>

#include "platform.hpp"

namespace vantle {
namespace system {
namespace detail {
namespace {

struct system_text {
  std::uint32_t code;
  const char* text;
};

// Sorted by code.
constexpr system_text system_texts[] = {
    {0, "The operation finished without error.\r\n"},
    {1, "The function asked for is not supported here.\r\n"},
    {2, "No file by that name could be found.\r\n"},
    {3, "No such path could be found.\r\n"},
    {4, "Too many files are open at the same time.\r\n"},
    {5, "Permission to access the resource was refused.\r\n"},
    {6, "The handle given is not a valid one.\r\n"},
    {7, "The memory control blocks have been damaged.\r\n"},
    {8, "There is not enough memory left to carry out this command.\r\n"},
    {9, "The address of the memory control block is not valid.\r\n"},
    {10, "The environment passed is not valid.\r\n"},
    {11, "A program was loaded whose format is not valid.\r\n"},
    {12, "The access code asked for is not valid.\r\n"},
    {13, "The data given are not valid.\r\n"},
    {14, "There is not enough memory left to finish the operation.\r\n"},
    {15, "No drive by that name could be found.\r\n"},
    {16, "The current directory cannot be removed.\r\n"},
    {17, "A file cannot be moved to a different disk drive this way.\r\n"},
    {18, "The search found no further files.\r\n"},
    {19, "The medium is protected against writing.\r\n"},
    {20, "No device by that unit number could be found.\r\n"},
    {21, "The device cannot take requests yet.\r\n"},
    {22, "The device does not understand the command.\r\n"},
    {23, "A cyclic redundancy check found damaged data.\r\n"},
    {24, "The command was sent with a length that is wrong.\r\n"},
    {25, "The drive could not seek to the place asked for.\r\n"},
    {26, "The disk cannot be read by this system.\r\n"},
    {27, "The sector asked for could not be found on the drive.\r\n"},
    {28, "The printer needs paper.\r\n"},
    {29, "Writing to the device failed.\r\n"},
    {30, "Reading from the device failed.\r\n"},
    {31, "A device of this system has stopped working.\r\n"},
    {32, "Another process is using the file, so it cannot be opened.\r\n"},
    {33, "Another process has locked part of the file.\r\n"},
    {34, "Drive %1 holds the wrong disk; insert %2 (serial number %3).\r\n"},
    {36, "Too many files are opened for sharing.\r\n"},
    {38, "The end of the file was reached.\r\n"},
    {39, "The disk has no room left.\r\n"},
    {50, "Requests of this kind are not supported.\r\n"},
    {53, "The network path could not be found.\r\n"},
    {55, "The network resource or device is no longer there.\r\n"},
    {59, "An unexpected network error happened.\r\n"},
    {64, "The network name is no longer available.\r\n"},
    {67, "The network name could not be found.\r\n"},
    {80, "A file by that name already exists.\r\n"},
    {82, "The directory or file could not be created.\r\n"},
    {87, "A parameter is not correct.\r\n"},
    {89, "The system cannot start another process now.\r\n"},
    {109, "The pipe has been closed at its other end.\r\n"},
    {110, "The device or file could not be opened.\r\n"},
    {111, "The file name is longer than the buffer can hold.\r\n"},
    {112, "The disk has too little room left.\r\n"},
    {120, "This function is not supported on this system.\r\n"},
    {121, "The time for the semaphore ran out.\r\n"},
    {122, "The data area given to the call is too small.\r\n"},
    {123, "The file name, directory name or volume label is not valid.\r\n"},
    {126, "The module asked for could not be found.\r\n"},
    {127, "The procedure asked for could not be found.\r\n"},
    {131, "The file pointer would move before the start of the file.\r\n"},
    {142, "The drive is busy and cannot be joined or substituted now.\r\n"},
    {145, "The directory still holds entries.\r\n"},
    {158, "Nothing holds a lock on the segment.\r\n"},
    {161, "The path given is not valid.\r\n"},
    {164, "No more threads can be created on this system.\r\n"},
    {170, "The resource asked for is in use.\r\n"},
    {183, "A file that already exists cannot be created again.\r\n"},
    {187, "The named semaphore could not be found.\r\n"},
    {193, "%1 is not a valid program for this system.\r\n"},
    {203, "The environment option could not be found.\r\n"},
    {206, "The file name or extension is too long.\r\n"},
    {212, "The segment is locked and cannot be moved.\r\n"},
    {216, "The program does not suit the processor of this system.\r\n"},
    {230, "The pipe is in a state that does not allow this.\r\n"},
    {231, "Every instance of the pipe is busy.\r\n"},
    {232, "The pipe is closing.\r\n"},
    {233, "Nothing is connected at the other end of the pipe.\r\n"},
    {234, "More data are waiting to be read.\r\n"},
    {258, "The wait ran out of time.\r\n"},
    {259, "Nothing more is left to read.\r\n"},
    {266, "The copy functions cannot be used here.\r\n"},
    {267, "The directory name is not valid.\r\n"},
    {298, "The semaphore was posted too many times.\r\n"},
    {299, "Only part of a memory read or write request was done.\r\n"},
    {487, "The address given is not valid.\r\n"},
    {534, "The result of the arithmetic does not fit in 32 bits.\r\n"},
    {535, "A process is already at the other end of the pipe.\r\n"},
    {536, "A process is waiting to open the other end of the pipe.\r\n"},
    {994, "Access to the extended attribute was refused.\r\n"},
    {995,
     "The I/O operation stopped because a thread ended or an "
     "application asked for it.\r\n"},
    {996, "The overlapped I/O event is not signalled.\r\n"},
    {997, "The overlapped I/O operation is still in progress.\r\n"},
    {998, "Access to the memory location was not valid.\r\n"},
    {1001, "The recursion went too deep and the stack overflowed.\r\n"},
    {1004, "The flags given are not valid.\r\n"},
    {1011, "The configuration registry key could not be opened.\r\n"},
    {1012, "The configuration registry key could not be read.\r\n"},
    {1013, "The configuration registry key could not be written.\r\n"},
    {1053,
     "The service did not answer the start or control request in "
     "time.\r\n"},
    {1056, "An instance of the service is already running.\r\n"},
    {1060, "The service named does not exist.\r\n"},
    {1062, "The service has not been started.\r\n"},
    {1114, "A routine that initializes a dynamic link library failed.\r\n"},
    {1115, "The system is shutting down.\r\n"},
    {1150, "The program needs a newer version of the system.\r\n"},
    {1168, "The element could not be found.\r\n"},
    {1223, "The user cancelled the operation.\r\n"},
    {1224,
     "A file that is mapped by a user section cannot be changed "
     "this way.\r\n"},
    {1225, "The remote system refused the network connection.\r\n"},
    {1231, "The network location cannot be reached.\r\n"},
    {1235, "The request was cancelled.\r\n"},
    {1237, "The operation could not be finished; try it again.\r\n"},
    {1314, "A privilege that the client needs is not held.\r\n"},
    {1326, "The user name or the password is not correct.\r\n"},
    {1355, "The domain asked for does not exist or cannot be reached.\r\n"},
    {1359, "Something went wrong inside the system.\r\n"},
    {1400, "The window handle is not valid.\r\n"},
    {1460, "The operation returned because its time ran out.\r\n"},
    {1722, "The RPC server cannot be reached.\r\n"},
    {1816, "There is not enough quota to finish the command.\r\n"},
    {2401, "Files are still open on this connection.\r\n"},
    {2404,
     "The device is in use by an active process and cannot be "
     "disconnected.\r\n"},
    {10004, "A blocking call was interrupted.\r\n"},
    {10009, "The file handle given is not valid.\r\n"},
    {10013, "The socket was used in a way that its permissions forbid.\r\n"},
    {10014, "A pointer argument holds an address that is not valid.\r\n"},
    {10022, "An argument is not valid.\r\n"},
    {10024, "Too many sockets are open.\r\n"},
    {10035, "The non-blocking socket operation could not finish at once.\r\n"},
    {10036, "A blocking operation is already in progress.\r\n"},
    {10037, "An operation is already running on the non-blocking socket.\r\n"},
    {10038, "The operation was tried on something that is not a socket.\r\n"},
    {10039, "The operation needs a destination address.\r\n"},
    {10040,
     "The message is larger than the buffer or the protocol allows.\r\n"},
    {10041, "The protocol does not suit the type of the socket.\r\n"},
    {10042, "The protocol option or level is unknown or not valid.\r\n"},
    {10043, "The protocol is not supported or not configured.\r\n"},
    {10044, "This address family does not support the socket type.\r\n"},
    {10045, "The socket does not support the operation.\r\n"},
    {10046, "The protocol family is not supported or not configured.\r\n"},
    {10047, "The protocol does not support that address family.\r\n"},
    {10048, "The socket address is already in use.\r\n"},
    {10049, "The address asked for is not valid here.\r\n"},
    {10050, "The network is down.\r\n"},
    {10051, "The network cannot be reached.\r\n"},
    {10052, "The connection was dropped because a keep-alive failed.\r\n"},
    {10053, "Software on this host aborted the connection.\r\n"},
    {10054, "The remote host closed the connection by force.\r\n"},
    {10055, "No buffer space is left for the socket operation.\r\n"},
    {10056, "The socket is already connected.\r\n"},
    {10057, "The socket is not connected.\r\n"},
    {10058, "The socket has already been shut down.\r\n"},
    {10059, "Too many references to a kernel object.\r\n"},
    {10060, "The connection attempt ran out of time without an answer.\r\n"},
    {10061, "The target machine refused the connection.\r\n"},
    {10062, "A name cannot be translated.\r\n"},
    {10063, "A name component or the whole name is too long.\r\n"},
    {10064, "The remote host is down.\r\n"},
    {10065, "No route leads to the host.\r\n"},
    {10066, "The directory cannot be removed while it is not empty.\r\n"},
    {10067, "Too many processes are using the socket library.\r\n"},
    {10068, "The user quota has run out.\r\n"},
    {10069, "The disk quota has run out.\r\n"},
    {10070, "The file handle refers to a file that is no longer there.\r\n"},
    {10071, "The item is not available locally.\r\n"},
    {10091, "The network subsystem is not ready for use.\r\n"},
    {10092, "The socket library version asked for is not supported.\r\n"},
    {10093, "The socket library has not been started yet.\r\n"},
    {10101, "The remote side has begun a graceful shutdown.\r\n"},
    {10109, "The class type could not be found.\r\n"},
    {11001, "No host by that name is known.\r\n"},
    {11002, "The name server gave no answer this time; try again.\r\n"},
    {11003, "A name server error that cannot be recovered from happened.\r\n"},
    {11004,
     "The name is valid, but no data of the type asked for were "
     "found.\r\n"},
};

}  // namespace

const char* acquire_system_message(std::uint32_t code) noexcept {
  const auto* end = std::end(system_texts);
  const auto* found = std::lower_bound(
      std::begin(system_texts), end, code,
      [](const system_text& row, std::uint32_t key) { return row.code < key; });
  return found != end && found->code == code ? found->text : nullptr;
}

void release_system_message(const char*) noexcept {}

namespace {

// strerror_r comes in two forms: the GNU one returns the text, the POSIX one
// fills the buffer and returns 0.
[[maybe_unused]] const char* strerror_r_result(const char* text, const char*) {
  return text;
}
[[maybe_unused]] const char* strerror_r_result(int failed, const char* buffer) {
  return failed == 0 ? buffer : nullptr;
}

// The host's errno for every generic value, in a direct index built from
// host_conditions when the library is compiled: one range for the runtime's
// numbers (from 0, success), one for the library's own; -1 where a value names
// nothing. Where two rows name one value, the first counts.
constexpr int runtime_last = 42;
constexpr int own_first = 9901;
constexpr int own_last = 9941;
constexpr int no_errno = -1;

struct host_errno_index {
  int runtime[runtime_last + 1];
  int own[own_last - own_first + 1];
};

constexpr host_errno_index build_host_errno_index() {
  host_errno_index index{};
  for (int& slot : index.runtime) slot = no_errno;
  for (int& slot : index.own) slot = no_errno;
  index.runtime[0] = 0;
  for (const detail::host_condition_row& row : detail::host_conditions) {
    const int value = static_cast<int>(row.name);
    int* slot = nullptr;
    if (value >= 0 && value <= runtime_last) {
      slot = &index.runtime[value];
    } else if (value >= own_first && value <= own_last) {
      slot = &index.own[value - own_first];
    } else {
      // A generic value outside both ranges stops the compilation here.
      throw "generic value outside the host errno index";
    }
    if (*slot == no_errno) *slot = static_cast<int>(row.host);
  }
  return index;
}

constexpr host_errno_index host_errnos = build_host_errno_index();

// The host's errno for the generic `value`, or -1 where it names nothing.
int host_errno(int value) noexcept {
  const unsigned runtime = static_cast<unsigned>(value);
  if (runtime <= unsigned{runtime_last}) return host_errnos.runtime[runtime];
  const unsigned own = static_cast<unsigned>(value) - unsigned{own_first};
  if (own <= unsigned{own_last - own_first}) return host_errnos.own[own];
  return no_errno;
}

}  // namespace

const char* runtime_error_text(int value, char* buffer,
                               std::size_t size) noexcept {
  const int host = host_errno(value);
  if (host < 0) return nullptr;
  return strerror_r_result(::strerror_r(host, buffer, size), buffer);
}

}  // namespace detail
}  // namespace system
}  // namespace vantle
