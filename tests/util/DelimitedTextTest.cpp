// DelimitedTextTest: splitting and joining the quoted, delimited list text of search paths.
#include "util/DelimitedText.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Items = std::vector<std::string>;

// One expectation: a name shown on failure, the input text and the exact items.
struct SplitCase {
  const char* name;
  std::string text;
  Items items;
};

TEST(DelimitedText, Split) {
  // Outside quotes, blanks and tabs also split, yet blanks at the ends add no item, while a
  // delimiter alone at the end adds an empty one.
  const SplitCase cases[] = {
      {"plain", "/a;/b", {"/a", "/b"}},
      {"unquoted blank splits", "/opt/my models;/x", {"/opt/my", "models", "/x"}},
      {"quoted blank kept", "\"/opt/my models\";/x", {"/opt/my models", "/x"}},
      {"quoted delimiter kept", "\"a;b\";c", {"a;b", "c"}},
      {"doubled quote", "\"say \"\"hi\"\"\"", {"say \"hi\""}},
      {"blanks around items", "  a ; b  ", {"a", "b"}},
      {"tab separates", "a\tb", {"a", "b"}},
      {"empty middle item", "a;;b", {"a", "", "b"}},
      {"delimiter at the end", "a;", {"a", ""}},
      {"delimiter then blank at the end", "a; ", {"a"}},
      {"unclosed quote runs to the end", "\"a b;c", {"a b;c"}},
      {"text right after a quoted item", "\"a b\"c", {"a b", "c"}},
      {"empty text", "", {}},
      {"two quotes", "\"\"", {""}},
      {"a NUL is a control character", std::string("a\0b", 3), {"a", "b"}},
  };
  // No delimiter argument is given: these cases use ';'.
  for (const SplitCase& c : cases) EXPECT_EQ(util::SplitDelimitedText(c.text), c.items) << c.name;
}

TEST(DelimitedText, SplitWithOtherDelimiter) {
  // Blanks still split when the delimiter is a comma.
  EXPECT_EQ(util::SplitDelimitedText(".model, .mif .coremif", ','), (Items{".model", ".mif", ".coremif"}));
}

// A search path in either separator, mixed, with a quoted folder that holds both.
TEST(DelimitedText, SplitWithSeveralDelimiters) {
  // Each character of the string acts as a delimiter on its own.
  EXPECT_EQ(util::SplitDelimitedText("/a:/b;/c", ";:"), (Items{"/a", "/b", "/c"}));
  EXPECT_EQ(util::SplitDelimitedText("\"/x:y;z\":/d:", ";:"), (Items{"/x:y;z", "/d", ""}));
  // With ';' alone, ':' is plain text.
  EXPECT_EQ(util::SplitDelimitedText("/a:/b", ';'), (Items{"/a:/b"}));
}

TEST(DelimitedText, Join) {
  const std::pair<Items, std::string> cases[] = {
      {{"/a", "/b"}, "/a;/b"},
      {{"/opt/my models", "/x"}, "\"/opt/my models\";/x"},
      {{"a;b"}, "\"a;b\""},
      {{"say \"hi\""}, "\"say \"\"hi\"\"\""},
      {{"a", "", "b"}, "a;;b"},
      {{""}, "\"\""},
      {{}, ""},
  };
  // Join quotes items that hold a blank, a delimiter or a quote, doubling inner quotes; a lone
  // empty item is quoted so it is not lost, but an empty middle item stays bare.
  for (const auto& [items, text] : cases) EXPECT_EQ(util::JoinDelimitedText(items), text);
}

TEST(DelimitedText, JoinThenSplitGivesTheItems) {
  const Items cases[] = {
      {"/home/a user/models", "/usr/share/gello models/"},
      {"a\"b", "c;d", "e\tf", "g"},
      {"", "x", ""},
  };
  // Round trips with a quote, a delimiter, a tab and empty items at both ends.
  for (const Items& items : cases) EXPECT_EQ(util::SplitDelimitedText(util::JoinDelimitedText(items)), items);
}

}  // namespace
