// InstanceRobustnessTest: random and mutated documents through the loader: each one loads or
// fails with the system's exception, never anything else (run under the sanitizers too).
#include "InstanceTestSupport.h"

#include <random>

namespace gello::test {
namespace {

const char* const kSeedDocument =
    "<?xml version='1.0'?><!DOCTYPE patient [<!ENTITY e 'x'>]>"
    "<patient name='Ann' age='12'><active/><alias>A&amp;B</alias><alias>&e;</alias>"
    "<observation code='BP'><value>1.5</value></observation><!-- c --><x:y xmlns:x='u'/>"
    "<weight><![CDATA[3]]></weight></patient>";

// Names of the model and a few it lacks, for generated documents.
const char* const kNames[] = {"patient", "name", "age", "active", "weight", "alias", "observation", "code", "value",
                              "unknown", "p:q"};
const char* const kTexts[] = {"", "12", "-1", "x", "1e400", "true", "unknown", "A &amp; B", "&#65;", " 3 "};

std::string Mutate(std::string text, std::mt19937& random) {
  static const char kBytes[] = "<>/='\"&;![]-? \n\x80\xff";
  int edits = 1 + static_cast<int>(random() % 4);
  for (int i = 0; i < edits && !text.empty(); ++i) {
    std::size_t at = random() % text.size();
    switch (random() % 4) {
      case 0: text[at] = kBytes[random() % (sizeof kBytes - 1)]; break;
      case 1: text.erase(at, 1 + random() % 8); break;
      case 2: text.insert(at, 1, kBytes[random() % (sizeof kBytes - 1)]); break;
      default: text.insert(at, text.substr(random() % text.size(), random() % 16)); break;
    }
  }
  return text;
}

// Attributes take the names of the model's properties.
const DocumentWords kWords{kNames, std::span(kNames).first(9), kTexts};

// Loads the text; answers "" or the message of the system exception it raised.
std::string LoadOrMessage(const std::string& text, IRTTIClass* rootClass) {
  try {
    auto root = LoadText(text, rootClass);
    return root ? "" : "no root";
  } catch (const util::Exception& e) {
    return e.Message();
  }
}

TEST(InstanceRobustnessTest, MutatedDocumentsLoadOrFailCleanly) {
  ClinicalModel model;
  std::mt19937 random(20240611);
  int failures = 0;
  for (int i = 0; i < 1500; ++i) {
    std::string text = Mutate(kSeedDocument, random);
    std::string message = LoadOrMessage(text, model.record.get());
    if (!message.empty()) {
      ++failures;
      EXPECT_EQ(message, "parse error on Read") << "case " << i << ": " << text;
    }
  }
  // the mutations break most documents; both outcomes must have been exercised
  EXPECT_GT(failures, 0);
  EXPECT_LT(failures, 1500);
}

TEST(InstanceRobustnessTest, GeneratedDocumentsLoad) {
  ClinicalModel model;
  std::mt19937 random(7);
  for (int i = 0; i < 500; ++i) {
    std::string text;
    GenerateDocument(text, random, 5, kWords);
    EXPECT_EQ(LoadOrMessage(text, model.record.get()), "") << text;
  }
}

}  // namespace
}  // namespace gello::test
