// XML document model: value operations, lists, attributes and the writer's exact output.
#include <gtest/gtest.h>

#include "MessageOf.h"
#include "XML/XMLLite.h"
#include "util/Convert.h"

using namespace xml;
using gello::test::MessageOf;

TEST(XMLWriter, NewDocumentWithAttributes) {
  TXMLDoc doc("GELLO");
  doc.Root()->AddAttribute("kind", "Package");
  doc.Root()->AddAttribute("name", "Demo");
  EXPECT_EQ(doc.AsXML(), "<?xml version=\"1.0\"?>\n<GELLO kind=\"Package\" name=\"Demo\" />");
  // A default document creates an unnamed root when it is first accessed, and writes it as "< />".
  EXPECT_EQ(TXMLDoc().AsXML(), "<?xml version=\"1.0\"?>\n< />");  // the root is made on first access
}

TEST(XMLWriter, BuiltTreeExactText) {
  TXMLDoc doc("model");
  doc.SetDocType("model SYSTEM \"m.dtd\"");
  auto leading = std::make_unique<TXMLNodeList>();
  leading->Add(std::make_unique<TXMLCommentNode>(" first "));
  doc.SetLeading(std::move(leading));
  auto trailing = std::make_unique<TXMLNodeList>();
  trailing->Add(std::make_unique<TXMLCommentNode>("last"));
  doc.SetTrailing(std::move(trailing));

  TXMLNode* root = doc.Root();
  // Attribute values are escaped for quote, ampersand, less-than and greater-than.
  root->AddAttribute("title", "a \"b\" & <c>");
  TXMLNode* cls = root->AddChild("x:class");
  cls->SetString("R&D");
  root->AddChild("empty")->AddAttribute("n", "1");
  root->Nodes()->Add(std::make_unique<TXMLCommentNode>("note"));
  // An empty text child, or (next line) an empty comment child, still writes the element as
  // self-closing.
  root->AddChild("blank")->Nodes()->Add(std::make_unique<TXMLTextNode>(""));
  root->AddChild("silent")->Nodes()->Add(std::make_unique<TXMLCommentNode>(""));

  EXPECT_EQ(doc.AsXML(),
            "<?xml version=\"1.0\"?>\n"
            "<!DOCTYPE model SYSTEM \"m.dtd\">\n"
            "<!-- first -->"
            "<model title=\"a &quot;b&quot; &amp; &lt;c&gt;\">"
            "<x:class>R&amp;D</x:class>"
            "<empty n=\"1\" />"
            "<!--note-->"
            "<blank />"
            "<silent />"
            "</model>"
            "<!--last-->");
  // A node's own AsXML writes just that element, without the declaration.
  EXPECT_EQ(cls->AsXML(), "<x:class>R&amp;D</x:class>");
}

TEST(XMLWriter, DocumentWithoutDeclarationFails) {
  TXMLDoc doc("r");
  doc.SetDeclarationAttributes(nullptr);
  // MessageOf runs the lambda and answers the message of the exception it throws.
  EXPECT_EQ(MessageOf([&] { doc.AsXML(); }), "Parser error , no attributes");
}

TEST(XMLWriter, LineBreakIsCRLFButUnusedByTheOutput) {
  TXMLStringWriter writer;
  writer.WriteText("a");
  writer.WriteLineBreak();
  writer.WriteChar('b');
  EXPECT_EQ(writer.GetText(), "a\r\nb");
}

TEST(XMLTextNode, BooleanText) {
  struct Case {
    const char* raw;
    bool value;
  } cases[] = {
      {"yes", true}, {"Ja", true},    {"TRUE", true}, {"t", true},  {"1", true},
      {"no", false}, {"false", false}, {"0", false},  {"", false}, {" true", false},
  };
  // The cases show that "yes", "ja", "true", "t" and "1" in any case read as true, and everything
  // else reads as false, including a leading blank.
  for (const Case& c : cases) EXPECT_EQ(TXMLTextNode(c.raw).GetBoolean(), c.value) << c.raw;
}

TEST(XMLTextNode, SettersWriteRawText) {
  struct Case {
    const char* name;
    std::function<void(TXMLNode&)> set;
    std::string raw;
  } cases[] = {
      {"boolean", [](TXMLNode& n) { n.SetBoolean(true); }, "true"},
      {"integer", [](TXMLNode& n) { n.SetInteger(-5); }, "-5"},
      {"int64", [](TXMLNode& n) { n.SetInt64(std::int64_t(1) << 40); }, "1099511627776"},
      {"float", [](TXMLNode& n) { n.SetFloat(0.1); }, "0.1"},
      {"float third", [](TXMLNode& n) { n.SetFloat(1.0 / 3); }, "0.333333333333333"},
      {"float large", [](TXMLNode& n) { n.SetFloat(1e20); }, "1E20"},
      {"date", [](TXMLNode& n) { n.SetDateTime(util::EncodeDate(2004, 2, 29)); }, "2004-02-29"},
      {"date-time",
       [](TXMLNode& n) { n.SetDateTime(util::EncodeDate(2004, 2, 29) + util::EncodeTime(10, 30, 0, 5)); },
       "2004-02-29T10:30:00.005Z"},
      {"string", [](TXMLNode& n) { n.SetString("a<b & c"); }, "a&lt;b &amp; c"},
      {"wide string", [](TXMLNode& n) { n.SetWideString(u"\u00e9\u20ac<"); }, "\xe9?&lt;"},
      {"raw", [](TXMLNode& n) { n.SetRawText("&lt;"); }, "&lt;"},
      {"binary", [](TXMLNode& n) { n.SetBinary("foobar"); }, "Zm9vYmFy"},
  };
  // Each setter is applied to both a text node and a comment node and must leave the same raw
  // text. The float cases show up to 15 significant digits and an exponent such as "1E20". A date
  // is written without a time when its time is zero, and otherwise with milliseconds and Z.
  for (const Case& c : cases) {
    TXMLTextNode text;
    c.set(text);
    EXPECT_EQ(text.Text(), c.raw) << c.name;
    TXMLCommentNode comment;
    c.set(comment);
    EXPECT_EQ(comment.Text(), c.raw) << c.name;
  }
}

TEST(XMLTextNode, GettersReadRawText) {
  EXPECT_EQ(TXMLTextNode("a&lt;b &amp; c").GetString(), "a<b & c");
  EXPECT_EQ(TXMLTextNode("&#233;&lt;").GetWideString(), u"\u00e9<");
  EXPECT_EQ(TXMLTextNode("&lt;").GetRawText(), "&lt;");
  // GetBinary decodes base64 and skips the CR, LF and tab inside it.
  EXPECT_EQ(TXMLTextNode("Zm9v\r\n\tYmFy").GetBinary(), "foobar");
  EXPECT_EQ(TXMLTextNode("1.5").GetFloat(), 1.5);
  EXPECT_EQ(TXMLTextNode("-12").GetInteger(), -12);
  EXPECT_EQ(TXMLTextNode("9999999999").GetInt64(), 9999999999);
  // Date-times count in days, so "T12:00" adds half a day, 0.5.
  EXPECT_EQ(TXMLTextNode("2004-02-29T12:00").GetDateTime(), util::EncodeDate(2004, 2, 29) + 0.5);
  EXPECT_EQ(MessageOf([] { TXMLTextNode("abc").GetFloat(); }), "'abc' is not a valid floating point value");
  // 9999999999 does not fit in 32 bits, so GetInteger rejects it while GetInt64 accepts it.
  EXPECT_EQ(MessageOf([] { TXMLTextNode("9999999999").GetInteger(); }), "'9999999999' is not a valid integer value");
  EXPECT_EQ(MessageOf([] { TXMLTextNode("1.0").GetInt64(); }), "'1.0' is not a valid integer value");
  EXPECT_EQ(TXMLTextNode("x").ElementCount(), 0);
}

TEST(XMLCommentNode, TypedGettersAreNotSupported) {
  TXMLCommentNode c("1");
  for (const std::function<void()>& get : std::vector<std::function<void()>>{
           [&] { c.GetBoolean(); }, [&] { c.GetDateTime(); }, [&] { c.GetFloat(); }, [&] { c.GetInt64(); },
           [&] { c.GetInteger(); }})
    EXPECT_EQ(MessageOf(get), "Not Supported");
  // Typed getters on a comment throw, but the string and binary getters still decode its text.
  EXPECT_EQ(TXMLCommentNode("a&amp;b").GetString(), "a&b");
  EXPECT_EQ(TXMLCommentNode("Zm8=").GetBinary(), "fo");
}

TEST(XMLNode, NamesOfTextAndCommentNodesAreFixed) {
  TXMLTextNode t;
  TXMLCommentNode c;
  t.SetName("other");
  c.SetName("other");
  EXPECT_EQ(t.Name(), "#text");
  EXPECT_EQ(c.Name(), "#comment");
  // Text nodes have no attribute list and no child list, and they answer nullptr for both.
  EXPECT_EQ(t.Attributes(), nullptr);
  EXPECT_EQ(t.Nodes(), nullptr);
}

TEST(XMLNode, ElementValueIsItsLastTextChild) {
  TXMLNode e("e");
  for (const std::function<void()>& get : std::vector<std::function<void()>>{
           [&] { e.GetBoolean(); }, [&] { e.GetDateTime(); }, [&] { e.GetFloat(); }, [&] { e.GetInt64(); },
           [&] { e.GetInteger(); }})
    EXPECT_EQ(MessageOf(get), "No value present");
  // With no text child, the typed getters throw while the string-like getters answer empty.
  EXPECT_EQ(e.GetString(), "");
  EXPECT_EQ(e.GetRawText(), "");
  EXPECT_EQ(e.GetBinary(), "");
  EXPECT_EQ(e.GetWideString(), u"");
  e.Nodes()->Add(std::make_unique<TXMLCommentNode>("7"));
  EXPECT_EQ(MessageOf([&] { e.GetInteger(); }), "No value present");  // a comment is no value

  e.SetInteger(42);  // appends a text node after the comment
  ASSERT_EQ(e.Nodes()->Count(), 2);
  EXPECT_EQ(e.Nodes()->Items(1)->GetRawText(), "42");

  e.AddChild("child");
  e.Nodes()->Add(std::make_unique<TXMLTextNode>("last"));
  // GetString reads the last text child, which is "last" here, after the added element.
  EXPECT_EQ(e.GetString(), "last");
  // SetString rewrites that last text node, at index 3, in place rather than appending. The
  // earlier "42" stays, and ElementCount counts only the one element.
  e.SetString("a&b");
  EXPECT_EQ(e.Nodes()->Items(3)->GetRawText(), "a&amp;b");
  EXPECT_EQ(e.Nodes()->Items(1)->GetRawText(), "42");
  EXPECT_EQ(e.ElementCount(), 1);

  // A value given to the constructor is stored as raw text. nullopt adds no child at all.
  TXMLNode withValue("v", std::string("x&amp;y"));
  EXPECT_EQ(withValue.GetString(), "x&y");
  EXPECT_EQ(TXMLNode("n", std::nullopt).Nodes()->Count(), 0);
}

TEST(XMLNodeList, ElementViewAndLookups) {
  TXMLNode root("root");
  root.Nodes()->Add(std::make_unique<TXMLTextNode>("t"));
  root.AddChild("a");
  root.Nodes()->Add(std::make_unique<TXMLCommentNode>("c"));
  TXMLNode* b1 = root.AddChild("b");
  TXMLNode* b2 = root.AddChild("b");
  EXPECT_EQ(root.Nodes()->Count(), 5);
  EXPECT_EQ(root.ElementCount(), 3);
  // Elements(i) indexes elements only, so b1 is element 1 even though it is node 3.
  // IndexOfChild(name, start) searches element indexes from start, and names are compared
  // case-sensitively.
  EXPECT_EQ(root.Elements(1), b1);
  EXPECT_EQ(root.FindChild("b"), b1);
  EXPECT_EQ(root.FindChild("B"), nullptr);
  EXPECT_EQ(root.IndexOfChild("b", 0), 1);
  EXPECT_EQ(root.IndexOfChild("b", 2), 2);
  EXPECT_EQ(root.Elements(2), b2);
  EXPECT_EQ(root.IndexOfChild("b", 3), -1);
  EXPECT_EQ(root.IndexOfChild("a", 1), -1);
  EXPECT_EQ(MessageOf([&] { root.Nodes()->Add(nullptr); }), "Adding nil node");
  // An element index past the last element throws.
  EXPECT_THROW(root.Elements(3), util::Exception);

  TXMLNodeList list;
  EXPECT_EQ(list.FindTextNode(), nullptr);
  EXPECT_FALSE(list.HasContent());
  // TextNode creates a text child when none exists and returns that same node on later calls.
  TXMLTextNode* made = list.TextNode();
  EXPECT_EQ(list.Count(), 1);
  EXPECT_EQ(list.TextNode(), made);
  EXPECT_FALSE(list.HasContent());  // an empty text is no content
  made->SetRawText(" ");
  EXPECT_TRUE(list.HasContent());
}

TEST(XMLAttributeList, DuplicatesSetValueAndDecoding) {
  TXMLNode e("e");
  e.AddAttribute("k", "first & one");
  e.AddAttribute("k", "second");
  EXPECT_EQ(e.AttributeCount(), 2);
  // Duplicate names are both kept. GetAttribute decodes the first match, Value shows it raw, and a
  // missing name answers "".
  EXPECT_EQ(e.GetAttribute("k"), "first & one");
  EXPECT_EQ(e.Attributes()->Items(0)->Value(), "first &amp; one");
  EXPECT_EQ(e.GetAttribute("missing"), "");

  // SetValue escapes its value and changes only the first "k". A name not yet present is appended.
  e.Attributes()->SetValue("k", "<x>");
  EXPECT_EQ(e.Attributes()->Items(0)->Value(), "&lt;x&gt;");
  EXPECT_EQ(e.Attributes()->Items(1)->Value(), "second");
  e.Attributes()->SetValue("new", "\"");
  ASSERT_EQ(e.AttributeCount(), 3);
  EXPECT_EQ(e.Attributes()->Find("new")->Value(), "&quot;");
  EXPECT_EQ(e.Attributes()->Find("K"), nullptr);
  EXPECT_EQ(e.AsXML(), "<e k=\"&lt;x&gt;\" k=\"second\" new=\"&quot;\" />");
}

TEST(XMLAttribute, UTF8DocumentConvertsValues) {
  TXMLDoc doc;
  TXMLAttribute plain("a", "\xC3\xA9", &doc);
  EXPECT_EQ(plain.GetValue(), "\xC3\xA9");
  doc.SetIsUTF8(true);
  // Decoding depends on the document's UTF-8 flag when the value is read: once the flag is set,
  // the two-byte value comes back as one byte, and SetValue encodes it back.
  EXPECT_EQ(plain.GetValue(), "\xE9");
  plain.SetValue("\xE9&");
  EXPECT_EQ(plain.Value(), "\xC3\xA9&amp;");
  TXMLAttribute detached("a", "\xC3\xA9");  // made through the API: no document, no conversion
  EXPECT_EQ(detached.GetValue(), "\xC3\xA9");
}

TEST(XMLDoc, ClearRootMakesAFreshRoot) {
  TXMLDoc doc("old");
  doc.Root()->AddChild("c");
  doc.ClearRoot();
  // ClearRoot leaves an unnamed, empty root, resets the declaration to version 1.0, clears the
  // UTF-8 flag and drops the leading list.
  EXPECT_EQ(doc.Root()->Name(), "");
  EXPECT_EQ(doc.Root()->ElementCount(), 0);
  EXPECT_EQ(doc.DeclarationAttributes()->GetValue("version"), "1.0");
  EXPECT_FALSE(doc.IsUTF8());
  EXPECT_EQ(doc.Leading(), nullptr);
}
