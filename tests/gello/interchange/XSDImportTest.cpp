// XSDImportTest: schema types, sequences, InfrastructureRoot, enumerations, includes, schemas
// in the default namespace, and a schema set in the form of the HL7 v3 schemas (mixed and simple
// content, element references, anonymous types).
#include "InterchangeTestSupport.h"
#include "TempFolder.h"

#include "gello/interchange/XSDImport.h"
#include "util/Exception.h"
#include "util/Files.h"

#include <filesystem>

namespace gello::test {
namespace {

std::string Fixture(const std::string& name) { return (std::filesystem::current_path() / name).string(); }

class XSDImportTest : public ::testing::Test {
protected:
  // "main" matches the "main." qualifier of main.xsd; the package Other lends its class Code.
  XSDImportTest() : target("main") {
    auto other = TRTTIPackage::Create("Other");
    other->AddMember(TRTTIClass::Create("Code").get());
    target.globals->AddMember(other.get());
  }
  ImportTarget target;
};

TEST_F(XSDImportTest, TypesSequencesAndTheirTraces) {
  TraceCapture trace;
  ImportXSDFile(target.package.get(), Fixture("main.xsd"), target.globals.get(), true);
  struct Case {
    const char* owner;
    const char* member;
    const char* type;
  } cases[] = {
      {"Patient", "age", "Integer"},
      {"Patient", "score", "Sequence(Integer)"},
      {"Patient", "name", "String"},
      {"Patient", "note", "String"},
      {"Patient", "address", "Address"},  // qualified by the package's own name
      {"Patient", "code", "Code"},        // qualified by another package of the global scope
      {"Patient", "home", "Address"},     // the target namespace's prefix is no part of the name
      {"Patient", "flag", "Boolean"},
      {"Patient", "weight", "Real"},
      {"Patient", "after", "Integer"},  // a top-level element after a type goes to that type
      {"InfrastructureRoot", "root", "Patient"},
      {"Inpatient", "ward", "Any"},
      {"Address", "city", "String"},
  };
  for (const Case& c : cases) EXPECT_EQ(target.TypeOf(c.owner, c.member), c.type) << c.owner << "." << c.member;
  auto score = FindLocalMemberAs<IRTTIProperty>(target.Class("Patient").get(), "score");
  EXPECT_EQ(score->GetType()->GetOwnElementType(), target.globals->GetInteger());
  auto code = FindLocalMemberAs<IRTTIProperty>(target.Class("Patient").get(), "code");
  EXPECT_EQ(code->GetType(), FindLocalMemberAs<IRTTIClass>(FindLocalMemberAs<IRTTIPackage>(target.globals.get(), "Other").get(), "Code"));
  EXPECT_EQ(target.AncestorOf("Inpatient"), "Patient");
  EXPECT_EQ(target.AncestorOf("Outpatient"), "Patient");
  EXPECT_EQ(target.Class("m:Patient"), nullptr);
  EXPECT_EQ(target.AncestorOf("Gender"), "String");
  EXPECT_TRUE(target.Class("Patient")->GetResolved());
  for (const char* line : {"XSD TypeName xs:string unrecognized.  defaulting to String",
                           "TypeName is empty .  defaulting to String", "Inpatient set ancestor to Patient",
                           "Inpatient ancestor is Patient", "XML node xs:group ignored."})
    EXPECT_TRUE(trace.HasLine(line)) << line;
}

TEST_F(XSDImportTest, EnumerationsAreNumberedFromOne) {
  ImportXSDFile(target.package.get(), Fixture("main.xsd"), target.globals.get(), true);
  auto gender = target.Class("Gender");
  auto enums = gender->GetEnums();
  ASSERT_TRUE(enums);
  ASSERT_EQ(enums->Count(), 2);
  for (int i = 0; i < 2; ++i) {
    auto literal = util::Query<TRTTIElement>(enums->GetItem(i));
    auto* enumLiteral = dynamic_cast<TRTTIEnumLiteral*>(literal.get());
    ASSERT_NE(enumLiteral, nullptr);
    EXPECT_EQ(enumLiteral->GetName(), i == 0 ? "M" : "F");
    EXPECT_EQ(enumLiteral->GetOrdinal(), i + 1);
    EXPECT_EQ(enumLiteral->GetValueType(), gender);
  }
}

TEST_F(XSDImportTest, MergedIncludesAreImportedOnce) {
  // main.xsd includes common.xsd twice, once spelled in capitals
  TraceCapture trace;
  ImportXSDFile(target.package.get(), Fixture("main.xsd"), target.globals.get(), true);
  EXPECT_EQ(trace.Count("Importing XSD from " + Fixture("common.xsd")), 1);
  EXPECT_TRUE(trace.HasLine("main includes " + Fixture("common.xsd")));
  EXPECT_TRUE(target.Class("Address"));
  EXPECT_FALSE(target.package->GetImports());
}

TEST_F(XSDImportTest, IncludesWithoutMergingBecomePackages) {
  // The included package's text is written to the current directory.
  TempFolder scratch;
  std::string split = Fixture("split.xsd");
  auto previous = std::filesystem::current_path();
  std::filesystem::current_path(scratch.Root());
  TraceCapture trace;
  ImportXSDFile(target.package.get(), split, target.globals.get(), false);
  std::filesystem::current_path(previous);

  EXPECT_TRUE(trace.HasLine("main includes package_name common"));
  ASSERT_TRUE(target.package->GetImports());
  EXPECT_EQ(target.package->GetImports()->GetItem(0)->GetName(), "common");
  auto common = FindLocalMemberAs<IRTTIPackage>(target.globals.get(), "common");
  ASSERT_TRUE(common);
  EXPECT_TRUE(FindLocalMemberAs<IRTTIClass>(common.get(), "Address"));
  EXPECT_FALSE(target.Class("Address"));
  auto written = util::ReadWholeFile(scratch.Path("common.gello_model"));
  ASSERT_TRUE(written);
  EXPECT_NE(written->find("Address"), std::string::npos);
  // "common.Address" names the included package's class
  EXPECT_EQ(target.TypeOf("Visit", "where"), "Address");
}

TEST_F(XSDImportTest, DefaultNamespaceSchemaKeepsItsOwnTypes) {
  TraceCapture trace;
  ImportXSDFile(target.package.get(), Fixture("default-namespace.xsd"), target.globals.get(), true);
  EXPECT_EQ(target.TypeOf("Person", "born"), "String");
  EXPECT_EQ(target.TypeOf("Person", "count"), "Integer");
  EXPECT_EQ(target.TypeOf("Person", "names"), "Sequence(String)");
  auto home = FindLocalMemberAs<IRTTIProperty>(target.Class("Person").get(), "home");
  EXPECT_EQ(home->GetType(), target.Class("Address"));  // the schema's own type, not String
  EXPECT_TRUE(trace.HasLine("XSD TypeName date unrecognized.  defaulting to String"));
  EXPECT_FALSE(trace.HasLine("XSD TypeName Address unrecognized.  defaulting to String"));
}

TEST_F(XSDImportTest, SchemaOfAnotherNamespaceImportsNothing) {
  ImportXSDFile(target.package.get(), Fixture("foreign.xsd"), target.globals.get(), true);
  EXPECT_TRUE(target.MemberNames().empty());
  EXPECT_EQ(target.package->GetAnnotation().rfind("Imported from " + Fixture("foreign.xsd") + " ", 0), 0u);
  EXPECT_THROW(ImportXSDFile(target.package.get(), Fixture("missing.xsd"), target.globals.get(), true),
               util::Exception);
}

// cda/CDA.xsd and what it includes: the data types in the form of HL7 v3's, a document schema.
class XSDSchemaSetTest : public ::testing::Test {
protected:
  XSDSchemaSetTest() : target("CDA") {
    ImportXSDFile(target.package.get(), Fixture("cda/CDA.xsd"), target.globals.get(), true);
  }
  // The class that owns the String "value" `name` finds (itself or an ancestor), or "<none>".
  std::string ValueOwner(const std::string& name) {
    for (auto type = target.Class(name); type; type = type->GetAncestor()) {
      auto value = FindLocalMemberAs<IRTTIProperty>(type.get(), "value");
      if (value) return value->GetType() == target.globals->GetString() ? type->GetName() : "<not String>";
    }
    return "<none>";
  }
  TraceCapture trace;  // made before the import
  ImportTarget target;
};

// Complex types with mixed or simple content get a String "value" unless they inherit one.
TEST_F(XSDSchemaSetTest, TextContentHasAValueProperty) {
  struct Case {
    const char* type;
    const char* owner;
  } cases[] = {
      {"BIN", "BIN"},  // the first mixed type of its line
      {"ED", "BIN"},   {"ST", "BIN"},           {"ENXP", "BIN"},       {"en_given", "BIN"},
      {"en_family", "BIN"}, {"PN", "EN"},       {"EN", "EN"},
      {"StrucDoc_Text", "StrucDoc_Text"},      {"StrucDoc_Item", "StrucDoc_Item"},
      // simple content: of a built-in type, of a simple type, restricting a type with simple content
      {"SC", "SC"},                            {"StrucDoc_Content", "StrucDoc_Content"},
      {"CS_Text", "CS_Text"},                  {"SC_Coded", "SC"},
      {"TEL", "TEL"},           // its own attribute value (anyURI, a String)
      {"BL", "<not String>"},   // its own attribute value, a Boolean
      {"CD", "<none>"},         {"II", "<none>"},
  };
  for (const Case& c : cases) EXPECT_EQ(ValueOwner(c.type), c.owner) << c.type;
  // a simple content's built-in base is the type of its text, not an ancestor
  EXPECT_EQ(target.AncestorOf("SC"), "<none>");
  EXPECT_EQ(target.AncestorOf("CS_Text"), "<none>");
  EXPECT_EQ(target.AncestorOf("SC_Coded"), "SC");
  EXPECT_EQ(target.TypeOf("SC", "code"), "cs");
  EXPECT_EQ(target.TypeOf("StrucDoc_Content", "styleCode"), "String");
  EXPECT_EQ(target.AncestorOf("ENXP"), "ST");
  EXPECT_EQ(target.TypeOf("EN", "given"), "Sequence(en_given)");
}

// A reference names the property after the referenced element and takes its type; one that names
// no declaration is a String with the empty type's trace; no property is ever nameless.
TEST_F(XSDSchemaSetTest, ElementReferencesAndAnonymousTypes) {
  EXPECT_EQ(target.TypeOf("POCD_MT000040_Patient", "raceCode"), "Sequence(CE)");
  EXPECT_EQ(target.TypeOf("POCD_MT000040_Patient", "deceasedInd"), "BL");
  EXPECT_EQ(target.TypeOf("POCD_MT000040_Section", "sectionNote"), "String");
  EXPECT_TRUE(trace.HasLine("XSD reference sdtc:sectionNote not found"));
  EXPECT_TRUE(trace.HasLine("TypeName is empty .  defaulting to String"));
  // the element's own type is not imported, and the trace says which element had one
  EXPECT_EQ(target.TypeOf("POCD_MT000040_Patient", "guardianNote"), "String");
  EXPECT_TRUE(trace.HasLine("XSD element guardianNote of POCD_MT000040_Patient has an anonymous complex type, "
                            "which is not imported"));
  EXPECT_EQ(target.TypeOf("InfrastructureRoot", "ClinicalDocument"), "POCD_MT000040_ClinicalDocument");
  for (const std::string& className : target.MemberNames())
    for (const std::string& member : NamesOf(target.Class(className)->GetMembers().get()))
      EXPECT_FALSE(member.empty()) << className;
}

}  // namespace
}  // namespace gello::test
