// NumberText: the text forms of Reals and Integers and the parsing of number text, with the
// runtime's conversion error messages.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace gello {

// The general text form: at most 15 significant digits, trailing zeros and a trailing separator
// dropped; fixed notation when the value has at most 15 digits before the separator and its
// magnitude is at least 0.00001 (or it is zero), otherwise exponent notation ("1E20", "1.5E-7").
std::string NumberText(long double value);

// Fixed notation with `decimals` digits after the separator (0 to 18); a value with more than 18
// digits before the separator is written in exponent notation.
std::string FixedNumberText(long double value, int decimals);

// Decimal real-number text with optional sign, fraction and exponent, blanks around it ignored;
// otherwise EOCLException "'text' is not a valid floating point value".
long double ParseReal(std::string_view text);

// Optional leading blanks, an optional sign, then decimal digits or hexadecimal digits after "$",
// "x" or "0x"; nothing may follow; the value must fit 32 bits signed. Otherwise EOCLException
// "'text' is not a valid integer value".
std::int32_t ParseInteger(std::string_view text);

}  // namespace gello
