// NumberTest: Integer and Real arithmetic (signs, wrapping, faults, rounding), comparisons and the
// text forms and parsing of numbers.
#include "RuntimeTestSupport.h"

#include <cmath>
#include <limits>

namespace gello::test {
namespace {

// The int64 extremes are the edges where the Integer cases below expect two's-complement wrapping
// instead of an error.
constexpr std::int64_t kMax = std::numeric_limits<std::int64_t>::max();
constexpr std::int64_t kMin = std::numeric_limits<std::int64_t>::min();

// Unwraps a result as an int64; a result that is not an Integer records a failure and yields 0, so
// the loop still checks the remaining cases.
std::int64_t AsInt64(const util::Ref<IOCLAny>& v) {
  auto i = util::Query<IOCLInteger>(v);
  EXPECT_TRUE(i) << "not an Integer: " << Text(v);
  return i ? i->GetasInt64() : 0;
}

// Same as AsInt64 for Reals: a non-Real result records a failure and yields 0.
long double AsExtended(const util::Ref<IOCLAny>& v) {
  auto r = util::Query<IOCLReal>(v);
  EXPECT_TRUE(r) << "not a Real";
  return r ? r->GetasExtended() : 0;
}

// One binary Integer operation: the receiver n, the single argument m and the int64 expected back.
struct IntegerCase {
  const char* operation;
  std::int64_t n, m, expected;
};

// Division rounds toward zero and the remainder keeps the dividend's sign: -7 div 2 is -3 (not -4)
// and -7 mod 2 is -1, while 7 mod -2 is 1. Overflow wraps: kMax + 1 is kMin, kMax * 2 is -2, and
// kMin div -1 stays kMin with remainder 0.
TEST(IntegerTest, ArithmeticTruncatesTowardZeroAndWraps) {
  const IntegerCase cases[] = {
      {"_DIV_", 7, 2, 3},         {"_DIV_", -7, 2, -3},       {"_DIV_", 7, -2, -3},      {"_DIV_", kMin, -1, kMin},
      {"_MOD_", 7, 2, 1},         {"_MOD_", -7, 2, -1},       {"_MOD_", 7, -2, 1},       {"_MOD_", kMin, -1, 0},
      {"_ADD_", kMax, 1, kMin},   {"_SUBTRACT_", kMin, 1, kMax}, {"_MULTIPLY_", kMax, 2, -2},
      {"_ADD_", 40, 2, 42},       {"max", 3, 9, 9},           {"min", 3, 9, 3},
  };
  // Operations are named by their internal description names (_DIV_, _ADD_ ...) and looked up
  // through IOCLInteger's description; the streamed operands identify a failing case.
  for (const IntegerCase& c : cases)
    EXPECT_EQ(AsInt64(Call(IOCLInteger::Description, c.operation, Int(c.n), {Int(c.m)})), c.expected)
        << c.n << " " << c.operation << " " << c.m;
  // Negating kMin wraps back to kMin, since 2^63 does not fit in an int64.
  EXPECT_EQ(AsInt64(Call(IOCLInteger::Description, "_NEGATE_", Int(kMin))), kMin);
  EXPECT_EQ(AsInt64(Call(IOCLInteger::Description, "abs", Int(-5))), 5);
}

TEST(IntegerTest, DivisionByZeroIsAnError) {
  // Both div and mod by zero raise the same message rather than wrapping or yielding a value.
  EXPECT_EQ(MessageOf([] { Call(IOCLInteger::Description, "_DIV_", Int(5), {Int(0)}); }), "Division by zero");
  EXPECT_EQ(MessageOf([] { Call(IOCLInteger::Description, "_MOD_", Int(5), {Int(0)}); }), "Division by zero");
}

// An Integer read from text holds the number written or refuses the text: never another number.
TEST(IntegerTest, TextGivesWholeNumbersOnly) {
  // Whole numbers are accepted even in exponent or decimal form ("1E3", "12.0"). The int64 minimum
  // reads back in the general 15-digit form, not as 19 digits.
  const std::pair<const char*, const char*> cases[] = {
      {"12", "12"},     {"-3", "-3"}, {" 7 ", "7"}, {"1E3", "1000"},
      {"12.0", "12"},   {"-9223372036854775808", "-9.22337203685478E18"},
  };
  for (auto [text, expected] : cases) {
    auto i = TOCLInteger::Create(0);
    i->SetasString(text);
    EXPECT_EQ(i->GetasString(), expected) << text;
  }
  // Each bad text (a fraction, a comma, letters, empty, one past the int64 maximum, an exponent
  // beyond range) raises the message and leaves the earlier value 4 in place.
  for (const char* bad : {"2.5", "5,9", "abc", "", "9223372036854775808", "1E400"}) {
    auto i = TOCLInteger::Create(4);
    EXPECT_EQ(MessageOf([&] { i->SetasString(bad); }), "'" + std::string(bad) + "' is not a valid integer value");
    EXPECT_EQ(i->GetasString(), "4") << bad;
  }
}

TEST(IntegerTest, HeldFractionIsSeenRoundedByIntegerOperations) {
  auto i = TOCLInteger::Create(0);
  i->SetasExtended(2.5L);  // only the host side can give an Integer a fraction
  EXPECT_EQ(i->GetasString(), "2.5");
  EXPECT_EQ(i->GetasInt64(), 2);  // ties to even
  util::Ref<IOCLAny> held(i);
  // Integer _ADD_ works on the rounded value: 2 + 1 is 3.
  EXPECT_EQ(AsInt64(Call(IOCLInteger::Description, "_ADD_", held, {Int(1)})), 3);
  // the Real operations see the held value, and give Reals
  auto sum = Call(IOCLReal::Description, "_ADD_", held, {Int(1)});
  EXPECT_FALSE(util::Supports<IOCLInteger>(sum));
  // Real _ADD_ sees the unrounded 2.5: 2.5 + 1 is 3.5.
  EXPECT_EQ(AsExtended(sum), 3.5L);
  i->SetasExtended(1e30L);
  // 1e30 lies outside the int64 range, so reading it as an Integer raises the invalid-operation
  // fault instead of wrapping.
  EXPECT_EQ(MessageOf([&] { i->GetasInt64(); }), "Invalid floating point operation");
}

struct RealCase {
  const char* operation;
  long double x, rhs, expected;
};

// The binary cases call each Real operation with Real operands. Rounding and the unary operations
// follow.
TEST(RealTest, ArithmeticAndRounding) {
  const RealCase cases[] = {
      {"_DIVIDE_", 1, 2, 0.5L}, {"_ADD_", 0.5L, 0.25L, 0.75L}, {"_SUBTRACT_", 1, 3, -2},
      {"_MULTIPLY_", 1.5L, 4, 6}, {"max", 1, 2, 2},            {"min", 1, 2, 1},
  };
  for (const RealCase& c : cases)
    EXPECT_EQ(AsExtended(Call(IOCLReal::Description, c.operation, Real(c.x), {Real(c.rhs)})), c.expected) << c.operation;

  // round sends ties to even for both signs: 2.5 to 2, 3.5 to 4, -2.5 to -2, -3.5 to -4. Its
  // result stays a Real and does not become an Integer.
  const std::pair<long double, long double> rounding[] = {{2.5L, 2}, {3.5L, 4}, {-2.5L, -2}, {-3.5L, -4}, {2.4L, 2}};
  for (auto [x, expected] : rounding) {
    auto rounded = Call(IOCLReal::Description, "round", Real(x));
    EXPECT_FALSE(util::Supports<IOCLInteger>(rounded));
    EXPECT_EQ(AsExtended(rounded), expected) << x;
  }
  // floor goes toward negative infinity: -0.5 gives -1, not 0.
  EXPECT_EQ(AsExtended(Call(IOCLReal::Description, "floor", Real(-0.5L))), -1);
  EXPECT_EQ(AsExtended(Call(IOCLReal::Description, "abs", Real(-0.5L))), 0.5L);
  EXPECT_EQ(AsExtended(Call(IOCLReal::Description, "_NEGATE_", Real(2))), -2);
}

TEST(RealTest, FaultsAreDetected) {
  const long double huge = std::numeric_limits<long double>::max();
  // Dividing by an Integer 0 is division by zero, and 0/0 is invalid. Going past the long double
  // maximum is overflow. Rounding 1e19 is invalid because it lies beyond the int64 maximum (about
  // 9.22E18).
  const std::pair<std::function<void()>, const char*> faults[] = {
      {[] { Call(IOCLReal::Description, "_DIVIDE_", Real(1), {Int(0)}); }, "Floating point division by zero"},
      {[] { Call(IOCLReal::Description, "_DIVIDE_", Real(0), {Real(0)}); }, "Invalid floating point operation"},
      {[&] { Call(IOCLReal::Description, "_MULTIPLY_", Real(huge), {Real(2)}); }, "Floating point overflow"},
      {[&] { Call(IOCLReal::Description, "_ADD_", Real(huge), {Real(huge)}); }, "Floating point overflow"},
      {[] { Call(IOCLReal::Description, "round", Real(1e19L)); }, "Invalid floating point operation"},
  };
  for (const auto& [action, message] : faults) EXPECT_EQ(MessageOf(action), message);
}

TEST(RealTest, ComparisonsMixIntegersAndReals) {
  // Runs a Real comparison and reads its Boolean. Either side may be an Integer or a Real.
  auto is = [](const char* op, util::Ref<IOCLAny> x, util::Ref<IOCLAny> y) {
    return util::Query<IOCLBoolean>(Call(IOCLReal::Description, op, x, {y}))->GetasBoolean();
  };
  EXPECT_TRUE(is("_EQ_", Int(1), Real(1.0L)));
  EXPECT_TRUE(is("_GT_", Real(2.5L), Int(2)));
  EXPECT_TRUE(is("_GE_", Int(2), Int(2)));
  EXPECT_FALSE(is("_LT_", Int(2), Int(2)));
  EXPECT_TRUE(is("_LE_", Real(-1), Int(0)));
  EXPECT_TRUE(is("_NE_", Real(0.1L), Real(0.2L)));
  // With a null argument the call yields no value, so the empty Ref tests false.
  EXPECT_FALSE(Call(IOCLReal::Description, "_LT_", Int(2), {nullptr}));  // no value without an argument
}

TEST(NumberTextTest, GeneralForm) {
  // General form: at most 15 significant digits, and E notation with no plus sign or leading zeros
  // from 1E15 up and below 1E-5. So 123456789012345 stays plain while 1234567890123456 becomes
  // 1.23456789012346E15.
  const std::pair<long double, const char*> cases[] = {
      {0.1L, "0.1"},         {100, "100"},          {1e20L, "1E20"},          {1.5e-7L, "1.5E-7"},
      {-7, "-7"},            {0, "0"},              {0.00001L, "0.00001"},    {0.000001L, "1E-6"},
      {123456789012345.0L, "123456789012345"},      {1234567890123456.0L, "1.23456789012346E15"},
      {1.0L / 3, "0.333333333333333"},              {9223372036854775807.0L, "9.22337203685478E18"},
      {2.5L, "2.5"},
  };
  // The value is cast to double only for the failure message.
  for (auto [value, text] : cases) EXPECT_EQ(NumberText(value), text) << static_cast<double>(value);
  EXPECT_EQ(Text(Call(IOCLInteger::Description, "toChar", Int(42))), "42");
  EXPECT_EQ(Text(Call(IOCLReal::Description, "toChar", Real(0.1L))), "0.1");
}

TEST(NumberTextTest, FixedForm) {
  auto format = [](long double x, std::int64_t places) {
    return Text(Call(IOCLReal::Description, "toCharFormat", Real(x), {Int(places)}));
  };
  EXPECT_EQ(format(3.14159L, 2), "3.14");
  EXPECT_EQ(format(2, 3), "2.000");
  // -0.001 to two places prints 0.00 without a minus sign.
  EXPECT_EQ(format(-0.001L, 2), "0.00");
  // Eighteen places are accepted; digits beyond the value are filled with zeros.
  EXPECT_EQ(format(123.456L, 18), "123.456000000000000000");
  // A value too large for the fixed form, such as 1E20, falls back to the general form.
  EXPECT_EQ(format(1e20L, 2), "1E20");
}

TEST(NumberTextTest, ParsingAndItsErrors) {
  auto toInteger = [](const char* text) { return AsInt64(Call(IOCLString::Description, "toInteger", Str(text))); };
  EXPECT_EQ(toInteger("  12"), 12);
  // A leading $, 0x or bare x marks hexadecimal: $1F and 0x1f are 31, x10 is 16.
  EXPECT_EQ(toInteger("$1F"), 31);
  EXPECT_EQ(toInteger("0x1f"), 31);
  EXPECT_EQ(toInteger("x10"), 16);
  // toInteger keeps to the 32-bit range: -2147483648 is accepted while 2147483648 is refused
  // below. Leading spaces pass, but a trailing space is refused.
  EXPECT_EQ(toInteger("-2147483648"), -2147483648LL);
  EXPECT_EQ(toInteger("+7"), 7);
  for (const char* bad : {"12 ", "2147483648", "", "1.5", "$", "abc", "-"})
    EXPECT_EQ(MessageOf([&] { toInteger(bad); }), "'" + std::string(bad) + "' is not a valid integer value");

  // toReal trims spaces on both sides, unlike toInteger.
  EXPECT_EQ(AsExtended(Call(IOCLString::Description, "toReal", Str(" 1.5 "))), 1.5L);
  EXPECT_EQ(AsExtended(Call(IOCLString::Description, "toReal", Str("-2e3"))), -2000);
  for (const char* bad : {"1,5", "abc", "", "inf"})
    EXPECT_EQ(MessageOf([&] { Call(IOCLString::Description, "toReal", Str(bad)); }),
              "'" + std::string(bad) + "' is not a valid floating point value");
  // SetasString on a Real refuses bad text with the same message as toReal.
  EXPECT_EQ(MessageOf([] { TOCLReal::Create(0)->SetasString("x"); }), "'x' is not a valid floating point value");
}

TEST(NumberTextTest, JSONFormsHoldTheValue) {
  auto i = TOCLInteger::Create(42);
  // The compact JSON is the bare number. The full form is an object with the class name under
  // #type and the value under .value.
  EXPECT_EQ(i->GetasCompactJSON()->GetAsNumber(), 42);
  auto full = i->GetasJSON();
  EXPECT_EQ(full->GetString("#type"), "Integer");
  EXPECT_EQ(full->GetNumber(".value"), 42);
  EXPECT_EQ(TOCLReal::Create(0.5L)->GetasJSON()->GetString("#type"), "Real");
}

}  // namespace
}  // namespace gello::test
