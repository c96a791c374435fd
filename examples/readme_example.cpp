#include <vantle/system/error_code.hpp>

#include <cstdio>

int main() {
  using namespace vantle::system;

  // A Windows failure as GetLastError reports it: ERROR_ACCESS_DENIED.
  const error_code failure{5, &get_system_category()};
  // The portable condition the caller cares about: EACCES.
  const portable_condition permission_denied{13, &get_generic_category()};

  const error_category& category = *failure.category;
  if (category.equivalent(failure.value, permission_denied)) {
    std::printf("%s:%d means permission denied: %s\n", category.name(),
                failure.value, category.message(failure.value).c_str());
    return 0;
  }
  return 1;
}
