// XMIImportTest: XMI files read into packages — the forms UML tools write, resolution by identifier, the
// round trip with the export, messages, and bad input.
#include "InterchangeTestSupport.h"

#include "gello/interchange/Importers.h"
#include "gello/interchange/XMIImport.h"

#include <algorithm>

namespace gello::test {
namespace {

// An XMI 2.1 document whose model holds `content`.
std::string XMIText(const std::string& content, const std::string& modelName = "M") {
  return "<?xml version=\"1.0\"?>\n<xmi:XMI xmi:version=\"2.1\" xmlns:uml=\"http://schema.omg.org/spec/UML/2.1\" "
         "xmlns:xmi=\"http://schema.omg.org/spec/XMI/2.1\"><uml:Model xmi:type=\"uml:Model\" name=\"" +
         modelName + "\">" + content + "</uml:Model></xmi:XMI>";
}

// A class of the tree by its path of package and class names ("Core/Care/Wards/Ward").
util::Ref<IRTTIClass> ClassAt(IRTTIScope* root, const std::string& path) {
  util::Ref<IRTTIScope> scope(root);
  std::size_t start = 0;
  for (std::size_t slash; (slash = path.find('/', start)) != std::string::npos; start = slash + 1)
    if (!(scope = FindLocalMemberAs<IRTTIPackage>(scope.get(), path.substr(start, slash - start)))) return {};
  return FindLocalMemberAs<IRTTIClass>(scope.get(), path.substr(start));
}

// The display text of a class's member ("name: Type", "f(p: T): R"; " /* unresolved */" marks a
// placeholder), or "<none>".
std::string MemberText(IRTTIClass* c, const std::string& member) {
  util::Ref<IRTTIElement> found = c ? c->FindLocalMember(member, IRTTIElement::IID) : nullptr;
  return found ? found->AsText(0, false, 0) : "<none>";
}

// Every class of the tree, one line each: its path, ancestor, enumeration literals and members.
void Describe(IRTTIScope* scope, const std::string& path, std::vector<std::string>& lines) {
  util::Ref<IRTTIElementList> members = scope->GetMembers();
  for (int i = 0; i < members->Count(); ++i) {
    util::Ref<IRTTIElement> member = members->GetItem(i);
    if (auto package = util::Query<IRTTIPackage>(member)) Describe(package.get(), path + member->GetName() + "/", lines);
    util::Ref<IRTTIClass> c = util::Query<IRTTIClass>(member);
    if (!c || member->GetName().find('(') != std::string::npos) continue;
    std::string line = path + c->GetName();
    if (c->GetAncestor()) line += " extends " + c->GetAncestor()->AsText(0, false, 0);
    if (util::Ref<IRTTIElementList> enums = c->GetEnums())
      for (int e = 0; e < enums->Count(); ++e) line += " literal " + enums->GetItem(e)->GetName();
    util::Ref<IRTTIElementList> own = c->GetMembers();
    for (int m = 0; m < own->Count(); ++m) line += " | " + own->GetItem(m)->AsText(0, false, 0);
    lines.push_back(line);
  }
}

std::vector<std::string> Description(IRTTIScope* scope) {
  std::vector<std::string> lines;
  Describe(scope, "", lines);
  std::sort(lines.begin(), lines.end());
  return lines;
}

// A large model as a tool would write it: `packages` packages of `classes` classes; in each
// package every class derives from the one before it, and has attributes typed by built-ins
// (href), by a class of the next package (identifier) and by a collection of those, and an
// operation with an "in" and a "return" parameter.
std::string LargeXMIText(int packages, int classes) {
  auto id = [](int p, int c) { return "EAID_" + std::to_string(p) + "_" + std::to_string(c); };
  const std::string href = "http://schema.omg.org/spec/UML/2.1/uml.xml#";
  std::string text;
  text.reserve(std::size_t(packages) * std::size_t(classes) * 3200);
  for (int p = 0; p < packages; ++p) {
    text += "<packagedElement xmi:type=\"uml:Package\" xmi:id=\"PKG_" + std::to_string(p) + "\" name=\"Package " +
            std::to_string(p) + "\" visibility=\"public\">";
    for (int c = 0; c < classes; ++c) {
      const std::string self = id(p, c), peer = id((p + 1) % packages, c), name = "Class" + std::to_string(c);
      text += "<packagedElement xmi:type=\"uml:Class\" xmi:id=\"" + self + "\" name=\"" + name + "\" visibility=\"public\">";
      for (const char* builtIn : {"String", "Integer", "Boolean"})
        text += "<ownedAttribute xmi:type=\"uml:Property\" xmi:id=\"" + self + "_" + builtIn + "\" name=\"a" + builtIn +
                "\" visibility=\"private\" isDerived=\"false\" isUnique=\"true\" isOrdered=\"false\">"
                "<lowerValue xmi:type=\"uml:LiteralInteger\" xmi:id=\"" + self + "_L" + builtIn + "\" value=\"1\"/>"
                "<upperValue xmi:type=\"uml:LiteralInteger\" xmi:id=\"" + self + "_U" + builtIn + "\" value=\"1\"/>"
                "<type href=\"" + href + builtIn + "\"/></ownedAttribute>";
      for (const char* upper : {"1", "-1"})
        text += "<ownedAttribute xmi:type=\"uml:Property\" xmi:id=\"" + self + "_P" + upper + "\" name=\"peer" +
                (upper[0] == '1' ? "" : "s") + "\" visibility=\"private\">"
                "<lowerValue xmi:type=\"uml:LiteralInteger\" xmi:id=\"" + self + "_PL" + upper + "\" value=\"0\"/>"
                "<upperValue xmi:type=\"uml:LiteralUnlimitedNatural\" xmi:id=\"" + self + "_PU" + upper + "\" value=\"" +
                upper + "\"/><type xmi:idref=\"" + peer + "\"/></ownedAttribute>";
      text += "<ownedOperation xmi:id=\"" + self + "_OP\" name=\"visit\" visibility=\"public\" concurrency=\"sequential\">"
              "<ownedParameter xmi:id=\"" + self + "_IN\" name=\"other\" direction=\"in\" type=\"" + peer + "\"/>"
              "<ownedParameter xmi:id=\"" + self + "_OUT\" name=\"return\" direction=\"return\"><type href=\"" + href +
              "Boolean\"/></ownedParameter></ownedOperation>";
      if (c > 0)
        text += "<generalization xmi:type=\"uml:Generalization\" xmi:id=\"" + self + "_G\" general=\"" + id(p, c - 1) + "\"/>";
      text += "</packagedElement>";
    }
    text += "</packagedElement>";
  }
  return XMIText(text, "Large");
}

class XMIImport : public ::testing::Test {
protected:
  XMIImport() : target("Target") {}

  TXMIImportMessages Import(const std::string& file) { return ImportXMIFile(target.package.get(), file, target.globals.get()); }
  TXMIImportMessages ImportText(const std::string& text) { return Import(file = folder.Write("model.xmi", text)); }
  // A message about the file ImportText wrote.
  std::string About(const std::string& text) const { return file + ": " + text; }
  util::Ref<IRTTIClass> Class(const std::string& path) { return ClassAt(target.package.get(), path); }

  TempFolder folder;
  ImportTarget target;
  std::string file;
};

// A file as UML tools write it: nested packages, an enumeration after a comment, a data type,
// primitive types of the model, references as child or attribute and by href, "-1" and "*"
// bounds, "return" parameters; associations and primitive types are no classes.
TEST_F(XMIImport, AToolsFileWithNestedPackagesTypesAndOperations) {
  TXMIImportMessages messages = Import("hospital.xmi");
  EXPECT_EQ(target.package->GetName(), "Hospital_Model");
  EXPECT_EQ(target.package->GetXMIID(), "MODEL_1");
  EXPECT_EQ(target.MemberNames(), (std::vector<std::string>{"Core", "Sequence(Code)", "Sequence(Patient)", "Sequence(String)"}));
  auto core = FindLocalMemberAs<IRTTIPackage>(target.package.get(), "Core");
  ASSERT_TRUE(core);
  EXPECT_EQ(core->GetXMIID(), "PKG_CORE");
  EXPECT_EQ(NamesOf(core->GetMembers().get()), (std::vector<std::string>{"Care", "Code", "Gender", "Patient", "Person"}));

  const struct {
    const char* owner;
    const char* member;
    const char* text;
  } members[] = {
      {"Core/Person", "family_name", "family_name: String"},
      {"Core/Person", "given", "given: Sequence(String)"},
      {"Core/Person", "gender", "gender: Gender"},
      {"Core/Person", "birthDate", "birthDate: Date /* unresolved */"},
      {"Core/Person", "children", "children: Integer"},
      {"Core/Person", "ageOn", "ageOn(day: Date /* unresolved */): Integer"},
      {"Core/Patient", "ward", "ward: Ward"},
      {"Core/Patient", "codes", "codes: Sequence(Code)"},
      {"Core/Patient", "admit", "admit(to ward: Ward, on: String)"},
      {"Core/Patient", "codesIn", "codesIn(system: String): Sequence(Code)"},
      {"Core/Code", "value", "value: String"},
      {"Core/Code", "system", "system: String"},
      {"Core/Care/Wards/Ward", "patients", "patients: Sequence(Patient)"},
      {"Core/Care/Wards/Ward", "code", "code: Code"},
      {"Core/Care/Wards/Ward", "beds", "beds: Integer"},
  };
  for (const auto& m : members) EXPECT_EQ(MemberText(Class(m.owner).get(), m.member), m.text) << m.owner;

  // references are the classes themselves, the built-ins those of the global scope
  auto person = Class("Core/Person"), patient = Class("Core/Patient"), ward = Class("Core/Care/Wards/Ward");
  EXPECT_TRUE(patient->GetAncestor() == person);
  EXPECT_TRUE(FindLocalMemberAs<IRTTIProperty>(patient.get(), "ward")->GetType() == ward);
  EXPECT_TRUE(FindLocalMemberAs<IRTTIProperty>(person.get(), "children")->GetType() == target.globals->GetInteger());
  auto codes = Class("Sequence(Code)");
  EXPECT_TRUE(codes->GetOwnElementType() == Class("Core/Code"));
  EXPECT_TRUE(codes->GetAncestor() == target.globals->GetSequence());
  EXPECT_TRUE(FindLocalMemberAs<IRTTIMethod>(patient.get(), "codesIn")->GetReturnType() == codes);
  EXPECT_TRUE(Class("Sequence(String)")->GetOwnElementType() == target.globals->GetString());

  util::Ref<IRTTIElementList> literals = Class("Core/Gender")->GetEnums();
  ASSERT_TRUE(literals);
  std::vector<std::pair<std::string, int>> ordinals;
  for (int i = 0; i < literals->Count(); ++i) {
    util::Ref<TRTTIElement> element = util::Query<TRTTIElement>(literals->GetItem(i));
    auto* literal = dynamic_cast<TRTTIEnumLiteral*>(element.get());
    ASSERT_NE(literal, nullptr);
    ordinals.emplace_back(literal->GetName(), literal->GetOrdinal());
    EXPECT_TRUE(literal->GetValueType() == target.globals->GetString());
  }
  // the comment before them counts among the element children; names are taken as written
  EXPECT_EQ(ordinals, (std::vector<std::pair<std::string, int>>{{"female", 1}, {"male", 2}, {"not known", 3}}));

  EXPECT_EQ(messages, (TXMIImportMessages{
                          "hospital.xmi: unresolved reference \"Date\": the type of Person.birthDate",
                          "hospital.xmi: unresolved reference \"Date\": the type of parameter day of Person.ageOn",
                      }));
}

// Names are made identifiers except those of parameters and literals; a property without a type is
// of type Any; properties of one collection type share one instance, named after its element type.
TEST_F(XMIImport, NamesAnyAndCollectionInstances) {
  TXMIImportMessages messages = ImportText(XMIText(R"(
    <packagedElement xmi:type="uml:Class" xmi:id="C1" name="My Class">
      <ownedAttribute xmi:type="uml:Property" xmi:id="A1" name="untyped"/>
      <ownedAttribute xmi:type="uml:Property" xmi:id="A2" name="friends">
        <type xmi:idref="C2"/>
        <lowerValue xmi:type="uml:LiteralInteger" xmi:id="L2" value="0"/>
        <upperValue xmi:type="uml:LiteralUnlimitedNatural" xmi:id="U2" value="-1"/>
      </ownedAttribute>
      <ownedAttribute xmi:type="uml:Property" xmi:id="A3" name="rivals">
        <type xmi:idref="C2"/>
        <lowerValue xmi:type="uml:LiteralInteger" xmi:id="L3" value="0"/>
        <upperValue xmi:type="uml:LiteralUnlimitedNatural" xmi:id="U3" value="-1"/>
      </ownedAttribute>
      <ownedAttribute xmi:type="uml:Property" xmi:id="A4" name="best">
        <type xmi:idref="C2"/>
        <lowerValue xmi:type="uml:LiteralInteger" xmi:id="L4" value="1"/>
        <upperValue xmi:type="uml:LiteralInteger" xmi:id="U4" value="1"/>
      </ownedAttribute>
      <ownedOperation xmi:id="O1" name="greet" type="C2">
        <ownedParameter xmi:id="P1" name="my param" type="C1" direction="in"/>
      </ownedOperation>
    </packagedElement>
    <packagedElement xmi:type="uml:Class" xmi:id="C2" name="Friend"/>
    <packagedElement xmi:type="uml:Enumeration" xmi:id="E1" name="and">
      <ownedLiteral xmi:type="uml:EnumerationLiteral" xmi:id="E1L1" name="sad face"/>
    </packagedElement>)"));
  EXPECT_TRUE(messages.empty());
  EXPECT_EQ(target.MemberNames(), (std::vector<std::string>{"and_fixed", "Friend", "My_Class", "Sequence(Friend)"}));
  auto mine = Class("My_Class");
  EXPECT_EQ(MemberText(mine.get(), "untyped"), "untyped: Any");
  EXPECT_EQ(MemberText(mine.get(), "friends"), "friends: Sequence(Friend)");
  EXPECT_EQ(MemberText(mine.get(), "best"), "best: Friend");
  EXPECT_EQ(MemberText(mine.get(), "greet"), "greet(my param: My_Class): Friend");
  auto friends = FindLocalMemberAs<IRTTIProperty>(mine.get(), "friends")->GetType();
  EXPECT_TRUE(FindLocalMemberAs<IRTTIProperty>(mine.get(), "rivals")->GetType() == friends);
  EXPECT_TRUE(friends == Class("Sequence(Friend)"));
  EXPECT_TRUE(friends->IsClass(target.globals->GetCollection().get()));
  EXPECT_EQ(Class("and_fixed")->GetEnums()->GetItem(0)->GetName(), "sad face");
  // the list found the renamed instance by its new name: it is in order
  EXPECT_TRUE(target.package->GetMembers()->Find("Sequence(Friend)") == friends);
}

// References the file does not resolve are reported, as are identifiers given twice and
// identifiers of elements that are no classes; missing attributes give no name, no ancestor,
// the type Any.
TEST_F(XMIImport, UnresolvedReferencesAndDuplicateIdentifiersAreReported) {
  TXMIImportMessages messages = ImportText(XMIText(R"(
    <packagedElement xmi:type="uml:Class" xmi:id="C1" name="A">
      <ownedAttribute xmi:type="uml:Property" xmi:id="A_X" name="x"><type xmi:idref="NOWHERE"/></ownedAttribute>
      <ownedAttribute xmi:type="uml:Property" xmi:id="A_Y" name="y"><type xmi:idref="A_X"/></ownedAttribute>
      <ownedAttribute xmi:type="uml:Property" xmi:id="A_Z" name="z"><type/></ownedAttribute>
      <generalization xmi:type="uml:Generalization" xmi:id="G1"/>
    </packagedElement>
    <packagedElement xmi:type="uml:Class" xmi:id="C1" name="B">
      <generalization xmi:type="uml:Generalization" xmi:id="G2" general="GONE"/>
    </packagedElement>
    <packagedElement xmi:type="uml:Class"/>)"));
  EXPECT_EQ(messages, (TXMIImportMessages{
                          About("identifier \"C1\" is given to class A and to class B; references find the first"),
                          About("unresolved reference \"NOWHERE\": the type of A.x"),
                          About("unresolved reference \"A_X\": the type of A.y (it names property x)"),
                          About("unresolved reference \"GONE\": the ancestor of B"),
                      }));
  EXPECT_EQ(target.MemberNames(), (std::vector<std::string>{"", "A", "B"}));
  EXPECT_EQ(MemberText(Class("A").get(), "z"), "z: Any");
  EXPECT_FALSE(Class("A")->GetAncestor());
}

TEST_F(XMIImport, MessagesOfAKindAreCountedBeyondTheFirstHundred) {
  std::string attributes;
  for (int i = 0; i < kMaxXMIMessagesOfAKind + 20; ++i)
    attributes += "<ownedAttribute xmi:id=\"A" + std::to_string(i % (kMaxXMIMessagesOfAKind + 10)) + "\" name=\"a" +
                  std::to_string(i) + "\"><type xmi:idref=\"MISSING" + std::to_string(i) + "\"/></ownedAttribute>";
  TXMIImportMessages messages =
      ImportText(XMIText("<packagedElement xmi:type=\"uml:Class\" xmi:id=\"C\" name=\"C\">" + attributes + "</packagedElement>"));
  // ten identifiers given twice, a hundred unresolved references told, the rest counted
  ASSERT_EQ(messages.size(), 10u + std::size_t(kMaxXMIMessagesOfAKind) + 1);
  EXPECT_EQ(messages.back(), About("20 more unresolved references"));
}

// A failed import names the file and leaves the package as it was.
TEST_F(XMIImport, BadInputFailsNamingTheFileAndChangesNothing) {
  std::string nested;
  for (int i = 0; i <= kMaxXMINesting; ++i) nested += "<packagedElement xmi:type=\"uml:Package\" name=\"p\">";
  for (int i = 0; i <= kMaxXMINesting; ++i) nested += "</packagedElement>";
  const std::string cycle = R"(
    <packagedElement xmi:type="uml:Class" xmi:id="CA" name="A"><generalization general="CB"/></packagedElement>
    <packagedElement xmi:type="uml:Class" xmi:id="CB" name="B"><generalization general="CC"/></packagedElement>
    <packagedElement xmi:type="uml:Class" xmi:id="CC" name="C"><generalization general="CA"/></packagedElement>)";
  const struct {
    const char* name;
    std::string text;
    std::string message;
  } cases[] = {
      {"empty", "", "XML error at line"},
      {"truncated", XMIText("<packagedElement xmi:type=\"uml:Class\" name=\"A\">").substr(0, 150), "XML error at line"},
      {"no model", "<?xml version=\"1.0\"?>\n<xmi:XMI xmi:version=\"2.1\"><xmi:Documentation/></xmi:XMI>",
       "no \"uml:Model\" element in the document (is it an XMI file?)"},
      {"model file", "<?xml version=\"1.0\"?>\n<GELLO kind=\"Package\" name=\"P\"><members/></GELLO>",
       "no \"uml:Model\" element in the document (is it an XMI file?)"},
      {"cycle", XMIText(cycle), "Class C: ancestor loops back to self (C extends A extends B extends C)"},
      {"own ancestor", XMIText(R"(<packagedElement xmi:type="uml:Class" xmi:id="CA" name="A">
         <generalization general="CA"/></packagedElement>)"),
       "Class A: ancestor loops back to self (A extends A)"},
      {"nesting", XMIText(nested), "packaged elements nested more than 256 levels deep"},
  };
  target.package->AddMember(TRTTIClass::Create("Kept").get());
  for (const auto& c : cases) {
    std::string file = folder.Write("bad.xmi", c.text);
    std::string message = MessageOf([&] { Import(file); });
    EXPECT_EQ(message.rfind(file + ": " + c.message, 0), 0u) << c.name << ": " << message;
    EXPECT_EQ(target.package->GetName(), "Target") << c.name;
    EXPECT_EQ(target.MemberNames(), (std::vector<std::string>{"Kept"})) << c.name;
  }
  std::string missing = folder.Path("missing.xmi");
  EXPECT_NE(MessageOf([&] { Import(missing); }).find(missing), std::string::npos);
}

// The package made from a file is named after the file until the model names it; joined to the
// global scope, its classes are found there.
TEST_F(XMIImport, PackagesMadeFromFiles) {
  std::string file = folder.Write("my model.xmi", XMIText(R"(<packagedElement xmi:type="uml:Package" name="Inner">
      <packagedElement xmi:type="uml:Class" xmi:id="C1" name="Deep"/></packagedElement>)", ""));
  EXPECT_EQ(CreatePackageFromXMIFile(file, target.globals.get())->GetName(), "my_model");
  TXMIImport imported = ImportXMIPackage("hospital.xmi", target.globals.get());
  EXPECT_EQ(imported.package->GetName(), "Hospital_Model");
  EXPECT_EQ(imported.messages.size(), 2u);
  EXPECT_TRUE(target.globals->GetMembers()->Contains(imported.package.get()));
  EXPECT_TRUE(target.globals->FindClass("Ward") == ClassAt(imported.package.get(), "Core/Care/Wards/Ward"));
  // the package operation reads the same way, once the importers are registered
  RegisterModelImporters();
  target.package->ImportXMIFile(file, target.globals.get());
  EXPECT_TRUE(Class("Inner/Deep"));
}

// Export then import: the same classes, attributes, operations, enumerations, ancestors and
// types, built-ins included, in the package nested in GELLO_Model.
TEST_F(XMIImport, RoundTripGivesTheSameModelInsideGELLOModel) {
  util::Ref<TRTTIGlobals> g = TRTTIGlobals::Create();
  auto clinic = TRTTIPackage::Create("Clinic");
  auto gender = TRTTIClass::Create("Gender");
  auto literals = TRTTIElementList::Create();
  for (const char* name : {"female", "male"}) literals->Add(TRTTIEnumLiteral::Create(name, literals->Count(), g->GetString().get()).get());
  gender->SetEnums(literals.get());
  auto person = TRTTIClass::Create("Person", g->GetAny().get());
  auto score = TRTTIClass::Create("Score", g->GetInteger().get());
  auto patient = TRTTIClass::Create("Patient", person.get());
  auto patients = TRTTIClass::Create("Sequence(Patient)", g->GetSequence().get(), patient.get());
  auto names = TRTTIClass::Create("Sequence(String)", g->GetSequence().get(), g->GetString().get());
  for (auto [owner, name, type] : {std::tuple{person.get(), "name", static_cast<IRTTIClass*>(g->GetString().get())},
                                   {person.get(), "given", names.get()},
                                   {person.get(), "gender", gender.get()},
                                   {person.get(), "height", g->GetReal().get()},
                                   {patient.get(), "alive", g->GetBoolean().get()},
                                   {patient.get(), "score", score.get()},
                                   {patient.get(), "relatives", patients.get()}})
    owner->AddMember(TRTTIProperty::Create(name, type).get());
  auto params = TRTTIElementList::Create();
  params->Add(TRTTIProperty::Create("day", g->GetString().get()).get());
  params->Add(TRTTIProperty::Create("other", person.get()).get());
  patient->AddMember(TRTTIMethod::Create("ageOn", params.get(), g->GetInteger().get()).get());
  patient->AddMember(TRTTIMethod::Create("ageOn", nullptr, g->GetInteger().get()).get());
  patient->AddMember(TRTTIMethod::Create("twin", nullptr, patient.get()).get());
  // the package has an instance as a member, as the compiler leaves them
  for (IRTTIElement* c : {gender.get(), person.get(), score.get(), patient.get(), patients.get()}) clinic->AddMember(c);
  for (auto c : {gender, person, score, patient, patients, names}) c->SetResolved(true);
  std::string file = folder.Path("clinic.xmi");
  clinic->SaveXMIFile(file);

  EXPECT_TRUE(Import(file).empty());
  EXPECT_EQ(target.package->GetName(), "GELLO_Model");
  auto imported = FindLocalMemberAs<IRTTIPackage>(target.package.get(), "Clinic");
  ASSERT_TRUE(imported);
  EXPECT_EQ(imported->GetXMIID(), clinic->GetXMIID());
  EXPECT_EQ(Description(imported.get()), Description(clinic.get()));
  EXPECT_EQ(Description(imported.get()).size(), 4u);
  auto again = ClassAt(imported.get(), "Patient");
  EXPECT_TRUE(FindLocalMemberAs<IRTTIProperty>(again.get(), "alive")->GetType() == target.globals->GetBoolean());
  EXPECT_TRUE(ClassAt(imported.get(), "Score")->GetAncestor() == target.globals->GetInteger());
  // the package's instance is read as that instance, and the attribute of its type refers to it
  auto relatives = ClassAt(imported.get(), "Sequence(Patient)");
  ASSERT_TRUE(relatives);
  EXPECT_TRUE(relatives->GetOwnElementType() == again);
  EXPECT_TRUE(relatives->GetAncestor() == target.globals->GetSequence());
  EXPECT_TRUE(FindLocalMemberAs<IRTTIProperty>(again.get(), "relatives")->GetType() == relatives);
  EXPECT_EQ(target.MemberNames(), (std::vector<std::string>{"Clinic", "Sequence(String)"}));
  clinic->ClearReferences();
  g->ClearReferences();
}

// The shipped model, exported and imported: the same classes, ancestors and members, except
// that every collection comes back as a Sequence (the multiplicity written for all of them).
TEST_F(XMIImport, ShippedModelRoundTrip) {
  util::Ref<TRTTIGlobals> g = TRTTIGlobals::Create();
  util::Ref<TRTTIPackage> rim = ShippedModel(g.get());
  if (!rim) GTEST_SKIP() << "no compiled shipped model in this build";
  std::string file = folder.Path("rim.xmi");
  rim->SaveXMIFile(file);
  EXPECT_TRUE(Import(file).empty());
  auto imported = FindLocalMemberAs<IRTTIPackage>(target.package.get(), rim->GetName());
  ASSERT_TRUE(imported);
  std::vector<std::string> expected = Description(rim.get());
  for (std::string& line : expected)
    for (const char* kind : {"Set(", "Bag("})
      for (std::size_t at; (at = line.find(kind)) != std::string::npos;) line.replace(at, 4, "Sequence(");
  EXPECT_EQ(Description(imported.get()), expected);
  EXPECT_GT(expected.size(), 30u);
  g->ClearReferences();
}

// A file of some 50 MB imports, its references resolved across packages, in time proportional
// to its size (resolution visits every element once).
TEST_F(XMIImport, AFileOfFiftyMegabytes) {
  const int packages = 42, classes = 500;
  std::string text = LargeXMIText(packages, classes);
  EXPECT_GT(text.size(), 50u * 1000 * 1000);
  TXMIImportMessages messages = ImportText(text);
  text.clear();
  EXPECT_TRUE(messages.empty()) << messages.front();
  // the packages and a collection instance per class (of the class in the next package)
  EXPECT_EQ(target.package->GetMembers()->Count(), packages + packages * classes);
  auto first = Class("Package_0/Class499"), last = Class("Package_41/Class499");
  ASSERT_TRUE(first && last);
  EXPECT_EQ(MemberText(first.get(), "peers"), "peers: Sequence(Class499)");
  // the other instances of Class499 are named by their element types' packages
  EXPECT_EQ(MemberText(last.get(), "peers"), "peers: Sequence(Package_0::Class499)");
  EXPECT_TRUE(FindLocalMemberAs<IRTTIProperty>(last.get(), "peer")->GetType() == Class("Package_0/Class499"));
  EXPECT_TRUE(last->GetAncestor() == Class("Package_41/Class498"));
  EXPECT_EQ(MemberText(last.get(), "visit"), "visit(other: Class499): Boolean");
}

}  // namespace
}  // namespace gello::test
