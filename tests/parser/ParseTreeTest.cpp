// ParseTreeTest: element text, last leaf, leaf lookup by editor position, quote stripping.
#include "parser/ParseTree.h"
#include "parser/SSRef.h"

#include <gtest/gtest.h>

namespace parser {
namespace {

// An element class with a text field, as language elements have.
class TextElement : public SSYaccStackElement {
public:
  // Stores the text that the override below returns; Node builds each inner node from this class
  // with the text "node", and the test expects ElementText(inner) to give that text.
  explicit TextElement(std::string text) : text_(std::move(text)) {}
  std::string Text() const override { return text_; }

private:
  std::string text_;
};

// Builds a childless element that holds a lexeme at the given line and column; every leaf gets the
// same fourth argument to Create.
SSYaccStackElement* Leaf(std::string_view text, std::int32_t line, std::int32_t column) {
  auto* leaf = new SSYaccStackElement;
  leaf->SetLexeme(SSLexLexeme::Create(text, line, column, 73));
  return leaf;
}

// Wraps the children in order under a TextElement whose text is "node"; the child count is set
// first, then each child is placed at its own index.
SSYaccStackElement* Node(std::vector<SSYaccStackElement*> children) {
  auto* node = new TextElement("node");
  node->SetChildCount(std::int32_t(children.size()));
  for (std::size_t i = 0; i < children.size(); ++i) node->SetChild(children[i], std::int32_t(i));
  return node;
}

TEST(ParseTreeTest, StripQuotesRemovesOneMatchingPair) {
  const std::pair<std::string, std::string> cases[] = {
      {"\"abc\"", "abc"}, {"'abc'", "abc"}, {"\"\"", ""},          {"\"", "\""},
      {"\"abc'", "\"abc'"}, {"abc", "abc"}, {"'\"a\"'", "\"a\""}, {"", ""},
  };
  // Only one matching pair of double or single quotes at both ends is removed; a lone quote and
  // mismatched ends stay, and the empty string comes back unchanged.
  for (const auto& [text, stripped] : cases) EXPECT_EQ(StripQuotes(text), stripped) << text;
}

TEST(ParseTreeTest, TextLastLeafAndLeafAtPosition) {
  // Line 1: "ab = cd" (columns 0-based); line 2: "  efg" (columns 1-based: efg at 3).
  SSYaccStackElement* ab = Leaf("ab", 1, 0);
  SSYaccStackElement* cd = Leaf("cd", 1, 5);
  SSYaccStackElement* efg = Leaf("efg", 2, 3);
  SSYaccStackElement* inner = Node({cd, efg});
  SSRef<SSYaccStackElement> root(Node({ab, inner}));

  EXPECT_EQ(ElementText(ab), "ab");
  EXPECT_EQ(ElementText(inner), "node");
  EXPECT_EQ(ElementText(nullptr), "");
  EXPECT_EQ(LastLeaf(root.get()), efg);

  struct Case {
    std::int32_t column, line;
    SSYaccStackElement* leaf;
    std::vector<SSYaccStackElement*> path;
  };
  const Case cases[] = {
      {1, 0, ab, {ab, root.get()}},
      {6, 0, cd, {cd, inner, root.get()}},
      {2, 1, efg, {efg, inner, root.get()}},
      {4, 1, efg, {efg, inner, root.get()}},
      {3, 0, nullptr, {}},  // between "=" and "cd"
      {5, 1, nullptr, {}},  // past the end of "efg"
      {0, 5, nullptr, {}},
  };
  for (const Case& c : cases) {
    std::vector<SSYaccStackElement*> path;
    EXPECT_EQ(FindLeafAt(root.get(), c.column, c.line, path), c.leaf) << c.column << "," << c.line;
    EXPECT_EQ(path, c.path) << c.column << "," << c.line;
  }
}

TEST(ParseTreeTest, DeepTreesAreReleasedWithoutRecursion) {
  SSYaccStackElement* top = Leaf("x", 1, 0);
  // Builds a chain one million nodes deep over the leaf "x"; the walk, the lookup and the release
  // when root goes out of scope must all cope with that depth.
  for (int depth = 0; depth < 1000000; ++depth) top = Node({top});
  SSRef<SSYaccStackElement> root(top);
  EXPECT_EQ(ElementText(LastLeaf(root.get())), "x");
  std::vector<SSYaccStackElement*> path;
  EXPECT_NE(FindLeafAt(root.get(), 0, 0, path), nullptr);
  // The path holds the leaf plus all 1,000,000 nodes above it.
  EXPECT_EQ(path.size(), 1000001u);
}

}  // namespace
}  // namespace parser
