#include <vantle/system/generic_condition.hpp>
#include <vantle/system/system_error.hpp>

#include <iostream>
#include <string>

using namespace vantle::system;

// Reads a TCP port number. A caller that passes `ec` gets the failure there;
// a caller that passes nothing gets a system_error.
int parse_port(const std::string& text, error_code& ec = throws) {
  if (text.empty() || text.find_first_not_of("0123456789") != text.npos) {
    set_or_throw(ec, make_error_code(generic_condition::invalid_argument),
                 "parse_port");
    return 0;
  }
  const unsigned long port = text.size() <= 5 ? std::stoul(text) : 0;
  if (port < 1 || port > 65535) {
    set_or_throw(ec, make_error_code(generic_condition::result_out_of_range),
                 "parse_port");
    return 0;
  }
  set_or_throw(ec, error_code{}, "parse_port");  // success clears `ec`
  return static_cast<int>(port);
}

int main() {
  error_code ec;
  parse_port("80x", ec);
  std::cout << "80x: " << ec << '\n';  // generic:22
  const bool reported = ec == generic_condition::invalid_argument;

  bool thrown = false;
  try {
    parse_port("99999");
  } catch (const system_error& e) {
    std::cout << e.what() << '\n';  // parse_port: <text for ERANGE>
    thrown = e.code() == generic_condition::result_out_of_range;
  }
  return reported && thrown && parse_port("8080") == 8080 ? 0 : 1;
}
