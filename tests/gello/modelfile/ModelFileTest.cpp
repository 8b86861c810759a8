// ModelFile: the exact document of a package, round trips through ".model" files, what is not
// read back, literal texts, value trees, merging into a loaded package and the tolerant reader.
#include "ModelFileTestSupport.h"

namespace gello {
namespace {

using test::kDeclaration;
using test::MessageOf;
using test::NameOf;
using test::NamesOf;
using test::ScratchDir;

class ModelFile : public test::ModelFileTest {
protected:
  // The element stored in the root of a small XML file.
  util::Ref<IRTTIElement> ReadElement(const std::string& xml) {
    xml::TXMLDoc doc;
    doc.LoadFromFile(dir.Write("element.xml", xml));
    return TRTTIElement::ElementFromXML(doc.Root(), g.get());
  }
  // The element form of an element, as text.
  static std::string ElementXML(IRTTIElement* element) {
    xml::TXMLNode node("value");
    util::Query<IRTTIXMLPersist>(element)->SaveToXML(&node);
    return node.AsXML();
  }
};

TEST_F(ModelFile, WritesThePackageAsCompactXMLUnderTheGelloRoot) {
  auto demo = TRTTIPackage::Create("Demo");
  auto patient = TRTTIClass::Create("Patient", g->GetAny().get());
  patient->AddMember(TRTTIProperty::Create("age", g->GetInteger().get()).get());
  patient->AddMember(TRTTIMethod::Create("isAdult", nullptr, g->GetBoolean().get()).get());
  demo->AddMember(patient.get());

  std::string file = dir.Path("Demo.model");
  demo->SaveModelFile(file);
  EXPECT_EQ(ScratchDir::Read(file),
            std::string(kDeclaration) +
                "<GELLO xmlns=\"http://model.gello.dev/gello/1.1\" kind=\"Package\" name=\"Demo\">"
                "<members><element kind=\"Class\" name=\"Patient\" ancestor=\"Any\"><members>"
                "<element kind=\"Property\" name=\"age\" type=\"Integer\" />"
                "<element kind=\"Method\" name=\"isAdult\" type=\"Boolean\"><parameters /></element>"
                "</members></element></members></GELLO>");
  std::string ns = kModelFileNamespace;
  EXPECT_EQ(ns.substr(ns.size() - 10), "/gello/1.1");
}

TEST_F(ModelFile, RoundTripKeepsClassesAncestorsElementTypesEnumsMembersAndImports) {
  auto clinic = test::BuildClinic(g.get());
  g->GetMembers()->Add(clinic.get());
  clinic->Resolve(g.get());
  std::string first = dir.Path("first.model");
  clinic->SaveModelFile(first);

  auto g2 = TRTTIGlobals::Create();
  util::Ref<TRTTIPackage> loaded = LoadJoined(g2.get(), first);
  EXPECT_EQ(loaded->GetName(), "Clinic");
  EXPECT_EQ(loaded->GetAnnotation(), "wards <A> & \"B\"");
  EXPECT_EQ(loaded->PackageText(), clinic->PackageText());
  EXPECT_EQ(NamesOf(loaded->GetImports().get()), (std::vector<std::string>{"Base", "Lab"}));

  // References between the file's classes land on the loaded classes once the package is resolved.
  auto classOf = [&](const char* name) { return FindLocalMemberAs<IRTTIClass>(loaded.get(), name); };
  EXPECT_TRUE(classOf("Patient")->GetAncestor() == classOf("Person"));
  EXPECT_EQ(classOf("Person")->GetAnnotation(), "someone");
  EXPECT_TRUE(classOf("Set(Visit)")->GetOwnElementType() == classOf("Visit"));
  EXPECT_TRUE(classOf("Set(Visit)")->GetAncestor() == g2->GetSet());
  EXPECT_TRUE(FindMemberAs<IRTTIProperty>(classOf("Visit").get(), "patient")->GetType() == classOf("Patient"));
  EXPECT_TRUE(FindMemberAs<IRTTIProperty>(classOf("Patient").get(), "age")->GetType() == g2->GetInteger());
  EXPECT_EQ(NamesOf(classOf("Color")->GetEnums().get()), (std::vector<std::string>{"red", "green"}));
  EXPECT_TRUE(util::Supports<IRTTIClassAlias>(classOf("Client")));
  EXPECT_TRUE(util::Query<IRTTIClassAlias>(classOf("Client"))->GetActualClass() == classOf("Patient"));
  util::Ref<IRTTIMethod> score = FindMemberAs<IRTTIMethod>(classOf("Patient").get(), "score");
  EXPECT_EQ(NamesOf(score->GetParams().get()), (std::vector<std::string>{"weight", "when"}));
  EXPECT_TRUE(ItemAs<IRTTIProperty>(score->GetParams().get(), 1)->GetType() == classOf("Visit"));
  util::Ref<IRTTIMethod> isAdult = FindMemberAs<IRTTIMethod>(classOf("Patient").get(), "isAdult");
  ASSERT_TRUE(isAdult->GetParams());
  EXPECT_EQ(isAdult->GetParams()->Count(), 0);
  util::Ref<IRTTIPackage> inner = FindLocalMemberAs<IRTTIPackage>(loaded.get(), "Inner");
  EXPECT_TRUE(FindLocalMemberAs<IRTTIClass>(inner.get(), "Deep")->GetAncestor() == classOf("Person"));

  // Written again, the loaded package gives the same file.
  std::string second = dir.Path("second.model");
  loaded->SaveModelFile(second);
  EXPECT_EQ(ScratchDir::Read(second), ScratchDir::Read(first));
  g2->ClearReferences();
}

TEST_F(ModelFile, PropertyValuesAndMainBlocksAreWrittenButNotReadBack) {
  auto package = TRTTIPackage::Create("P");
  auto c = TRTTIClass::Create("C", g->GetAny().get());
  auto limit = TRTTIProperty::Create("limit", g->GetInteger().get());
  limit->SetValue(TRTTIIntegerLiteral::Create(g->GetInteger().get(), 7).get());
  c->AddMember(limit.get());
  package->AddMember(c.get());
  package->SetMainBlock(TRTTIStatements::Create(g->GetInteger().get(), nullptr, nullptr).get());
  std::string file = dir.Path("P.model");
  package->SaveModelFile(file);

  std::string text = ScratchDir::Read(file);
  EXPECT_NE(text.find("<value kind=\"IntegerLiteral\" type=\"Integer\" value=\"7\" />"), std::string::npos);
  EXPECT_NE(text.find("<mainblock kind=\"Statements\" type=\"Integer\"><declaratives /></mainblock>"),
            std::string::npos);

  util::Ref<TRTTIPackage> loaded = LoadJoined(g.get(), file);
  EXPECT_FALSE(loaded->GetMainBlock());
  util::Ref<IRTTIClass> loadedC = FindLocalMemberAs<IRTTIClass>(loaded.get(), "C");
  util::Ref<IRTTIProperty> loadedLimit = FindMemberAs<IRTTIProperty>(loadedC.get(), "limit");
  ASSERT_TRUE(loadedLimit);
  EXPECT_TRUE(loadedLimit->GetType() == g->GetInteger());
  EXPECT_FALSE(loadedLimit->GetValue());
}

TEST_F(ModelFile, PackageNamesComeFromTheRootNotTheFile) {
  std::string unnamed = dir.Path("Named After File.model");
  TRTTIPackage::Create("")->SaveModelFile(unnamed);
  EXPECT_EQ(ScratchDir::Read(unnamed),
            std::string(kDeclaration) + "<GELLO xmlns=\"http://model.gello.dev/gello/1.1\" kind=\"Package\"><members /></GELLO>");
  EXPECT_EQ(TRTTIPackage::CreateFromModelFile(unnamed, g.get())->GetName(), "");

  // The reader checks neither the root's name nor its namespace nor its kind.
  std::string foreign = dir.Write("foreign.model",
                                  "<?xml version=\"1.0\"?><Other kind=\"Class\" name=\"Lab\"><members>"
                                  "<element kind=\"Class\" name=\"Test\" /></members></Other>");
  util::Ref<TRTTIPackage> lab = TRTTIPackage::CreateFromModelFile(foreign, g.get());
  EXPECT_EQ(lab->GetName(), "Lab");
  EXPECT_EQ(NamesOf(lab->GetMembers().get()), (std::vector<std::string>{"Test"}));
  EXPECT_EQ(TRTTIPackage::PackageNameFromFile(unnamed), "Named_After_File");
}

TEST_F(ModelFile, ACollectionInstanceWithoutElementTypeTakesItFromItsName) {
  std::string file = dir.Write("Coll.model",
                               "<?xml version=\"1.0\"?><GELLO kind=\"Package\" name=\"Coll\"><members>"
                               "<element kind=\"Class\" name=\"Patient\" ancestor=\"Any\" />"
                               "<element kind=\"Class\" name=\"Set(Patient)\" ancestor=\"Set(T)\" />"
                               "<element kind=\"Class\" name=\"Plain\" />"
                               "</members></GELLO>");
  util::Ref<TRTTIPackage> loaded = LoadJoined(g.get(), file);
  util::Ref<IRTTIClass> set = FindLocalMemberAs<IRTTIClass>(loaded.get(), "Set(Patient)");
  EXPECT_TRUE(set->GetOwnElementType() == FindLocalMemberAs<IRTTIClass>(loaded.get(), "Patient"));
  EXPECT_TRUE(set->GetAncestor() == g->GetSet());
  EXPECT_TRUE(set->GetResolved());
  util::Ref<IRTTIClass> plain = FindLocalMemberAs<IRTTIClass>(loaded.get(), "Plain");
  EXPECT_FALSE(plain->GetAncestor());
  EXPECT_FALSE(plain->GetOwnElementType());
}

TEST_F(ModelFile, LiteralTextsAreReadByTheirKinds) {
  const struct {
    const char* kind;
    const char* value;
    const char* text;  // the value text read back, or the error when `fails`
    bool fails;
  } cases[] = {
      {"BooleanLiteral", "TRUE", "true", false},
      {"BooleanLiteral", "False", "false", false},
      {"BooleanLiteral", "maybe", "unknown", false},
      {"IntegerLiteral", "-42", "-42", false},
      {"IntegerLiteral", "5000000000", "'5000000000' is not a valid integer value", true},
      {"IntegerLiteral", "4x", "'4x' is not a valid integer value", true},
      {"RealLiteral", "2.5E3", "2500", false},
      {"RealLiteral", "abc", "'abc' is not a valid floating point value", true},
      {"StringLiteral", "a &lt;b&gt; &amp; &quot;c&quot;", "a <b> & \"c\"", false},
      {"NullLiteral", "anything", "null", false},
      {"EnumLiteral", "red", "red", false},
  };
  for (const auto& c : cases) {
    std::string xml = std::string("<value kind=\"") + c.kind + "\" type=\"Integer\" value=\"" + c.value + "\" />";
    if (c.fails) {
      EXPECT_EQ(MessageOf([&] { ReadElement(xml); }), c.text) << xml;
      continue;
    }
    util::Ref<IRTTILiteral> literal = util::Query<IRTTILiteral>(ReadElement(xml));
    ASSERT_TRUE(literal) << xml;
    EXPECT_EQ(literal->GetValueText(), c.text) << xml;
    EXPECT_TRUE(literal->GetValueType() == g->GetInteger()) << xml;
  }
  // Five thousand million is written (64-bit) but cannot be read back (32-bit).
  auto big = TRTTIIntegerLiteral::Create(g->GetInteger().get(), 5000000000LL);
  EXPECT_EQ(ElementXML(big.get()), "<value kind=\"IntegerLiteral\" type=\"Integer\" value=\"5000000000\" />");
}

// A value tree of the registered kinds reads back into a tree that writes the same text.
TEST_F(ModelFile, ValueTreesOfRegisteredKindsRoundTrip) {
  util::Ref<IRTTIClass> integer = g->GetInteger();
  auto target = TRTTIPropertyRef::Create("visits", nullptr, integer.get());
  auto args = TRTTIElementList::Create();
  args->Add(TRTTIIntegerLiteral::Create(integer.get(), 3).get());
  args->Add(TRTTIStringLiteral::Create(g->GetString().get(), "x<y").get());
  auto call = TRTTIMethodCall::Create("max", nullptr, args.get(), target.get(), integer.get());
  auto iterator = TRTTIProperty::Create("v", integer.get());
  auto accumulator = TRTTIProperty::Create("acc", integer.get());
  auto selectArgs = TRTTIElementList::Create();
  selectArgs->Add(TRTTIBooleanLiteral::Create(g->GetBoolean().get(), rtti_true).get());
  auto select = TRTTICollectionMethod::Create("select", selectArgs.get(), accumulator.get(), iterator.get(),
                                              call.get(), integer.get());
  auto conditional = TRTTIConditional::Create(integer.get(), TRTTINullLiteral::Create(nullptr).get(), select.get(),
                                              TRTTIRealLiteral::Create(g->GetReal().get(), 0.25).get());

  std::string written = ElementXML(conditional.get());
  EXPECT_EQ(written,
            "<value kind=\"Conditional\" type=\"Integer\">"
            "<condition kind=\"NullLiteral\" value=\"null\" />"
            "<thenpart kind=\"CollectionMethod\" name=\"select\" type=\"Integer\">"
            "<iterator kind=\"Property\" name=\"v\" type=\"Integer\" />"
            "<accum kind=\"Property\" name=\"acc\" type=\"Integer\" />"
            "<classref kind=\"MethodCall\" name=\"max\" type=\"Integer\">"
            "<classref kind=\"PropertyRef\" name=\"visits\" type=\"Integer\" />"
            "<params><element kind=\"IntegerLiteral\" type=\"Integer\" value=\"3\" />"
            "<element kind=\"StringLiteral\" type=\"String\" value=\"x&lt;y\" /></params></classref>"
            "<params><element kind=\"BooleanLiteral\" type=\"Boolean\" value=\"true\" /></params></thenpart>"
            "<elsepart kind=\"RealLiteral\" type=\"Real\" value=\"0.25\" /></value>");
  util::Ref<IRTTIElement> read = ReadElement(std::string(kDeclaration) + written);
  ASSERT_TRUE(util::Supports<IRTTIConditional>(read));
  EXPECT_EQ(ElementXML(read.get()), written);
}

TEST_F(ModelFile, KindsTheRegistryLacksAndEmptyTargetsAreWrittenButCannotBeRead) {
  util::Ref<IRTTIClass> integer = g->GetInteger();
  auto parts = TRTTIElementList::Create();
  parts->Add(TRTTIProperty::Create("a", integer.get()).get());
  const struct {
    util::Ref<IRTTIElement> element;
    const char* xml;
    const char* error;
  } cases[] = {
      {TRTTIMethodCall::Create("f", nullptr, nullptr, nullptr, integer.get()),
       "<value kind=\"MethodCall\" name=\"f\" type=\"Integer\"><classref /></value>",
       "RTTI class name not registered : TRTTI"},
      {TRTTIStatements::Create(integer.get(), nullptr, TRTTIIntegerLiteral::Create(integer.get(), 1).get()),
       "<value kind=\"Statements\" type=\"Integer\"><declaratives />"
       "<returnvalue kind=\"IntegerLiteral\" type=\"Integer\" value=\"1\" /></value>",
       "RTTI class name not registered : TRTTIStatements"},
      {TRTTITupleValue::Create(integer.get(), parts.get()),
       "<value kind=\"TupleValue\" type=\"Integer\"><values>"
       "<element kind=\"Property\" name=\"a\" type=\"Integer\" /></values></value>",
       "RTTI class name not registered : TRTTITupleValue"},
      {TRTTICollectionValue::Create(integer.get(), nullptr),
       "<value kind=\"CollectionValue\" type=\"Integer\"><elements /></value>",
       "RTTI class name not registered : TRTTICollectionValue"},
      {TRTTIClassLiteral::Create(integer.get(), "Patient"),
       "<value kind=\"ClassLiteral\" type=\"Integer\" value=\"Patient\" />",
       "RTTI class name not registered : TRTTIClassLiteral"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ElementXML(c.element.get()), c.xml);
    EXPECT_EQ(MessageOf([&] { ReadElement(c.xml); }), c.error) << c.xml;
  }
}

// Loading into a package that already has members merges by name: a member of the same name is
// loaded in place (the same object), the others stay, new ones are added.
TEST_F(ModelFile, LoadingIntoAFilledPackageMergesByName) {
  std::string file = dir.Write("Merge.model",
                               "<?xml version=\"1.0\"?><GELLO kind=\"Package\" name=\"Merged\"><members>"
                               "<element kind=\"Class\" name=\"Patient\" ancestor=\"Any\"><members>"
                               "<element kind=\"Property\" name=\"age\" type=\"Integer\" /></members></element>"
                               "<element kind=\"Class\" name=\"Fresh\" />"
                               "</members></GELLO>");
  for (bool collides : {true, false}) {
    auto package = TRTTIPackage::Create("Before");
    auto patient = TRTTIClass::Create(collides ? "Patient" : "Other", nullptr);
    package->AddMember(patient.get());
    package->LoadModelFile(file, g.get());
    EXPECT_EQ(package->GetName(), "Merged");
    if (collides) {
      EXPECT_EQ(NamesOf(package->GetMembers().get()), (std::vector<std::string>{"Fresh", "Patient"}));
      EXPECT_TRUE(package->GetMembers()->Find("Patient") == patient);
      EXPECT_EQ(NamesOf(patient->GetMembers().get()), (std::vector<std::string>{"age"}));
      EXPECT_TRUE(patient->GetAncestor() == g->GetAny());
      EXPECT_TRUE(patient->GetResolved());
    } else {
      EXPECT_EQ(NamesOf(package->GetMembers().get()), (std::vector<std::string>{"Fresh", "Other", "Patient"}));
      EXPECT_TRUE(package->GetMembers()->GetSorted());
      EXPECT_TRUE(package->GetMembers()->GetMergeByName());
    }
    package->ClearReferences();
  }
}

}  // namespace
}  // namespace gello
