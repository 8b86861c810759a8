// XML reader: what loads and how it is written back, wrapped failures, the document kept on failure.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TempFolder.h"
#include "XML/XMLLite.h"
#include "XML/XMLReader.h"
#include "parser/SSException.h"
#include "parser/SSLexConsumer.h"
#include "parser/SSLexTable.h"

using namespace xml;
using gello::test::TempFolder;

namespace {

const std::string kDecl = "<?xml version=\"1.0\"?>";

// Loads `bytes` from a file into `doc`.
void Load(TXMLDoc& doc, std::string_view bytes) {
  // The folder is removed when Load returns, after the file has been read.
  TempFolder dir;
  doc.LoadFromFile(dir.Write("in.xml", bytes));
}

// The load failure's message with the scanner state (a detail of the tables) shown as "*".
std::string LoadError(std::string_view bytes) {
  TXMLDoc doc;
  try {
    Load(doc, bytes);
  } catch (const EXMLError& e) {
    // The digits after " state: " are replaced, so "... state: 17 msg: x" becomes "... state: *
    // msg: x". A load that succeeds answers "loaded".
    std::string message = e.Message();
    std::size_t state = message.find(" state: ");
    if (state == std::string::npos) return message;
    std::size_t digits = state + 8;
    std::size_t end = message.find(' ', digits);
    return message.substr(0, digits) + "*" + message.substr(end);
  }
  return "loaded";
}

const char* const kSyncErr = "SSYacc0105e: SyncErr failed, no valid token";

}  // namespace

TEST(XMLReader, LoadsAndWritesBack) {
  struct Case {
    const char* name;
    std::string in;
    std::string out;
  } cases[] = {
      {"end tag names are not compared", kDecl + "\n<a><b/></c>", kDecl + "\n<a><b /></a>"},
      {"leading blanks of text go, trailing stay", kDecl + "\n<a>  x  </a>", kDecl + "\n<a>x  </a>"},
      {"blank text is dropped", kDecl + "\n<a>   </a>", kDecl + "\n<a />"},
      {"comment kept", kDecl + "\n<a><!--c--></a>", kDecl + "\n<a><!--c--></a>"},
      {"blank comment dropped", kDecl + "\n<a><!-- --></a>", kDecl + "\n<a />"},
      {"empty comment dropped", kDecl + "\n<a><!----></a>", kDecl + "\n<a />"},
      {"comment ends at a run of dashes", kDecl + "\n<a><!-- a-b ---></a>", kDecl + "\n<a><!-- a-b --></a>"},
      {"leading comment before the root after one LF", kDecl + "\n<!--c-->\n<r/>", kDecl + "\n<!--c--><r />"},
      {"doctype gets a second blank", kDecl + "\n<!DOCTYPE x>\n<r/>", kDecl + "\n<!DOCTYPE  x>\n<r />"},
      {"the first instruction is the declaration", "<?style a=\"1\"?><r/>", "<?xml a=\"1\"?>\n<r />"},
      {"later instructions are dropped", kDecl + "<?style a=\"1\"?>\n<r/>", kDecl + "\n<r />"},
      {"instructions inside elements are dropped", kDecl + "\n<a><?pi z=\"1\"?>t</a>", kDecl + "\n<a>t</a>"},
      {"start and end tag without content", kDecl + "\n<a></a>", kDecl + "\n<a />"},
      {"text runs keep inner line breaks", kDecl + "\n<a>\n\tx\ny </a>", kDecl + "\n<a>x\ny </a>"},
      {"attribute values stay raw", kDecl + "\n<a v='1\n2' w=\"&lt;\"/>", kDecl + "\n<a v=\"1\n2\" w=\"&lt;\" />"},
      {"CR LF document with prefixes and trailing comment",
       "<?xml version='1.0' encoding=\"UTF-8\"?>\r\n<x:a x:b=\"&lt;\">\r\n  <b>t&amp;u</b>\r\n  <?pi z=\"1\"?>\r\n"
       "</x:a>\r\n<!--end-->",
       "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<x:a x:b=\"&lt;\"><b>t&amp;u</b></x:a><!--end-->"},
      {"trailing blank lines", kDecl + "\n<r/>\n\n", kDecl + "\n<r />"},
      {"attributes and children keep their order", kDecl + "\n<a x=\"1\" p:y=\"2\" z=\"3\"><b c=\"4\"/>t<!--k--><p:d e='5'>u</p:d></a>",
       kDecl + "\n<a x=\"1\" p:y=\"2\" z=\"3\"><b c=\"4\" />t<!--k--><p:d e=\"5\">u</p:d></a>"},
  };
  // The cases show the reader's normalizations: end-tag names are not checked, leading blanks of
  // text and blank comments are dropped, only the first instruction becomes the declaration, and
  // the doctype gains a second blank.
  for (const Case& c : cases) {
    TXMLDoc doc;
    try {
      Load(doc, c.in);
      EXPECT_EQ(doc.AsXML(), c.out) << c.name;
    } catch (const std::exception& e) {
      ADD_FAILURE() << c.name << ": " << e.what();
    }
  }
}

TEST(XMLReader, FailuresAreWrapped) {
  struct Case {
    const char* name;
    std::string in;
    std::string message;
  } cases[] = {
      {"CR LF between a leading comment and the root", kDecl + "\n<!--c-->\r\n<r/>",
       std::string("XML error at line: 2 offset: 9 token: \r\n state: * msg: ") + kSyncErr},
      {"CDATA is an invalid token", kDecl + "\n<a><![CDATA[x]]></a>",
       "XML error at line: 0 offset: 0 token:  state: * msg: SSLex0105e: Invalid token, Line 2, Offset 5, !"},
      {"unexpected name in a tag", kDecl + "\n<a x y=\"1\"/>",
       std::string("XML error at line: 2 offset: 6 token: y state: * msg: ") + kSyncErr},
      {"unclosed root", kDecl + "\n<a>", std::string("XML error at line: 0 offset: 0 token: eof state: * msg: ") + kSyncErr},
      {"empty file", "", std::string("XML error at line: 0 offset: 0 token: eof state: * msg: ") + kSyncErr},
      {"two roots", kDecl + "\n<a/><b/>", std::string("XML error at line: 2 offset: 5 token: < state: * msg: ") + kSyncErr},
      {"doctype without an instruction", "<!DOCTYPE x>\n<r/>",
       std::string("XML error at line: 1 offset: 0 token: <!DOCTYPE state: * msg: ") + kSyncErr},
      {"doctype after CR LF", kDecl + "\r\n<!DOCTYPE x>\n<r/>",
       std::string("XML error at line: 2 offset: 1 token: <!DOCTYPE state: * msg: ") + kSyncErr},
      {"doctype after two LF", kDecl + "\n\n<!DOCTYPE x>\n<r/>",
       std::string("XML error at line: 3 offset: 1 token: <!DOCTYPE state: * msg: ") + kSyncErr},
      {"byte-order mark inside a tag", kDecl + "\n<r \xEF\xBB\xBF/>",
       std::string("XML error at line: 2 offset: 4 token: \xEF\xBB\xBF state: * msg: ") + kSyncErr},
      {"CR LF after a trailing comment", kDecl + "\n<r/><!--c-->\r\n",
       std::string("XML error at line: 2 offset: 13 token: \r\n state: * msg: ") + kSyncErr},
  };
  // At eof, and when the scanner rejects a character, line and offset are 0. In the scanner case
  // its own message carries the position.
  for (const Case& c : cases) EXPECT_EQ(LoadError(c.in), c.message) << c.name;
}

TEST(XMLReader, DocumentStructure) {
  TXMLDoc doc;
  Load(doc, kDecl + "\n<!--one-->\n<r a=\"1\">x<b/>y<!--c--></r><!--two--><!--three-->");
  ASSERT_NE(doc.Leading(), nullptr);
  ASSERT_EQ(doc.Leading()->Count(), 1);
  EXPECT_EQ(doc.Leading()->Items(0)->Kind(), TXMLNodeKind::Comment);
  ASSERT_NE(doc.Trailing(), nullptr);
  EXPECT_EQ(doc.Trailing()->Count(), 2);
  TXMLNode* root = doc.Root();
  // The root holds x, b, y and the comment. GetString reads the last text, "y", and each loaded
  // attribute points back to its document.
  EXPECT_EQ(root->Nodes()->Count(), 4);
  EXPECT_EQ(root->ElementCount(), 1);
  EXPECT_EQ(root->GetString(), "y");
  EXPECT_EQ(root->Attributes()->Items(0)->Document(), &doc);
  EXPECT_EQ(root->GetAttribute("a"), "1");
  EXPECT_FALSE(doc.IsUTF8());
  EXPECT_EQ(doc.DocType(), "");
}

TEST(XMLReader, WithoutInstructionThereIsNoDeclaration) {
  // Neither a missing instruction nor one without attributes gives a declaration, so the document
  // loads but cannot be written.
  for (std::string in : {"<r/>", "<?xml?>\n<r/>"}) {
    TXMLDoc doc;
    Load(doc, in);
    EXPECT_EQ(doc.DeclarationAttributes(), nullptr) << in;
    EXPECT_EQ(doc.Root()->Name(), "r");
    try {
      doc.AsXML();
      ADD_FAILURE() << "written: " << in;
    } catch (const EXMLError& e) {
      EXPECT_EQ(e.Message(), "Parser error , no attributes");
    }
  }
}

TEST(XMLReader, ByteOrderMarkMakesAttributesUTF8) {
  std::string body = kDecl + "\n<r v=\"\xC3\xA9\"><t>\xC3\xA9</t></r>";
  TXMLDoc withMark;
  Load(withMark, "\xEF\xBB\xBF" + body);
  EXPECT_TRUE(withMark.IsUTF8());
  EXPECT_EQ(withMark.Root()->GetAttribute("v"), "\xE9");
  EXPECT_EQ(withMark.Root()->FindChild("t")->GetString(), "\xC3\xA9");  // text is never converted
  EXPECT_EQ(withMark.AsXML(), body);                                  // the mark itself is not written

  TXMLDoc without;
  Load(without, body);
  EXPECT_FALSE(without.IsUTF8());
  EXPECT_EQ(without.Root()->GetAttribute("v"), "\xC3\xA9");
}

TEST(XMLReader, FailedLoadLeavesTheDocumentAsItWas) {
  TXMLDoc doc("keep");
  doc.Root()->AddChild("child")->SetInteger(1);
  auto leading = std::make_unique<TXMLNodeList>();
  leading->Add(std::make_unique<TXMLCommentNode>("lead"));
  doc.SetLeading(std::move(leading));
  std::string before = doc.AsXML();
  TXMLNode* root = doc.Root();

  EXPECT_THROW(Load(doc, "<?xml a=\"1\"?>\n<r><x></r"), EXMLError);
  // After a failed load the root is the same object, and the written text is unchanged.
  EXPECT_EQ(doc.Root(), root);
  EXPECT_EQ(doc.AsXML(), before);

  Load(doc, "<?xml b=\"2\"?>\n<new/>");  // the same document loads again afterwards
  EXPECT_EQ(doc.AsXML(), "<?xml b=\"2\"?>\n<new />");
  // A successful load replaces the whole document, including dropping the leading list.
  EXPECT_EQ(doc.Leading(), nullptr);
}

// The reader builds the tree in the document's arena; objects added later come from the heap and
// live in the same lists. Both kinds must be written, replaced and freed correctly (the sanitizer
// build checks the freeing).
TEST(XMLReader, LoadedTreeTakesEditsAndGoesWithItsDocument) {
  TXMLDoc doc;
  Load(doc, kDecl + "\n<r a=\"1\"><e k=\"v\"/>text<e/></r>");
  TXMLNode* root = doc.Root();
  for (int i = 0; i < 20; ++i) root->AddChild("n" + std::to_string(i))->AddAttribute("long", std::string(40, 'x'));
  root->Attributes()->SetValue("a", "a value long enough to leave the string's own buffer");
  root->Elements(0)->AddAttribute("k2", "<w>");
  root->SetString("t & u");
  auto extra = std::make_unique<TXMLAttributeList>();
  extra->Add(std::make_unique<TXMLAttribute>("version", "2.0"));
  doc.SetDeclarationAttributes(std::move(extra));
  // An apostrophe in an attribute value is written as &apos;.
  std::string expected = "<?xml version=\"2.0\"?>\n<r a=\"a value long enough to leave the string&apos;s own buffer\">"
                         "<e k=\"v\" k2=\"&lt;w&gt;\" />t &amp; u<e />";
  for (int i = 0; i < 20; ++i) expected += "<n" + std::to_string(i) + " long=\"" + std::string(40, 'x') + "\" />";
  EXPECT_EQ(doc.AsXML(), expected + "</r>");
  // The two loaded e elements plus the 20 added ones.
  EXPECT_EQ(root->ElementCount(), 22);

  doc.ClearRoot();
  EXPECT_EQ(doc.Root()->ElementCount(), 0);
  Load(doc, kDecl + "\n<again/>");
  EXPECT_EQ(doc.AsXML(), kDecl + "\n<again />");
}

TEST(XMLReader, MissingFileFailsUnwrapped) {
  TempFolder dir;
  TXMLDoc doc;
  std::string path = dir.Path("missing.xml");
  try {
    doc.LoadFromFile(path);
    FAIL() << "no error";
  } catch (const parser::SSException& e) {
    EXPECT_EQ(e.Message(), "SSLex0101e: Error opening file, " + path);
  }
}

TEST(XMLReader, TokensLongerThanTheFileBuffer) {
  std::string text(100000, 'x');
  std::string comment(70000, 'c');
  TXMLDoc doc;
  // 100000-character tokens, longer than the file buffer. The root's raw text is its last text
  // child, and its first node is the comment.
  Load(doc, kDecl + "\n<r v=\"" + text + "\"><!--" + comment + "-->" + text + "</r>");
  EXPECT_EQ(doc.Root()->GetAttribute("v"), text);
  EXPECT_EQ(doc.Root()->GetRawText(), text);
  EXPECT_EQ(doc.Root()->Nodes()->Items(0)->GetRawText(), comment);
}

TEST(XMLReader, SavedDocumentLoadsToTheSameText) {
  TempFolder dir;
  TXMLDoc doc("GELLO");
  doc.Root()->AddAttribute("name", "a \"quoted\" <name> & more");
  TXMLNode* c = doc.Root()->AddChild("class");
  c->SetString("text with <markup> & 'quotes'");
  c->AddChild("flag")->SetBoolean(true);
  // The binary value includes NUL and 0xFF bytes and must survive the save and reload.
  doc.Root()->AddChild("data")->SetBinary(std::string("\0\x01\xff", 3));
  std::string path = dir.Path("round.xml");
  doc.SaveToFile(path);

  TXMLDoc back;
  back.LoadFromFile(path);
  EXPECT_EQ(back.AsXML(), doc.AsXML());
  EXPECT_EQ(back.Root()->GetAttribute("name"), "a \"quoted\" <name> & more");
  EXPECT_EQ(back.Root()->FindChild("class")->GetString(), "text with <markup> & 'quotes'");
  EXPECT_EQ(back.Root()->FindChild("data")->GetBinary(), std::string("\0\x01\xff", 3));
}

TEST(XMLReader, TokenNames) {
  // Registers the XML tables before a table is looked up by name.
  RegisterXmlTables();
  parser::SSLexTable table("XMLLITELEX", "BIN");
  parser::SSLexStringConsumer consumer("", 0);
  xmlliteLexClass lexer(&consumer, &table);
  struct Case {
    int token;
    const char* name;
  } cases[] = {
      {-1, "eof"},      {-2, "%error"},    {52, "ID"},       {53, "STR"},     {54, "<!--"},
      {58, "/>"},       {63, "UTFENC"},    {64, "<!DOCTYPE"}, {65, "MARKUP"}, {68, "MARKUP1"},
      {69, "-->"},      {70, "COMMENT"},   {71, "DOCTYPE_CONTENT"},
      {51, "Token Not Found"}, {66, "Token Not Found"}, {0, "Token Not Found"}, {72, "Token Not Found"},
  };
  // Negative numbers name the end and error tokens. Numbers the table does not know answer "Token
  // Not Found".
  for (const Case& c : cases) EXPECT_EQ(lexer.TokenName(c.token), c.name) << c.token;
}

namespace {

// The entries handed over while `bytes` loads, each as its XML text, and the document left.
struct HandedOver {
  std::vector<std::string> entries;
  std::string rest;
};

// Each entry is written to text inside the callback, because its memory is reused for the next
// entry. rest is the root as the reader leaves it.
HandedOver LoadHandingOver(std::string_view bytes, std::string_view listName) {
  TempFolder dir;
  HandedOver result;
  TXMLDoc doc;
  doc.LoadFromFile(dir.Write("in.xml", bytes), listName, [&](TXMLNode& entry) { result.entries.push_back(entry.AsXML()); });
  result.rest = doc.Root()->AsXML();
  return result;
}

// A type of its own, so a throw from the callback can be told apart from the reader's errors.
struct EntryFailure {};

}  // namespace

TEST(XMLReaderEntries, OnlyTheElementsOfTheRootsFirstChildOfThatNameAreHandedOver) {
  struct Case {
    const char* name;
    std::string in;
    std::vector<std::string> entries;
    std::string rest;
  } cases[] = {
      {"elements in order; text, comments and later lists stay",
       "<r a=\"1\"><x/><m k=\"v\"><e a=\"1\"/><e><x/>t</e>text<!--c--><f/></m><m><g/></m></r>",
       {"<e a=\"1\" />", "<e><x />t</e>", "<f />"},
       "<r a=\"1\"><x /><m k=\"v\">text<!--c--></m><m><g /></m></r>"},
      {"an empty tag is the first list", "<r><m/><m><e/></m></r>", {}, "<r><m /><m><e /></m></r>"},
      {"a list deeper down is not the one", "<r><a><m><e/></m></a></r>", {}, "<r><a><m><e /></m></a></r>"},
      {"the root is not its own child", "<m><e/><m><f/></m></m>", {"<f />"}, "<m><e /><m /></m>"},
      {"prefixed names are compared whole", "<r><p:m><e/></p:m><m><f/></m></r>", {"<f />"}, "<r><p:m><e /></p:m><m /></r>"},
      {"a list with nothing in it", "<r><m></m></r>", {}, "<r><m /></r>"},
  };
  for (const Case& c : cases) {
    // Only the element children of the root's first direct child named "m" are handed over and
    // removed from the tree. Text and comments stay in that list.
    HandedOver got = LoadHandingOver(kDecl + "\n" + c.in, "m");
    EXPECT_EQ(got.entries, c.entries) << c.name;
    EXPECT_EQ(got.rest, c.rest) << c.name;
  }
}

// Each entry's memory is used again for the next one; entries larger than the arena's chunks and
// the text gathered between them must come through intact.
TEST(XMLReaderEntries, LongListsComeThroughIntact) {
  std::string in = kDecl + "\n<r><m>";
  std::vector<std::string> expected;
  for (int i = 0; i < 3000; ++i) {
    // Every seventh value is 70000 characters long. Text sits between entries every 100 entries
    // and must stay in the list.
    std::string value = std::string(std::size_t(i % 7 == 0 ? 70000 : i % 50), 'v') + std::to_string(i);
    std::string entry = "<e" + std::to_string(i) + " n=\"" + value + "\"><c>" + value + "</c></e" + std::to_string(i) + ">";
    in += entry + (i % 100 == 0 ? "between" + std::to_string(i) : "");
    expected.push_back("<e" + std::to_string(i) + " n=\"" + value + "\"><c>" + value + "</c></e" + std::to_string(i) + ">");
  }
  in += "</m><after/></r>";
  HandedOver got = LoadHandingOver(in, "m");
  EXPECT_EQ(got.entries, expected);
  std::string rest = "<r><m>";
  for (int i = 0; i < 3000; i += 100) rest += "between" + std::to_string(i);
  EXPECT_EQ(got.rest, rest + "</m><after /></r>");
}

TEST(XMLReaderEntries, AFailedEntryIsRaisedAfterTheFileUnlessTheFileIsMalformed) {
  TempFolder dir;
  auto load = [&](const std::string& bytes, std::vector<std::string>& read) {
    TXMLDoc doc;
    doc.LoadFromFile(dir.Write("in.xml", kDecl + "\n" + bytes), "m", [&](TXMLNode& entry) {
      read.push_back(entry.Name());
      if (entry.Name() == "bad") throw EntryFailure{};
    });
  };
  std::vector<std::string> read;
  // After "bad" throws, "c" is not handed over, but the exception comes out only once the whole
  // file has been read.
  EXPECT_THROW(load("<r><m><a/><bad/><c/></m><late/></r>", read), EntryFailure);
  EXPECT_EQ(read, (std::vector<std::string>{"a", "bad"}));

  read.clear();
  // A malformed file wins: EXMLError is thrown instead of the callback's exception.
  EXPECT_THROW(load("<r><m><a/><bad/><c/></m><late></r", read), EXMLError);
  EXPECT_EQ(read, (std::vector<std::string>{"a", "bad"}));
}
