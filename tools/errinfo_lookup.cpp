// Copyright (c) 2026 The vantle-system developers.
#include "tools/errinfo_lookup.hpp"

#include <algorithm>
#include <atomic>
#include <optional>

#include <vantle/system/error_code.hpp>
#include <vantle/system/generic_condition.hpp>

#include "tools/errinfo_names.hpp"

namespace vantle {
namespace errinfo {
namespace {

using vantle::system::error_category;
using vantle::system::generic_condition;
using vantle::system::get_generic_category;
using vantle::system::get_system_category;
using vantle::system::portable_condition;

// A failure HRESULT of FACILITY_WIN32 whose code field is 0.
constexpr std::uint32_t facility_win32_no_code = 0x80070000u;

constexpr std::string_view no_text = "Unknown error";

std::atomic<text_converter> converter{nullptr};

// A text of the system or the runtime, in UTF-8.
std::string utf8_text(std::string text) {
  if (const text_converter convert = converter.load()) return convert(text);
  return text;
}

std::string category_message(const error_category& category,
                             std::int32_t value) {
  return utf8_text(category.message(value));
}

char folded(char c) {
  return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

std::uint32_t bits_of(std::int32_t value) {
  return static_cast<std::uint32_t>(value);
}

std::int32_t as_value(std::uint32_t bits) {
  return bits <= 0x7FFFFFFFu
             ? static_cast<std::int32_t>(bits)
             : -static_cast<std::int32_t>(0xFFFFFFFFu - bits) - 1;
}

// The library's text of `code` in the system category, or nothing where it
// has none (where it gives its fallback text).
std::optional<std::string> system_text(std::uint32_t code) {
  std::string text = category_message(get_system_category(), as_value(code));
  if (text == no_text) return std::nullopt;
  return text;
}

// A text of the tables trimmed as the library trims a system text: the line
// ends, then one full stop.
std::optional<std::string> table_text(const char* text) {
  if (text == nullptr) return std::nullopt;
  std::string_view view(text);
  while (!view.empty() && (view.back() == '\n' || view.back() == '\r')) {
    view.remove_suffix(1);
  }
  if (!view.empty() && view.back() == '.') view.remove_suffix(1);
  return std::string(view);
}

std::optional<std::string> table_text(code_table table, std::uint32_t code) {
  const std::optional<code_entry> entry = find_code(table, code);
  return entry ? table_text(entry->text) : std::nullopt;
}

std::vector<const char*> names_of(const std::optional<code_entry>& entry) {
  std::vector<const char*> names;
  if (entry) {
    for (std::size_t i = 0; i < entry->name_count; ++i) {
      names.push_back(name_at(entry->first_name + i));
    }
  }
  return names;
}

std::vector<code_family> families_of(const std::optional<code_entry>& entry) {
  std::vector<code_family> families;
  if (entry) {
    for (std::size_t i = 0; i < entry->name_count; ++i) {
      families.push_back(family_at(entry->first_name + i));
    }
  }
  return families;
}

// The names of `value` read in `category`: the SDK name in the system
// category, the errno name and enumerator in the generic one.
void name_value(const error_category& category, std::int32_t value,
                const char*& name, const char*& enumerator) {
  name = nullptr;
  enumerator = nullptr;
  if (&category == &get_system_category()) {
    name = system_code_name(value);
  } else if (&category == &get_generic_category()) {
    if (const generic_names* names = generic_names_of(value)) {
      name = names->errno_name;
      enumerator = names->enumerator;
    }
  }
}

// The generic category's text of `value`, or the tool's own where the
// runtime has none for a value generic_condition names.
std::string generic_text(std::int32_t value, bool& own) {
  std::string text = category_message(get_generic_category(), value);
  own = false;
  if (text.compare(0, no_text.size(), no_text) == 0) {
    if (const char* mine = own_generic_text(value)) {
      own = true;
      return mine;
    }
  }
  return text;
}

condition_report condition_of(const error_category& category,
                              std::int32_t value) {
  const portable_condition condition = category.default_condition(value);
  condition_report out;
  out.category = condition.category->name();
  out.value = condition.value;
  name_value(*condition.category, condition.value, out.name, out.enumerator);
  if (condition.category == &get_generic_category()) {
    out.message = generic_text(condition.value, out.own_text);
  } else {
    out.message = category_message(*condition.category, condition.value);
  }
  out.itself = condition.category == &category && condition.value == value;
  return out;
}

void describe_value(answer& out, const error_category& category,
                    std::int32_t value) {
  out.category = category.name();
  out.value = value;
  name_value(category, value, out.name, out.enumerator);
  bool own = false;
  out.message = &category == &get_generic_category()
                    ? generic_text(value, own)
                    : category_message(category, value);
  out.condition = condition_of(category, value);
}

// The candidate codes that the system category maps onto {value, generic}.
std::vector<code_report> codes_mapping_onto(std::int32_t value) {
  const error_category& system = get_system_category();
  const error_category& generic = get_generic_category();
  std::vector<code_report> codes;
  for (std::int32_t code = 0; code <= last_candidate_code; ++code) {
    const portable_condition condition = system.default_condition(code);
    if (condition.category == &generic && condition.value == value) {
      codes.push_back(
          {code, system_code_name(code), category_message(system, code)});
    }
  }
  return codes;
}

// An HRESULT's facility name: an N-bit value's facility is that of the
// NTSTATUS it wraps, and a customer value's facilities are its own.
const char* hresult_facility_name(const hresult_fields& fields) {
  if (fields.customer) return nullptr;
  return facility_name(fields.n ? code_table::ntstatus : code_table::hresult,
                       fields.facility);
}

// The project's text of a hit, untrimmed, or null: an HRESULT without one of
// its own has that of the Win32 code or NTSTATUS it wraps.
const char* hit_text(const code_entry& entry) {
  if (entry.text != nullptr || entry.table != code_table::hresult) {
    return entry.text;
  }
  const hresult_fields fields = decode_hresult(entry.code);
  std::optional<code_entry> wrapped;
  if (fields.win32) {
    wrapped = find_code(code_table::win32, *fields.win32);
  } else if (fields.ntstatus) {
    wrapped = find_code(code_table::ntstatus, *fields.ntstatus);
  }
  return wrapped ? wrapped->text : nullptr;
}

code_hit hit_of(const code_entry& entry) {
  return {entry.table,        entry.code,   names_of(entry),
          families_of(entry), entry.source, table_text(hit_text(entry))};
}

// An answer of `kind` to `request`, with what the request says of how its
// input was read.
answer answer_to(const request& request, answer_kind kind) {
  answer out;
  out.kind = kind;
  out.input = request.text;
  out.matched = request.matched;
  out.note = request.note;
  return out;
}

answer resolve_system_code(const request& request) {
  answer out = answer_to(request, answer_kind::system_code);
  const std::uint32_t bits = bits_of(request.value);
  out.bits = bits;
  const hresult_fields fields = decode_hresult(bits);
  describe_value(
      out, get_system_category(),
      fields.win32 ? static_cast<std::int32_t>(*fields.win32) : request.value);
  if (fields.win32) out.hresult = bits;
  std::vector<reading_key> keys = readings_of(bits, request.table);
  if (request.alternative) {
    for (const reading_key& key :
         readings_of(bits_of(*request.alternative), std::nullopt)) {
      if (std::find(keys.begin(), keys.end(), key) == keys.end()) {
        keys.push_back(key);
      }
    }
  }
  for (const reading_key& key : keys) {
    out.readings.push_back(describe_reading(key.table, key.code));
  }
  // The best reading comes first: the likeliest one that has a name (an
  // HRESULT_FROM_WIN32 without a name of its own gives way to the code it
  // wraps), or else the likeliest.
  const auto named =
      std::find_if(out.readings.begin(), out.readings.end(),
                   [](const reading_report& reading) {
                     return !reading.names.empty() || reading.source != nullptr;
                   });
  if (named != out.readings.end()) {
    std::rotate(out.readings.begin(), named, named + 1);
  }
  if (out.name == nullptr) {
    // A code that no Win32 name gives: the first name of its first reading.
    for (const reading_report& reading : out.readings) {
      if (reading.code == bits && !reading.names.empty()) {
        out.name = reading.names.front();
        break;
      }
    }
  }
  return out;
}

answer condition_answer(const request& request) {
  answer out = answer_to(request, answer_kind::generic);
  out.from_generic_option = request.from_generic_option;
  out.bits = bits_of(request.value);
  describe_value(out, get_generic_category(), request.value);
  return out;
}

answer resolve_generic(const request& request) {
  answer out = condition_answer(request);
  out.codes = codes_mapping_onto(request.value);
  return out;
}

// ---------------------------------------------------------------------------
// Search

// Words that stand for one another in a search, the first of each group
// standing for them all. Multi-word forms are joined before (see
// joined_forms).
constexpr const char* const stem_groups[][6] = {
    {"timeout", "timeouts", "timedout", nullptr},
    {"deny", "denied", "denies", "denial", nullptr},
    {"cert", "certs", "certificate", "certificates", nullptr},
    {"connect", "connection", "connections", "connected", "connecting",
     nullptr},
    {"refuse", "refused", "refuses", nullptr},
    {"fail", "failed", "fails", "failure", "failures", nullptr},
    {"exist", "exists", "existed", "existing", nullptr},
    {"permission", "permissions", "permitted", nullptr},
    {"find", "found", "finding", nullptr},
    {"abort", "aborted", "aborts", nullptr},
    {"expire", "expired", "expires", nullptr},
    {"directory", "directories", "dir", "folder", nullptr},
    {"file", "files", nullptr},
    {"access", "accessed", nullptr},
    {"memory", "mem", nullptr},
    {"unavailable", "unavail", nullptr},
};

// The group of `word`, or null.
const char* const* group_of(std::string_view word) {
  for (const auto& group : stem_groups) {
    for (const char* const* form = group; *form != nullptr; ++form) {
      if (word == *form) return group;
    }
  }
  return nullptr;
}

// The stem a word is matched by: its group's first word, or the word
// without a plural s.
std::string stem_of(std::string_view word) {
  if (const char* const* group = group_of(word)) return group[0];
  if (word.size() > 3 && word.back() == 's' && word[word.size() - 2] != 's') {
    word.remove_suffix(1);
    if (const char* const* group = group_of(word)) return group[0];
  }
  return std::string(word);
}

constexpr std::string_view stop_words[] = {"a",   "an",   "the",  "is", "are",
                                           "was", "were", "be",   "of", "to",
                                           "has", "have", "been", "in"};

bool is_word_char(char c) {
  return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_';
}

// `text` in lower case, with the multi-word forms of a stem group joined
// into one word ("timed out", "time-out" and "time out" become "timeout").
std::string joined_forms(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (char c : text) out += folded(c);
  constexpr std::string_view forms[] = {"timed out", "timed-out", "time out",
                                        "time-out"};
  for (std::string_view form : forms) {
    for (std::size_t at = out.find(form); at != std::string::npos;
         at = out.find(form, at)) {
      const bool starts = at == 0 || !is_word_char(out[at - 1]);
      const std::size_t end = at + form.size();
      const bool ends = end == out.size() || !is_word_char(out[end]);
      if (starts && ends) {
        out.replace(at, form.size(), "timeout");
        at += 7;
      } else {
        at += form.size();
      }
    }
  }
  return out;
}

// The words of an already folded text, split at everything but letters,
// digits and underscores (or, with `parts`, at underscores too).
std::vector<std::string> split_words(std::string_view text, bool parts) {
  std::vector<std::string> out;
  std::size_t i = 0;
  while (i < text.size()) {
    while (i < text.size() &&
           (!is_word_char(text[i]) || (parts && text[i] == '_'))) {
      ++i;
    }
    std::size_t end = i;
    while (end < text.size() && is_word_char(text[end]) &&
           !(parts && text[end] == '_')) {
      ++end;
    }
    if (end > i) out.emplace_back(text.substr(i, end - i));
    i = end;
  }
  return out;
}

// A code of the tables as a search sees it, prepared once.
struct search_entry {
  code_entry entry;
  std::vector<std::string> names;  // in lower case
  // The stems of each name's parts (split at underscores), sorted.
  std::vector<std::vector<std::string>> name_stems;
  std::vector<std::string> text_stems;  // the stems of the text's words
  // The stems of the words of its names' families, where a family's name
  // says more than "Windows": Windows Update, Background Intelligent
  // Transfer Service (BITS).
  std::vector<std::string> family_stems;
  std::string haystack;  // names, text and families, folded and joined
};

const std::vector<search_entry>& search_index() {
  static const std::vector<search_entry> index = [] {
    std::vector<search_entry> out;
    for (code_table table : all_tables) {
      const std::size_t size = table_size(table);
      for (std::size_t i = 0; i < size; ++i) {
        search_entry e;
        e.entry = table_entry(table, i);
        for (std::size_t n = 0; n < e.entry.name_count; ++n) {
          std::string name = joined_forms(name_at(e.entry.first_name + n));
          std::vector<std::string> stems;
          for (const std::string& part : split_words(name, true)) {
            stems.push_back(stem_of(part));
          }
          std::sort(stems.begin(), stems.end());
          e.name_stems.push_back(std::move(stems));
          e.haystack += name;
          e.haystack += ' ';
          e.names.push_back(std::move(name));
        }
        if (const char* text = hit_text(e.entry)) {
          const std::string folded_text = joined_forms(text);
          for (const std::string& word : split_words(folded_text, false)) {
            e.text_stems.push_back(stem_of(word));
          }
          e.haystack += folded_text;
        }
        std::string families;
        for (std::size_t n = 0; n < e.entry.name_count; ++n) {
          const code_family family = family_at(e.entry.first_name + n);
          const std::string_view key = family.key;
          if (key == "windows" || key == "ntstatus" ||
              key == "network_management" || key == "well_known") {
            continue;
          }
          const std::string label = joined_forms(family.label);
          if (families.find(label) != std::string::npos) continue;
          for (const std::string& word : split_words(label, false)) {
            e.family_stems.push_back(stem_of(word));
          }
          families += ' ' + label;
        }
        e.haystack += families;
        std::sort(e.text_stems.begin(), e.text_stems.end());
        std::sort(e.family_stems.begin(), e.family_stems.end());
        out.push_back(std::move(e));
      }
    }
    return out;
  }();
  return index;
}

bool holds(const std::vector<std::string>& sorted, const std::string& word) {
  return std::binary_search(sorted.begin(), sorted.end(), word);
}

bool is_digit_char(char c) { return c >= '0' && c <= '9'; }

// Whether `haystack` holds the number `digits` whole, not as digits of a
// longer number (5 is in "RAID-5" and "PARAMETER_5", not in "256").
bool holds_number(std::string_view haystack, std::string_view digits) {
  for (std::size_t at = haystack.find(digits); at != std::string_view::npos;
       at = haystack.find(digits, at + 1)) {
    const std::size_t end = at + digits.size();
    if ((at == 0 || !is_digit_char(haystack[at - 1])) &&
        (end == haystack.size() || !is_digit_char(haystack[end]))) {
      return true;
    }
  }
  return false;
}

// Whether `haystack` holds `word` or, for a word of a stem group, any word
// of its group; a number only whole.
bool holds_somewhere(std::string_view haystack, const std::string& word) {
  if (!word.empty() && std::all_of(word.begin(), word.end(), is_digit_char)) {
    return holds_number(haystack, word);
  }
  if (haystack.find(word) != std::string_view::npos) return true;
  const char* const* group = group_of(word);
  if (group == nullptr && word.size() > 3 && word.back() == 's') {
    group = group_of(std::string_view(word).substr(0, word.size() - 1));
  }
  if (group == nullptr) return false;
  for (const char* const* form = group; *form != nullptr; ++form) {
    if (haystack.find(*form) != std::string_view::npos) return true;
  }
  return false;
}

// Whether a name's parts hold every stem, some of them run together in one
// part (ACCESSDENIED, WSAETIMEDOUT): then the count of parts that hold
// none, and one more, so that such names come after those that split the
// words.
std::optional<int> run_together(const std::vector<std::string>& parts,
                                const std::vector<std::string>& stems) {
  std::vector<bool> used(parts.size(), false);
  for (const std::string& stem : stems) {
    bool held = false;
    for (std::size_t i = 0; i < parts.size() && !held; ++i) {
      if (parts[i] == stem) {
        held = used[i] = true;
        continue;
      }
      const char* const* group = group_of(stem);
      const char* const alone[] = {stem.c_str(), nullptr};
      for (const char* const* form = group != nullptr ? group : alone;
           *form != nullptr && !held; ++form) {
        const std::string_view f(*form);
        if (f.size() >= 4 && parts[i].size() > f.size() &&
            parts[i].find(f) != std::string::npos) {
          held = used[i] = true;
        }
      }
    }
    if (!held) return std::nullopt;
  }
  return static_cast<int>(std::count(used.begin(), used.end(), false)) + 1;
}

// The rank of `e` for `words` (lower is better), or nothing where some
// word is nowhere in it: 0 for a name equal to a word; 100 and up for a
// name whose parts hold every word, the fewer other parts the better; 200
// for names that hold them (190 where one begins with the first word); 300
// for a text that holds them as words; 350
// for the names of its families that do; 400 for the rest.
std::optional<int> rank_of(const search_entry& e,
                           const std::vector<std::string>& words,
                           const std::vector<std::string>& stems) {
  for (const std::string& word : words) {
    if (!holds_somewhere(e.haystack, word)) return std::nullopt;
  }
  for (const std::string& name : e.names) {
    for (const std::string& word : words) {
      if (name == word) return 0;
    }
  }
  const auto all = [&stems](const std::vector<std::string>& in) {
    return std::all_of(stems.begin(), stems.end(),
                       [&in](const std::string& s) { return holds(in, s); });
  };
  std::optional<int> best_name;
  for (const std::vector<std::string>& parts : e.name_stems) {
    int other = 0;
    if (all(parts)) {
      other =
          static_cast<int>(parts.size() - std::min(parts.size(), stems.size()));
    } else if (const std::optional<int> run = run_together(parts, stems)) {
      other = *run;
    } else {
      continue;
    }
    other = std::min(other, 99);
    if (!best_name || 100 + other < *best_name) best_name = 100 + other;
  }
  if (best_name) return best_name;
  std::string names;
  for (const std::string& name : e.names) names += name + ' ';
  if (std::all_of(words.begin(), words.end(), [&names](const std::string& w) {
        return holds_somewhere(names, w);
      })) {
    // A name that begins with the first word (BG_E_ of BG_E_NOT_FOUND, not
    // of CORDBG_E_...) before the names that hold it further in.
    for (const std::string& name : e.names) {
      if (name.compare(0, words.front().size(), words.front()) == 0) {
        return 190;
      }
    }
    return 200;
  }
  if (all(e.text_stems)) return 300;
  if (all(e.family_stems)) return 350;
  return 400;
}

}  // namespace

std::vector<std::string> search_words(std::string_view text) {
  const std::string folded_text = joined_forms(text);
  std::vector<std::string> words = split_words(folded_text, false);
  std::vector<std::string> kept;
  for (const std::string& word : words) {
    if (std::find(std::begin(stop_words), std::end(stop_words), word) ==
        std::end(stop_words)) {
      kept.push_back(word);
    }
  }
  return kept.empty() ? words : kept;
}

std::vector<code_hit> search_codes(std::string_view text) {
  const std::vector<std::string> words = search_words(text);
  std::vector<code_hit> hits;
  if (words.empty()) return hits;
  std::vector<std::string> stems;
  for (const std::string& word : words) stems.push_back(stem_of(word));
  struct ranked {
    int rank;
    const search_entry* entry;
  };
  std::vector<ranked> found;
  for (const search_entry& e : search_index()) {
    if (const std::optional<int> rank = rank_of(e, words, stems)) {
      found.push_back({*rank, &e});
    }
  }
  std::stable_sort(found.begin(), found.end(),
                   [](const ranked& a, const ranked& b) {
                     if (a.rank != b.rank) return a.rank < b.rank;
                     return a.entry->entry.code < b.entry->entry.code;
                   });
  hits.reserve(found.size());
  for (const ranked& r : found) hits.push_back(hit_of(r.entry->entry));
  return hits;
}

std::vector<code_hit> list_table(code_table table) {
  std::vector<code_hit> hits;
  const std::size_t size = table_size(table);
  hits.reserve(size);
  for (std::size_t i = 0; i < size; ++i) {
    hits.push_back(hit_of(table_entry(table, i)));
  }
  return hits;
}

reading_report describe_reading(code_table table, std::uint32_t code) {
  reading_report out;
  out.table = table;
  out.code = code;
  const std::optional<code_entry> entry = find_code(table, code);
  out.names = names_of(entry);
  out.families = families_of(entry);
  if (entry) out.source = entry->source;
  switch (table) {
    case code_table::win32:
      out.condition = condition_of(get_system_category(), as_value(code));
      out.message = system_text(code);
      break;
    case code_table::hresult:
      out.hresult = decode_hresult(code);
      out.facility_name = hresult_facility_name(out.hresult);
      // The library's text of a number up to 65535 is the Win32 code's; so
      // is Windows' text of 0x80070000, ERROR_SUCCESS's, which does not
      // hold for a failure.
      if (code > 0xFFFFu && code != facility_win32_no_code) {
        out.message = system_text(code);
      }
      if (!out.message && out.hresult.win32) {
        out.message = system_text(*out.hresult.win32);
      }
      if (!out.message && out.hresult.ntstatus) {
        out.message = table_text(code_table::ntstatus, *out.hresult.ntstatus);
      }
      if (!out.message) out.message = table_text(table, code);
      if (out.hresult.win32) {
        out.wrapped_name =
            system_code_name(static_cast<std::int32_t>(*out.hresult.win32));
      }
      break;
    case code_table::ntstatus: {
      out.ntstatus = decode_ntstatus(code);
      out.facility_name =
          out.ntstatus.customer
              ? nullptr
              : facility_name(code_table::ntstatus, out.ntstatus.facility);
      out.message = table_text(table, code);
      // The system's translation where the program has one (on Windows),
      // else what it answered for the statuses the headers name.
      const ntstatus_translator translate = get_ntstatus_translator();
      if (const std::optional<std::uint32_t> translated =
              translate != nullptr
                  ? std::optional<std::uint32_t>(translate(code))
                  : recorded_ntstatus_win32(code)) {
        // RtlNtStatusToDosError answers ERROR_MR_MID_NOT_FOUND (317) for a
        // status it has no Win32 code for; only STATUS_MESSAGE_NOT_FOUND
        // really stands for it.
        constexpr std::uint32_t no_translation = 317;
        constexpr std::uint32_t status_message_not_found = 0xC0000109u;
        const std::uint32_t win32 = *translated;
        if (win32 != no_translation || code == status_message_not_found) {
          out.ntstatus_win32 = win32;
          out.wrapped_name = system_code_name(static_cast<std::int32_t>(win32));
        } else {
          out.ntstatus_untranslated = true;
        }
      }
      break;
    }
    case code_table::netmsg:
    case code_table::ras:
    case code_table::bugcheck:
      out.message = table_text(table, code);
      break;
  }
  return out;
}

answer resolve_condition(const request& request) {
  return condition_answer(request);
}

bool is_known(const answer& a) {
  switch (a.kind) {
    case answer_kind::system_code:
      return !a.readings.empty() && (!a.readings.front().names.empty() ||
                                     a.readings.front().source != nullptr);
    case answer_kind::generic:
      return generic_names_of(a.value) != nullptr;
    case answer_kind::search:
    case answer_kind::code_table:
      return a.hit_count != 0;
    case answer_kind::mapping:
      return !a.rows.empty();
    case answer_kind::bad_input:
      break;
  }
  return false;
}

answer resolve(const request& request, std::optional<std::size_t> most_hits) {
  switch (request.kind) {
    case request_kind::system_code:
      return resolve_system_code(request);
    case request_kind::generic_value:
      return resolve_generic(request);
    case request_kind::search:
    case request_kind::code_table: {
      answer out = answer_to(request, request.kind == request_kind::search
                                          ? answer_kind::search
                                          : answer_kind::code_table);
      if (request.kind == request_kind::search) {
        out.words = search_words(request.text);
        out.hits = search_codes(request.text);
      } else {
        out.table = request.table.value_or(code_table::win32);
        out.hits = list_table(*out.table);
      }
      out.hit_count = out.hits.size();
      if (most_hits && out.hits.size() > *most_hits) {
        out.hits.resize(*most_hits);
      }
      return out;
    }
    case request_kind::mapping_table: {
      answer out;
      out.kind = answer_kind::mapping;
      out.input = request.text;
      const error_category& system = get_system_category();
      for (std::int32_t code = 0; code <= last_candidate_code; ++code) {
        const portable_condition condition = system.default_condition(code);
        if (condition.category != &system || condition.value != code) {
          vantle::errinfo::request row;
          row.kind = request_kind::system_code;
          row.text = std::to_string(code);
          row.value = code;
          out.rows.push_back(resolve_system_code(row));
        }
      }
      return out;
    }
    case request_kind::bad_input:
      break;
  }
  answer out;
  out.kind = answer_kind::bad_input;
  out.input = request.text;
  out.problem = request.problem;
  return out;
}

const char* own_generic_text(std::int32_t value) noexcept {
  struct row {
    generic_condition condition;
    const char* text;
  };
  // In the tool's own words, for the conditions a runtime may have no text
  // for (the Windows runtime has none for the socket conditions).
  static constexpr row rows[] = {
      {generic_condition::address_family_not_supported,
       "This kind of network address is not supported"},
      {generic_condition::address_in_use,
       "Another socket holds this network address"},
      {generic_condition::address_not_available,
       "The address is not one of this machine's"},
      {generic_condition::already_connected,
       "The socket has a connection already"},
      {generic_condition::connection_aborted,
       "This machine dropped the connection"},
      {generic_condition::connection_already_in_progress,
       "An earlier request on this socket is still under way"},
      {generic_condition::connection_refused,
       "The other end turned the connection down"},
      {generic_condition::connection_reset,
       "The other end broke the connection off"},
      {generic_condition::destination_address_required,
       "Sending needs a destination address"},
      {generic_condition::host_unreachable, "No route leads to the host"},
      {generic_condition::message_size,
       "The message does not fit in one datagram"},
      {generic_condition::network_down, "The network is not working"},
      {generic_condition::network_reset,
       "The network dropped the connection as it restarted"},
      {generic_condition::network_unreachable,
       "No route leads to that network"},
      {generic_condition::no_buffer_space,
       "No room is left for the socket's buffers"},
      {generic_condition::no_protocol_option,
       "The socket option or its level is not known"},
      {generic_condition::not_a_socket, "The handle is not a socket"},
      {generic_condition::not_connected, "The socket has no connection"},
      {generic_condition::operation_aborted,
       "The operation was called off before it finished"},
      {generic_condition::operation_in_progress,
       "The operation has started and is still under way"},
      {generic_condition::operation_not_supported,
       "The socket cannot do this operation"},
      {generic_condition::would_block,
       "The operation would have to wait, and the socket does not wait"},
      {generic_condition::protocol_not_supported,
       "This protocol is not supported"},
      {generic_condition::timed_out, "The other end did not answer in time"},
      {generic_condition::wrong_protocol_type,
       "The protocol does not suit this kind of socket"},
  };
  for (const row& r : rows) {
    if (static_cast<std::int32_t>(r.condition) == value) return r.text;
  }
  return nullptr;
}

void set_text_converter(text_converter function) noexcept {
  converter.store(function);
}

}  // namespace errinfo
}  // namespace vantle
