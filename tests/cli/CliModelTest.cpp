// `gello model FILE`: package text, model JSON and compiled model output, imports on the search path, failures.
#include "GelloToolTest.h"
#include "ModelTestSupport.h"

#include <filesystem>

namespace gello {
namespace {

using test::ReadFile;
using test::ShellQuoted;
using test::ToolRun;

class GelloModelCommand : public test::ModelTest {
protected:
  // Runs `gello model ARGUMENTS` with the root of `folder`.
  ToolRun RunModelCommand(const test::TempFolder& folder, const std::string& arguments) {
    return test::RunGello("model " + arguments, folder.Root());
  }

  // A package with one class deriving from `ancestor`, importing `imports`, saved as NAME.model in `folder`.
  std::string SavePackage(const std::string& folder, const std::string& name, const std::string& className,
                          IRTTIClass* ancestor, const char* import = nullptr) {
    auto package = TRTTIPackage::Create(name);
    auto c = TRTTIClass::Create(className, ancestor);
    // One Integer property, id; the JSON test expects it as the class's only member.
    c->AddMember(TRTTIProperty::Create("id", g->GetInteger().get()).get());
    package->AddMember(c.get());
    // Without `import` the package gets no imports list.
    if (import) {
      auto imports = TRTTIElementList::Create();
      imports->Add(TRTTIElement::Create(import).get());
      package->SetImports(imports.get());
    }
    // The file name is the package name, so an import of Staff matches Staff.model in lib.
    std::string file = folder + "/" + name + ".model";
    package->SaveModelFile(file);
    package->ClearReferences();
    return file;
  }

  // The temporary folder of each test; all model files are written here.
  test::TempFolder dir;
};

TEST_F(GelloModelCommand, WritesPackageTextAndReadsItsOwnModelFileBack) {
  auto clinic = test::BuildClinic(g.get());
  std::string first = dir.Path("Clinic.model");
  clinic->SaveModelFile(first);
  clinic->ClearReferences();

  ToolRun text = RunModelCommand(dir, ShellQuoted(first));
  EXPECT_EQ(text.status, 0) << text.err;
  // The package comment's <, >, & and " come out literally; a prefix check is used because the
  // refcount value at the end of the line is not fixed.
  EXPECT_EQ(text.out.rfind("Package Clinic -- wards <A> & \"B\"-- refcount = ", 0), 0u) << text.out;
  // The package text uses CRLF line breaks.
  for (const char* line : {"\r\n  imports Base, Lab\r\n", "\r\n  class Patient extends Person\r\n",
                           "\r\n    visits: Set(Visit)\r\n", "\r\n    score(weight: Real, when: Visit): Integer\r\n",
                           "\r\n  class Color Enum(\"red\", \"green\")\r\n", "\r\nEndPackage\r\n"})
    EXPECT_NE(text.out.find(line), std::string::npos) << line;
  // No "unresolved" even though the imported packages are missing.
  EXPECT_EQ(text.out.find("unresolved"), std::string::npos) << text.out;
  // The imported packages are not on the search path: reported, not fatal.
  EXPECT_NE(text.err.find("imported package Base not found"), std::string::npos) << text.err;

  std::string second = dir.Path("Copy.model");
  // The copy has empty standard output, matches the first file byte for byte, and prints the same
  // package text.
  ToolRun copy = RunModelCommand(dir, ShellQuoted(first) + " --to model -o " + ShellQuoted(second));
  EXPECT_EQ(copy.status, 0) << copy.err;
  EXPECT_EQ(copy.out, "");
  EXPECT_EQ(ReadFile(second), ReadFile(first));
  EXPECT_EQ(RunModelCommand(dir, ShellQuoted(second)).out, text.out);

  // --to model may come before FILE; without -o the XML goes to standard output with a final "\n".
  ToolRun xml = RunModelCommand(dir, "--to model " + ShellQuoted(first));
  EXPECT_EQ(xml.out, ReadFile(first) + "\n");
}

TEST_F(GelloModelCommand, WritesModelJSONToStandardOutputOrAFile) {
  // dir.Path("") is the folder root itself.
  std::string file = SavePackage(dir.Path(""), "Lab", "Test", g->GetAny().get());
  ToolRun json = RunModelCommand(dir, ShellQuoted(file) + " --to json");
  EXPECT_EQ(json.status, 0) << json.err;
  // One-space indent and CRLF breaks; a class lists its members before its ancestor.
  EXPECT_EQ(json.out,
            "{\r\n \"name\": \"Lab\",\r\n \"kind\": \"Package\",\r\n \"members\": [\r\n  {\r\n"
            "   \"name\": \"Test\",\r\n   \"kind\": \"Class\",\r\n   \"members\": [\r\n    {\r\n"
            "     \"name\": \"id\",\r\n     \"kind\": \"Property\",\r\n     \"type\": \"Integer\"\r\n    }\r\n"
            "   ],\r\n   \"ancestor\": \"Any\"\r\n  }\r\n ]\r\n}\n");
  std::string out = dir.Path("lab.json");
  EXPECT_EQ(RunModelCommand(dir, ShellQuoted(file) + " --to json -o " + ShellQuoted(out)).status, 0);
  // The file lacks the final "\n" that standard output adds.
  EXPECT_EQ(ReadFile(out) + "\n", json.out);
}

// Imports join the global scope from the model file's folder, then from the search path.
TEST_F(GelloModelCommand, ImportedPackagesResolveFromTheSearchPath) {
  // Staff is saved in lib and Ward in app, so Ward's model folder alone cannot resolve Staff.
  std::filesystem::create_directories(dir.Path("lib"));
  std::filesystem::create_directories(dir.Path("app"));
  SavePackage(dir.Path("lib"), "Staff", "Person", g->GetAny().get());
  auto person = TRTTIClass::CreateAsScope("Person", true);  // a reference to the imported class
  std::string app = SavePackage(dir.Path("app"), "Ward", "Nurse", person.get(), "Staff");

  ToolRun alone = RunModelCommand(dir, ShellQuoted(app));
  EXPECT_EQ(alone.status, 0) << alone.err;
  EXPECT_NE(alone.out.find("class Nurse extends Person /* unresolved */"), std::string::npos) << alone.out;
  EXPECT_NE(alone.err.find("imported package Staff not found"), std::string::npos) << alone.err;

  // Search path entries are separated by ';'; the missing "none" folder is passed over without a
  // message, since standard error stays empty.
  ToolRun joined =
      RunModelCommand(dir, ShellQuoted(app) + " --search-path " + ShellQuoted(dir.Path("none") + ";" + dir.Path("lib")));
  EXPECT_EQ(joined.status, 0) << joined.err;
  EXPECT_NE(joined.out.find("class Nurse extends Person\r\n"), std::string::npos) << joined.out;
  EXPECT_EQ(joined.err, "");
}

TEST_F(GelloModelCommand, FailuresExitWithStatus3AndAMessage) {
  // A valid model, truncated XML, an unknown extension, and an XMI file with no uml:Model element.
  std::string good = SavePackage(dir.Path(""), "Lab", "Test", g->GetAny().get());
  std::string bad = dir.Write("Bad.model", "<?xml version=\"1.0\"?><GELLO kind=\"Package\"><members>");
  std::string foreign = dir.Write("Lab.txt", "Lab");
  std::string notXMI = dir.Write("Lab.xmi", "<xmi />");
  const struct {
    std::string arguments;
    std::string error;  // a part of standard error
  } cases[] = {
      {ShellQuoted(foreign), "gello: unsupported model file type \".txt\""},
      {ShellQuoted(notXMI), "Lab.xmi: no \"uml:Model\" element in the document"},
      {ShellQuoted(good) + " --to pdf", "gello model: --to: unsupported output format \"pdf\""},
      {ShellQuoted(dir.Path("Absent.model")), "gello: cannot open file"},
      {ShellQuoted(bad), "gello: XML error at line: "},
      {"", "gello model: FILE is missing"},
      {ShellQuoted(good) + " --to", "gello model: option --to needs a value (FORMAT)"},
      {ShellQuoted(good) + " " + ShellQuoted(good), "gello model: unexpected argument "},
      {ShellQuoted(good) + " -o " + ShellQuoted(dir.Path("no/such/folder/out.model")) + " --to model",
       "gello: Cannot create file"},
  };
  // Every failure exits with status 3 and prints nothing on standard output; the message is
  // matched anywhere in standard error, since some begin with a file path.
  for (const auto& c : cases) {
    ToolRun run = RunModelCommand(dir, c.arguments);
    EXPECT_EQ(run.status, 3) << c.arguments;
    EXPECT_NE(run.err.find(c.error), std::string::npos) << c.arguments << " -> " << run.err;
    EXPECT_EQ(run.out, "") << c.arguments;
  }
}

}  // namespace
}  // namespace gello
