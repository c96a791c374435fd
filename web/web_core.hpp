// Copyright (c) 2026 The vantle-system developers.
// What the web page answers for the text in its box: vantle-errinfo's JSON.
//
// The text is split into words at spaces. One word that is a number or a name
// (or a number written wrong) is looked up as `vantle-errinfo --json WORD`
// looks it up; several words that are all numbers or names are looked up
// together, an array as the tool gives it; any other words are searched for,
// as `vantle-errinfo --json --search WORDS...` searches.
//
//   answer("0x80070005")     // {"input": "0x80070005", "category": ...}
//   answer("access denied")  // [{"kind": "win32", "code": 5, ...}, ...]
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
// program's name: "--json", then "--" and the words of a lookup, or
// "--search" and the words of a search ("--search=WORDS" when a word starts
// like an option). Empty for a query without words.
std::vector<std::string> arguments_for(std::string_view query);

// The tool's JSON for `query` (with its final line end); for a search with
// more than most_hits hits, {"input": query, "hits": N, "first": [...]}
// with the first most_hits of the hits the tool would list; or
// {"input": query, "error": ...} for a search shorter than shortest_search
// and when the tool refuses the arguments as a whole. Empty for a query
// without words.
std::string answer(std::string_view query);

}  // namespace web
}  // namespace vantle

#endif  // VANTLE_WEB_WEB_CORE_HPP
