// Copyright (c) 2026 The vantle-system developers.
// What the generated tables of Windows codes must hold, whatever generator
// made them: each table only codes of its kind and range, names in the order
// that puts a code's own name before the end of a range, the well-known names
// of every table with their values, and texts stored as the platform stores
// them.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>

#include "../data/generated/windows_codes.hpp"

namespace {

namespace data = vantle::windows_data;

struct table_view {
  const char* what;
  data::table in;
  const data::code_row* begin;
  const data::code_row* end;
};

template <std::size_t n>
table_view view(const char* what, data::table in,
                const data::code_row (&rows)[n]) {
  return {what, in, rows, rows + n};
}

const table_view tables[] = {
    view("win32", data::table::win32, data::win32_codes),
    view("netmsg", data::table::netmsg, data::netmsg_codes),
    view("hresult", data::table::hresult, data::hresult_codes),
    view("ntstatus", data::table::ntstatus, data::ntstatus_codes),
};

const char* name_of(std::uint32_t index) {
  return data::pooled(data::name_pool, data::names[index].name);
}

bool starts_with(const char* text, const char* prefix) {
  return std::strncmp(text, prefix, std::strlen(prefix)) == 0;
}

bool is_range_marker(const std::string& name) {
  const auto ends_with = [&name](const char* end) {
    const std::size_t n = std::strlen(end);
    return name.size() >= n && name.compare(name.size() - n, n, end) == 0;
  };
  return ends_with("_FIRST") || ends_with("_LAST");
}

TEST(windows_tables, rows_are_sorted_and_their_names_belong_to_them) {
  for (const table_view& t : tables) {
    SCOPED_TRACE(t.what);
    ASSERT_NE(t.begin, t.end);
    for (const data::code_row* row = t.begin; row != t.end; ++row) {
      if (row != t.begin) {
        ASSERT_LT(row[-1].code, row->code);
      }
      ASSERT_GE(row->name_count, 1);
      for (std::uint32_t i = 0; i < row->name_count; ++i) {
        const data::name_row& name = data::names[row->first_name + i];
        EXPECT_EQ(name.in, t.in) << name_of(row->first_name + i);
        EXPECT_EQ(name.code, row->code) << name_of(row->first_name + i);
      }
    }
  }
}

TEST(windows_tables, each_table_holds_only_codes_of_its_kind) {
  for (const data::code_row& row : data::win32_codes) {
    // Win32 and Winsock codes are 16 bits; the ends of HRESULT ranges above
    // are HRESULTs.
    EXPECT_LE(row.code, 0xFFFFu) << name_of(row.first_name);
  }
  for (const data::code_row& row : data::netmsg_codes) {
    EXPECT_TRUE(row.code == 0 || (row.code >= 2100 && row.code <= 2999))
        << name_of(row.first_name);
    for (std::uint32_t i = 0; i < row.name_count; ++i) {
      EXPECT_TRUE(starts_with(name_of(row.first_name + i), "NERR_"))
          << name_of(row.first_name + i);
    }
  }
  for (const data::code_row& row : data::ntstatus_codes) {
    for (std::uint32_t i = 0; i < row.name_count; ++i) {
      const char* name = name_of(row.first_name + i);
      EXPECT_TRUE(starts_with(name, "STATUS_") || starts_with(name, "DBG_") ||
                  starts_with(name, "RPC_NT_") || starts_with(name, "EPT_NT_"))
          << name;
    }
  }
  for (const table_view& t : tables) {
    if (t.in == data::table::win32 || t.in == data::table::netmsg) continue;
    for (const data::code_row* row = t.begin; row != t.end; ++row) {
      for (std::uint32_t i = 0; i < row->name_count; ++i) {
        const char* name = name_of(row->first_name + i);
        // A few HRESULTs are named ERROR_ (ERROR_AUDITING_DISABLED), above
        // the 16 bits of every Win32 code.
        EXPECT_FALSE(starts_with(name, "NERR_") || starts_with(name, "WSAE") ||
                     (starts_with(name, "ERROR_") && row->code <= 0xFFFFu))
            << t.what << ": " << name;
      }
    }
  }
}

TEST(windows_tables, a_codes_own_name_comes_before_the_end_of_a_range) {
  for (const table_view& t : tables) {
    SCOPED_TRACE(t.what);
    for (const data::code_row* row = t.begin; row != t.end; ++row) {
      bool has_own_name = false;
      for (std::uint32_t i = 0; i < row->name_count; ++i) {
        has_own_name =
            has_own_name || !is_range_marker(name_of(row->first_name + i));
      }
      if (has_own_name) {
        EXPECT_FALSE(is_range_marker(name_of(row->first_name)))
            << name_of(row->first_name);
      }
      // The range ends, if any, after every name of the code's own.
      bool seen_marker = false;
      for (std::uint32_t i = 0; i < row->name_count; ++i) {
        const bool marker = is_range_marker(name_of(row->first_name + i));
        EXPECT_FALSE(seen_marker && !marker) << name_of(row->first_name + i);
        seen_marker = seen_marker || marker;
      }
    }
  }
}

// Where a name stands in its table, or null.
const data::code_row* find(const table_view& t, const char* name,
                           std::uint32_t& code) {
  for (const data::code_row* row = t.begin; row != t.end; ++row) {
    for (std::uint32_t i = 0; i < row->name_count; ++i) {
      if (std::strcmp(name_of(row->first_name + i), name) == 0) {
        code = row->code;
        return row;
      }
    }
  }
  return nullptr;
}

TEST(windows_tables, well_known_names_stand_with_their_values) {
  struct known {
    data::table in;
    const char* name;
    std::uint32_t code;
  };
  const known rows[] = {
      {data::table::win32, "ERROR_SUCCESS", 0},
      {data::table::win32, "ERROR_ACCESS_DENIED", 5},
      {data::table::win32, "ERROR_INVALID_PARAMETER", 87},
      {data::table::win32, "WAIT_TIMEOUT", 258},
      {data::table::win32, "ERROR_NOACCESS", 998},
      {data::table::win32, "RPC_S_SERVER_UNAVAILABLE", 1722},
      {data::table::win32, "WSAECONNRESET", 10054},
      {data::table::win32, "ERROR_INTERNET_TIMEOUT", 12002},
      {data::table::win32, "ERROR_WINHTTP_TIMEOUT", 12002},
      {data::table::win32, "ERROR_SXS_XML_E_MISSINGQUOTE", 14030},
      {data::table::netmsg, "NERR_Success", 0},
      {data::table::netmsg, "NERR_UserNotFound", 2221},
      {data::table::hresult, "S_OK", 0},
      {data::table::hresult, "S_FALSE", 1},
      {data::table::hresult, "E_FAIL", 0x80004005u},
      {data::table::hresult, "E_ACCESSDENIED", 0x80070005u},
      {data::table::hresult, "CO_E_NOTINITIALIZED", 0x800401F0u},
      {data::table::hresult, "CO_E_FIRST", 0x800401F0u},
      {data::table::hresult, "CERT_E_EXPIRED", 0x800B0101u},
      {data::table::ntstatus, "STATUS_SUCCESS", 0},
      {data::table::ntstatus, "STATUS_PENDING", 0x103},
      {data::table::ntstatus, "STATUS_ACCESS_VIOLATION", 0xC0000005u},
      {data::table::ntstatus, "STATUS_DLL_NOT_FOUND", 0xC0000135u},
      {data::table::ntstatus, "DBG_CONTROL_C", 0x40010005u},
  };
  for (const known& k : rows) {
    SCOPED_TRACE(k.name);
    for (const table_view& t : tables) {
      std::uint32_t code = 0;
      const data::code_row* row = find(t, k.name, code);
      if (t.in == k.in) {
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(code, k.code);
      } else {
        EXPECT_EQ(row, nullptr) << "also in " << t.what;
      }
    }
  }
}

TEST(windows_tables, texts_are_sentences_stored_as_the_platform_stores_them) {
  for (const table_view& t : tables) {
    SCOPED_TRACE(t.what);
    for (const data::code_row* row = t.begin; row != t.end; ++row) {
      if (row->text == data::no_text) continue;
      const std::string text = data::pooled(data::text_pool, row->text);
      SCOPED_TRACE(name_of(row->first_name));
      ASSERT_GE(text.size(), 5u);
      EXPECT_EQ(text.substr(text.size() - 3), ".\r\n");
      EXPECT_NE(text[0], ' ');
      for (std::size_t i = 0; i + 2 < text.size(); ++i) {
        EXPECT_TRUE(text[i] >= 0x20 && text[i] <= 0x7E) << i;
      }
    }
  }
}

}  // namespace
