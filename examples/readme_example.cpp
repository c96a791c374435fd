#include <vantle/system/generic_condition.hpp>

#include <iostream>

int main() {
  using namespace vantle::system;

  // A Windows failure as GetLastError reports it: ERROR_ACCESS_DENIED.
  const error_code failure{5, get_system_category()};

  // Compared with the portable condition the caller cares about (EACCES).
  if (failure == generic_condition::permission_denied) {
    std::cout << failure << " means permission denied: " << failure.message()
              << '\n';
    return 0;
  }
  return 1;
}
