// SSException: message formatting of the engine's exception and the coded raise helpers.
#include "parser/SSException.h"

#include "parser/EngineErrors.h"

namespace parser {
namespace {

// One argument of a message format: a text for "%s", a number for "%ld".
struct FormatArg {
  bool isText;
  std::string_view text;
  long number;
};

// Substitutes the arguments in order into the format ("%%" gives "%") and cuts the result.
std::string FormatMessage(const char* format, std::initializer_list<FormatArg> args) {
  std::string out;
  auto next = args.begin();
  for (const char* p = format; *p; ++p) {
    if (*p != '%') {
      out += *p;
      continue;
    }
    if (p[1] == '%') {
      out += '%';
      ++p;
    } else if (p[1] == 's' && next != args.end()) {
      out += next->isText ? std::string(next->text) : std::to_string(next->number);
      ++next;
      ++p;
    } else if (p[1] == 'l' && p[2] == 'd' && next != args.end()) {
      out += next->isText ? std::string(next->text) : std::to_string(next->number);
      ++next;
      p += 2;
    } else {
      out += '%';
    }
  }
  if (out.size() > SSException::kMaxFormattedLength) out.resize(SSException::kMaxFormattedLength);
  return out;
}

}  // namespace

SSException::SSException(std::uint8_t code, std::string message)
    : util::Exception(std::move(message)), code_(code) {}

SSException::SSException(std::uint8_t code, std::string_view text, const char* format)
    : util::Exception(FormatMessage(format, {{true, text, 0}})), code_(code) {}

SSException::SSException(std::uint8_t code, long number, const char* format)
    : util::Exception(FormatMessage(format, {{false, {}, number}})), code_(code) {}

SSException::SSException(std::uint8_t code, std::string_view text, long column, long line,
                         const char* format)
    : util::Exception(FormatMessage(format, {{false, {}, line}, {false, {}, column}, {true, text, 0}})),
      code_(code) {}

void Raise(const EngineError& error) { throw SSException(error.code, error.format); }

void Raise(const EngineError& error, std::string_view text) {
  throw SSException(error.code, text, error.format);
}

void Raise(const EngineError& error, long number) { throw SSException(error.code, number, error.format); }

}  // namespace parser
