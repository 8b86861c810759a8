// EditorAidsTest: completion lists after "." and "->", classes only when offered, token hints with their ancestors.
#include "gello/session/Session.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace gello {
namespace {

constexpr const char* kModel =
    "package P\n"
    "  class Base code : String\n"
    "  class Dose extends Base amount : Real scaled(factor : Real) : Real = amount * factor\n"
    "  class Chart doses : Sequence(Dose)\n"
    "endpackage\n";

std::vector<std::string> Inserts(const std::vector<TCompletionItem>& items) {
  std::vector<std::string> inserts;
  for (const TCompletionItem& item : items) inserts.push_back(item.insert);
  return inserts;
}

bool Has(const std::vector<std::string>& list, const std::string& entry) {
  return std::find(list.begin(), list.end(), entry) != list.end();
}

TEST(EditorAidsTest, CompletionListsOfferWhatTheCompilerAsksFor) {
  TGelloSession session({.noOutput = true});
  struct Case {
    const char* tail;
    std::vector<const char*> present;
    std::vector<const char*> absent;
  };
  const Case cases[] = {
      // An object: its properties, with its ancestor's, and operations with "()"; no classes.
      {"context Dose\nlet x : Real = self.", {"amount", "code", "scaled()"}, {"Dose", "Base", "select()"}},
      // A collection after "->": the collection operations only.
      {"context Chart\nlet n : Integer = doses->", {"select()", "size()", "isEmpty()"}, {"amount", "scaled()", "Dose"}},
      // A type is expected: classes only (bit 0), by their text form.
      {"context Chart\nlet d : ", {"Dose", "Base", "Integer"}, {"amount", "size()"}},
      // A text that does not parse offers nothing of the model.
      {"context Chart\nlet d : Integer = ) .", {}, {"amount", "Dose"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.tail);
    const std::vector<TCompletionItem> items = session.Completions(std::string(kModel) + c.tail);
    const std::vector<std::string> inserts = Inserts(items);
    for (const char* entry : c.present) EXPECT_TRUE(Has(inserts, entry)) << entry;
    for (const char* entry : c.absent) EXPECT_FALSE(Has(inserts, entry)) << entry;
    EXPECT_TRUE(std::is_sorted(items.begin(), items.end(),
                               [](const TCompletionItem& a, const TCompletionItem& b) { return a.display < b.display; }));
  }
  // The display text is the member's text form.
  const std::vector<TCompletionItem> items = session.Completions(std::string(kModel) + "context Dose\nlet x : Real = self.");
  const auto scaled = std::find_if(items.begin(), items.end(), [](const TCompletionItem& i) { return i.insert == "scaled()"; });
  ASSERT_NE(scaled, items.end());
  EXPECT_EQ(scaled->display, "scaled(factor: Real): Real");
}

TEST(EditorAidsTest, TokenHintsNameTheTypeAndItsAncestors) {
  TGelloSession session({.noOutput = true});
  // In a def: body Self names the context class, not the class the compile derives to hold the definitions.
  const std::string text = std::string(kModel) + "context Dose\n  def: me() : Real = Self.amount\nin 1\n";
  ASSERT_EQ(session.Compile(text).outcome, TCompileOutcome::Valid);
  // "Self" on line 7 (0-based 6) from column 18.
  const std::string hint = session.TokenHint(6, 22);
  EXPECT_EQ(hint.substr(0, hint.find('\n')), "Self: Dose");
  EXPECT_NE(hint.find("\ninherits Base"), std::string::npos) << hint;
  EXPECT_EQ(session.TokenHint(6, 27).substr(0, 6), "amount");
  EXPECT_EQ(session.TokenHint(40, 0), "");  // beyond the text
  EXPECT_EQ(session.TokenHint(6, 20), "");  // the blank before "Self"

  // After a text that does not parse: no hint, no failure.
  session.Compile("let = = (");
  EXPECT_EQ(session.TokenHint(0, 0), "");
}

}  // namespace
}  // namespace gello
