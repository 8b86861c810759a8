// XMLPathTest: path and indexed lookups that accept names with or without their prefix.
#include "gello/interchange/XMLPath.h"

#include <gtest/gtest.h>

#include "XML/XMLLite.h"

namespace gello::test {
namespace {

// <r><mif:a n="1"><b n="2"/></mif:a><a n="3"><mif:b n="4"/></a><c n="5"/><mif:c n="6"/></r>
struct Tree {
  Tree() {
    xml::TXMLNode* a1 = root.AddChild("mif:a");
    a1->AddAttribute("n", "1");
    a1->AddChild("b")->AddAttribute("n", "2");
    xml::TXMLNode* a2 = root.AddChild("a");
    a2->AddAttribute("n", "3");
    a2->AddChild("mif:b")->AddAttribute("n", "4");
    root.AddChild("c")->AddAttribute("n", "5");
    root.AddChild("mif:c")->AddAttribute("n", "6");
  }
  xml::TXMLNode root{"r"};
};

std::string N(xml::TXMLNode* node) { return node ? node->GetAttribute("n") : "-"; }

TEST(XMLPathTest, FindPathPrefersTheExactNameThenTheLocalPart) {
  Tree t;
  struct Case {
    const char* path;
    const char* found;
  } cases[] = {
      {"mif:a", "1"}, {"a", "3"},        {"mif:a/mif:b", "2"},  // exact first, local part after
      {"a/b", "-"},   {"a/mif:b", "4"},  {"x:c", "5"},  // any prefix falls back to the local part
      {"mif:c", "6"}, {"mif:a/x", "-"},  {"x/b", "-"},
  };
  for (const Case& c : cases) EXPECT_EQ(N(FindPath(&t.root, c.path)), c.found) << c.path;
  EXPECT_EQ(FindPath(nullptr, "a"), nullptr);
}

TEST(XMLPathTest, IndexOfChildLocalSearchesFromStart) {
  Tree t;
  EXPECT_EQ(IndexOfChildLocal(&t.root, "mif:a", 0), 0);
  EXPECT_EQ(IndexOfChildLocal(&t.root, "mif:a", 1), 1);  // no exact hit after 0: local name "a"
  EXPECT_EQ(IndexOfChildLocal(&t.root, "mif:c", 0), 3);
  EXPECT_EQ(IndexOfChildLocal(&t.root, "c", 0), 2);
  EXPECT_EQ(IndexOfChildLocal(&t.root, "c", 3), -1);
  EXPECT_EQ(IndexOfChildLocal(&t.root, "x:z", 0), -1);
  EXPECT_EQ(IndexOfChildLocal(nullptr, "a", 0), -1);
}

}  // namespace
}  // namespace gello::test
