// XML reader robustness: random, mutated and truncated input loads or fails with the wrapped error.
#include <gtest/gtest.h>

#include "TempFolder.h"
#include "XML/XMLLite.h"

#include <random>

using namespace xml;
using gello::test::TempFolder;

namespace {

// Pieces of markup plus odd bytes (a byte-order mark, 0xFF) from which random inputs are
// assembled.
const char* const kFragments[] = {
    "<",  ">",  "</", "/>", "<?",   "?>",     "<?xml version=\"1.0\"?>", "<!--", "-->", "--",   "-",
    "<!DOCTYPE", " x", "a",  "b:c",  "=",    "\"v\"", "'w'", "\"", "'", "\n", "\r", "\r\n", " ", "\t",
    "text", "&amp;", "&#", "\xEF\xBB\xBF", "<![CDATA[", "]]>", "!", "\xFF",
};

// A valid document that touches the byte-order mark, the encoding, the doctype, comments, an
// instruction, CR LF, a prefixed attribute and entities.
const std::string kValid =
    "\xEF\xBB\xBF<?xml version=\"1.0\" encoding='UTF-8'?>\n<!DOCTYPE r>\n<!--lead-->\n"
    "<r a=\"1\" x:b='&lt;\xC3\xA9'>\r\n  <c>text &amp; more</c><d/><!-- note --><?pi q=\"2\"?>tail</r>\n<!--trail-->";

class ReaderRun {
public:
  // Loads `bytes` and checks the outcome; answers whether it loaded.
  bool Check(const std::string& bytes) {
    std::string path = dir_.Write("in.xml", bytes);
    TXMLDoc doc;
    try {
      doc.LoadFromFile(path);
    } catch (const EXMLError& e) {
      // Any load failure must be EXMLError with the wrapped message. Any other exception fails the
      // test.
      EXPECT_EQ(e.Message().rfind("XML error at line: ", 0), 0u) << Quoted(bytes) << " -> " << e.Message();
      return false;
    } catch (const std::exception& e) {
      ADD_FAILURE() << Quoted(bytes) << " -> unexpected " << e.what();
      return false;
    }
    // A document that loaded may fail to write only because it has no declaration.
    try {
      doc.AsXML();
    } catch (const EXMLError& e) {
      EXPECT_EQ(e.Message(), "Parser error , no attributes") << Quoted(bytes);
    }
    return true;
  }

private:
  // Printable bytes other than backslash stay as they are, and everything else becomes \xNN, so a
  // failing input can be rebuilt from the log.
  static std::string Quoted(const std::string& bytes) {
    std::string out = "input \"";
    for (unsigned char c : bytes) {
      if (c >= 32 && c < 127 && c != '\\') out += static_cast<char>(c);
      else out += "\\x" + std::string(1, "0123456789abcdef"[c >> 4]) + "0123456789abcdef"[c & 15];
    }
    return out + "\"";
  }

  TempFolder dir_;
};

}  // namespace

TEST(XMLReaderRobustness, EveryPrefixOfAValidDocument) {
  ReaderRun run;
  int loaded = 0;
  // Every prefix from empty to full is checked, each counted when it loads.
  for (std::size_t n = 0; n <= kValid.size(); ++n) loaded += run.Check(kValid.substr(0, n));
  EXPECT_TRUE(run.Check(kValid));
  EXPECT_GT(loaded, 1);  // the whole document and the prefixes that end after the root
}

TEST(XMLReaderRobustness, RandomFragmentsAndMutations) {
  // A fixed seed makes every run produce the same inputs.
  std::mt19937 random(20240607u);
  auto pick = [&](std::size_t n) { return std::uniform_int_distribution<std::size_t>(0, n - 1)(random); };
  ReaderRun run;
  for (int i = 0; i < 600; ++i) {
    std::string soup;
    // Up to 23 pieces, one in eight of them a random byte.
    for (std::size_t k = pick(24); k > 0; --k) {
      if (pick(8) == 0) soup += static_cast<char>(pick(256));
      else soup += kFragments[pick(std::size(kFragments))];
    }
    run.Check(soup);

    std::string mutated = kValid;
    // One to three edits at random places: insert a fragment, erase 1 to 4 bytes, or overwrite a
    // byte.
    for (std::size_t k = 1 + pick(3); k > 0; --k) {
      std::size_t at = pick(mutated.size());
      switch (pick(3)) {
        case 0: mutated.insert(at, kFragments[pick(std::size(kFragments))]); break;
        case 1: mutated.erase(at, 1 + pick(4)); break;
        default: mutated[at] = static_cast<char>(pick(256)); break;
      }
    }
    run.Check(mutated);
  }
}
