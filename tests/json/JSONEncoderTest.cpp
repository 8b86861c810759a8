// JSON text: exact output of numbers, strings, nesting and pretty printing.
#include <gtest/gtest.h>

#include "json/JSON.h"

#include <cmath>
#include <functional>
#include <limits>

using namespace json;
using util::MakeRef;
using util::Ref;

namespace {

// Checks the exact text that JSON values produce: numbers in plain or E notation, escaped strings,
// null and booleans, and containers printed pretty, compact or with another indent. Number and
// String wrap a scalar in a reference so each case can call ToJSON on it directly. Containers are
// built inside lambdas and written either through ToJSON or by handing a TJSONEncoder to WriteTo
// and then reading GetText. The pretty form breaks lines with CR LF and indents by a fixed unit
// per nesting level.
Ref<IJSONValue> Number(long double v) { return MakeRef<TJSONNumber>(v); }
Ref<IJSONValue> String(std::string s) { return MakeRef<TJSONString>(std::move(s)); }

}  // namespace

// The cases pin where the output changes notation and how much precision it keeps. 0.0001 stays
// plain, while 0.00001 becomes 1E-5. Eighteen significant digits are kept, so 123456789012345678
// prints whole but 1234567890123456789 rounds to 1.23456789012345679E18. Negative zero prints as
// 0, and infinities and NaN print as bare words.
TEST(JSONEncoder, NumberText) {
  struct Case {
    long double value;
    const char* text;
  } cases[] = {
      {0, "0"},
      {-0.0L, "0"},
      {1, "1"},
      {-2.5L, "-2.5"},
      {100, "100"},
      {0.0001L, "0.0001"},
      {0.00001L, "1E-5"},
      {1.5e-7L, "1.5E-7"},
      {1e20L, "1E20"},
      {-1.25e30L, "-1.25E30"},
      {123456789012345678.0L, "123456789012345678"},
      {1234567890123456789.0L, "1.23456789012345679E18"},
      {1.0L / 3.0L, "0.333333333333333333"},
      {0.1L, "0.1"},
      {static_cast<long double>(0.1), "0.100000000000000006"},  // a double's 0.1 held in 80 bits
      {std::numeric_limits<long double>::infinity(), "INF"},
      {-std::numeric_limits<long double>::infinity(), "-INF"},
      {std::numeric_limits<long double>::quiet_NaN(), "NAN"},
  };
  for (const Case& c : cases) {
    // The number's string read and the encoder must agree, so each case is checked through both
    // ToJSON and GetAsString.
    EXPECT_EQ(Number(c.value)->ToJSON(), c.text) << c.text;
    EXPECT_EQ(Number(c.value)->GetAsString(), c.text) << c.text;
  }
}

TEST(JSONEncoder, StringQuoting) {
  struct Case {
    std::string value;
    const char* text;
  } cases[] = {
      {"", R"("")"},
      {"plain / \xE9 text", "\"plain / \xE9 text\""},
      {"\t\x01", R"("\t\u0001")"},
      {"\b\f\n\r", R"("\b\f\n\r")"},
      {"say \"hi\" \\ bye", R"("say \"hi\" \\ bye")"},
      {std::string("a\0b", 3), R"("a\u0000b")"},
      {"\x1f\x7f", "\"\\u001f\x7f\""},
  };
  for (const Case& c : cases) EXPECT_EQ(String(c.value)->ToJSON(), c.text) << c.text;
}

TEST(JSONEncoder, ScalarsAndNull) {
  EXPECT_EQ(MakeRef<TJSONNull>()->ToJSON(), "null");
  EXPECT_EQ(MakeRef<TJSONBoolean>(true)->ToJSON(), "true");
  EXPECT_EQ(MakeRef<TJSONBoolean>(false)->ToJSON(), "false");
}

// Each case builds its value in a lambda, so every case starts from a fresh container. An empty
// container still puts its closing bracket on its own line. A nested container opens on its
// member's line and closes at that member's indent.
TEST(JSONEncoder, PrettyPrintedContainers) {
  struct Case {
    const char* name;
    std::function<Ref<IJSONValue>()> build;
    const char* text;
  } cases[] = {
      {"empty object", [] { return Ref<IJSONValue>(MakeRef<TJSONObject>()); }, "{\r\n}"},
      {"empty array", [] { return Ref<IJSONValue>(MakeRef<TJSONArray>()); }, "[\r\n]"},
      {"object with array",
       [] {
         auto o = MakeRef<TJSONObject>();
         o->AddNumber("a", 1);
         o->AddArray("b")->AddBoolean(true);
         return Ref<IJSONValue>(o);
       },
       "{\r\n \"a\": 1,\r\n \"b\": [\r\n  true\r\n ]\r\n}"},
      {"nested empty object",
       [] {
         auto o = MakeRef<TJSONObject>();
         o->AddObject("x");
         return Ref<IJSONValue>(o);
       },
       "{\r\n \"x\": {\r\n }\r\n}"},
      {"empty entries and members are null",
       [] {
         auto a = MakeRef<TJSONArray>();
         // A null reference held as an array entry or as an object member is written as null.
         a->Add(nullptr);
         a->AddObject()->Add("n", nullptr);
         a->AddString("s");
         return Ref<IJSONValue>(a);
       },
       "[\r\n null,\r\n {\r\n  \"n\": null\r\n },\r\n \"s\"\r\n]"},
  };
  for (const Case& c : cases) EXPECT_EQ(c.build()->ToJSON(), c.text) << c.name;
}

TEST(JSONEncoder, CompactAndOtherIndent) {
  auto o = MakeRef<TJSONObject>();
  o->AddString("k", "v");
  auto a = o->AddArray("a");
  a->AddNumber(1);
  a->AddNumber(2);

  // Passing false turns off pretty printing, which drops the line breaks and the space after the
  // colon.
  TJSONEncoder compact(false);
  o->WriteTo(compact);
  EXPECT_EQ(compact.GetText(), R"({"k":"v","a":[1,2]})");

  // Tab is the indent character with a count of 2, so elements at depth two get four tabs.
  TJSONEncoder tabs(true, '\t', 2);
  o->WriteTo(tabs);
  EXPECT_EQ(tabs.GetText(), "{\r\n\t\t\"k\": \"v\",\r\n\t\t\"a\": [\r\n\t\t\t\t1,\r\n\t\t\t\t2\r\n\t\t]\r\n}");

  TJSONEncoder defaults;
  o->WriteTo(defaults);
  // A default encoder gives the same text as ToJSON.
  EXPECT_EQ(defaults.GetText(), o->ToJSON());
}
