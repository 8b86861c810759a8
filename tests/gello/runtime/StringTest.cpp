// StringTest: substring clamping, padding, trimming, replacing, case, tokens, the two equalities, the
// comparisons by code point and searching.
#include "RuntimeTestSupport.h"

namespace gello::test {
namespace {

// Bounds are 1-based and inclusive, so 2..4 of "abcdef" is "bcd". An upper bound past the end
// stops at the last character (5..10 gives "ef"), and a lower bound of 0 counts as 1 (0..2 gives
// "abc"). A start past the end, or one above the upper bound, gives the empty text.
TEST(StringTest, SubstringClampsItsBounds) {
  const std::tuple<const char*, std::int64_t, std::int64_t, const char*> cases[] = {
      {"abcdef", 2, 4, "bcd"}, {"abcdef", 5, 10, "ef"}, {"abcdef", 0, 2, "abc"}, {"abcdef", 7, 9, ""},
      {"abcdef", 3, 2, ""},    {"abcdef", 4, 1, ""},    {"", 1, 3, ""},          {"abcdef", -5, 1, "abcdef"},
      {"abcdef", 1, 6, "abcdef"},
      // the bounds are the 64-bit views cut to 32 bits: 2^32 + 2 is 2
      {"abcdef", (std::int64_t(1) << 32) + 2, 3, "bc"},
  };
  // Each tuple is unpacked by value, and the streamed bounds name the failing row.
  for (auto [text, lower, upper, expected] : cases)
    EXPECT_EQ(Text(Call(IOCLString::Description, "substring", Str(text), {Int(lower), Int(upper)})), expected)
        << text << " " << lower << ".." << upper;
}

// The pad text is repeated `size` times rather than filling up to a width: padding "7" with 3 and
// "0" adds three zeros, giving "0007".
TEST(StringTest, PaddingRepeatsThePadTextSizeTimes) {
  EXPECT_EQ(Text(Call(IOCLString::Description, "lpad", Str("7"), {Int(3), Str("0")})), "0007");
  EXPECT_EQ(Text(Call(IOCLString::Description, "rpad", Str("ab"), {Int(0), Str("x")})), "ab");
  // A pad text of two characters repeated twice adds four characters, giving "abxyxy".
  EXPECT_EQ(Text(Call(IOCLString::Description, "rpad", Str("ab"), {Int(2), Str("xy")})), "abxyxy");
  // A size of 0 or below adds nothing and returns the text unchanged.
  EXPECT_EQ(Text(Call(IOCLString::Description, "lpad", Str("ab"), {Int(-1), Str("x")})), "ab");
}

TEST(StringTest, TrimAndReplace) {
  // The argument is a set of characters. Only that side is stripped, so the trailing "x" stays.
  EXPECT_EQ(Text(Call(IOCLString::Description, "ltrim", Str("xxabcx"), {Str("x")})), "abcx");
  // Any character of the set is removed from the end: "x", then "y", until "c" stops the trim.
  EXPECT_EQ(Text(Call(IOCLString::Description, "rtrim", Str("xxabcyx"), {Str("xy")})), "xxabc");
  // An empty set trims whitespace, and both the tab and the line break pair count as whitespace.
  EXPECT_EQ(Text(Call(IOCLString::Description, "ltrim", Str(" \t a "), {Str("")})), "a ");
  EXPECT_EQ(Text(Call(IOCLString::Description, "rtrim", Str(" a \r\n"), {Str("")})), " a");
  // Every occurrence is replaced, and the inserted text is not searched again, so "-" becomes "--"
  // without looping.
  EXPECT_EQ(Text(Call(IOCLString::Description, "replace", Str("a-b-c"), {Str("-"), Str("--")})), "a--b--c");
  // Matches are taken from the left without overlap: the first "aa" is replaced and the last "a"
  // is kept.
  EXPECT_EQ(Text(Call(IOCLString::Description, "replace", Str("aaa"), {Str("aa"), Str("b")})), "ba");
  // An empty search text leaves the receiver unchanged.
  EXPECT_EQ(Text(Call(IOCLString::Description, "replace", Str("abc"), {Str(""), Str("x")})), "abc");
}

TEST(StringTest, CaseSizeAndConcat) {
  // Only ASCII letters change case; the byte above 127 passes through as it is.
  EXPECT_EQ(Text(Call(IOCLString::Description, "toUpper", Str("aZ9\xe9"))), "AZ9\xe9");
  EXPECT_EQ(Text(Call(IOCLString::Description, "toLower", Str("AbC"))), "abc");
  EXPECT_EQ(Text(Call(IOCLString::Description, "size", Str("abc"))), "3");
  EXPECT_EQ(Text(Call(IOCLString::Description, "concat", Str("ab"), {Str("cd")})), "abcd");
  // A missing argument gives no value at all rather than the receiver.
  EXPECT_FALSE(Call(IOCLString::Description, "concat", Str("ab"), {nullptr}));
}

// The operations as OCL writes them, on their edge cases: empty texts, no value, bytes above 127.
TEST(StringTest, ComparisonsAndSearching) {
  // `ocl` is only the failure message, and `expected` is the text of the result, with "<nil>"
  // meaning no value. indexOf and at are 1-based, indexOf gives 0 when nothing is found, and a
  // null argument gives no value.
  const struct {
    const char* ocl;
    const char* operation;
    const char* receiver;
    std::vector<util::Ref<IOCLAny>> arguments;
    const char* expected;
  } cases[] = {
      {"'20240101' < '20240102'", "_LT_", "20240101", {Str("20240102")}, "true"},
      {"'abc' < 'ab'", "_LT_", "abc", {Str("ab")}, "false"},
      {"'ab' < 'abc'", "_LT_", "ab", {Str("abc")}, "true"},
      {"'' < 'a'", "_LT_", "", {Str("a")}, "true"},
      {"'B' < 'a' (by code point)", "_LT_", "B", {Str("a")}, "true"},
      {"'\xe9' > 'z' (above 127)", "_GT_", "\xe9", {Str("z")}, "true"},
      {"'a' <= 'a'", "_LE_", "a", {Str("a")}, "true"},
      {"'a' >= 'b'", "_GE_", "a", {Str("b")}, "false"},
      {"'a' < null", "_LT_", "a", {nullptr}, "<nil>"},
      {"'ab' + 'cd'", "_ADD_", "ab", {Str("cd")}, "abcd"},
      {"'ab' + null", "_ADD_", "ab", {nullptr}, "<nil>"},
      {"'banana'.indexOf('an')", "indexOf", "banana", {Str("an")}, "2"},
      {"'banana'.indexOf('x')", "indexOf", "banana", {Str("x")}, "0"},
      {"'banana'.indexOf('')", "indexOf", "banana", {Str("")}, "1"},
      {"'abc'.at(3)", "at", "abc", {Int(3)}, "c"},
      {"'abc'.at(0)", "at", "abc", {Int(0)}, "<nil>"},
      {"'abc'.at(4)", "at", "abc", {Int(4)}, "<nil>"},
      {"''.at(1)", "at", "", {Int(1)}, "<nil>"},
      {"'INR test'.startsWith('INR')", "startsWith", "INR test", {Str("INR")}, "true"},
      {"'INR'.startsWith('INR test')", "startsWith", "INR", {Str("INR test")}, "false"},
      {"'x'.startsWith('')", "startsWith", "x", {Str("")}, "true"},
      {"'mg/dL'.endsWith('dL')", "endsWith", "mg/dL", {Str("dL")}, "true"},
      {"'mg/dL'.endsWith('mg')", "endsWith", "mg/dL", {Str("mg")}, "false"},
      {"' \t a b \r\n'.trim()", "trim", " \t a b \r\n", {}, "a b"},
      {"'   '.trim()", "trim", "   ", {}, ""},
      {"'HbA1c'.equalsIgnoreCase('HBA1C')", "equalsIgnoreCase", "HbA1c", {Str("HBA1C")}, "true"},
      {"'HbA1c'.equalsIgnoreCase('HbA1')", "equalsIgnoreCase", "HbA1c", {Str("HbA1")}, "false"},
      {"'a'.equalsIgnoreCase(null)", "equalsIgnoreCase", "a", {nullptr}, "<nil>"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(Text(Call(IOCLString::Description, c.operation, Str(c.receiver), c.arguments)), c.expected) << c.ocl;
  // Unlike the 1-based `at`, GetItems is indexed from 0, so item 1 of the characters of "ab" is
  // "b".
  auto characters = util::Query<IOCLCollection>(Call(IOCLString::Description, "characters", Str("ab")));
  ASSERT_TRUE(util::Supports<IOCLSequence>(characters));
  ASSERT_EQ(characters->GetCount(), 2);
  EXPECT_EQ(Text(characters->GetItems(1)), "b");
  // The empty text gives an empty sequence, not no value.
  EXPECT_EQ(util::Query<IOCLCollection>(Call(IOCLString::Description, "characters", Str("")))->GetCount(), 0);
}

TEST(StringTest, TokensQuoteAndDoubleQuotes) {
  // The token form wraps the text in single quotes and doubles each embedded quote.
  auto s = TOCLString::Create("it's");
  EXPECT_EQ(s->GetasToken(), "'it''s'");
  // Setting a token undoes the quoting: the outer quotes are dropped and each doubled quote
  // becomes one.
  s->SetasToken("'a''b'");
  EXPECT_EQ(s->GetasString(), "a'b");
  // A text without quotes is taken as it stands.
  s->SetasToken("plain");
  EXPECT_EQ(s->GetasString(), "plain");
  // The round trip goes through the quoted form "'plain'" and yields the same text.
  s->SetasToken(s->GetasToken());
  EXPECT_EQ(s->GetasString(), "plain");
}

// a1 and a2 are distinct objects with equal text. Both the String and the Any `_EQ_` compare the
// text, not identity. The comparison is case-sensitive.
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
  // The compact form is a bare JSON string holding the text. The full form is an object with
  // "#type" and ".value".
  auto s = TOCLString::Create("x\"y");
  EXPECT_EQ(s->GetasCompactJSON()->GetAsString(), "x\"y");
  EXPECT_EQ(s->GetasJSON()->GetString("#type"), "String");
  EXPECT_EQ(s->GetasJSON()->GetString(".value"), "x\"y");
}

}  // namespace
}  // namespace gello::test
