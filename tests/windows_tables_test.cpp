// Copyright (c) 2026 The vantle-system developers.
// What the generated tables of Windows codes must hold, whatever generator
// made them: each table only codes of its kind and range, names in the order
// that puts a code's own name before the end of a range, the well-known names
// of every table with their values, and texts stored as the platform stores
// them.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <iterator>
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
    view("ras", data::table::ras, data::ras_codes),
    view("hresult", data::table::hresult, data::hresult_codes),
    view("ntstatus", data::table::ntstatus, data::ntstatus_codes),
    view("bugcheck", data::table::bugcheck, data::bugcheck_codes),
};

// The row of a code of the project's table of well-known codes, or null.
const data::well_known_row* well_known(data::table in, std::uint32_t code) {
  for (const data::well_known_row& row : data::well_known) {
    if (row.in == in && row.code == code) return &row;
  }
  return nullptr;
}

const char* family_key(std::uint32_t name_index) {
  return data::pooled(data::name_pool,
                      data::families[data::names[name_index].family].key);
}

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
      // Only a well-known code that no header names may have no name.
      if (well_known(t.in, row->code) == nullptr) {
        ASSERT_GE(row->name_count, 1) << std::hex << row->code;
      }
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
  for (const data::code_row& row : data::ras_codes) {
    // RASBASE (600) on, and no Win32 name among them.
    EXPECT_TRUE(row.code >= 600 && row.code < 1000) << name_of(row.first_name);
    for (std::uint32_t i = 0; i < row.name_count; ++i) {
      EXPECT_STREQ(family_key(row.first_name + i), "ras");
    }
  }
  for (const data::code_row& row : data::bugcheck_codes) {
    // Message ids of bugcodes.h (BUGCHECK_MESSAGE_INTRO, 0x8000007F) have
    // severity bits; bug check codes have none. Newer ones come from the
    // project's own table.
    EXPECT_EQ(row.code & 0xC0000000u, 0u) << name_of(row.first_name);
    for (std::uint32_t i = 0; i < row.name_count; ++i) {
      const std::string family = family_key(row.first_name + i);
      EXPECT_TRUE(family == "bugcheck" ||
                  (family == "well_known" &&
                   well_known(data::table::bugcheck, row.code) != nullptr))
          << name_of(row.first_name + i);
    }
  }
  for (const data::code_row& row : data::ntstatus_codes) {
    for (std::uint32_t i = 0; i < row.name_count; ++i) {
      const char* name = name_of(row.first_name + i);
      if (std::strcmp(family_key(row.first_name + i), "well_known") == 0) {
        continue;
      }
      EXPECT_TRUE(starts_with(name, "STATUS_") || starts_with(name, "DBG_") ||
                  starts_with(name, "RPC_NT_") || starts_with(name, "EPT_NT_"))
          << name;
    }
  }
  for (const table_view& t : tables) {
    // RAS names its codes ERROR_ too, in a table of their own.
    if (t.in == data::table::win32 || t.in == data::table::netmsg ||
        t.in == data::table::ras) {
      continue;
    }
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
    const char* family;
  };
  const known rows[] = {
      {data::table::win32, "ERROR_SUCCESS", 0, "windows"},
      {data::table::win32, "ERROR_ACCESS_DENIED", 5, "windows"},
      {data::table::win32, "ERROR_INVALID_PARAMETER", 87, "windows"},
      {data::table::win32, "WAIT_TIMEOUT", 258, "windows"},
      {data::table::win32, "ERROR_NOACCESS", 998, "windows"},
      {data::table::win32, "RPC_S_SERVER_UNAVAILABLE", 1722, "windows"},
      {data::table::win32, "WSAECONNRESET", 10054, "windows"},
      {data::table::win32, "ERROR_INTERNET_TIMEOUT", 12002, "wininet"},
      {data::table::win32, "ERROR_WINHTTP_TIMEOUT", 12002, "winhttp"},
      {data::table::win32, "ERROR_SXS_XML_E_MISSINGQUOTE", 14030, "windows"},
      {data::table::netmsg, "NERR_Success", 0, "network_management"},
      {data::table::netmsg, "NERR_UserNotFound", 2221, "network_management"},
      {data::table::hresult, "S_OK", 0, "windows"},
      {data::table::hresult, "S_FALSE", 1, "windows"},
      {data::table::hresult, "E_FAIL", 0x80004005u, "windows"},
      {data::table::hresult, "E_ACCESSDENIED", 0x80070005u, "windows"},
      {data::table::hresult, "CO_E_NOTINITIALIZED", 0x800401F0u, "windows"},
      {data::table::hresult, "CO_E_FIRST", 0x800401F0u, "windows"},
      {data::table::hresult, "CERT_E_EXPIRED", 0x800B0101u, "windows"},
      {data::table::ntstatus, "STATUS_SUCCESS", 0, "ntstatus"},
      {data::table::ntstatus, "STATUS_PENDING", 0x103, "ntstatus"},
      {data::table::ntstatus, "STATUS_ACCESS_VIOLATION", 0xC0000005u,
       "ntstatus"},
      {data::table::ntstatus, "STATUS_DLL_NOT_FOUND", 0xC0000135u, "ntstatus"},
      {data::table::ntstatus, "DBG_CONTROL_C", 0x40010005u, "ntstatus"},
      {data::table::win32, "ERROR_ELEVATION_REQUIRED", 740, "windows"},
      {data::table::ras, "ERROR_AUTHENTICATION_FAILURE", 691, "ras"},
      {data::table::ras, "PENDING", 600, "ras"},
      {data::table::hresult, "WU_E_NOT_APPLICABLE", 0x80240017u,
       "windows_update"},
      {data::table::hresult, "WU_E_PT_HTTP_STATUS_NOT_MAPPED", 0x8024402Bu,
       "windows_update"},
      {data::table::hresult, "COR_E_EXCEPTION", 0x80131500u, "dotnet"},
      // .NET's name of E_ACCESSDENIED: a second name of a value, in its
      // own family.
      {data::table::hresult, "COR_E_UNAUTHORIZEDACCESS", 0x80070005u, "dotnet"},
      {data::table::hresult, "WBEM_E_INVALID_NAMESPACE", 0x8004100Eu, "wmi"},
      {data::table::hresult, "WBEM_S_NO_ERROR", 0, "wmi"},
      {data::table::hresult, "DB_E_ERRORSINCOMMAND", 0x80040E14u, "oledb"},
      {data::table::hresult, "BG_E_HTTP_ERROR_404", 0x80190194u, "bits"},
      {data::table::hresult, "VSS_E_PROVIDER_VETO", 0x80042306u, "vss"},
      {data::table::hresult, "MF_E_UNSUPPORTED_STATE_TRANSITION", 0xC00D36DDu,
       "media_foundation"},
      {data::table::hresult, "DXGI_ERROR_DEVICE_REMOVED", 0x887A0005u,
       "windows"},
      // d3d8.h defines it again; it keeps the family of the first header.
      {data::table::hresult, "D3DERR_DEVICELOST", 0x88760868u, "direct3d9"},
      {data::table::hresult, "XPS_E_INVALID_NAME", 0x80520001u, "xps"},
      {data::table::hresult, "CTL_E_FILENOTFOUND", 0x800A0035u, "ole_controls"},
      {data::table::hresult, "CBS_E_SOURCE_MISSING", 0x800F081Fu, "well_known"},
      {data::table::ntstatus, "MS_VC_EXCEPTION", 0x406D1388u, "well_known"},
      {data::table::bugcheck, "SYSTEM_THREAD_EXCEPTION_NOT_HANDLED", 0x7E,
       "bugcheck"},
      {data::table::bugcheck, "IRQL_NOT_LESS_OR_EQUAL", 0x0A, "bugcheck"},
      {data::table::bugcheck, "DPC_WATCHDOG_VIOLATION", 0x133, "well_known"},
  };
  for (const known& k : rows) {
    SCOPED_TRACE(k.name);
    for (const table_view& t : tables) {
      std::uint32_t code = 0;
      const data::code_row* row = find(t, k.name, code);
      if (t.in == k.in) {
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(code, k.code);
        for (std::uint32_t i = 0; i < row->name_count; ++i) {
          if (std::strcmp(name_of(row->first_name + i), k.name) == 0) {
            EXPECT_STREQ(family_key(row->first_name + i), k.family);
          }
        }
      } else {
        EXPECT_EQ(row, nullptr) << "also in " << t.what;
      }
    }
  }
}

// Message ids and definitions of other kinds stay out of every table.
TEST(windows_tables, no_table_holds_what_is_no_code) {
  for (const char* name :
       {"BUGCHECK_MESSAGE_INTRO", "WINDOWS_NT_BANNER", "RASBASE",
        "FACILITY_WINDOWSUPDATE", "DISPID_ERROREVENT", "STATUS_SEVERITY_ERROR",
        "WBEM_FLAG_RETURN_IMMEDIATELY"}) {
    for (const table_view& t : tables) {
      std::uint32_t code = 0;
      EXPECT_EQ(find(t, name, code), nullptr) << name << " in " << t.what;
    }
  }
}

// The row of `code` in the table `in`, or null.
const data::code_row* row_of(data::table in, std::uint32_t code) {
  for (const table_view& t : tables) {
    if (t.in != in) continue;
    for (const data::code_row* row = t.begin; row != t.end; ++row) {
      if (row->code == code) return row;
    }
  }
  return nullptr;
}

TEST(windows_tables, well_known_codes_say_where_they_are_documented) {
  ASSERT_NE(std::size(data::well_known), 0u);
  for (const data::well_known_row& w : data::well_known) {
    SCOPED_TRACE(w.code);
    EXPECT_TRUE(
        starts_with(data::pooled(data::name_pool, w.source), "https://"));
    const data::code_row* row = row_of(w.in, w.code);
    ASSERT_NE(row, nullptr);
    EXPECT_NE(row->text, data::no_text);
    // Its names, if any, are the project's: no header names the code.
    for (std::uint32_t i = 0; i < row->name_count; ++i) {
      EXPECT_STREQ(family_key(row->first_name + i), "well_known");
    }
  }
}

// A few texts of each family, as written: a change of a generator or of the
// texts that loses or swaps them shows here.
TEST(windows_tables, each_family_has_its_texts) {
  struct sample {
    data::table in;
    std::uint32_t code;
    const char* starts;  // how the text begins
  };
  const sample samples[] = {
      {data::table::hresult, 0x80240017u, "None of the given updates"},
      {data::table::hresult, 0x80131500u,
       "A general managed exception occurred"},
      {data::table::hresult, 0x8004100Eu, "The WMI namespace named in"},
      {data::table::hresult, 0x80040E14u, "The command text has one"},
      {data::table::hresult, 0x80190194u, "The server answered with HTTP"},
      {data::table::hresult, 0x80042306u, "The shadow copy provider refused"},
      {data::table::hresult, 0x88760868u, "The Direct3D device has been"},
      {data::table::hresult, 0x800F081Fu, "The servicing stack found none"},
      {data::table::ras, 691, "The remote server did not"},
      {data::table::bugcheck, 0x7E, "An exception in one of"},
      {data::table::ntstatus, 0xE06D7363u, "A C++ exception thrown by"},
  };
  for (const sample& s : samples) {
    SCOPED_TRACE(s.starts);
    const data::code_row* row = row_of(s.in, s.code);
    ASSERT_NE(row, nullptr);
    ASSERT_NE(row->text, data::no_text);
    EXPECT_TRUE(starts_with(data::pooled(data::text_pool, row->text), s.starts))
        << data::pooled(data::text_pool, row->text);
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
