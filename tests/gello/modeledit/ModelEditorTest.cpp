// ModelEditorTest: packages loaded into the tables, the tables saved as package text or a ".model" document, the faults that refuse a save, and a round trip of the shipped model.
#include "gello/modeledit/ModelEditor.h"

#include "gello/session/Session.h"
#include "MessageOf.h"
#include "TempFolder.h"

#include <gtest/gtest.h>

namespace gello::modeledit {
namespace {

using test::MessageOf;
using test::ReadFile;
using test::TempFolder;

// The package behind most of the editor tests: the class, member and parameter rows expected below
// follow from this text. visitAt has two parameters so that positions and overload checks have
// something to work on.
constexpr const char* kClinic =
    "package Clinic\n"
    "  class Person\n"
    "    name : String\n"
    "  class Patient extends Person\n"
    "    ward : String\n"
    "    visits : Set(Visit)\n"
    "    visitAt(day : String, hour : Integer) : Visit = visits->any(v | v.day = day)\n"
    "  class Visit\n"
    "    day : String\n"
    "endpackage\n";

// Every row of a table, its cells joined by "|".
std::vector<std::string> Rows(const TModelTable& table) {
  // For fields "Person", "Any" and "" a row reads "Person|Any|", so an empty last cell still shows
  // as a trailing separator.
  std::vector<std::string> rows;
  for (int row = 0; row < table.RowCount(); ++row) {
    std::string text;
    // The separator goes before every field except the first.
    for (int field = 0; field < table.FieldCount(); ++field) text += (field ? "|" : "") + table.Cell(row, field);
    rows.push_back(text);
  }
  return rows;
}

// Compares the library name and all four tables row by row; the source kind is not compared. The
// failure message names the table that differs.
void ExpectSameRows(const TModelTables& a, const TModelTables& b) {
  EXPECT_EQ(a.libraryName, b.libraryName);
  for (TTableId id : {TTableId::Imports, TTableId::Classes, TTableId::Members, TTableId::Params})
    EXPECT_EQ(Rows(a.Table(id)), Rows(b.Table(id))) << TableSpec(id).name;
}

// Each test gets its own temporary folder and session; Load writes the text into that folder under
// the given name and loads the tables from that file.
class ModelEditorTest : public ::testing::Test {
protected:
  TModelTables Load(const std::string& name, const std::string& text) {
    return LoadModelTables(folder.Write(name, text), session);
  }

  TempFolder folder;
  TGelloSession session;
};

using V = std::vector<std::string>;

TEST_F(ModelEditorTest, APackageWithoutImportsFillsClassesMembersAndParams) {
  TModelTables tables = Load("Clinic.gello_model", kClinic);
  EXPECT_EQ(tables.kind, TModelSourceKind::Source);
  EXPECT_EQ(tables.libraryName, "Clinic");
  // A package without imports fills no Imports row.
  EXPECT_EQ(tables.Imports().RowCount(), 0);
  // Ordered by CLASSID; the compiler gives every class an ancestor and keeps the collection
  // type an attribute names as a class of the package.
  EXPECT_EQ(Rows(tables.Classes()), (V{"Patient|Person|", "Person|Any|", "Set(Visit)|Set(T)|Visit", "Visit|Any|"}));
  // The third column is "Y" for an attribute and "N" for a method. Members are grouped by class,
  // and within Patient they keep the order of the text.
  EXPECT_EQ(Rows(tables.Members()), (V{"Patient|ward|Y|String", "Patient|visits|Y|Set(Visit)",
                                       "Patient|visitAt|N|Visit", "Person|name|Y|String", "Visit|day|Y|String"}));
  // Parameter rows carry class, method, name, type and a position counted from 1.
  EXPECT_EQ(Rows(tables.Params()), (V{"Patient|visitAt|day|String|1", "Patient|visitAt|hour|Integer|2"}));
  // For tables read from a source file, the name offered for saving is the library name with
  // ".gello_model".
  EXPECT_EQ(ProposedSaveName(tables), "Clinic.gello_model");
}

TEST_F(ModelEditorTest, ImportsAndTheKindOfACompiledModel) {
  const std::string source = folder.Write("Care.gello_model", "package Care imports Clinic class Bed endpackage\n");
  // Clinic.model is saved into the folder first, so that compiling Care, which imports Clinic, can
  // find it.
  SaveModelTables(Load("Clinic.gello_model", kClinic), folder.Path("Clinic.model"));
  // The compiling session is given the source's path; the compiled Care.model is then loaded from
  // the same folder.
  TGelloSession compiler({.fileName = source});
  ASSERT_EQ(compiler.Compile(ReadFile(source)).outcome, TCompileOutcome::Valid);  // writes Care.model
  TModelTables tables = LoadModelTables(folder.Path("Care.model"), session);
  EXPECT_EQ(tables.kind, TModelSourceKind::Compiled);
  EXPECT_EQ(Rows(tables.Imports()), V{"Clinic"});
  EXPECT_EQ(Rows(tables.Classes()), V{"Bed|Any|"});
  // Tables read from a compiled model offer a ".model" name instead.
  EXPECT_EQ(ProposedSaveName(tables), "Care.model");

  // Saved as a source beside Clinic.model, a type of the imported package is found there and not
  // made again; with no compiled import at hand it becomes an empty class of the package.
  tables.Members().Append({"Bed", "patient", "Y", "Patient"});
  // The folder passed here holds Clinic.model.
  const std::string text = SourcePackageText(tables, folder.Path(""));
  EXPECT_NE(text.find("imports Clinic"), std::string::npos) << text;
  EXPECT_NE(text.find("patient: Patient"), std::string::npos) << text;
  EXPECT_EQ(text.find("class Patient"), std::string::npos) << text;
  // An empty folder, so Patient can be found nowhere and must be made as a class.
  TempFolder elsewhere;
  EXPECT_NE(SourcePackageText(tables, elsewhere.Path("")).find("class Patient"), std::string::npos);
}

// The Property cell is taken as lower-case y or n as well. In the text, an attribute is written
// "name: Type" and a method without parameters "name(): Type".
TEST_F(ModelEditorTest, AMemberMarkedWithALowerCaseYIsSavedAsAnAttribute) {
  TModelTables tables;
  tables.libraryName = "Lab";
  tables.Classes().Append({"Sample"});
  tables.Members().Append({"Sample", "code", "y", "String"});
  tables.Members().Append({"Sample", "weigh", "n", "Real"});
  const std::string text = SourcePackageText(tables, "");
  EXPECT_NE(text.find("code: String"), std::string::npos) << text;
  EXPECT_NE(text.find("weigh(): Real"), std::string::npos) << text;
  // BuildPackage makes the package in memory; the property and method kinds of its members must
  // match those of the text.
  std::unique_ptr<TBuiltPackage> built = BuildPackage(tables, "");
  util::Ref<IRTTIClass> sample = FindLocalMemberAs<IRTTIClass>(&built->Package(), "Sample");
  ASSERT_TRUE(sample);
  EXPECT_TRUE(FindLocalMemberAs<IRTTIProperty>(sample.get(), "code"));
  EXPECT_TRUE(FindLocalMemberAs<IRTTIMethod>(sample.get(), "weigh"));
  // The compiled XML document gives the same split between Property and Method elements.
  const std::string document = CompiledPackageDocument(tables)->AsXML();
  EXPECT_NE(document.find("<element kind=\"Property\" name=\"code\" type=\"String\" />"), std::string::npos)
      << document;
  EXPECT_NE(document.find("<element kind=\"Method\" name=\"weigh\" type=\"Real\"><parameters /></element>"), std::string::npos) << document;
}

// A compiled package whose class names an ancestor found nowhere: saved as a source, the ancestor
// becomes an empty class of the new package, and the text compiles.
TEST_F(ModelEditorTest, AnAncestorThatExistsNowhereBecomesAnEmptyClass) {
  // Saving and reloading as Clinic.model makes these tables of the compiled kind.
  SaveModelTables(Load("Clinic.gello_model", kClinic), folder.Path("Clinic.model"));
  TModelTables tables = LoadModelTables(folder.Path("Clinic.model"), session);
  // RowsWhere finds the rows whose CLASSID is "Visit"; at(0) throws if there is none.
  const int visitRow = tables.Classes().RowsWhere(std::vector<int>{kClassId}, std::vector<std::string>{"Visit"}).at(0);
  tables.SetCell(TTableId::Classes, visitRow, kAncestor, "Event");
  // Set(Note) names an element class that exists nowhere either.
  tables.SetCell(TTableId::Classes, visitRow, kElementType, "Set(Note)");
  std::unique_ptr<TBuiltPackage> built = BuildPackage(tables, folder.Path(""));
  util::Ref<IRTTIClass> event = FindLocalMemberAs<IRTTIClass>(&built->Package(), "Event");
  ASSERT_TRUE(event);
  EXPECT_EQ(event->GetMembers()->Count(), 0);
  // The made ancestor is empty and has no ancestor of its own.
  EXPECT_FALSE(event->GetAncestor());
  util::Ref<IRTTIClass> visit = FindLocalMemberAs<IRTTIClass>(&built->Package(), "Visit");
  EXPECT_TRUE(visit->GetAncestor() == event);
  // A collection kind is made as the collection of its element, which is made too.
  util::Ref<IRTTIClass> notes = visit->GetOwnElementType();
  ASSERT_TRUE(notes);
  EXPECT_TRUE(notes->IsCollection());
  EXPECT_TRUE(FindLocalMemberAs<IRTTIClass>(&built->Package(), "Note"));

  // Saving with the ".gello_model" extension writes package text, whose lines end in "\r\n" as the
  // checks below expect.
  SaveModelTables(tables, folder.Path("Saved.gello_model"));
  const std::string text = ReadFile(folder.Path("Saved.gello_model"));
  EXPECT_NE(text.find("class Event\r\n"), std::string::npos) << text;
  EXPECT_NE(text.find("class Visit extends Event\r\n"), std::string::npos) << text;
  // noOutput lets the check compile the saved text without writing a compiled model.
  TGelloSession compiler({.fileName = folder.Path("Saved.gello_model"), .noOutput = true});
  EXPECT_EQ(compiler.Compile(text).outcome, TCompileOutcome::Valid) << text;
}

// Rows that cannot make a package are refused with a message; nothing is written and a file
// that was there stays as it was.
TEST_F(ModelEditorTest, FaultyRowsAreRefusedWithoutWritingAnything) {
  // Each case spoils one cell of a copy of the Clinic tables. The row numbers follow the order
  // shown at the first test: member rows 0, 1 and 2 are Patient.ward, visits and visitAt;
  // parameter row 1 is hour; and class row 1 is Person, whose ancestor set to Patient closes the
  // loop Patient, Person, Patient. In the last case, visitAt becomes an attribute, so its
  // parameters belong to no method.
  const struct {
    const char* what;
    std::function<void(TModelTables&)> spoil;
    std::string message;
  } cases[] = {
      {"empty library name", [](TModelTables& t) { t.libraryName = ""; }, "the library name is empty"},
      {"library name with a blank", [](TModelTables& t) { t.libraryName = "My Lab"; },
       "the library name \"My Lab\" is not a package name"},
      {"member type naming nothing", [](TModelTables& t) { t.SetCell(TTableId::Members, 0, kMemberDataType, ""); },
       "member Patient.ward names no type"},
      {"member type that is no name",
       [](TModelTables& t) { t.SetCell(TTableId::Members, 0, kMemberDataType, "Set(Visit"); },
       "member Patient.ward: \"Set(Visit\" is not a type name"},
      {"member without a name", [](TModelTables& t) { t.SetCell(TTableId::Members, 0, kMemberName, ""); },
       "class Patient has a member without a name"},
      {"member given twice", [](TModelTables& t) { t.SetCell(TTableId::Members, 1, kMemberName, "ward"); },
       "class Patient has two members named ward"},
      {"method named as an attribute", [](TModelTables& t) { t.SetCell(TTableId::Members, 2, kMemberName, "ward"); },
       "class Patient has two members named ward"},
      {"overloads whose parameters cannot be told apart",
       [](TModelTables& t) { t.Members().Append({"Patient", "visitAt", "N", "Visit"}); },
       "the parameters of the methods named Patient.visitAt cannot be told apart: give each method's parameters "
       "Positions from 1, one method after the other"},
      {"class without a name", [](TModelTables& t) { t.Classes().InsertEmpty(0); },
       "class 1 of the Classes table has no name"},
      {"ancestor loop", [](TModelTables& t) { t.SetCell(TTableId::Classes, 1, kAncestor, "Patient"); },
       "the ancestors of class Patient come back to Patient"},
      {"parameter type naming nothing", [](TModelTables& t) { t.SetCell(TTableId::Params, 1, kParamDataType, ""); },
       "parameter hour of Patient.visitAt names no type"},
      {"parameters of an attribute", [](TModelTables& t) { t.SetCell(TTableId::Members, 2, kProperty, "Y"); },
       "parameter day belongs to Patient.visitAt, which is not a method of the model"},
  };
  const TModelTables clinic = Load("Clinic.gello_model", kClinic);
  // Every case is tried against a source target and a compiled target, each filled with "old"
  // beforehand.
  for (const std::string name : {"Out.gello_model", "Out.model"}) {
    const std::string target = folder.Write(name, "old");
    for (const auto& c : cases) {
      // A fresh copy for each case, so one spoiled cell cannot leak into the next case.
      TModelTables tables = clinic;
      c.spoil(tables);
      EXPECT_EQ(MessageOf([&] { SaveModelTables(tables, target); }), c.message) << c.what;
      // The file still reads "old", so the refusal came before anything was written.
      EXPECT_EQ(ReadFile(target), "old") << c.what;
    }
  }
}

TEST_F(ModelEditorTest, FilesThatDoNotLoadRaiseTheirMessage) {
  // A missing file gives the message with its full path.
  EXPECT_EQ(MessageOf([&] { LoadModelTables(folder.Path("missing.model"), session); }),
            "cannot open file " + folder.Path("missing.model"));
  const std::string message = MessageOf([&] { Load("Broken.gello_model", "package Broken class A x : Nowhere endpackage\n"); });
  EXPECT_EQ(message.rfind("Broken.gello_model does not compile: Error: line 1", 0), 0u) << message;
  EXPECT_NE(message.find("Nowhere"), std::string::npos) << message;
  // Broken XML must fail, with any message.
  EXPECT_NE(MessageOf([&] { Load("Bad.model", "<GELLO kind=\"Package\"><members>"); }), "");
  // The folder "no/such" does not exist, so the save cannot create its file.
  EXPECT_EQ(MessageOf([&] { SaveModelTables(Load("Clinic.gello_model", kClinic), folder.Path("no/such/Clinic.model")); }),
            "Cannot create file \"" + folder.Path("no/such/Clinic.model") + "\"");
}

// The shipped model loaded, saved as a source and as a compiled model, and loaded again gives the
// same rows and the same package text.
TEST_F(ModelEditorTest, TheShippedModelSurvivesSaveAndLoad) {
  // The shipped model comes from the source folder the build names.
  const TModelTables rim = LoadModelTables(std::string(GELLO_MODELS_SOURCE_DIR) + "/HL7v3Rim.gello_model", session);
  // More than 20 classes shows that the real model was loaded and not an empty one.
  ASSERT_GT(rim.Classes().RowCount(), 20);
  // The text is taken once from the original rows, and every round trip must give it back.
  const std::string text = SourcePackageText(rim, "");
  for (const char* name : {"HL7v3Rim.gello_model", "HL7v3Rim.model"}) {
    SaveModelTables(rim, folder.Path(name));
    const TModelTables again = LoadModelTables(folder.Path(name), session);
    ExpectSameRows(rim, again);
    EXPECT_EQ(SourcePackageText(again, ""), text) << name;
  }
  // The saved source file is exactly that text, line ends included.
  EXPECT_EQ(ReadFile(folder.Path("HL7v3Rim.gello_model")), text);
}

}  // namespace
}  // namespace gello::modeledit
