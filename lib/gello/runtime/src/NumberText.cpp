// NumberText: the general and fixed text forms of extended reals and the number parsers.
#include "gello/runtime/NumberText.h"

#include "gello/runtime/ValueInterfaces.h"
#include "util/Convert.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>

namespace gello {

namespace {

// The general form shows 15 significant digits; the fixed form at most 18.
constexpr int kGeneralDigits = 15;
constexpr int kFixedDigits = 18;
// Fixed notation down to this decimal exponent (0.00001).
constexpr int kSmallestFixedExponent = -5;

// A finite, non-zero value rounded to `digits` significant digits: value = d.ddd * 10^exponent.
struct Decimal {
  std::string digits;  // no trailing zeros, at least one digit
  int exponent = 0;
  bool negative = false;
};

Decimal ToDecimal(long double value, int digits) {
  char buf[96];
  auto result = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::scientific, digits - 1);
  std::string_view text(buf, std::size_t(result.ptr - buf));
  Decimal d;
  if (text.front() == '-') {
    d.negative = true;
    text.remove_prefix(1);
  }
  std::size_t e = text.find('e');
  for (char c : text.substr(0, e))
    if (c != '.') d.digits += c;
  while (d.digits.size() > 1 && d.digits.back() == '0') d.digits.pop_back();
  d.exponent = std::atoi(std::string(text.substr(e + 1)).c_str());
  return d;
}

// The digits at their places, with at least `decimals` digits after the separator.
std::string FixedDigits(const Decimal& d, std::size_t decimals) {
  std::string integer(1, '0'), fraction;
  if (d.exponent < 0) {
    fraction.assign(std::size_t(-d.exponent - 1), '0').append(d.digits);
  } else {
    std::size_t integerLength = std::size_t(d.exponent) + 1;
    integer = d.digits.substr(0, std::min(integerLength, d.digits.size()));
    integer.append(integerLength - integer.size(), '0');
    if (d.digits.size() > integerLength) fraction = d.digits.substr(integerLength);
  }
  if (fraction.size() < decimals) fraction.append(decimals - fraction.size(), '0');
  if (!fraction.empty()) integer.append(".").append(fraction);
  return integer;
}

std::string ExponentDigits(const Decimal& d) {
  std::string s(1, d.digits[0]);
  if (d.digits.size() > 1) s.append(".").append(d.digits, 1);
  s += 'E';
  if (d.exponent < 0) s += '-';
  s += std::to_string(std::abs(d.exponent));
  return s;
}

std::string Signed(const Decimal& d, std::string digits) {
  if (d.negative) digits.insert(digits.begin(), '-');
  return digits;
}

std::string SpecialText(long double value) {
  if (std::isnan(value)) return "NAN";
  return value < 0 ? "-INF" : "INF";
}

bool AllZero(std::string_view text) {
  return text.find_first_not_of("0.") == std::string_view::npos;
}

[[noreturn]] void NotAnInteger(std::string_view text) {
  throw EOCLException("'" + std::string(text) + "' is not a valid integer value");
}

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// The length of a hexadecimal prefix ("$", "x", "0x") at the start of `text`, 0 without one.
std::size_t HexPrefixLength(std::string_view text) {
  if (!text.empty() && (text[0] == '$' || text[0] == 'x' || text[0] == 'X')) return 1;
  if (text.size() > 1 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) return 2;
  return 0;
}

}  // namespace

std::string NumberText(long double value) {
  if (!std::isfinite(value)) return SpecialText(value);
  if (value == 0) return "0";
  Decimal d = ToDecimal(value, kGeneralDigits);
  bool fixed = d.exponent < kGeneralDigits && d.exponent >= kSmallestFixedExponent;
  return Signed(d, fixed ? FixedDigits(d, 0) : ExponentDigits(d));
}

std::string FixedNumberText(long double value, int decimals) {
  if (!std::isfinite(value)) return SpecialText(value);
  decimals = std::clamp(decimals, 0, kFixedDigits);
  if (value == 0) return FixedDigits(Decimal{"0", 0, false}, std::size_t(decimals));
  Decimal d = ToDecimal(value, kFixedDigits);
  if (d.exponent >= kFixedDigits) return Signed(d, ExponentDigits(d));
  std::string text;
  if (d.exponent + 1 + decimals <= kFixedDigits) {
    // every digit shown is significant: round the exact value at the last decimal
    char buf[96];
    auto result = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::fixed, decimals);
    text.assign(buf, result.ptr);
  } else {
    // digits beyond the 18 significant ones are shown as zeros
    text = Signed(d, FixedDigits(d, std::size_t(decimals)));
  }
  if (text.front() == '-' && AllZero(std::string_view(text).substr(1))) text.erase(0, 1);
  return text;
}

namespace {

// Plain decimal text ("36.5", "-120"): an optional sign, digits, and optionally the separator
// followed by digits, 19 significant digits at most. Its value is its digits as an integer divided
// by a power of ten, both exact in the extended format, so the one rounding of the division gives
// the correctly rounded value, as the general parser does. Other text gives false.
bool ParsePlainDecimal(std::string_view text, long double& value) {
  constexpr std::size_t kMaxDigits = 19;  // 10^19 - 1 still fits 64 bits
  static constexpr long double kPowersOfTen[kMaxDigits + 1] = {
      1e0L,  1e1L,  1e2L,  1e3L,  1e4L,  1e5L,  1e6L,  1e7L,  1e8L,  1e9L,
      1e10L, 1e11L, 1e12L, 1e13L, 1e14L, 1e15L, 1e16L, 1e17L, 1e18L, 1e19L};
  bool negative = !text.empty() && text.front() == '-';
  if (!text.empty() && (text.front() == '-' || text.front() == '+')) text.remove_prefix(1);
  std::uint64_t digits = 0;
  std::size_t count = 0, integerDigits = 0;
  bool separator = false;
  for (char c : text) {
    if (c == '.' && !separator && count > 0) {
      separator = true;
      integerDigits = count;
    } else if (c >= '0' && c <= '9' && count < kMaxDigits) {
      digits = digits * 10 + std::uint64_t(c - '0');
      ++count;
    } else {
      return false;
    }
  }
  if (count == 0 || (separator && count == integerDigits)) return false;
  long double magnitude = static_cast<long double>(digits) / kPowersOfTen[separator ? count - integerDigits : 0];
  value = negative ? -magnitude : magnitude;
  return true;
}

}  // namespace

long double ParseReal(std::string_view text) {
  if (long double value; ParsePlainDecimal(text, value)) return value;
  try {
    return util::StrToFloat(text);
  } catch (const util::EConvertError& e) {
    throw EOCLException(e.Message());
  }
}

std::int32_t ParseInteger(std::string_view text) {
  std::string_view t = text;
  while (!t.empty() && t.front() == ' ') t.remove_prefix(1);
  bool negative = false;
  if (!t.empty() && (t.front() == '+' || t.front() == '-')) {
    negative = t.front() == '-';
    t.remove_prefix(1);
  }
  std::size_t prefix = HexPrefixLength(t);
  int base = prefix ? 16 : 10;
  t.remove_prefix(prefix);
  if (t.empty()) NotAnInteger(text);
  // the magnitude may reach 2^31 (for the smallest value); anything above is out of range
  constexpr std::uint64_t kLimit = std::uint64_t(1) << 31;
  std::uint64_t magnitude = 0;
  for (char c : t) {
    int digit = HexValue(c);
    if (digit < 0 || digit >= base) NotAnInteger(text);
    magnitude = magnitude * std::uint64_t(base) + std::uint64_t(digit);
    if (magnitude > kLimit) NotAnInteger(text);
  }
  if (!negative && magnitude == kLimit) NotAnInteger(text);
  return negative ? static_cast<std::int32_t>(-static_cast<std::int64_t>(magnitude))
                  : static_cast<std::int32_t>(magnitude);
}

}  // namespace gello
