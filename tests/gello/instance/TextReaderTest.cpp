// TextReaderTest: the pull reader's node sequence and path, attributes, and its failures
// (missing file, parse errors, no expansion of external entities).
#include "InstanceTestSupport.h"

#include "gello/runtime/LibXMLIO.h"

namespace gello::test {
namespace {

// "type name path" for every node the reader delivers.
std::vector<std::string> Walk(const std::string& xml) {
  auto reader = TXMLTextReader::CreateFromText(xml);
  std::vector<std::string> nodes;
  while (reader->Read() != 0)
    nodes.push_back(std::to_string(reader->NodeType()) + " " + reader->Name() + " " + reader->Path());
  return nodes;
}

TEST(TextReaderTest, PathFollowsOpenElements) {
  struct Case {
    const char* xml;
    std::vector<std::string> nodes;
  } cases[] = {
      {"<a><b>t</b></a>", {"1 a /a", "1 b /a/b", "3 #text /a/b", "15 b /a", "15 a "}},
      // an empty element leaves the path at the next move
      {"<a><b/><c x='1'/></a>", {"1 a /a", "1 b /a/b", "1 c /a/c", "15 a "}},
      {"<p:a xmlns:p='urn:x'><p:b/></p:a>", {"1 p:a /p:a", "1 p:b /p:a/p:b", "15 p:a "}},
  };
  for (const Case& c : cases) EXPECT_EQ(Walk(c.xml), c.nodes) << c.xml;
}

TEST(TextReaderTest, AttributesInDocumentOrder) {
  auto reader = TXMLTextReader::CreateFromText("<a x='1' y='two &amp; three'><b/></a>");
  ASSERT_EQ(reader->Read(), 1);
  std::vector<std::string> seen;
  while (reader->MoveToNextAttribute() == 1) seen.push_back(reader->Name() + "=" + reader->Value());
  EXPECT_EQ(seen, (std::vector<std::string>{"x=1", "y=two & three"}));
  EXPECT_EQ(reader->MoveToNextAttribute(), 0);
  ASSERT_EQ(reader->Read(), 1);
  EXPECT_EQ(reader->Name(), "b");
  EXPECT_TRUE(reader->IsEmptyElement());
  EXPECT_EQ(reader->Depth(), 1);
}

TEST(TextReaderTest, Failures) {
  EXPECT_EQ(MessageOf([] { TXMLTextReader::Create("no/such/instance.xml"); }), "unable to open no/such/instance.xml");
  for (const char* xml : {"<a><b></a>", "<a>", "", "<a x='1' x='2'/>", "text only"}) {
    auto reader = TXMLTextReader::CreateFromText(xml);
    EXPECT_THROW(
        {
          while (reader->Read() != 0) {
          }
        },
        EXMLTextReader)
        << xml;
  }
}

TEST(TextReaderTest, ExternalEntitiesAreNotExpanded) {
  // A reader that substituted entities or loaded external resources would read the file.
  const std::string xml =
      "<!DOCTYPE a [<!ENTITY secret SYSTEM \"file:///etc/hostname\">]>"
      "<a>&secret;</a>";
  auto reader = TXMLTextReader::CreateFromText(xml);
  std::string text;
  while (reader->Read() != 0)
    if (reader->NodeType() == kXMLReaderText) text += reader->Value();
  EXPECT_EQ(text, "");
}

}  // namespace
}  // namespace gello::test
