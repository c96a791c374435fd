// Copyright (c) 2026 The vantle-system developers.
// A base class that forbids copying and assignment of the classes derived
// from it.
#ifndef VANTLE_NONCOPYABLE_HPP
#define VANTLE_NONCOPYABLE_HPP

#include <vantle/system/config.hpp>

VANTLE_SYSTEM_MODULE_LOCAL_BEGIN

namespace vantle {
namespace noncopyable_ {

// Derive from noncopyable to make a class neither copyable nor assignable.
// It has no data and no virtual operations, so it adds nothing to the layout
// of the derived class.
class VANTLE_SYSTEM_TYPE noncopyable {
 protected:
  constexpr noncopyable() noexcept = default;
  ~noncopyable() = default;

 public:
  noncopyable(const noncopyable&) = delete;
  noncopyable& operator=(const noncopyable&) = delete;
};

}  // namespace noncopyable_

using noncopyable_::noncopyable;

}  // namespace vantle

VANTLE_SYSTEM_MODULE_LOCAL_END

#endif  // VANTLE_NONCOPYABLE_HPP
