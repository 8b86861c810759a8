// DelphiExportTest: the interface and implementation units of packages — golden units of a small
// package, the line ends, the edge cases of the unit form, and the files.
#include "InterchangeTestSupport.h"

#include "gello/interchange/DelphiExport.h"

#include <regex>

namespace gello::test {
namespace {

// The unit text with what changes from run to run in placeholders: the date and time of the
// header and the GUIDs of the interface types (in registry form).
std::string Normalized(const std::string& text) {
  static const std::regex now("(// Imported from GELLO package [A-Za-z0-9_]+ )[^\r\n]*");
  static const std::regex guid("\\['\\{[0-9A-F]{8}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{12}\\}'\\]");
  return std::regex_replace(std::regex_replace(text, now, "$1<now>"), guid, "['{<guid>}']");
}

// A golden unit as kept in the repository (LF line ends) with the unit's CR LF line ends.
std::string Golden(const std::string& file) {
  std::string text = ReadFile("golden/" + file), crlf;
  for (char c : text) crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
  return crlf;
}

std::string UnitText(IRTTIPackage* package, bool implementation) {
  util::Ref<IRTTIPackageExport> unit;
  if (implementation)
    unit = TRTTIPackageExportDelphiImpl::Create("");
  else
    unit = TRTTIPackageExportDelphiIntf::Create("");
  unit->Generate(package);
  return unit->GetText();
}

class DelphiExport : public ::testing::Test {
protected:
  DelphiExport() : g(TRTTIGlobals::Create()), demo(TRTTIPackage::Create("Demo")) {}
  ~DelphiExport() override {
    demo->ClearReferences();
    g->ClearReferences();
  }

  util::Ref<TRTTIClass> AddClass(const std::string& name, IRTTIClass* ancestor) {
    auto c = TRTTIClass::Create(name, ancestor);
    demo->AddMember(c.get());
    return c;
  }
  static void AddProperty(IRTTIClass* c, const std::string& name, IRTTIClass* type) {
    c->GetMembers()->Add(TRTTIProperty::Create(name, type).get());
  }
  // A method with parameters (name, type); no return type when `returnType` is null.
  static void AddMethod(IRTTIClass* c, const std::string& name,
                        std::initializer_list<std::pair<const char*, IRTTIClass*>> params, IRTTIClass* returnType) {
    auto list = TRTTIElementList::Create();
    for (auto [param, type] : params) list->Add(TRTTIProperty::Create(param, type).get());
    auto method = TRTTIMethod::Create(name, list.get(), returnType ? returnType : c);
    method->SetReturnType(returnType);
    c->GetMembers()->Add(method.get());
  }

  // Demo, importing Base: CD (code: String); CS, an alias of CD the package refers to; Note,
  // alias-like but referred to by nothing; Patient (an untyped property, overloads, a method
  // without return type); Sequence(Patient), a collection instance; Ward, without ancestor
  // (same-named methods that are not adjacent).
  void BuildDemo() {
    auto imports = TRTTIElementList::Create();
    imports->Add(TRTTIPackage::Create("Base").get());
    demo->SetImports(imports.get());
    auto cd = AddClass("CD", g->GetAny().get());
    AddProperty(cd.get(), "code", g->GetString().get());
    auto cs = AddClass("CS", cd.get());
    AddClass("Note", g->GetAny().get());
    auto patient = AddClass("Patient", g->GetAny().get());
    auto patients = TRTTIClass::Create("Sequence(Patient)", g->GetSequence().get(), patient.get());
    demo->AddMember(patients.get());
    auto names = TRTTIClass::Create("Sequence(String)", g->GetSequence().get(), g->GetString().get());
    auto ward = AddClass("Ward", nullptr);
    AddProperty(patient.get(), "age", g->GetInteger().get());
    AddProperty(patient.get(), "status", cs.get());
    AddProperty(patient.get(), "names", names.get());
    AddProperty(patient.get(), "note", nullptr);
    AddMethod(patient.get(), "ageOn", {{"day", g->GetString().get()}}, g->GetInteger().get());
    AddMethod(patient.get(), "ageOn", {}, g->GetInteger().get());
    AddMethod(patient.get(), "admit", {{"ward", ward.get()}, {"reason", nullptr}}, nullptr);
    AddMethod(patient.get(), "find", {}, patient.get());
    AddProperty(ward.get(), "patients", patients.get());
    AddMethod(ward.get(), "f", {{"a", g->GetInteger().get()}, {"b", g->GetReal().get()}}, g->GetBoolean().get());
    AddMethod(ward.get(), "g", {}, g->GetBoolean().get());
    AddMethod(ward.get(), "f", {}, g->GetBoolean().get());
  }

  util::Ref<TRTTIGlobals> g;
  util::Ref<TRTTIPackage> demo;
};

TEST_F(DelphiExport, UnitsOfASmallPackageAreTheGoldenOnes) {
  BuildDemo();
  EXPECT_EQ(Normalized(UnitText(demo.get(), false)), Golden("DemoIntf.pas"));
  EXPECT_EQ(Normalized(UnitText(demo.get(), true)), Golden("DemoImpl.pas"));
}

// Every line ends with CR LF, none with a lone LF or CR.
TEST_F(DelphiExport, LinesEndWithCarriageReturnLineFeed) {
  BuildDemo();
  for (bool implementation : {false, true}) {
    std::string text = UnitText(demo.get(), implementation);
    ASSERT_GE(text.size(), 2u);
    EXPECT_EQ(text.substr(text.size() - 6), "end.\r\n");
    for (std::size_t i = 0; i < text.size(); ++i) {
      if (text[i] == '\n') {
        EXPECT_TRUE(i > 0 && text[i - 1] == '\r') << i;
      } else if (text[i] == '\r') {
        EXPECT_TRUE(i + 1 < text.size() && text[i + 1] == '\n') << i;
      }
    }
  }
}

TEST_F(DelphiExport, PackageWithoutClasses) {
  EXPECT_EQ(Normalized(UnitText(demo.get(), false)),
            "unit DemoIntf; // Imported from GELLO package Demo <now>\r\n\r\ninterface\r\n\r\nuses qzOCLIntf;\r\n\r\n"
            "type\r\n\r\nimplementation\r\n\r\nend.\r\n");
  EXPECT_EQ(Normalized(UnitText(demo.get(), true)),
            "unit DemoImpl; // Imported from GELLO package Demo <now>\r\n\r\ninterface\r\n\r\n"
            "uses qzOCLIntf, qzOCLImpl, qzRTTIIntf, DemoIntf;\r\n\r\ntype\r\n\r\nimplementation\r\n\r\n"
            "var\r\n\r\ninitialization\r\n\r\nend.\r\n");
}

// " overload;" goes to a method whose neighbour in the member list has exactly its name.
TEST_F(DelphiExport, OverloadsAreMethodsWithAnAdjacentNamesake) {
  const struct {
    std::vector<const char*> names;
    std::vector<bool> overloaded;
  } cases[] = {
      {{"f", "f"}, {true, true}},
      {{"f", "f", "f"}, {true, true, true}},
      {{"f", "g", "f"}, {false, false, false}},
      {{"f", "F"}, {false, false}},
      {{"g", "f", "f", "h"}, {false, true, true, false}},
  };
  for (const auto& c : cases) {
    auto package = TRTTIPackage::Create("P");
    auto owner = TRTTIClass::Create("C", nullptr);
    package->AddMember(owner.get());
    for (const char* name : c.names) AddMethod(owner.get(), name, {}, g->GetBoolean().get());
    std::string text = UnitText(package.get(), false);
    std::vector<bool> overloaded;
    const std::regex line("    function \\w+: IOCLBoolean;( overload;)? stdcall;\r\n");
    for (std::sregex_iterator at(text.begin(), text.end(), line), end; at != end; ++at)
      overloaded.push_back((*at)[1].matched);
    EXPECT_EQ(overloaded, c.overloaded) << c.names.size();
    package->ClearReferences();
  }
}

// The text is never cleared: a second Generate appends a second unit. Each run makes new GUIDs
// and the units of two runs differ in nothing else.
TEST_F(DelphiExport, GenerateAppendsAndGUIDsAreNewEachRun) {
  BuildDemo();
  auto unit = TRTTIPackageExportDelphiIntf::Create("");
  unit->Generate(demo.get());
  std::string once = unit->GetText();
  unit->Generate(demo.get());
  EXPECT_EQ(Normalized(unit->GetText()), Normalized(once) + Normalized(once));
  std::string again = UnitText(demo.get(), false);
  EXPECT_NE(again, once);
  EXPECT_EQ(Normalized(again), Normalized(once));
}

TEST_F(DelphiExport, FilesAreWrittenWholeOrNotAtAll) {
  BuildDemo();
  TempFolder folder;
  TDelphiUnitFiles files = WriteDelphiUnits(demo.get(), folder.Path(""));
  EXPECT_EQ(files.interfaceUnit, folder.Path("DemoIntf.pas"));
  EXPECT_EQ(files.implementationUnit, folder.Path("DemoImpl.pas"));
  EXPECT_EQ(Normalized(ReadFile(files.interfaceUnit)), Golden("DemoIntf.pas"));
  EXPECT_EQ(Normalized(ReadFile(files.implementationUnit)), Golden("DemoImpl.pas"));

  auto unit = TRTTIPackageExportDelphiImpl::Create(folder.Path("Again.pas"));
  unit->ExportToFile(demo.get());
  EXPECT_EQ(ReadFile(folder.Path("Again.pas")), unit->GetText());

  std::string missing = folder.Path("missing");
  EXPECT_EQ(MessageOf([&] { WriteDelphiUnits(demo.get(), missing); }),
            "Cannot create file \"" + missing + "/DemoIntf.pas\"");
  EXPECT_FALSE(folder.Exists("missing/DemoIntf.pas"));
}

// The units of the shipped model: aliases for the classes without members it refers to, forward
// declarations, collection instances with their indexers, a registration per other class.
TEST_F(DelphiExport, ShippedModelUnits) {
  util::Ref<TRTTIPackage> rim = ShippedModel(g.get());
  if (!rim) GTEST_SKIP() << "no compiled shipped model in this build";
  TempFolder folder;
  TDelphiUnitFiles files = WriteDelphiUnits(rim.get(), folder.Path(""));
  const std::string interfaceUnit = ReadFile(files.interfaceUnit);
  const std::string implementationUnit = ReadFile(files.implementationUnit);
  for (const char* line : {"  ICE = ICD;\r\n", "  ICV = ICE;\r\n", "  ICS = ICV;\r\n", "  IST = IED;\r\n",
                           "  IAct = interface;\r\n", "  ISet_II = interface;\r\n",
                           "  IAct = interface(IInfrastructureRoot)\r\n", "  ISet_II = interface(IOCLSet)\r\n",
                           "    function Getid: ISet_II;\r\n"})
    EXPECT_NE(interfaceUnit.find(line), std::string::npos) << line;
  for (const char* line : {"uses qzOCLIntf, qzOCLImpl, qzRTTIIntf, HL7v3RimIntf;\r\n", "  TCE = TCD;\r\n",
                           "  TSet_II = class(TOCLSet,ISet_II)\r\n", "{ TSet(II) }\r\n",
                           "  Result := inherited Items[Index] as III;\r\n",
                           "  Class_Set_II := Registry.RegisterRTTIClass('HL7v3Rim::Set(II)',TSet_II,TII);\r\n",
                           "  Class_Person := Registry.RegisterRTTIClass('HL7v3Rim::Person',TPerson);\r\n"})
    EXPECT_NE(implementationUnit.find(line), std::string::npos) << line;
  // aliases are neither declared, nor registered
  EXPECT_EQ(interfaceUnit.find("  ICE = interface"), std::string::npos);
  EXPECT_EQ(implementationUnit.find("Class_CE"), std::string::npos);
  std::size_t registrations = 0;
  for (std::size_t at = 0; (at = implementationUnit.find("Registry.RegisterRTTIClass(", at)) != std::string::npos; ++at)
    ++registrations;
  const int aliases = 4;
  EXPECT_EQ(registrations, std::size_t(rim->FindMembers(kEveryMember, IRTTIClass::IID)->Count() - aliases));
}

}  // namespace
}  // namespace gello::test
