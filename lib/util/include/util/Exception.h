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
  // The class name messages show for the exception ("Exception EOCLException: ..."); every
  // exception class answers its own.
  virtual const char* ClassName() const noexcept { return "Exception"; }

private:
  std::string message_;
};

// Internal consistency failures ("Assertion failure", "Adding null element to list", ...).
class AssertionFailure : public Exception {
public:
  explicit AssertionFailure(std::string message = "Assertion failure") : Exception(std::move(message)) {}
  const char* ClassName() const noexcept override { return "EAssertionFailed"; }
};

// The class name of any exception: its own for the system's exceptions, "Exception" for others.
inline const char* ExceptionClassName(const std::exception& failure) {
  const auto* own = dynamic_cast<const Exception*>(&failure);
  return own ? own->ClassName() : "Exception";
}

// Raises AssertionFailure(message) unless condition holds.
inline void Assert(bool condition, const char* message = "Assertion failure") {
  if (!condition) throw AssertionFailure(message);
}

}  // namespace util
