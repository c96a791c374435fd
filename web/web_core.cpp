// Copyright (c) 2026 The vantle-system developers.
#include "web/web_core.hpp"

#include "tools/errinfo_lookup.hpp"
#include "tools/errinfo_parse.hpp"
#include "tools/errinfo_render.hpp"

namespace vantle {
namespace web {
namespace {

using errinfo::parse_arguments;
using errinfo::parse_result;
using errinfo::request_kind;

constexpr std::string_view spaces = " \t\r\n\f\v";

std::string error_json(std::string_view query, std::string_view problem) {
  return "{\"input\": " + errinfo::json_string(query) +
         ", \"error\": " + errinfo::json_string(problem) + "}\n";
}

}  // namespace

std::vector<std::string> arguments_for(std::string_view query) {
  std::string line;
  std::size_t begin = query.find_first_not_of(spaces);
  while (begin != std::string_view::npos) {
    const std::size_t end = query.find_first_of(spaces, begin);
    if (!line.empty()) line += ' ';
    line.append(query.substr(begin, end - begin));
    begin = end == std::string_view::npos
                ? end
                : query.find_first_not_of(spaces, end);
  }
  if (line.empty()) return {};
  return {"--json", "--", line};
}

std::string answer(std::string_view query) {
  const std::vector<std::string> arguments = arguments_for(query);
  if (arguments.empty()) return {};
  const parse_result parsed = parse_arguments(arguments);
  if (parsed.requests.empty()) {
    return error_json(query, parsed.errors.empty() ? "nothing was asked"
                                                   : parsed.errors.front());
  }
  if (parsed.requests.size() == 1 &&
      parsed.requests[0].kind == request_kind::search) {
    std::size_t letters = 0;
    for (char c : parsed.requests[0].text) letters += c != ' ';
    if (letters < shortest_search) {
      return error_json(query,
                        "neither a number nor a name, and too short to search "
                        "for: a search takes " +
                            std::to_string(shortest_search) +
                            " characters or more");
    }
  }
  // The answers as the tool writes them, but a search's hits cut to the
  // best most_hits: the page shows no more, and writing thousands takes
  // longer than a keystroke may.
  errinfo::string_output out;
  errinfo::answer_writer writer(out, errinfo::output_format::json,
                                parsed.requests.size());
  for (const errinfo::request& request : parsed.requests) {
    writer.add(errinfo::resolve(request, most_hits));
  }
  writer.finish();
  return out.text();
}

}  // namespace web
}  // namespace vantle
