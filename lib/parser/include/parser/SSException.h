// SSException: the parsing engine's exception, a message with a one-byte error code.
#pragma once

#include "util/Exception.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace parser {

// Every failure of the scanner, the LALR driver, the table loaders and the parser front reaches
// the caller as an SSException. Formatted messages are cut at 255 characters.
class SSException : public util::Exception {
public:
  static constexpr std::size_t kMaxFormattedLength = 255;

  // The message as given.
  SSException(std::uint8_t code, std::string message);
  // The format's "%s" receives `text`.
  SSException(std::uint8_t code, std::string_view text, const char* format);
  // The format's "%ld" receives `number`.
  SSException(std::uint8_t code, long number, const char* format);
  // The invalid-token form: the format takes line, column and text in that order.
  SSException(std::uint8_t code, std::string_view text, long column, long line, const char* format);

  std::uint8_t Code() const noexcept { return code_; }
  const char* ClassName() const noexcept override { return "SSException"; }

private:
  std::uint8_t code_;
};

}  // namespace parser
