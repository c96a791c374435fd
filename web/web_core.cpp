// Copyright (c) 2026 The vantle-system developers.
#include "web/web_core.hpp"

#include "tools/errinfo_names.hpp"
#include "tools/errinfo_parse.hpp"
#include "tools/errinfo_report.hpp"

namespace vantle {
namespace web {
namespace {

using errinfo::code_hit;
using errinfo::parse_arguments;
using errinfo::parse_result;
using errinfo::request_kind;
using errinfo::search_codes;

std::vector<std::string> words_of(std::string_view query) {
  constexpr std::string_view spaces = " \t\r\n\f\v";
  std::vector<std::string> words;
  std::size_t begin = query.find_first_not_of(spaces);
  while (begin != std::string_view::npos) {
    const std::size_t end = query.find_first_of(spaces, begin);
    words.emplace_back(query.substr(begin, end - begin));
    begin = end == std::string_view::npos
                ? end
                : query.find_first_not_of(spaces, end);
  }
  return words;
}

// Whether `word` is one the tool reads as a code or a value: a number, or a
// name it knows.
bool names_something(const std::string& word) {
  const parse_result parsed = parse_arguments({"--", word});
  return parsed.requests.size() == 1 &&
         parsed.requests[0].kind != request_kind::bad_input;
}

// Whether `word` is meant as a number: it starts with a digit, or with a
// sign before a digit. Such a word that does not read is a bad number, not a
// word to search for.
bool looks_numeric(const std::string& word) {
  const auto digit = [](char c) { return c >= '0' && c <= '9'; };
  return digit(word[0]) ||
         (word.size() > 1 && (word[0] == '-' || word[0] == '+') &&
          digit(word[1]));
}

// Whether the tool would read `word`, after --search, as an option.
bool looks_like_option(const std::string& word) {
  return word.size() > 1 && word[0] == '-' &&
         !(word[1] >= '0' && word[1] <= '9');
}

std::string error_json(std::string_view query, std::string_view problem) {
  return "{\"input\": " + errinfo::json_string(query) +
         ", \"error\": " + errinfo::json_string(problem) + "}\n";
}

// The answer to a search: its hits as the tool lists them, an array; or,
// for more than most_hits, {"input", "hits", "first"}: their number and the
// first most_hits of them.
std::string search_json(std::string_view query,
                        const std::vector<code_hit>& hits) {
  if (hits.empty()) return "[]\n";
  const bool cut = hits.size() > most_hits;
  std::string out = cut ? "{\"input\": " + errinfo::json_string(query) +
                              ", \"hits\": " + std::to_string(hits.size()) +
                              ", \"first\": [\n"
                        : "[\n";
  const std::size_t count = cut ? most_hits : hits.size();
  for (std::size_t i = 0; i < count; ++i) {
    out += errinfo::json_hit(hits[i]);
    out += i + 1 < count ? ",\n" : "\n";
  }
  return out + (cut ? "]}\n" : "]\n");
}

}  // namespace

std::vector<std::string> arguments_for(std::string_view query) {
  std::vector<std::string> words = words_of(query);
  if (words.empty()) return words;
  bool lookup = words.size() == 1 && looks_numeric(words[0]);
  if (!lookup) {
    lookup = true;
    for (const std::string& word : words)
      lookup = lookup && names_something(word);
  }
  if (lookup) {
    words.insert(words.begin(), {"--json", "--"});
    return words;
  }
  bool option_like = false;
  for (const std::string& word : words)
    option_like = option_like || looks_like_option(word);
  if (!option_like) {
    words.insert(words.begin(), {"--json", "--search"});
    return words;
  }
  // Words that the tool would take for options go in --search=WORDS.
  std::string joined = "--search=";
  for (std::size_t i = 0; i < words.size(); ++i) {
    if (i != 0) joined += ' ';
    joined += words[i];
  }
  return {"--json", joined};
}

std::string answer(std::string_view query) {
  const std::vector<std::string> arguments = arguments_for(query);
  if (arguments.empty()) return {};
  if (arguments[1] != "--") {
    std::size_t letters = 0;
    for (const std::string& word : words_of(query)) letters += word.size();
    if (letters < shortest_search) {
      return error_json(query,
                        "neither a number nor a name, and too short to search "
                        "for: a search takes " +
                            std::to_string(shortest_search) +
                            " characters or more");
    }
  }
  const parse_result parsed = parse_arguments(arguments);
  if (parsed.requests.empty()) {
    return error_json(query, parsed.errors.empty() ? "nothing was asked"
                                                   : parsed.errors.front());
  }
  // A search is written here, not by render: the hits the page does not
  // show take longer to write than a keystroke may.
  if (parsed.requests.size() == 1 &&
      parsed.requests[0].kind == request_kind::search) {
    return search_json(query, search_codes(parsed.requests[0].text));
  }
  return errinfo::render(parsed.requests, true);
}

}  // namespace web
}  // namespace vantle
