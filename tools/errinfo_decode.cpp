// Copyright (c) 2026 The vantle-system developers.
#include "tools/errinfo_decode.hpp"

#include <algorithm>
#include <atomic>

namespace vantle {
namespace errinfo {
namespace {

// Splits 32-bit values into HRESULT and NTSTATUS bit fields and ranks the tables a number may
// belong to. readings_of asks find_code which tables name the value and, where none does, chooses
// by the top bits. An HRESULT reading above 0xFFFF goes through decode_hresult, so that the code
// it wraps comes right after it. The only state kept between calls is the translator pointer,
// which is stored and loaded here but not called.
constexpr std::uint32_t severity_bit = 0x80000000u;
constexpr std::uint32_t reserved_bit = 0x40000000u;
constexpr std::uint32_t customer_bit = 0x20000000u;
constexpr std::uint32_t n_bit = 0x10000000u;
constexpr std::uint32_t facility_win32 = 7;

// Twelve bits are kept, which drops the flag bits: 0x80070005 shifts to 0x8007 and masks to 7.
std::uint32_t facility_of(std::uint32_t value) {
  return (value >> 16) & 0xFFFu;
}

// Atomic, so one thread may set it while another reads it; null until set.
std::atomic<ntstatus_translator> translator{nullptr};

}  // namespace

hresult_fields decode_hresult(std::uint32_t value) noexcept {
  hresult_fields out;
  out.failure = (value & severity_bit) != 0;
  out.reserved = (value & reserved_bit) != 0;
  out.customer = (value & customer_bit) != 0;
  out.n = (value & n_bit) != 0;
  out.facility = facility_of(value);
  out.code_field = value & 0xFFFFu;
  // One stray flag rules the wrapping out: 0x80070005 gives 5, 0xC0070005 gives nothing.
  if (out.failure && !out.reserved && !out.customer && !out.n &&
      out.facility == facility_win32 && out.code_field != 0) {
    out.win32 = out.code_field;
  }
  // 0xD0000005 gives 0xC0000005.
  if (out.n) out.ntstatus = value & ~n_bit;
  return out;
}

ntstatus_fields decode_ntstatus(std::uint32_t value) noexcept {
  ntstatus_fields out;
  // The cast relies on the enumerators standing in the order of the bit values 0 to 3.
  out.severity = static_cast<ntstatus_severity>(value >> 30);
  out.customer = (value & customer_bit) != 0;
  out.reserved = (value & n_bit) != 0;
  out.facility = facility_of(value);
  out.code_field = value & 0xFFFFu;
  return out;
}

const char* severity_name(ntstatus_severity severity) noexcept {
  switch (severity) {
    case ntstatus_severity::success:
      return "success";
    case ntstatus_severity::informational:
      return "informational";
    case ntstatus_severity::warning:
      return "warning";
    case ntstatus_severity::error:
      break;
  }
  return "error";
}

void set_ntstatus_translator(ntstatus_translator function) noexcept {
  translator.store(function);
}

ntstatus_translator get_ntstatus_translator() noexcept {
  return translator.load();
}

std::vector<reading_key> readings_of(std::uint32_t value,
                                     std::optional<code_table> first) {
  std::vector<reading_key> out;
  // A repeated key keeps its earlier, more likely place.
  const auto add = [&out](code_table table, std::uint32_t code) {
    const reading_key key{table, code};
    if (std::find(out.begin(), out.end(), key) == out.end()) {
      out.push_back(key);
    }
  };
  const auto named = [value](code_table table) {
    return find_code(table, value).has_value();
  };
  // An HRESULT reading, followed by what it wraps.
  const auto add_hresult = [&](std::uint32_t code) {
    add(code_table::hresult, code);
    const hresult_fields fields = decode_hresult(code);
    if (fields.win32) add(code_table::win32, *fields.win32);
    if (fields.ntstatus) add(code_table::ntstatus, *fields.ntstatus);
  };

  // A bug check code is read as one only where it is labelled one (bugcheck
  // 0x7E, STOP: 0x0000007E), and then as nothing else.
  if (first == code_table::bugcheck) {
    add(code_table::bugcheck, value);
    return out;
  }
  // No return here: the other readings still follow, and add drops the repeat.
  if (first) {
    if (*first == code_table::hresult) {
      add_hresult(value);
    } else {
      add(*first, value);
    }
  }
  if (value <= 0xFFFFu) {
    // Added even where no header names it, so a small number has at least one reading.
    add(code_table::win32, value);
    // Plain add is enough for the HRESULT: a value this small has no flag bits and wraps nothing.
    for (code_table table : {code_table::netmsg, code_table::ras,
                             code_table::hresult, code_table::ntstatus}) {
      if (named(table)) add(table, value);
    }
    return out;
  }
  const bool hresult = named(code_table::hresult);
  const bool ntstatus = named(code_table::ntstatus);
  if (hresult) add_hresult(value);
  if (ntstatus) add(code_table::ntstatus, value);
  if (hresult || ntstatus || named(code_table::win32)) {
    if (named(code_table::win32)) add(code_table::win32, value);
    return out;
  }
  const bool top = (value & severity_bit) != 0;
  const bool next = (value & reserved_bit) != 0;
  // The N bit is reserved in an NTSTATUS: a value that has it is an
  // HRESULT_FROM_NT, of a success or informational status too.
  const bool n = (value & n_bit) != 0;
  if (top && next && !n) {
    add(code_table::ntstatus, value);
    add_hresult(value);
  } else if (top || n) {
    add_hresult(value);
  } else if (next) {
    add(code_table::ntstatus, value);
  } else if (out.empty()) {
    add(code_table::win32, value);
  }
  return out;
}

}  // namespace errinfo
}  // namespace vantle
