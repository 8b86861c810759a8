// Numbers: TOCLReal (extended-precision arithmetic with explicit fault detection) and TOCLInteger
// (64-bit wrapping arithmetic on the rounded view of the held value).
#include "gello/runtime/Values.h"

#include "gello/model/Element.h"
#include "gello/runtime/NumberText.h"
#include "gello/runtime/Registry.h"
#include "json/JSONValues.h"

#include <cmath>
#include <limits>

namespace gello {

namespace {

constexpr const char* kDivisionByZero = "Division by zero";
constexpr const char* kFloatDivisionByZero = "Floating point division by zero";
constexpr const char* kFloatOverflow = "Floating point overflow";
constexpr const char* kFloatInvalid = "Invalid floating point operation";

// The 64-bit integer range as extended reals: [-2^63, 2^63).
constexpr long double kInt64Low = -0x1p63L;
// 2^63 is exactly representable as an extended real, so this bound works as an exact exclusive
// end.
constexpr long double kInt64End = 0x1p63L;

// A result of finite operands that is not finite is a fault: infinity overflowed, NaN was invalid.
long double Checked(long double result, long double a, long double b) {
  // Non-finite operands pass through unchecked, e.g. INF + 1 gives INF without error. A finite
  // product such as the largest extended value times 10 becomes INF and throws the overflow
  // message.
  if (std::isfinite(result) || !std::isfinite(a) || !std::isfinite(b)) return result;
  throw EOCLException(std::isnan(result) ? kFloatInvalid : kFloatOverflow);
}

// Nearest integer, ties to even, within the 64-bit range.
long double RoundedInt64Range(long double value) {
  // Ties go to even, e.g. 2.5 rounds to 2 and 3.5 to 4.
  long double r = std::rint(value);  // the default rounding: nearest, ties to even
  // NaN or a rounded value outside [-2^63, 2^63) throws. For example, 9.3e18 is refused.
  if (std::isnan(r) || r < kInt64Low || r >= kInt64End) throw EOCLException(kFloatInvalid);
  return r;
}

util::Ref<IOCLReal> NewReal(long double value) { return util::Ref<IOCLReal>(TOCLReal::Create(value)); }
util::Ref<IOCLInteger> NewInteger(std::int64_t value) { return util::Ref<IOCLInteger>(TOCLInteger::Create(value)); }

// Two's complement arithmetic without overflow traps.
std::int64_t Wrap(std::uint64_t value) { return static_cast<std::int64_t>(value); }
// Arithmetic on the unsigned bits wraps modulo 2^64, e.g. INT64_MAX + 1 becomes INT64_MIN instead
// of being undefined behaviour.
std::uint64_t Bits(std::int64_t value) { return static_cast<std::uint64_t>(value); }

}  // namespace

constinit const TOCLAnyClass TOCLReal::kClass{
    "TOCLReal", &TOCLAny::kClass, [](IRTTIClass*) { return util::Ref<IOCLAny>(TOCLReal::Create(0)); }};
// An integer class descends from the real class, and both factories start at 0.
constinit const TOCLAnyClass TOCLInteger::kClass{
    "TOCLInteger", &TOCLReal::kClass, [](IRTTIClass*) { return util::Ref<IOCLAny>(TOCLInteger::Create(0)); }};

// ---- TOCLReal ---------------------------------------------------------------------------------

util::Ref<TOCLReal> TOCLReal::Create(long double value) { return util::MakeRef<TOCLReal>(value); }

// `IOCLReal` is answered first, and any other identity falls through to `TOCLAny`.
bool TOCLReal::QueryInterface(const util::Guid& iid, void** object) {
  return AnswerInterface<IOCLReal>(this, iid, object) || TOCLAny::QueryInterface(iid, object);
}

std::string TOCLReal::GetasString() { return NumberText(value_); }

// When `ParseReal` throws, `value_` keeps its previous value.
void TOCLReal::SetasString(const std::string& value) { value_ = ParseReal(value); }

util::Ref<IRTTIClass> TOCLReal::GetInstanceType() { return util::Ref<IRTTIClass>(OCLRegistry().RealClass()); }

util::Ref<json::IJSONValue> TOCLReal::GetasCompactJSON() {
  return util::Ref<json::IJSONValue>(util::MakeRef<json::TJSONNumber>(value_));
}

// The typed object carries the compact number under the ".value" key.
util::Ref<json::IJSONObject> TOCLReal::GetasJSON() {
  auto object = TypedJSONObject();
  object->Add(".value", GetasCompactJSON());
  return object;
}

util::Ref<IOCLReal> TOCLReal::abs() { return NewReal(std::fabs(value_)); }

util::Ref<IOCLReal> TOCLReal::floor() { return NewReal(std::floor(value_)); }

util::Ref<IOCLReal> TOCLReal::max(IOCLReal* rhs) {
  if (!rhs) return {};
  long double r = rhs->GetasExtended();
  // On a tie or a NaN in `rhs`, the result is `r`'s comparison outcome: a tie gives `r` and a NaN
  // `rhs` gives `value_`. A NaN in `value_` gives `value_`.
  return NewReal(r >= value_ ? r : value_);
}

util::Ref<IOCLReal> TOCLReal::min(IOCLReal* rhs) {
  if (!rhs) return {};
  long double r = rhs->GetasExtended();
  // A tie returns `r`.
  return NewReal(value_ < r ? value_ : r);
}

// The result is still a real, e.g. 2.5 gives 2.0, and values outside the 64-bit range throw.
util::Ref<IOCLReal> TOCLReal::round() { return NewReal(RoundedInt64Range(value_)); }

util::Ref<IOCLString> TOCLReal::toChar() { return util::Ref<IOCLString>(TOCLString::Create(NumberText(value_))); }

util::Ref<IOCLString> TOCLReal::toCharFormat(IOCLInteger* decimalPlaces) {
  if (!decimalPlaces) return {};
  // FixedNumberText clamps the count to 0..18, so -3 behaves as 0 and 40 as 18.
  int decimals = static_cast<std::int32_t>(decimalPlaces->GetasInt64());
  return util::Ref<IOCLString>(TOCLString::Create(FixedNumberText(value_, decimals)));
}

util::Ref<IOCLReal> TOCLReal::_ADD_(IOCLReal* rhs) {
  // A null operand gives an empty result instead of an error; the other binary operations follow
  // the same rule.
  if (!rhs) return {};
  long double r = rhs->GetasExtended();
  return NewReal(Checked(value_ + r, value_, r));
}

util::Ref<IOCLReal> TOCLReal::_SUBTRACT_(IOCLReal* rhs) {
  if (!rhs) return {};
  long double r = rhs->GetasExtended();
  return NewReal(Checked(value_ - r, value_, r));
}

util::Ref<IOCLReal> TOCLReal::_MULTIPLY_(IOCLReal* rhs) {
  if (!rhs) return {};
  long double r = rhs->GetasExtended();
  return NewReal(Checked(value_ * r, value_, r));
}

util::Ref<IOCLReal> TOCLReal::_DIVIDE_(IOCLReal* rhs) {
  if (!rhs) return {};
  long double r = rhs->GetasExtended();
  // A zero divisor never produces INF or NaN: 0/0 and NaN/0 raise "Invalid floating point
  // operation", and 1/0 raises the division-by-zero message. The check also matches -0.
  if (r == 0) throw EOCLException(value_ == 0 || std::isnan(value_) ? kFloatInvalid : kFloatDivisionByZero);
  return NewReal(Checked(value_ / r, value_, r));
}

util::Ref<IOCLReal> TOCLReal::_NEGATE_() { return NewReal(-value_); }

util::Ref<IOCLBoolean> TOCLReal::_EQ_(IOCLReal* rhs) { return OCLBoolean(rhs && value_ == rhs->GetasExtended()); }
// A null `rhs` makes EQ false and NE true, and NaN compares the same way.
util::Ref<IOCLBoolean> TOCLReal::_NE_(IOCLReal* rhs) { return OCLBoolean(!(rhs && value_ == rhs->GetasExtended())); }

util::Ref<IOCLBoolean> TOCLReal::_GE_(IOCLReal* rhs) {
  // Unlike EQ and NE, the ordering comparisons return an empty boolean for a null `rhs`.
  return rhs ? OCLBoolean(value_ >= rhs->GetasExtended()) : util::Ref<IOCLBoolean>();
}
util::Ref<IOCLBoolean> TOCLReal::_GT_(IOCLReal* rhs) {
  return rhs ? OCLBoolean(value_ > rhs->GetasExtended()) : util::Ref<IOCLBoolean>();
}
util::Ref<IOCLBoolean> TOCLReal::_LE_(IOCLReal* rhs) {
  return rhs ? OCLBoolean(value_ <= rhs->GetasExtended()) : util::Ref<IOCLBoolean>();
}
util::Ref<IOCLBoolean> TOCLReal::_LT_(IOCLReal* rhs) {
  return rhs ? OCLBoolean(value_ < rhs->GetasExtended()) : util::Ref<IOCLBoolean>();
}

// ---- TOCLInteger ------------------------------------------------------------------------------

util::Ref<TOCLInteger> TOCLInteger::Create(std::int64_t value) { return util::MakeRef<TOCLInteger>(value); }

bool TOCLInteger::QueryInterface(const util::Guid& iid, void** object) {
  return AnswerInterface<IOCLInteger>(this, iid, object) || TOCLReal::QueryInterface(iid, object);
}

util::Ref<IRTTIClass> TOCLInteger::GetInstanceType() { return util::Ref<IRTTIClass>(OCLRegistry().IntegerClass()); }

// Integers are read through rounding to nearest, ties to even, so this call can throw like
// `round`.
std::int64_t TOCLInteger::GetasInt64() { return static_cast<std::int64_t>(RoundedInt64Range(value_)); }

void TOCLInteger::SetasString(const std::string& value) {
  // Starting at NaN makes unparsable text fail the check below, because NaN never equals its own
  // truncation.
  long double number = std::numeric_limits<long double>::quiet_NaN();
  try {
    number = ParseReal(value);
  } catch (const EOCLException&) {
    // reported below as no integer
  }
  // "2.0" is accepted as 2, while "1.5" and values at or beyond 2^63 are refused.
  if (!(number == std::trunc(number)) || number < kInt64Low || number >= kInt64End)
    throw EOCLException("'" + value + "' is not a valid integer value");
  value_ = number;
}

util::Ref<IOCLInteger> TOCLInteger::Integer_abs() {
  auto result = util::MakeRef<TOCLInteger>();
  // The absolute value is taken of the held value directly, not of its rounded 64-bit view.
  result->value_ = std::fabs(value_);
  return util::Ref<IOCLInteger>(result);
}

util::Ref<IOCLInteger> TOCLInteger::Integer_max(IOCLInteger* rhs) {
  if (!rhs) return {};
  std::int64_t m = rhs->GetasInt64();
  auto result = util::MakeRef<TOCLInteger>(m);
  // The result starts as `rhs`'s rounded value and takes this object's held value only when that
  // is strictly larger.
  if (value_ > static_cast<long double>(m)) result->value_ = value_;
  return util::Ref<IOCLInteger>(result);
}

util::Ref<IOCLInteger> TOCLInteger::Integer_min(IOCLInteger* rhs) {
  if (!rhs) return {};
  std::int64_t m = rhs->GetasInt64();
  auto result = util::MakeRef<TOCLInteger>(m);
  if (value_ < static_cast<long double>(m)) result->value_ = value_;
  return util::Ref<IOCLInteger>(result);
}

util::Ref<IOCLInteger> TOCLInteger::Integer_ADD_(IOCLInteger* rhs) {
  if (!rhs) return {};
  // Both operands are rounded to 64 bits first, then added with wrapping.
  return NewInteger(Wrap(Bits(GetasInt64()) + Bits(rhs->GetasInt64())));
}

util::Ref<IOCLInteger> TOCLInteger::Integer_SUBTRACT_(IOCLInteger* rhs) {
  if (!rhs) return {};
  return NewInteger(Wrap(Bits(GetasInt64()) - Bits(rhs->GetasInt64())));
}

util::Ref<IOCLInteger> TOCLInteger::Integer_MULTIPLY_(IOCLInteger* rhs) {
  if (!rhs) return {};
  return NewInteger(Wrap(Bits(GetasInt64()) * Bits(rhs->GetasInt64())));
}

// The negation of -2^63 wraps back to -2^63.
util::Ref<IOCLInteger> TOCLInteger::Integer_NEGATE_() { return NewInteger(Wrap(0 - Bits(GetasInt64()))); }

util::Ref<IOCLInteger> TOCLInteger::_DIV_(IOCLInteger* rhs) {
  if (!rhs) return {};
  std::int64_t n = GetasInt64(), m = rhs->GetasInt64();
  if (m == 0) throw EOCLException(kDivisionByZero);
  // the one quotient beyond the range wraps to the smallest value
  if (m == -1) return NewInteger(Wrap(0 - Bits(n)));
  // C++ division truncates toward zero, so -7 div 2 gives -3.
  return NewInteger(n / m);
}

util::Ref<IOCLInteger> TOCLInteger::_MOD_(IOCLInteger* rhs) {
  if (!rhs) return {};
  std::int64_t n = GetasInt64(), m = rhs->GetasInt64();
  if (m == 0) throw EOCLException(kDivisionByZero);
  // Any number mod -1 is 0, and answering directly avoids the INT64_MIN % -1 overflow.
  if (m == -1) return NewInteger(0);
  // The remainder takes the dividend's sign, so -7 mod 2 gives -1.
  return NewInteger(n % m);
}

}  // namespace gello
