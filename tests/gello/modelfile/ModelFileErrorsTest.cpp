// ModelFileErrors: the failures of model file reading, and that a failed load changes nothing already loaded.
#include "ModelFileTestSupport.h"

namespace gello {
namespace {

using test::MessageOf;
using test::NamesOf;

// A file that fails: what is wrong, the text that follows the file's valid head, and the message.
struct FaultCase {
  const char* what;
  std::string rest;
  std::string message;  // exact, or the prefix when `prefix`
  // When prefix is true, only the start of the message is compared, for messages that go on with a
  // position.
  bool prefix;
};

void ExpectMessage(const std::string& message, const FaultCase& c) {
  // rfind at position 0 returns 0 only when the message starts with the expected text.
  if (c.prefix)
    EXPECT_EQ(message.rfind(c.message, 0), 0u) << c.what << ": " << message;
  else
    EXPECT_EQ(message, c.message) << c.what;
}

class ModelFileErrors : public test::ModelFileTest {
protected:
  // A package already holding a class with a property and an alias, as a load finds it.
  util::Ref<TRTTIPackage> LoadedPackage() {
    // The package is added to the members list and resolved, so a load meets it as a package
    // already loaded; each test takes it out of that list again.
    auto package = TRTTIPackage::Create("Before");
    package->SetAnnotation("kept");
    auto existing = TRTTIClass::Create("Existing", g->GetAny().get());
    existing->AddMember(TRTTIProperty::Create("size", g->GetInteger().get()).get());
    package->AddMember(existing.get());
    package->AddMember(TRTTIClassAlias::Create("Nick", existing.get()).get());
    g->GetMembers()->Add(package.get());
    package->Resolve(g.get());
    return package;
  }
};

// Each file fails somewhere after valid content; the package keeps its name, annotation,
// members (and their members), imports and statements exactly as before.
TEST_F(ModelFileErrors, AFailedLoadChangesNothingAlreadyLoaded) {
  // The head is valid and would rename the package to After, set the annotation "new" and add the
  // class Early. The tail would add the import Lib. If a failed load kept any of these changes,
  // the checks below would see them.
  const std::string head = "<?xml version=\"1.0\"?><GELLO kind=\"Package\" name=\"After\" annotation=\"new\"><members>"
                           "<element kind=\"Class\" name=\"Early\" ancestor=\"Any\"><members>"
                           "<element kind=\"Property\" name=\"p\" type=\"Integer\" /></members></element>";
  const std::string tail = "</members><imports><element kind=\"Element\" name=\"Lib\" /></imports></GELLO>";
  const FaultCase cases[] = {
      {"malformed XML", "<element kind=\"Class\" name=\"Late\">", "XML error at line: ", true},
      {"unregistered kind", "<element kind=\"Bogus\" name=\"Late\" />",
       "RTTI class name not registered : TRTTIBogus", false},
      {"alias without actual class", "<element kind=\"ClassAlias\" name=\"Late\" />", "Assertion failure", false},
      {"literal out of range",
       "<element kind=\"Class\" name=\"Late\"><members><element kind=\"Method\" name=\"m\" type=\"Integer\">"
       "<parameters /><value kind=\"IntegerLiteral\" type=\"Integer\" value=\"5000000000\" /></element>"
       "</members></element>",
       "'5000000000' is not a valid integer value", false},
      {"target of an unregistered kind",
       "<element kind=\"Method\" name=\"m\" type=\"Integer\"><parameters />"
       "<value kind=\"MethodCall\" name=\"f\" type=\"Integer\"><classref kind=\"Call\" /></value></element>",
       "RTTI class name not registered : TRTTICall", false},
      // Merged into the existing class: its new member fails after the class took other changes.
      {"failure inside an existing member",
       "<element kind=\"Class\" name=\"Existing\" ancestor=\"Integer\"><members>"
       "<element kind=\"Property\" name=\"extra\" type=\"String\" /><element kind=\"Nope\" /></members></element>",
       "RTTI class name not registered : TRTTINope", false},
      // Merged into the existing alias, a class entry has no actual class.
      {"entry merging into an alias", "<element kind=\"Class\" name=\"Nick\" />", "Assertion failure", false},
  };
  for (const auto& c : cases) {
    util::Ref<TRTTIPackage> package = LoadedPackage();
    // The full package text is taken before the load and compared after it.
    const std::string before = package->PackageText();
    std::string file = dir.Write("bad.model", head + c.rest + tail);
    ExpectMessage(MessageOf([&] { package->LoadModelFile(file, g.get()); }), c);
    EXPECT_EQ(package->GetName(), "Before") << c.what;
    EXPECT_EQ(package->GetAnnotation(), "kept") << c.what;
    EXPECT_EQ(package->PackageText(), before) << c.what;
    util::Ref<IRTTIClass> existing = FindLocalMemberAs<IRTTIClass>(package.get(), "Existing");
    // Existing keeps only size, so the member "extra" of the failing merge was not kept.
    EXPECT_EQ(NamesOf(existing->GetMembers().get()), (std::vector<std::string>{"size"})) << c.what;
    // The ancestor is still Any although the failing file gave Integer.
    EXPECT_TRUE(existing->GetAncestor() == g->GetAny()) << c.what;
    EXPECT_FALSE(package->GetImports()) << c.what;
    // The package leaves the members list and is cleared, so the next case starts from a new one.
    g->GetMembers()->Delete(g->GetMembers()->IndexOf(package.get()));
    package->ClearReferences();
  }
}

// A package with no members reads the file's members while the XML is still being read; a fault
// found there must still leave the package as it was, and a malformed file must still fail as
// malformed XML whatever fault comes before the XML error.
TEST_F(ModelFileErrors, AFailedLoadIntoAnEmptyPackageChangesNothing) {
  // There is no shared tail: each case closes the document, or fails to close it, itself.
  const std::string head = "<?xml version=\"1.0\"?><GELLO kind=\"Package\" name=\"After\" annotation=\"new\"><members>"
                           "<element kind=\"Class\" name=\"Early\" ancestor=\"Any\" />";
  // In the third case, the unregistered kind comes before the XML error, yet the XML error is the
  // message expected.
  const FaultCase cases[] = {
      {"malformed XML", "<element kind=\"Class\" name=\"Late\"></members></GELLO>", "XML error at line: ", true},
      {"unregistered kind", "<element kind=\"Bogus\" /><element kind=\"Class\" name=\"Late\" /></members></GELLO>",
       "RTTI class name not registered : TRTTIBogus", false},
      {"unregistered kind before malformed XML", "<element kind=\"Bogus\" /></members><imports></GELLO>",
       "XML error at line: ", true},
      {"literal out of range in a nested member",
       "<element kind=\"Class\" name=\"Late\"><members><element kind=\"Method\" name=\"m\" type=\"Integer\">"
       "<parameters /><value kind=\"IntegerLiteral\" type=\"Integer\" value=\"5000000000\" /></element>"
       "</members></element></members></GELLO>",
       "'5000000000' is not a valid integer value", false},
      {"fault after the members", "</members><imports><element kind=\"Nope\" /></imports></GELLO>",
       "RTTI class name not registered : TRTTINope", false},
  };
  for (const auto& c : cases) {
    auto package = TRTTIPackage::Create("Empty");
    g->GetMembers()->Add(package.get());
    const std::string before = package->PackageText();
    std::string file = dir.Write("bad.model", head + c.rest);
    ExpectMessage(MessageOf([&] { package->LoadModelFile(file, g.get()); }), c);
    EXPECT_EQ(package->GetName(), "Empty") << c.what;
    EXPECT_EQ(package->GetAnnotation(), "") << c.what;
    // No member is left, not even Early from the valid head.
    EXPECT_EQ(package->GetMembers()->Count(), 0) << c.what;
    EXPECT_FALSE(package->GetImports()) << c.what;
    EXPECT_EQ(package->PackageText(), before) << c.what;
    g->GetMembers()->Delete(g->GetMembers()->IndexOf(package.get()));
    package->ClearReferences();
  }
}

TEST_F(ModelFileErrors, TheSameContentWithoutTheFaultLoads) {
  // The same merge as the cases above, without the fault.
  util::Ref<TRTTIPackage> package = LoadedPackage();
  std::string file = dir.Write("good.model",
                               "<?xml version=\"1.0\"?><GELLO kind=\"Package\" name=\"After\"><members>"
                               "<element kind=\"Class\" name=\"Existing\" ancestor=\"Integer\"><members>"
                               "<element kind=\"Property\" name=\"extra\" type=\"String\" /></members></element>"
                               "<element kind=\"ClassAlias\" name=\"Late\" actualclass=\"Existing\" />"
                               "</members><imports><element kind=\"Element\" name=\"Lib\" /></imports></GELLO>");
  package->LoadModelFile(file, g.get());
  EXPECT_EQ(package->GetName(), "After");
  // The file gives no annotation, so a successful load leaves the annotation empty instead of
  // keeping "kept".
  EXPECT_EQ(package->GetAnnotation(), "");
  // Early is not in this file; Late is added, and Nick stays from before.
  EXPECT_EQ(NamesOf(package->GetMembers().get()), (std::vector<std::string>{"Existing", "Late", "Nick"}));
  util::Ref<IRTTIClass> existing = FindLocalMemberAs<IRTTIClass>(package.get(), "Existing");
  // The merge adds extra after the existing size.
  EXPECT_EQ(NamesOf(existing->GetMembers().get()), (std::vector<std::string>{"size", "extra"}));
  EXPECT_TRUE(existing->GetAncestor() == g->GetInteger());
  EXPECT_TRUE(util::Query<IRTTIClassAlias>(package->GetMembers()->Find("Late"))->GetActualClass() == existing);
  EXPECT_EQ(NamesOf(package->GetImports().get()), (std::vector<std::string>{"Lib"}));
}

TEST_F(ModelFileErrors, AMissingFileFailsWithTheReadersMessage) {
  auto package = TRTTIPackage::Create("P");
  std::string message = MessageOf([&] { package->LoadModelFile(dir.Path("absent.model"), g.get()); });
  // A missing file fails with the message of the file reader, and the package stays empty.
  EXPECT_EQ(message.rfind("SSLex0101e: Error opening file", 0), 0u) << message;
  EXPECT_EQ(package->GetMembers()->Count(), 0);

  std::string unwritable = dir.Path("no-such-folder/out.model");
  // Saving into a folder that does not exist must fail with some message.
  EXPECT_NE(MessageOf([&] { package->SaveModelFile(unwritable); }), "");
}

// Import names become file names when the imports load: only package names are taken, into an
// empty package and into one that already has members alike.
TEST_F(ModelFileErrors, AnImportNameMustBeAPackageName) {
  // Accepted names are identifiers joined by single dots. Slashes, an empty name, a leading digit,
  // two dots in a row and a trailing dot are all refused.
  struct Case {
    const char* name;
    bool accepted;
  } cases[] = {
      {"Lib", true},     {"HL7.RIM_2", true}, {"_x", true},  {"../outside/Evil", false}, {"a/b", false},
      {"/etc/x", false}, {"", false},         {"1x", false}, {"a..b", false},            {"a.", false},
  };
  for (const Case& c : cases)
    for (bool merging : {false, true}) {
      SCOPED_TRACE(std::string(c.name) + (merging ? " (merging)" : ""));
      auto package = merging ? LoadedPackage() : TRTTIPackage::Create("Empty");
      // LoadedPackage adds its package to the members list already.
      if (!merging) g->GetMembers()->Add(package.get());
      std::string file = dir.Write("imports.model", "<?xml version=\"1.0\"?><GELLO kind=\"Package\" name=\"P\">"
                                                    "<members /><imports><element kind=\"Element\" name=\"" +
                                                        std::string(c.name) + "\" /></imports></GELLO>");
      std::string message = MessageOf([&] { package->LoadModelFile(file, g.get()); });
      if (c.accepted) {
        EXPECT_EQ(message, "");
        EXPECT_EQ(NamesOf(package->GetImports().get()), (std::vector<std::string>{c.name}));
      } else {
        // A refused import gives a message with the file and the name, and leaves no imports
        // behind.
        EXPECT_EQ(message, "Error in file \"" + file + "\": the import \"" + c.name + "\" is not a package name");
        EXPECT_FALSE(package->GetImports());
      }
      g->GetMembers()->Delete(g->GetMembers()->IndexOf(package.get()));
      package->ClearReferences();
    }
}

TEST_F(ModelFileErrors, ReadingFromAnAbsentNodeIsAnAssertion) {
  // Each kind refuses a null node with the same message.
  const std::function<void()> reads[] = {
      [&] { TRTTIElementList::Create()->LoadFromXML(nullptr, g.get()); },
      [&] { TRTTIClass::Create("C")->LoadFromXML(nullptr, g.get()); },
      [&] { TRTTIPackage::Create("P")->LoadFromXML(nullptr, g.get()); },
      [&] { TRTTIProperty::Create("p", nullptr)->LoadFromXML(nullptr, g.get()); },
  };
  for (const auto& read : reads) EXPECT_EQ(MessageOf(read), "Trying to read nil xml node in model");
  // Absent optional nodes are no error: nothing to read.
  EXPECT_FALSE(TRTTIElement::ElementFromXML(nullptr, g.get()));
  EXPECT_FALSE(TRTTIElementList::LoadListFromXML(nullptr, nullptr, g.get()));
}

}  // namespace
}  // namespace gello
