// The `gello` tool on hostile or broken input: cyclic models end with a message, import names and
// schema includes cannot reach other files, outputs never replace inputs, and exit statuses tell the truth.
#include "GelloToolTest.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <string>

namespace {

using gello::test::GelloToolTest;
using gello::test::ReadFile;
using gello::test::RunCommand;
using gello::test::ShellQuoted;
using gello::test::ToolRun;

// A compiled model file with the given members (entries of "members") and imports.
std::string ModelFile(const std::string& name, const std::string& members, const std::string& imports = "") {
  return "<?xml version=\"1.0\"?>\n<GELLO kind=\"Package\" name=\"" + name + "\"><members>" + members +
         "</members>" + (imports.empty() ? "" : "<imports>" + imports + "</imports>") + "</GELLO>";
}

std::string ClassEntry(const std::string& name, const std::string& ancestor) {
  return "<element kind=\"Class\" name=\"" + name + "\" ancestor=\"" + ancestor + "\" />";
}

std::string ImportEntry(const std::string& name) { return "<element kind=\"Element\" name=\"" + name + "\" />"; }

// Runs the tool in the scratch folder, ended after a minute: a loop that
// never ends fails the test instead of stopping the suite.
class CliSafetyTest : public GelloToolTest {
protected:
  ToolRun GelloWithin(const std::string& args) {
    return RunCommand("timeout 60 " + ShellQuoted(GELLO_CLI) + " " + args, dir_);
  }
};

// ---- cycles ----------------------------------------------------------------------------------

// Ancestors that loop, in one model file or across two that import each other, are refused when
// the model is read by `gello model` and when a script imports it; nothing hangs.
TEST_F(CliSafetyTest, AncestorLoopsInModelFilesAreReportedWithTheirClasses) {
  File("Loop.model", ModelFile("Loop", ClassEntry("A", "B") + ClassEntry("B", "A")));
  File("Left.model", ModelFile("Left", ClassEntry("L", "R"), ImportEntry("Right")));
  File("Right.model", ModelFile("Right", ClassEntry("R", "L"), ImportEntry("Left")));
  for (const char* package : {"Loop", "Left"}) {
    SCOPED_TRACE(package);
    ToolRun model = GelloWithin("model " + (dir_ / (std::string(package) + ".model")).string());
    EXPECT_EQ(model.status, 3);
    EXPECT_NE(model.err.find("ancestor loops back to self ("), std::string::npos) << model.err;

    std::string script = File("use.gello", "imports " + std::string(package) + "\ncontext " +
                                               (package == std::string("Loop") ? "A" : "L") + "\nlet x : Integer = 1\nx\n");
    ToolRun compile = GelloWithin("compile --no-output " + script);
    EXPECT_EQ(compile.status, 1);
    EXPECT_NE((compile.out + compile.err).find("ancestor loops back to self ("), std::string::npos)
        << compile.out << compile.err;
  }
}

// Every importer: a derivation that comes back to its class ends `gello model` with the loop.
TEST_F(CliSafetyTest, ImportedModelsWithCyclicDerivationAreRefused) {
  const struct {
    const char* file;
    const char* text;
  } cases[] = {
      {"loop.xsd",
       R"(<?xml version="1.0"?>
<xs:schema xmlns:xs="http://www.w3.org/2001/XMLSchema">
  <xs:complexType name="A"><xs:complexContent><xs:extension base="B"/></xs:complexContent></xs:complexType>
  <xs:complexType name="B"><xs:complexContent><xs:extension base="A"/></xs:complexContent></xs:complexType>
</xs:schema>)"},
      {"loop.mif",
       R"(<?xml version="1.0"?>
<staticModel xmlns="urn:hl7-org:v3/mif2" name="Demo">
  <ownedClass><class name="A"><derivedFrom className="B"/></class></ownedClass>
  <ownedClass><class name="B"><derivedFrom className="A"/></class></ownedClass>
</staticModel>)"},
      {"loop.coremif",
       R"(<?xml version="1.0"?>
<mif:datatypeModelLibrary xmlns:mif="urn:hl7-org:v3/mif">
  <mif:datatype name="A"><mif:derivedFrom><mif:targetDatatype name="B"/></mif:derivedFrom></mif:datatype>
  <mif:datatype name="B"><mif:derivedFrom><mif:targetDatatype name="A"/></mif:derivedFrom></mif:datatype>
</mif:datatypeModelLibrary>)"},
      {"loop.xmi",
       R"(<?xml version="1.0"?>
<xmi:XMI xmi:version="2.1" xmlns:uml="http://schema.omg.org/spec/UML/2.1" xmlns:xmi="http://schema.omg.org/spec/XMI/2.1">
  <uml:Model xmi:type="uml:Model" xmi:id="M" name="Loop">
    <packagedElement xmi:type="uml:Class" xmi:id="CA" name="A"><generalization general="CB"/></packagedElement>
    <packagedElement xmi:type="uml:Class" xmi:id="CB" name="B"><generalization general="CA"/></packagedElement>
  </uml:Model>
</xmi:XMI>)"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.file);
    for (const char* format : {"gello", "model"}) {
      ToolRun run = GelloWithin("model " + File(c.file, c.text) + " --to " + format);
      EXPECT_EQ(run.status, 3);
      EXPECT_EQ(run.out, "");
      EXPECT_NE(run.err.find("ancestor loops back to self ("), std::string::npos) << run.err;
    }
  }
}

// ---- schema includes -------------------------------------------------------------------------

// An include naming a FIFO is refused at once (reading it would block); includes of one file name
// in two folders are both read.
TEST_F(CliSafetyTest, SchemaIncludesAreRegularFilesToldApartByTheirPath) {
  std::filesystem::create_directories(dir_ / "sub");
  ASSERT_EQ(::mkfifo((dir_ / "sub" / "pipe.xsd").c_str(), 0600), 0);
  std::string fifo = File("fifo.xsd", R"(<?xml version="1.0"?>
<xs:schema xmlns:xs="http://www.w3.org/2001/XMLSchema"><xs:include schemaLocation="sub/pipe.xsd"/></xs:schema>)");
  ToolRun blocked = GelloWithin("model " + fifo);
  EXPECT_EQ(blocked.status, 3);
  EXPECT_NE(blocked.err.find("pipe.xsd\". It is not a regular file"), std::string::npos) << blocked.err;

  auto schema = [](const std::string& body) {
    return "<?xml version=\"1.0\"?>\n<xs:schema xmlns:xs=\"http://www.w3.org/2001/XMLSchema\">" + body + "</xs:schema>";
  };
  File("one/types.xsd", schema("<xs:complexType name=\"First\"/>"));
  File("two/types.xsd", schema("<xs:complexType name=\"Second\"/>"));
  std::string main = File("both.xsd", schema("<xs:include schemaLocation=\"one/types.xsd\"/>"
                                             "<xs:include schemaLocation=\"two/types.xsd\"/>"
                                             "<xs:include schemaLocation=\"./one/../one/types.xsd\"/>"
                                             "<xs:include schemaLocation=\"both.xsd\"/>"));
  ToolRun both = Gello("model " + main);
  ASSERT_EQ(both.status, 0) << both.err;
  EXPECT_NE(both.out.find("class First"), std::string::npos) << both.out;
  EXPECT_NE(both.out.find("class Second"), std::string::npos) << both.out;
  EXPECT_EQ(both.out.find("class First", both.out.find("class First") + 1), std::string::npos) << both.out;
}

// ---- import names ----------------------------------------------------------------------------

// An import name is a package name: one that would lead outside the search path names the file.
TEST_F(CliSafetyTest, AnImportThatIsNoPackageNameIsRefused) {
  File("outside/Evil.model", ModelFile("Evil", ClassEntry("Bad", "Any")));
  std::string model = File("in/Host.model", ModelFile("Host", ClassEntry("H", "Any"), ImportEntry("../outside/Evil")));
  const std::string expected = "the import \"../outside/Evil\" is not a package name";
  ToolRun direct = Gello("model " + model);
  EXPECT_EQ(direct.status, 3);
  EXPECT_NE(direct.err.find("Error in file \"" + model + "\": " + expected), std::string::npos) << direct.err;
  EXPECT_EQ(direct.out.find("Bad"), std::string::npos);

  std::string script = File("in/use.gello", "imports Host\ncontext H\nlet b : Bad = null\n1\n");
  ToolRun compile = Gello("compile --no-output " + script);
  EXPECT_EQ(compile.status, 1);
  EXPECT_NE((compile.out + compile.err).find(expected), std::string::npos) << compile.out << compile.err;
}

// ---- wrong results ---------------------------------------------------------------------------

// An operation of the context class that overrides its ancestor's is the one an unqualified call
// reaches, with its argument; an operation only the ancestor has is still found.
TEST_F(CliSafetyTest, AnOverridingOperationIsCalledWithItsArguments) {
  File("Ov.gello_model", R"(package Ov
  class Base
    f(k : Integer) : Integer = k
    g(k : Integer) : Integer = k * 2
  class Holder extends Base
    n : Integer
    f(k : Integer) : Integer = k + 100
endpackage
)");
  std::string script = File("ov.gello", "imports Ov\ncontext Holder\nlet r : Integer = f(1)\n"
                                        "let s : Integer = g(4)\nlet t : Integer = Self.f(2)\nr\n");
  ToolRun run = Gello("run --no-output --format text " + script + " --data " + File("n.xml", "<n>3</n>"));
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out, "r = 101\ns = 8\nt = 102\n<Result> = 101\n");
}

// A Real literal beyond the range of a Real is an error at the literal, not a failed run.
TEST_F(CliSafetyTest, ARealLiteralOutOfRangeIsACompileErrorAtTheLiteral) {
  const struct {
    const char* source;
    const char* message;  // the literal's line and offset as the compiler reports them
  } cases[] = {
      {"1.0e400", "Error: line 2 offset 3 1.0e400 --> Real literal 1.0e400 is out of range."},
      {"-2.5E+309", "Error: line 2 offset 4 2.5E+309 --> Real literal 2.5E+309 is out of range."},
      {"1.0e5000", "Error: line 2 offset 3 1.0e5000 --> Real literal 1.0e5000 is out of range."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.source);
    std::string script = File("big.gello", "let x : Real =\n  " + std::string(c.source) + "\nx\n");
    ToolRun compile = Gello("compile --no-output " + script);
    EXPECT_EQ(compile.status, 1);
    EXPECT_EQ(compile.out, std::string(c.message) + "\nGELLO syntax is OK, but has compile errors.\n");
  }
  ToolRun small = Gello("eval '1.0e300 * 10'");
  EXPECT_EQ(small.status, 0) << small.err;
}

// ---- outputs never replace inputs ------------------------------------------------------------

// Each command would write the file it reads: it is refused with a message and the file keeps
// its bytes.
TEST_F(CliSafetyTest, NoOutputReplacesAnInput) {
  const std::string script = "let x : Integer = 1\nx\n";
  const std::string package = "package Same\n  class C\n    n : Integer\nendpackage\n";
  const struct {
    const char* what;
    const char* file;
    std::string text;
    std::string args;  // after the command word; FILE stands for the file's path
    std::string message;
  } cases[] = {
      {"compiled script output", "t.gello_output", script, "compile FILE", "It is the file being compiled"},
      {"package source named as its model file", "Same.model", package, "compile FILE",
       "It is the file being compiled"},
      {"trace into the source", "s.gello", script, "compile --no-output FILE --trace FILE",
       "the trace file"},
      {"model output over its source", "a.gello_model", package, "model FILE --to gello -o FILE",
       "is the file read; nothing written"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    std::string path = File(c.file, c.text);
    std::string args = c.args;
    for (std::size_t at; (at = args.find("FILE")) != std::string::npos;) args.replace(at, 4, ShellQuoted(path));
    ToolRun run = Gello(args);
    EXPECT_EQ(run.status, 3);
    EXPECT_NE((run.out + run.err).find(c.message), std::string::npos) << run.out << run.err;
    EXPECT_EQ(ReadFile(path), c.text);
  }
}

// ---- exit statuses ---------------------------------------------------------------------------

// A compile whose output file cannot be written is a file error naming the file (not a syntax
// failure), and the run stops there.
TEST_F(CliSafetyTest, AnOutputThatCannotBeWrittenIsAFileError) {
  std::filesystem::create_directories(dir_ / "blocked.gello_output");
  std::filesystem::create_directories(dir_ / "P.model");
  const struct {
    const char* what;
    std::string args;
    std::string file;
  } cases[] = {
      {"script output", "compile " + File("blocked.gello", "let x : Integer = 1\nx\n"),
       (dir_ / "blocked.gello_output").string()},
      {"package model", "compile " + File("p.gello", "package P\n  class C\nendpackage\n"),
       (dir_ / "P.model").string()},
      {"run", "run " + File("blocked.gello", "let x : Integer = 1\nx\n"), (dir_ / "blocked.gello_output").string()},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ToolRun run = Gello(c.args);
    EXPECT_EQ(run.status, 3);
    EXPECT_NE(run.err.find("gello: Cannot create file \"" + c.file + "\""), std::string::npos) << run.err;
    EXPECT_EQ((run.out + run.err).find("parse failed"), std::string::npos) << run.out << run.err;
  }
}

TEST_F(CliSafetyTest, StandardOutputThatCannotBeWrittenIsAFileError) {
  for (const char* args : {"eval 'Sequence{1, 2, 3}'", "--version", "--help"}) {
    SCOPED_TRACE(args);
    ToolRun run = RunCommand(ShellQuoted(GELLO_CLI) + " " + args + " > /dev/full", dir_);
    EXPECT_EQ(run.status, 3);
    EXPECT_EQ(run.err, "gello: cannot write standard output\n");
  }
}

TEST_F(CliSafetyTest, RunningOutOfMemoryIsToldAsSuch) {
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "AddressSanitizer's shadow memory does not start under ulimit -v";
#endif
  ToolRun run = RunCommand("ulimit -v 400000; " + ShellQuoted(GELLO_CLI) +
                               " eval 'Sequence{1 .. 16000000}->collect(i | i * 2)->size()'",
                           dir_);
  EXPECT_EQ(run.status, 3);
  EXPECT_EQ(run.out, "");
  EXPECT_EQ(run.err, "gello: out of memory\n");
}

}  // namespace
