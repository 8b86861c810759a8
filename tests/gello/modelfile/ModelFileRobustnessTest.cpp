// ModelFileRobustness: mutated and truncated model files load or fail with a message, never worse.
#include "ModelFileTestSupport.h"

#include <random>

namespace gello {
namespace {

// Pieces of the element form that make mutations land on meaningful structure.
const char* const kFragments[] = {
    "<element kind=\"Class\" name=\"X\">", "<element kind=\"Bogus\" />", "<members>", "</members>", "</element>",
    "<element />", "<classref />", "<value kind=\"IntegerLiteral\" value=\"99999999999\" />", " kind=\"\"",
    " name=\"\"", " actualclass=\"\"", "<enums><element kind=\"EnumLiteral\" value=\"e\" /></enums>",
    "<parameters />", "<value kind=\"MethodCall\"><classref kind=\"PropertyRef\" /><params /></value>", "\"",
    "<", ">", "/>", "&amp;", "&#1;", "\xC3\xA9", "<!-- c -->", " ancestor=\"Patient\"", " type=\"Set(Y)\"",
};

class Mutator {
public:
  explicit Mutator(std::uint32_t seed) : random_(seed) {}

  std::string Mutate(std::string text) {
    int edits = Pick(4) + 1;
    for (int i = 0; i < edits && !text.empty(); ++i) {
      std::size_t at = Pick(int(text.size()));
      switch (Pick(5)) {
        case 0: text.resize(at); break;                                               // truncate
        case 1: text[at] = char(Pick(256)); break;                                    // flip a byte
        case 2: text.erase(at, std::size_t(Pick(40))); break;                         // drop a run
        case 3: text.insert(at, kFragments[Pick(int(std::size(kFragments)))]); break;  // insert structure
        default: text.insert(at, text.substr(at, std::size_t(Pick(60)))); break;      // repeat a run
      }
    }
    return text;
  }

private:
  int Pick(int bound) { return bound <= 0 ? 0 : std::uniform_int_distribution<int>(0, bound - 1)(random_); }
  std::mt19937 random_;
};

class ModelFileRobustness : public test::ModelFileTest {
protected:
  // Whether the file loaded; a failure must be an exception of the system with a message.
  static bool Load(TRTTIPackage& package, const std::string& file, IRTTIGlobals* globals) {
    try {
      package.LoadModelFile(file, globals);
      return true;
    } catch (const util::Exception& e) {
      EXPECT_FALSE(e.Message().empty());
    } catch (const std::exception& e) {
      ADD_FAILURE() << "not an exception of the system: " << e.what();
    }
    return false;
  }
  // A loaded package resolves, renders and writes, or refuses with a message (a class that is
  // its own ancestor, say).
  void UseLoaded(TRTTIPackage& package, IRTTIGlobals* globals, const std::string& text) {
    try {
      package.Resolve(globals);
      package.PackageText();
      package.SaveToJSON()->ToJSON();
      package.SaveModelFile(dir.Path("again.model"));
    } catch (const util::Exception& e) {
      EXPECT_FALSE(e.Message().empty()) << text;
    } catch (const std::exception& e) {
      ADD_FAILURE() << "not an exception of the system: " << e.what() << "\n" << text;
    }
  }
};

// Every outcome is a loaded package (which then resolves and writes) or an exception of the
// system with a message, after which the package is as it was.
TEST_F(ModelFileRobustness, MutatedFilesLoadOrFailWithAMessage) {
  auto clinic = test::BuildClinic(g.get());
  std::string original = dir.Path("clinic.model");
  clinic->SaveModelFile(original);
  clinic->ClearReferences();
  const std::string valid = test::ReadFile(original);

  Mutator mutator(20240611u);
  int loaded = 0, failed = 0;
  for (int round = 0; round < 400; ++round) {
    std::string text = round == 0 ? valid : mutator.Mutate(valid);
    std::string file = dir.Write("mutant.model", text);
    auto globals = TRTTIGlobals::Create();
    auto package = TRTTIPackage::Create("Mutant");
    package->AddMember(TRTTIClass::Create("Kept", nullptr).get());
    globals->GetMembers()->Add(package.get());
    if (Load(*package, file, globals.get())) {
      ++loaded;
      UseLoaded(*package, globals.get(), text);
    } else {
      EXPECT_EQ(package->GetName(), "Mutant") << text;
      EXPECT_EQ(test::NamesOf(package->GetMembers().get()), (std::vector<std::string>{"Kept"})) << text;
      ++failed;
    }
    globals->ClearReferences();
  }
  // Both outcomes occur, so the mutations neither all break nor all miss the structure.
  EXPECT_GT(loaded, 1);
  EXPECT_GT(failed, 1);
}

}  // namespace
}  // namespace gello
