// Exception: the general exception class of the system (a message string) and assertion failures.
#pragma once

#include <exception>
#include <string>

namespace util {

// The base of every exception this system raises; the message is what a user sees.
class Exception : public std::exception {
public:
  explicit Exception(std::string message) : message_(std::move(message)) {}
  const char* what() const noexcept override { return message_.c_str(); }
  const std::string& Message() const noexcept { return message_; }

private:
  std::string message_;
};

// Internal consistency failures ("Assertion failure", "Adding null element to list", ...).
class AssertionFailure : public Exception {
public:
  explicit AssertionFailure(std::string message = "Assertion failure") : Exception(std::move(message)) {}
};

// Raises AssertionFailure(message) unless condition holds.
inline void Assert(bool condition, const char* message = "Assertion failure") {
  if (!condition) throw AssertionFailure(message);
}

}  // namespace util
