// `gello model` on MIF, XML Schema, XMI and model source files, XMI and Delphi output, and MIF packages found by the compiler.
#include "GelloToolTest.h"

#include <gtest/gtest.h>

namespace {

using gello::test::GelloToolTest;
using gello::test::ToolRun;

// Paths of fixture files under the GELLO_INTERCHANGE_DIR folder.
std::string Fixture(const std::string& name) { return std::string(GELLO_INTERCHANGE_DIR) + "/" + name; }

bool Contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

class GelloModelImport : public GelloToolTest {};

// Checks the package name, a Set-typed attribute and an `extends` taken from the MIF file.
TEST_F(GelloModelImport, ImportsMIFAndXMLSchemaFilesAsPackageText) {
  ToolRun mif = Gello("model " + Fixture("static.mif"));
  ASSERT_EQ(mif.status, 0) << mif.err;
  EXPECT_TRUE(Contains(mif.out, "Package static")) << mif.out;
  EXPECT_TRUE(Contains(mif.out, "id: Set(II)")) << mif.out;
  EXPECT_TRUE(Contains(mif.out, "class Observation extends Act")) << mif.out;

  // With --to json, attribute types appear as quoted strings such as "Set(CD)".
  ToolRun coremif = Gello("model " + Fixture("datatypes.coremif") + " --to json");
  ASSERT_EQ(coremif.status, 0) << coremif.err;
  EXPECT_TRUE(Contains(coremif.out, "\"Set(CD)\"")) << coremif.out;

  // Includes are merged into the one package, each file once.
  ToolRun xsd = Gello("model " + Fixture("main.xsd"));
  ASSERT_EQ(xsd.status, 0) << xsd.err;
  EXPECT_TRUE(Contains(xsd.out, "Package main")) << xsd.out;
  EXPECT_TRUE(Contains(xsd.out, "score: Sequence(Integer)")) << xsd.out;
  EXPECT_TRUE(Contains(xsd.out, "class Address")) << xsd.out;
  // No separate file appears for the included schema.
  EXPECT_FALSE(Exists("common.gello_model"));
}

// Checks the package text and that a compiled model written with --to model reads back to the same
// text.
TEST_F(GelloModelImport, CompilesAModelSourceAndTakesItsLastPackage) {
  std::string source = File("Clinic.gello_model",
                            "package Clinic\n  class Patient\n    age : Integer\n    tags : Set(String)\nendpackage\n");
  ToolRun text = Gello("model " + source);
  ASSERT_EQ(text.status, 0) << text.err;
  EXPECT_TRUE(Contains(text.out, "Package Clinic")) << text.out;
  EXPECT_TRUE(Contains(text.out, "tags: Set(String)")) << text.out;
  EXPECT_FALSE(Exists("Clinic.model"));  // compiled without writing files

  // Written as a compiled model, it reads back into the same package text.
  ToolRun saved = Gello("model " + source + " --to model -o " + (dir_ / "Copy.model").string());
  ASSERT_EQ(saved.status, 0) << saved.err;
  ToolRun reread = Gello("model " + (dir_ / "Copy.model").string());
  ASSERT_EQ(reread.status, 0) << reread.err;
  EXPECT_TRUE(Contains(reread.out, "tags: Set(String)")) << reread.out;
}

// Case 1 fails on an undefined class and ends with status 1; case 2 fails in the parser (the
// message names SSYacc) and ends with status 2.
TEST_F(GelloModelImport, AModelSourceThatDoesNotCompileWritesNothing) {
  struct Case {
    const char* text;
    int status;
    const char* err;
  } cases[] = {
      {"package Bad\n  class A\n    x : Nope\nendpackage\n", 1, "Class Nope has not been defined."},
      {"package Bad\n  class A\n    x :\n", 2, "SSYacc"},
  };
  for (const Case& c : cases) {
    // Each case overwrites Bad.gello_model and asks for Bad.model with -o.
    ToolRun run = Gello("model " + File("Bad.gello_model", c.text) + " --to model -o " + (dir_ / "Bad.model").string());
    EXPECT_EQ(run.status, c.status) << c.text << run.err;
    EXPECT_TRUE(Contains(run.err, c.err)) << run.err;
    EXPECT_EQ(run.out, "");
    // Neither failure may leave Bad.model behind, and nothing goes to standard output.
    EXPECT_FALSE(Exists("Bad.model"));
  }
}

TEST_F(GelloModelImport, TheCompilerImportsAMIFPackageFromTheSearchPath) {
  // The copy is named Demo.mif because the script imports the package Demo.
  std::filesystem::copy_file(Fixture("static.mif"), dir_ / "Demo.mif");
  // The script uses the MIF class Observation and its attribute code; --no-output only checks the
  // script, and the verdict is on standard output.
  ToolRun run = Gello("compile " + File("uses.gello", "imports Demo\nlet o : Observation = null\no.code") + " --no-output");
  EXPECT_EQ(run.status, 0) << run.out;
  EXPECT_TRUE(Contains(run.out, "GELLO is valid")) << run.out;
}

TEST_F(GelloModelImport, ReadsAndWritesXMI) {
  ToolRun text = Gello("model " + Fixture("hospital.xmi"));
  ASSERT_EQ(text.status, 0) << text.err;
  EXPECT_TRUE(Contains(text.out, "Package Hospital_Model")) << text.out;
  EXPECT_TRUE(Contains(text.out, "class Patient extends Person")) << text.out;
  // The unresolved "Date" is reported on standard error while the status stays 0.
  EXPECT_TRUE(Contains(text.err, "hospital.xmi: unresolved reference \"Date\"")) << text.err;

  // Written as XMI and read back: the package inside the export's model wrapper.
  std::string copy = (dir_ / "copy.xmi").string();
  // With -o the XMI goes to the file and standard output stays empty.
  ToolRun saved = Gello("model " + Fixture("hospital.xmi") + " --to xmi -o " + copy);
  ASSERT_EQ(saved.status, 0) << saved.err;
  EXPECT_EQ(saved.out, "");
  ToolRun reread = Gello("model " + copy);
  ASSERT_EQ(reread.status, 0) << reread.err;
  // Read back, the package is the export's GELLO_Model wrapper, not Hospital_Model.
  EXPECT_EQ(reread.out.rfind("Package GELLO_Model", 0), 0u) << reread.out;
  EXPECT_TRUE(Contains(reread.out, "codes: Sequence(Code)")) << reread.out;

  // Without -o, --to xmi writes the document to standard output, starting with the XML
  // declaration.
  ToolRun document = Gello("model " + copy + " --to xmi");
  ASSERT_EQ(document.status, 0) << document.err;
  EXPECT_EQ(document.out.rfind("<?xml", 0), 0u) << document.out;
}

// The two units go into the folder -o names, or the current folder; their paths are printed.
TEST_F(GelloModelImport, WritesDelphiUnitsIntoAFolder) {
  ToolRun here = Gello("model " + Fixture("static.mif") + " --to delphi");
  ASSERT_EQ(here.status, 0) << here.err;
  // Without -o, the two unit names are the package name plus Intf and Impl, printed without a
  // folder.
  EXPECT_EQ(here.out, "staticIntf.pas\nstaticImpl.pas\n");

  ToolRun there = Gello("model " + Fixture("static.mif") + " --to delphi -o " + dir_.string());
  ASSERT_EQ(there.status, 0) << there.err;
  // With -o the printed paths include that folder.
  EXPECT_EQ(there.out, (dir_ / "staticIntf.pas").string() + "\n" + (dir_ / "staticImpl.pas").string() + "\n");
  EXPECT_EQ(gello::test::ReadFile((dir_ / "staticIntf.pas").string()).rfind("unit staticIntf;", 0), 0u);
  EXPECT_TRUE(Exists("staticImpl.pas"));

  // A folder that does not exist is an error with status 3 and one exact message.
  ToolRun nowhere = Gello("model " + Fixture("static.mif") + " --to delphi -o " + (dir_ / "none").string());
  EXPECT_EQ(nowhere.status, 3);
  EXPECT_EQ(nowhere.err, "gello: no folder " + (dir_ / "none").string() + "\n");
  EXPECT_EQ(nowhere.out, "");
}

TEST_F(GelloModelImport, BadInputEndsWithAMessage) {
  // Truncated XML for MIF, XML Schema and XMI, plus an XMI document with no model in it;
  // missing.xsd is never written.
  File("broken.mif", "<staticModel><containedClass>");
  File("broken.xsd", "<xs:schema xmlns:xs=\"http://www.w3.org/2001/XMLSchema\">");
  File("broken.xmi", "<xmi:XMI><uml:Model>");
  File("nomodel.xmi", "<xmi:XMI/>");
  for (const char* name : {"broken.mif", "broken.xsd", "missing.xsd", "broken.xmi", "nomodel.xmi"}) {
    ToolRun run = Gello("model " + (dir_ / name).string());
    EXPECT_EQ(run.status, 3) << name;
    EXPECT_TRUE(Contains(run.err, "gello: ")) << name << run.err;
    EXPECT_EQ(run.out, "") << name;
  }
}

}  // namespace
