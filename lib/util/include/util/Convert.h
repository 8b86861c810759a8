// Convert: locale-independent number text (the general float format) and text-to-number conversions.
#pragma once

#include "util/Exception.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace util {

// A text that is no number (the run-time library's conversion error).
class EConvertError : public Exception {
public:
  using Exception::Exception;
  const char* ClassName() const noexcept override { return "EConvertError"; }
};

// The general float format with up to `precision` significant digits, "." as decimal separator:
// fixed notation while the decimal exponent lies in [-4, precision), scientific otherwise
// ("1.5E-7", "1E20"); trailing zeros dropped; "0" for zero, "NAN", "INF" and "-INF".
std::string FormatFloatGeneral(long double value, int precision);

// Decimal number text (leading and trailing blanks allowed, "." as decimal separator, optional
// exponent); otherwise EConvertError "'text' is not a valid floating point value".
long double StrToFloat(std::string_view text);
// Decimal integer text (leading and trailing blanks allowed) within the type's range; otherwise
// EConvertError "'text' is not a valid integer value".
std::int32_t StrToInt(std::string_view text);
std::int64_t StrToInt64(std::string_view text);

}  // namespace util
