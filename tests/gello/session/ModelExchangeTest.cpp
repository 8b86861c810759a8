// ModelExchangeTest: models imported by file type (with the imports of a compiled model), exported in each format, and MIF packages found by the compiler.
#include "CompilerTestSupport.h"

#include "gello/model/Model.h"
#include "gello/session/Session.h"
#include "util/Files.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace gello::testing {
namespace {

// Paths of the interchange fixtures, under the folder the GELLO_INTERCHANGE_DIR macro names.
std::string Fixture(const std::string& name) { return std::string(GELLO_INTERCHANGE_DIR) + "/" + name; }

// The message of the util::Exception the action throws, or an empty string when it throws nothing,
// so both cases compare in one EXPECT; other exception types pass through.
std::string MessageOf(const std::function<void()>& action) {
  try {
    action();
  } catch (const util::Exception& failure) {
    return failure.Message();
  }
  return "";
}

// The type of property `member` of class `owner` in `package`, or none.
util::Ref<IRTTIClass> PropertyType(IRTTIPackage* package, const std::string& owner, const std::string& member) {
  util::Ref<IRTTIClass> c = FindLocalMemberAs<IRTTIClass>(package, owner);
  // Each lookup step short-circuits to null, so a missing class or property gives no type rather
  // than a crash.
  util::Ref<IRTTIProperty> property = c ? FindLocalMemberAs<IRTTIProperty>(c.get(), member) : nullptr;
  return property ? property->GetType() : nullptr;
}

std::string TypeOf(IRTTIPackage* package, const std::string& owner, const std::string& member) {
  util::Ref<IRTTIClass> type = PropertyType(package, owner, member);
  return type ? type->GetName() : "<none>";
}

// Compiles model sources in a folder into their model files.
void BuildModels(const TempFolder& folder, const std::vector<std::string>& sources,
                 std::optional<std::string> searchPath = std::nullopt) {
  for (const std::string& source : sources) {
    // A fresh session per source, told the source's path, so the compile writes that source's
    // model file beside it: Care.gello_model becomes the Care.model read below. An ASSERT failure
    // here returns from this helper only, not from the calling test.
    TGelloSession session({.fileName = folder.Path(source), .searchPath = searchPath});
    std::optional<std::string> text = util::ReadWholeFile(folder.Path(source));
    ASSERT_TRUE(text) << source;
    ASSERT_EQ(session.Compile(*text).outcome, TCompileOutcome::Valid) << source;
  }
}

// The session registers the MIF and XML Schema readers as the packages' importers.
TEST(ModelExchangeTest, ForeignFilesByExtension) {
  // The fixture file, the expected package, and one class property whose type name shows the file
  // was read in its own format.
  const struct {
    const char* file;
    const char* package;
    const char* owner;
    const char* member;
    const char* type;
  } cases[] = {
      {"static.mif", "static", "Act", "id", "Set(II)"},
      {"datatypes.coremif", "datatypes", "CD", "code", "ST"},
      {"main.xsd", "main", "Patient", "score", "Sequence(Integer)"},
  };
  TGelloSession session;
  for (const auto& c : cases) {
    TImportedModel model = session.ImportModel(Fixture(c.file));
    ASSERT_TRUE(model.package) << c.file;
    EXPECT_EQ(model.outcome, TCompileOutcome::Valid);
    EXPECT_EQ(model.package->GetName(), c.package);
    EXPECT_EQ(TypeOf(model.package.get(), c.owner, c.member), c.type) << c.file;
  }
  // The static check and the import reject an unknown extension with the same text, quoting the
  // extension with its dot and naming the path.
  EXPECT_EQ(MessageOf([] { TGelloSession::CheckImportable("notes.txt"); }),
            "unsupported model file type \".txt\": notes.txt");
  EXPECT_EQ(MessageOf([&] { session.ImportModel("notes.txt"); }), "unsupported model file type \".txt\": notes.txt");
}

// A compiled model's imports are found in its folder, then on the search path; one found nowhere
// is noted and its classes stay unresolved.
TEST(ModelExchangeTest, ACompiledModelWithItsImports) {
  TempFolder folder;
  folder.Write("codes/Codes.gello_model", "package Codes class Code value : String endpackage\n");
  folder.Write("Care.gello_model", "package Care imports Codes class Patient code : Code endpackage\n");
  // Codes lies in a subfolder, not beside Care, so it is reachable only through the search path;
  // it is compiled first because Care's own compile needs it there.
  BuildModels(folder, {"codes/Codes.gello_model"});
  BuildModels(folder, {"Care.gello_model"}, folder.Path("codes"));

  std::vector<std::string> notes;
  // The first callback takes message lines and the second takes import notes; here only the notes
  // are collected.
  TImportReport report{nullptr, [&](const std::string& note) { notes.push_back(note); }};
  TGelloSession session({.searchPath = folder.Path("codes")});
  TImportedModel model = session.ImportModel(folder.Path("Care.model"), report);
  ASSERT_TRUE(model.package);
  EXPECT_EQ(model.package->GetName(), "Care");
  util::Ref<IRTTIClass> code = PropertyType(model.package.get(), "Patient", "code");
  ASSERT_TRUE(code);
  // Resolved means the property's type is the class from Codes with its value member, rather than
  // an unresolved class of that name as in the second import below.
  EXPECT_TRUE(code->GetResolved());
  EXPECT_TRUE(FindLocalMemberAs<IRTTIProperty>(code.get(), "value"));
  EXPECT_EQ(notes, std::vector<std::string>{});

  TGelloSession withoutPath;
  // With no search path, Codes is found nowhere; the same report appends the one note to the
  // vector that stayed empty above.
  TImportedModel alone = withoutPath.ImportModel(folder.Path("Care.model"), report);
  ASSERT_TRUE(alone.package);
  EXPECT_EQ(notes, std::vector<std::string>{"imported package Codes not found"});
  util::Ref<IRTTIClass> unresolved = PropertyType(alone.package.get(), "Patient", "code");
  ASSERT_TRUE(unresolved);
  // The unresolved class keeps the name Code taken from the model file.
  EXPECT_EQ(unresolved->GetName(), "Code");
  EXPECT_FALSE(unresolved->GetResolved());
}

// A model source is compiled without writing files; its last package is the model.
TEST(ModelExchangeTest, AModelSource) {
  TempFolder folder;
  // The source, the expected outcome, the name of the package taken as the model (empty when
  // none), and the exact message lines.
  struct Case {
    const char* text;
    TCompileOutcome outcome;
    const char* package;
    std::vector<std::string> messages;
  };
  // Two packages give the later one, and an undefined type gives compile errors and no package.
  // Text cut off mid-declaration fails to parse, reported as an end-of-file error line plus the
  // engine's text.
  const Case cases[] = {
      {"package First class A endpackage\npackage Second class B x : Integer endpackage\n", TCompileOutcome::Valid,
       "Second", {}},
      {"package Bad class A x : Nope endpackage\n", TCompileOutcome::CompileErrors, "",
       {"Error: line 1 offset 29 endpackage --> Class Nope has not been defined."}},
      {"package Bad class A x :\n", TCompileOutcome::SyntaxFailure, "",
       {"Error: line 0 offset 0 eof", "SSYacc0105e: SyncErr failed, no valid token"}},
  };
  TGelloSession session;
  for (const Case& c : cases) {
    std::vector<std::string> messages;
    // A fresh vector per case, so each case compares only its own lines.
    TImportReport report{[&](const std::string& line) { messages.push_back(line); }, nullptr};
    TImportedModel model = session.ImportModel(folder.Write("Source.gello_model", c.text), report);
    EXPECT_EQ(model.outcome, c.outcome) << c.text;
    EXPECT_EQ(model.package ? model.package->GetName() : "", c.package) << c.text;
    EXPECT_EQ(messages, c.messages) << c.text;
  }
  // Importing a source writes no model file for its packages.
  EXPECT_FALSE(folder.Exists("Second.model"));
  std::string none = folder.Write("None.gello_model", "let x : Integer = 1\nx");
  // A source with only an expression declares no package and is refused, with the path in the
  // text.
  EXPECT_EQ(MessageOf([&] { session.ImportModel(none); }), "no package is declared in " + none);
}

// Saved as a model file and read back, a package gives the same package text.
TEST(ModelExchangeTest, ExportsInEachFormat) {
  TempFolder folder;
  TGelloSession session;
  TImportedModel model = session.ImportModel(Fixture("static.mif"));
  ASSERT_TRUE(model.package);
  IRTTIPackage& package = *model.package;
  std::string text = TGelloSession::ExportModel(package, "gello");
  EXPECT_EQ(text.rfind("Package static", 0), 0u) << text;
  EXPECT_NE(TGelloSession::ExportModel(package, "model").find("<GELLO "), std::string::npos);
  EXPECT_EQ(TGelloSession::ExportModel(package, "json").rfind("{", 0), 0u);

  // With a path, the model format is written to that file. Reading it back and printing it as
  // GELLO text must give the text printed from the original.
  TGelloSession::ExportModel(package, "model", folder.Path("static.model"));
  TImportedModel reread = session.ImportModel(folder.Path("static.model"));
  ASSERT_TRUE(reread.package);
  EXPECT_EQ(TGelloSession::ExportModel(*reread.package, "gello"), text);
  TGelloSession::ExportModel(package, "json", folder.Path("static.json"));
  // The file holds exactly the text that the same export returns without a path.
  EXPECT_EQ(util::ReadWholeFile(folder.Path("static.json")), TGelloSession::ExportModel(package, "json"));

  EXPECT_EQ(MessageOf([] { TGelloSession::CheckExportFormat("pdf"); }), "unsupported output format \"pdf\"");
  EXPECT_EQ(MessageOf([&] { TGelloSession::ExportModel(package, "pdf"); }), "unsupported output format \"pdf\"");
  // A supported format passes the check without throwing, hence the empty message.
  EXPECT_EQ(MessageOf([] { TGelloSession::CheckExportFormat("model"); }), "");
}

// An XMI file is read by its extension with the import's notes reported; exported as XMI and read
// back, the package comes back inside the export's model wrapper with its classes, types and ancestors.
TEST(ModelExchangeTest, XMIImportAndRoundTrip) {
  TempFolder folder;
  std::vector<std::string> notes;
  TImportReport report{nullptr, [&](const std::string& note) { notes.push_back(note); }};
  TGelloSession session;
  TImportedModel model = session.ImportModel(Fixture("hospital.xmi"), report);
  ASSERT_TRUE(model.package);
  EXPECT_EQ(model.package->GetName(), "Hospital_Model");
  util::Ref<IRTTIPackage> core = FindLocalMemberAs<IRTTIPackage>(model.package.get(), "Core");
  ASSERT_TRUE(core);
  // Core is a package nested in the imported one, and it holds the classes.
  EXPECT_EQ(TypeOf(core.get(), "Patient", "codes"), "Sequence(Code)");
  ASSERT_FALSE(notes.empty());
  // The fixture leaves Date undefined; the import still succeeds and reports the property whose
  // type it could not resolve.
  EXPECT_EQ(notes.front(), Fixture("hospital.xmi") + ": unresolved reference \"Date\": the type of Person.birthDate");

  std::string document = TGelloSession::ExportModel(*model.package, "xmi");
  EXPECT_EQ(document.rfind("<?xml", 0), 0u) << document;
  std::string exported = folder.Path("hospital-copy.xmi");
  // With a path, the export returns the list of files written, here just that one.
  EXPECT_EQ(TGelloSession::ExportModel(*model.package, "xmi", exported), TExportedFiles{exported});
  TImportedModel reread = session.ImportModel(exported);
  ASSERT_TRUE(reread.package);
  // The reread root is the wrapper the export adds, with the original package one level below.
  EXPECT_EQ(reread.package->GetName(), "GELLO_Model");
  util::Ref<IRTTIPackage> inner = FindLocalMemberAs<IRTTIPackage>(reread.package.get(), "Hospital_Model");
  util::Ref<IRTTIPackage> innerCore = inner ? FindLocalMemberAs<IRTTIPackage>(inner.get(), "Core") : nullptr;
  ASSERT_TRUE(innerCore);
  EXPECT_EQ(TypeOf(innerCore.get(), "Patient", "codes"), "Sequence(Code)");
  util::Ref<IRTTIClass> text = PropertyType(innerCore.get(), "Code", "value");
  ASSERT_TRUE(text);
  EXPECT_EQ(text->GetName(), "String");
  EXPECT_TRUE(text->GetResolved());
  util::Ref<IRTTIClass> patient = FindLocalMemberAs<IRTTIClass>(innerCore.get(), "Patient");
  // The ancestor link survives the round trip: Patient still derives from Person.
  ASSERT_TRUE(patient && patient->GetAncestor());
  EXPECT_EQ(patient->GetAncestor()->GetName(), "Person");

  // An XMI document without a model element is refused, and the message names the uml:Model
  // element it needed.
  EXPECT_NE(MessageOf([&] { session.ImportModel(folder.Write("empty.xmi", "<xmi:XMI/>")); }).find("uml:Model"),
            std::string::npos);
}

// The Delphi units go into a folder, named after the package; the format has no single text.
TEST(ModelExchangeTest, DelphiUnitsIntoAFolder) {
  TempFolder folder;
  TGelloSession session;
  TImportedModel model = session.ImportModel(Fixture("static.mif"));
  ASSERT_TRUE(model.package);
  EXPECT_TRUE(TGelloSession::ExportsToFolder("delphi"));
  EXPECT_FALSE(TGelloSession::ExportsToFolder("xmi"));
  // Writing a file creates the units folder, which must exist, since exporting into a missing
  // folder fails below; the readme stays out of the returned list, which names only the files
  // written.
  folder.Write("units/readme.txt", "");
  TExportedFiles files = TGelloSession::ExportModel(*model.package, "delphi", folder.Path("units"));
  // Two units named after the package static, interface then implementation, each starting with
  // its unit line.
  EXPECT_EQ(files, (TExportedFiles{folder.Path("units/staticIntf.pas"), folder.Path("units/staticImpl.pas")}));
  for (const std::string& file : files) {
    std::optional<std::string> unit = util::ReadWholeFile(file);
    ASSERT_TRUE(unit) << file;
    EXPECT_EQ(unit->rfind("unit static", 0), 0u) << *unit;
  }
  // Without a folder there is no single text to return, so the export throws.
  EXPECT_EQ(MessageOf([&] { TGelloSession::ExportModel(*model.package, "delphi"); }),
            "the delphi format is written as files into a folder");
  std::string none = folder.Path("none");
  EXPECT_EQ(MessageOf([&] { TGelloSession::ExportModel(*model.package, "delphi", none); }), "no folder " + none);
}

// A MIF file of an imported package's name wins over its compiled model.
TEST(ModelExchangeTest, TheCompilerImportsMIFPackages) {
  TempFolder folder;
  std::filesystem::copy_file(Fixture("static.mif"), folder.Path("Demo.mif"));
  // The compiled Demo declares only class Other, so the script's use of Observation compiles only
  // if the compiler read Demo.mif instead.
  folder.Write("Demo.gello_model", "package Demo class Other endpackage\n");
  BuildModels(folder, {"Demo.gello_model"});
  std::string script = folder.Write("uses.gello", "imports Demo\nlet o : Observation = null\no.code");
  TGelloSession session({.fileName = script, .noOutput = true});
  TCompileResult result = session.Compile(*util::ReadWholeFile(script));
  EXPECT_EQ(result.outcome, TCompileOutcome::Valid) << result.status;
  EXPECT_EQ(session.Messages(), std::vector<std::string>{});
}

}  // namespace
}  // namespace gello::testing
