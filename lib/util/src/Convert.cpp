// Convert: the general float format and the number parsers, independent of the C locale.
#include "util/Convert.h"

#include <charconv>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <limits>

namespace util {

namespace {

struct DecimalDigits {
  std::string digits;  // significant digits, no trailing zeros, at least one
  int exponent = 0;    // value = d.ddd * 10^exponent
  bool negative = false;
};

// Asks to_chars for scientific notation with precision - 1 fraction digits, which gives
// `precision` significant digits. The sign goes into `negative` and the dot is removed from the
// digits. Trailing zeros are dropped, but one digit always stays. atoi reads the signed exponent
// after 'e'. Example: 1234.5 at precision 3 prints "1.23e+03", which gives digits "123" and
// exponent 3.
DecimalDigits ToDecimalDigits(long double value, int precision) {
  char buf[128];
  auto result = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::scientific, precision - 1);
  std::string_view text(buf, std::size_t(result.ptr - buf));
  DecimalDigits d;
  if (text.front() == '-') {
    d.negative = true;
    text.remove_prefix(1);
  }
  auto e = text.find('e');
  for (char c : text.substr(0, e))
    if (c != '.') d.digits += c;
  while (d.digits.size() > 1 && d.digits.back() == '0') d.digits.pop_back();
  d.exponent = std::atoi(std::string(text.substr(e + 1)).c_str());
  return d;
}

// Example with exponent -3 and digits "15": one zero is placed after "0.", giving "0.0015". With a
// non-negative exponent, the digits are padded with zeros to exponent + 1 integer digits, and any
// rest becomes the fraction. "15" with exponent 3 gives "1500"; "123" with exponent 1 gives
// "12.3".
std::string FixedText(const DecimalDigits& d) {
  std::string s;
  if (d.exponent < 0) {
    s = "0." + std::string(std::size_t(-d.exponent - 1), '0') + d.digits;
  } else {
    std::size_t intLen = std::size_t(d.exponent) + 1;
    std::string digits = d.digits;
    if (digits.size() < intLen) digits.append(intLen - digits.size(), '0');
    s = digits.substr(0, intLen);
    if (digits.size() > intLen) s += "." + digits.substr(intLen);
  }
  return s;
}

// The exponent has no "+" sign and no leading zeros. Example: digits "15" with exponent -7 give
// "1.5E-7".
std::string ScientificText(const DecimalDigits& d) {
  std::string s(1, d.digits[0]);
  if (d.digits.size() > 1) s += "." + d.digits.substr(1);
  s += 'E';
  if (d.exponent < 0) s += '-';
  s += std::to_string(std::abs(d.exponent));
  return s;
}

// Only the space character is trimmed; tabs and other blanks make the text invalid.
std::string_view TrimBlanks(std::string_view text) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  return text;
}

// The '+' is removed by hand because from_chars takes only a leading '-'. The error message always
// shows the untrimmed text. Empty text, trailing characters and values outside Int's range
// (result_out_of_range) all raise EConvertError.
template <class Int>
Int ParseInteger(std::string_view text) {
  std::string_view t = TrimBlanks(text);
  if (!t.empty() && t.front() == '+') t.remove_prefix(1);
  Int value = 0;
  auto [ptr, ec] = std::from_chars(t.data(), t.data() + t.size(), value, 10);
  if (t.empty() || ec != std::errc() || ptr != t.data() + t.size())
    throw EConvertError("'" + std::string(text) + "' is not a valid integer value");
  return value;
}

}  // namespace

// NaN, infinities and zero are answered before digit extraction. The fixed or scientific choice
// uses the exponent after rounding. Example: at precision 2, 99.9 rounds to "1.0e+02", giving
// exponent 2, which is not below 2, so the result is "1E2".
std::string FormatFloatGeneral(long double value, int precision) {
  if (std::isnan(value)) return "NAN";
  if (std::isinf(value)) return value < 0 ? "-INF" : "INF";
  if (value == 0) return "0";
  DecimalDigits d = ToDecimalDigits(value, precision);
  bool fixed = d.exponent >= -4 && d.exponent < precision;
  return (d.negative ? "-" : "") + (fixed ? FixedText(d) : ScientificText(d));
}

// The sign is taken off by hand and the rest must start with a digit or '.'. This rejects "inf",
// "nan" and their signed forms. Overflow or leftover characters make from_chars fail, which raises
// EConvertError.
long double StrToFloat(std::string_view text) {
  std::string_view t = TrimBlanks(text);
  bool negative = false;
  if (!t.empty() && (t.front() == '+' || t.front() == '-')) {
    negative = t.front() == '-';
    t.remove_prefix(1);
  }
  long double value = 0;
  // from_chars would also take "inf" and "nan"; a number starts with a digit or the separator
  bool startsLikeNumber = !t.empty() && (std::isdigit(static_cast<unsigned char>(t.front())) || t.front() == '.');
  auto [ptr, ec] = std::from_chars(t.data(), t.data() + t.size(), value, std::chars_format::general);
  if (!startsLikeNumber || ec != std::errc() || ptr != t.data() + t.size())
    throw EConvertError("'" + std::string(text) + "' is not a valid floating point value");
  return negative ? -value : value;
}

std::int32_t StrToInt(std::string_view text) { return ParseInteger<std::int32_t>(text); }

std::int64_t StrToInt64(std::string_view text) { return ParseInteger<std::int64_t>(text); }

}  // namespace util
