// StringTest: substring clamping, padding, trimming, replacing, case, tokens and the two equalities.
#include "RuntimeTestSupport.h"

namespace gello::test {
namespace {

TEST(StringTest, SubstringClampsItsBounds) {
  const std::tuple<const char*, std::int64_t, std::int64_t, const char*> cases[] = {
      {"abcdef", 2, 4, "bcd"}, {"abcdef", 5, 10, "ef"}, {"abcdef", 0, 2, "abc"}, {"abcdef", 7, 9, ""},
      {"abcdef", 3, 2, ""},    {"abcdef", 4, 1, ""},    {"", 1, 3, ""},          {"abcdef", -5, 1, "abcdef"},
      {"abcdef", 1, 6, "abcdef"},
      // the bounds are the 64-bit views cut to 32 bits: 2^32 + 2 is 2
      {"abcdef", (std::int64_t(1) << 32) + 2, 3, "bc"},
  };
  for (auto [text, lower, upper, expected] : cases)
    EXPECT_EQ(Text(Call(IOCLString::Description, "substring", Str(text), {Int(lower), Int(upper)})), expected)
        << text << " " << lower << ".." << upper;
}

TEST(StringTest, PaddingRepeatsThePadTextSizeTimes) {
  EXPECT_EQ(Text(Call(IOCLString::Description, "lpad", Str("7"), {Int(3), Str("0")})), "0007");
  EXPECT_EQ(Text(Call(IOCLString::Description, "rpad", Str("ab"), {Int(0), Str("x")})), "ab");
  EXPECT_EQ(Text(Call(IOCLString::Description, "rpad", Str("ab"), {Int(2), Str("xy")})), "abxyxy");
  EXPECT_EQ(Text(Call(IOCLString::Description, "lpad", Str("ab"), {Int(-1), Str("x")})), "ab");
}

TEST(StringTest, TrimAndReplace) {
  EXPECT_EQ(Text(Call(IOCLString::Description, "ltrim", Str("xxabcx"), {Str("x")})), "abcx");
  EXPECT_EQ(Text(Call(IOCLString::Description, "rtrim", Str("xxabcyx"), {Str("xy")})), "xxabc");
  EXPECT_EQ(Text(Call(IOCLString::Description, "ltrim", Str(" \t a "), {Str("")})), "a ");
  EXPECT_EQ(Text(Call(IOCLString::Description, "rtrim", Str(" a \r\n"), {Str("")})), " a");
  EXPECT_EQ(Text(Call(IOCLString::Description, "replace", Str("a-b-c"), {Str("-"), Str("--")})), "a--b--c");
  EXPECT_EQ(Text(Call(IOCLString::Description, "replace", Str("aaa"), {Str("aa"), Str("b")})), "ba");
  EXPECT_EQ(Text(Call(IOCLString::Description, "replace", Str("abc"), {Str(""), Str("x")})), "abc");
}

TEST(StringTest, CaseSizeAndConcat) {
  EXPECT_EQ(Text(Call(IOCLString::Description, "toUpper", Str("aZ9\xe9"))), "AZ9\xe9");
  EXPECT_EQ(Text(Call(IOCLString::Description, "toLower", Str("AbC"))), "abc");
  EXPECT_EQ(Text(Call(IOCLString::Description, "size", Str("abc"))), "3");
  EXPECT_EQ(Text(Call(IOCLString::Description, "concat", Str("ab"), {Str("cd")})), "abcd");
  EXPECT_FALSE(Call(IOCLString::Description, "concat", Str("ab"), {nullptr}));
}

TEST(StringTest, TokensQuoteAndDoubleQuotes) {
  auto s = TOCLString::Create("it's");
  EXPECT_EQ(s->GetasToken(), "'it''s'");
  s->SetasToken("'a''b'");
  EXPECT_EQ(s->GetasString(), "a'b");
  s->SetasToken("plain");
  EXPECT_EQ(s->GetasString(), "plain");
  s->SetasToken(s->GetasToken());
  EXPECT_EQ(s->GetasString(), "plain");
}

TEST(StringTest, TypedAndAnyEqualityCompareText) {
  auto a1 = Str("a"), a2 = Str("a");
  auto typedEq = util::Query<IOCLBoolean>(Call(IOCLString::Description, "_EQ_", a1, {a2}));
  auto anyEq = util::Query<IOCLBoolean>(Call(IOCLAny::Description, "_EQ_", a1, {a2}));
  auto anySelf = util::Query<IOCLBoolean>(Call(IOCLAny::Description, "_EQ_", a1, {a1}));
  EXPECT_TRUE(typedEq->GetasBoolean());
  EXPECT_TRUE(anyEq->GetasBoolean());
  EXPECT_TRUE(anySelf->GetasBoolean());
  EXPECT_FALSE(util::Query<IOCLBoolean>(Call(IOCLString::Description, "_EQ_", a1, {Str("A")}))->GetasBoolean());
  EXPECT_TRUE(util::Query<IOCLBoolean>(Call(IOCLString::Description, "_NE_", a1, {Str("A")}))->GetasBoolean());
}

TEST(StringTest, JSONForms) {
  auto s = TOCLString::Create("x\"y");
  EXPECT_EQ(s->GetasCompactJSON()->GetAsString(), "x\"y");
  EXPECT_EQ(s->GetasJSON()->GetString("#type"), "String");
  EXPECT_EQ(s->GetasJSON()->GetString(".value"), "x\"y");
}

}  // namespace
}  // namespace gello::test
