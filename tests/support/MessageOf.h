// MessageOf: the message of the exception an action raises, for tables of expected errors.
#pragma once

#include "util/Exception.h"

#include <optional>
#include <string>
#include <utility>

namespace gello::test {

// The exception of class E that `action` raises, or none when it returns normally. Exceptions of
// other classes pass through (the test then fails with them).
template <class E, class Action>
std::optional<E> ExceptionOf(Action&& action) {
  try {
    std::forward<Action>(action)();
  } catch (const E& e) {
    return e;
  }
  return std::nullopt;
}

// The message of the system's exception `action` raises ("" when it raises none).
template <class Action>
std::string MessageOf(Action&& action) {
  std::optional<util::Exception> e = ExceptionOf<util::Exception>(std::forward<Action>(action));
  return e ? e->Message() : std::string();
}

}  // namespace gello::test
