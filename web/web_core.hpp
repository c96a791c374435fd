// Copyright (c) 2026 The vantle-system developers.
// What the web page answers for the text in its box: vantle-errinfo's JSON.
//
// The text is one line, as a person pastes it: the tool finds the codes in
// it (a number, a name, several codes, a line of a log), or, where it holds
// none, searches for its words, as `vantle-errinfo --json -- LINE` does.
//
//   answer("0x80070005")     // {"input": "0x80070005", "best": ...}
//   answer("access denied")  // {"input": "access denied", "search": ...}
#ifndef VANTLE_WEB_WEB_CORE_HPP
#define VANTLE_WEB_WEB_CORE_HPP

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace vantle {
namespace web {

// The fewest characters (in all words together) that a search takes: a
// shorter one would match most codes, and a person who types a word has not
// finished it yet.
constexpr std::size_t shortest_search = 3;

// The most hits of a search that the answer holds: the page shows no more,
// and writing thousands takes longer than a keystroke may.
constexpr std::size_t most_hits = 50;

// The arguments that vantle-errinfo is given for `query`, without the
// program's name: "--json", "--" and the query's words on one line, one
// space apart. Empty for a query without words.
std::vector<std::string> arguments_for(std::string_view query);

// The tool's JSON for `query` (with its final line end), but a search
// holds only its best most_hits hits ("count" says how many there are); or
// {"input": query, "error": ...} for a search shorter than shortest_search
// and when the tool refuses the arguments as a whole. Empty for a query
// without words.
std::string answer(std::string_view query);

}  // namespace web
}  // namespace vantle

#endif  // VANTLE_WEB_WEB_CORE_HPP
