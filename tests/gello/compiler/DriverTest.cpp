// DriverTest: search-path resolution, package loading with imports and factories, rebuilds of model sources, output files, the compiled program.
#include "CompilerTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace gello::testing {
namespace {

// Exact whole-line match. Used on status lists, where the order of "loading package" lines and any
// other status lines around them do not matter.
bool Contains(const std::vector<std::string>& lines, const std::string& line) {
  return std::find(lines.begin(), lines.end(), line) != lines.end();
}

// Compiles a model source file in place, writing its packages' ".model" files beside it.
void BuildModel(const TempFolder& folder, const std::string& sourceName, const std::string& searchPath = "") {
  CompileOptions build;
  build.fileName = folder.Path(sourceName);
  // noOutput 0 lets the compile write its ".model" files; a later test shows that 1 suppresses
  // writing even for a clean script.
  build.noOutput = 0;
  build.searchPath = searchPath;
  // The text is empty and a file name is set, so the compile works on the named source, just as
  // the script and model-source cases below do.
  Compilation c("", build);
  // ASSERT_* in a void helper returns only from the helper and not from the calling test. Callers
  // that depend on the build therefore check the written ".model" file again themselves.
  ASSERT_EQ(c.Lines(), std::vector<std::string>{}) << sourceName;
  ASSERT_EQ(c.Failure(), "") << sourceName;
}

// Only the search path and the default model are set; every other option keeps its default, so
// tree mode and output stay as a plain Compilation has them.
CompileOptions Searching(const std::string& path, const std::string& defaultModel = "") {
  CompileOptions options;
  options.searchPath = path;
  options.defaultModel = defaultModel;
  return options;
}

TEST(DriverTest, ResolveFileFollowsTheSearchPath) {
  TempFolder folder;
  const std::string root = folder.Root().string();
  folder.Write("lib/A.gello_model", "");
  folder.Write("my models/B.model", "");
  folder.Write("lib/C.coremif", "");
  folder.Write("plain.txt", "");
  // Two folders separated by ';'. The second is quoted because its name contains a blank.
  Compilation c("1", Searching(root + "/lib;\"" + root + "/my models\""));
  const Gello_rev2a_norwYaccClass& parser = c.Parser();
  // A name that already names an existing file comes back unchanged, even though its extension is
  // not in the list.
  EXPECT_EQ(parser.ResolveFile(folder.Path("plain.txt"), ".model"), folder.Path("plain.txt"));
  EXPECT_EQ(parser.ResolveFile("A", ".gello_model"), root + "/lib/A.gello_model");
  EXPECT_EQ(parser.ResolveFile("B", ".model"), root + "/my models/B.model");
  // The extension list may be split by a blank or by a comma. C has no ".mif" in either folder, so
  // ".coremif" is the one found.
  EXPECT_EQ(parser.ResolveFile("C", ".mif .coremif"), root + "/lib/C.coremif");
  EXPECT_EQ(parser.ResolveFile("C", ".mif,.coremif"), root + "/lib/C.coremif");
  // A name found nowhere comes back as given, with no folder or extension added.
  EXPECT_EQ(parser.ResolveFile("Missing", ".model"), "Missing");
  // Outside quotes a blank ends a folder name.
  Compilation unquoted("1", Searching(root + "/my models"));
  // Unquoted, "my models" splits at the blank into "…/my" and "models", and neither holds B.model,
  // so the bare name is returned.
  EXPECT_EQ(unquoted.Parser().ResolveFile("B", ".model"), "B");
}

TEST(DriverTest, PackagesAndScriptsWriteTheirOutputFiles) {
  TempFolder folder;
  folder.Write("two.gello_model",
               "package First class A x : Integer endpackage\n"
               "package Second class B extends Missing endpackage\n"
               "package Third class C endpackage");
  // Output is driven by fileName: the packages go into ".model" files named after each package,
  // not after the source file.
  CompileOptions build;
  build.fileName = folder.Path("two.gello_model");
  build.noOutput = 0;
  Compilation packages("", build);
  // The single error is the undefined base class Missing in Second.
  EXPECT_EQ(packages.Errors(), 1);
  EXPECT_TRUE(folder.Exists("First.model"));
  // A package declared with or after an error is not written.
  EXPECT_FALSE(folder.Exists("Second.model"));
  EXPECT_FALSE(folder.Exists("Third.model"));
  // A model source writes package models only, never a ".gello_output" file.
  EXPECT_FALSE(folder.Exists("two.gello_output"));

  // One script run: its text, the noOutput flag and whether "script.gello_output" should exist
  // afterwards.
  struct ScriptCase {
    const char* text;
    std::uint8_t noOutput;
    bool written;
  };
  // Case by case: a clean script is written; "1 + 'a'" has a type error and is not written; a
  // clean script with noOutput 1 is not written either.
  for (const ScriptCase& s : {ScriptCase{"1 + 2", 0, true}, ScriptCase{"1 + 'a'", 0, false},
                              ScriptCase{"1 + 2", 1, false}}) {
    std::string file = folder.Write("script.gello", s.text);
    CompileOptions options;
    options.fileName = file;
    options.noOutput = s.noOutput;
    Compilation script("", options);
    EXPECT_EQ(folder.Exists("script.gello_output"), s.written) << s.text << " " << int(s.noOutput);
    // Deletes the output so the next case starts without it. When no file exists, remove returns
    // false and does not throw.
    std::filesystem::remove(folder.Path("script.gello_output"));
  }
  // Without a file name nothing is written anywhere.
  CompileOptions unnamed;
  unnamed.noOutput = 0;
  // A text and no file name. The check below looks for "Unnamed.model" relative to the current
  // working directory.
  Compilation text("package Unnamed class U endpackage", unnamed);
  EXPECT_EQ(text.Errors(), 0);
  EXPECT_FALSE(std::filesystem::exists("Unnamed.model"));
}

TEST(DriverTest, DefaultModelIsLoadedWithItsImportsAndFactory) {
  TempFolder folder;
  folder.Write("Care.gello_model",
               "package Care imports Codes\n"
               "  class Patient age : Integer\n"
               "  class Factory newPatient(age : Integer) : Patient\n"
               "endpackage");
  folder.Write("Codes.gello_model", "package Codes class Code value : String endpackage");
  // Codes must be built first. Care imports it, and Care's build resolves that import on the
  // search path given to the next call.
  BuildModel(folder, "Codes.gello_model");
  // Gives the folder as the search path so Care's import finds the Codes.model just written.
  BuildModel(folder, "Care.gello_model", folder.Root().string());
  ASSERT_TRUE(folder.Exists("Care.model"));

  // Only Care is named as the default model. Patient and the factory method come from Care, while
  // Code resolves only because Care's import of Codes is loaded too.
  Compilation c("let ps : Sequence(Patient) = Sequence{factory.newPatient(3)}\n"
                "let k : Code = null\n"
                "ps.age",
                Searching(folder.Root().string(), "Care"));
  EXPECT_EQ(c.Lines(), std::vector<std::string>{});
  // Navigating the attribute age over a Sequence(Patient) yields one Integer per element, so the
  // result type is Sequence(Integer).
  EXPECT_EQ(c.ResultTypeName(), "Sequence(Integer)");
  EXPECT_TRUE(Contains(c.Status(), "loading package Care"));
  EXPECT_TRUE(Contains(c.Status(), "loading package Codes"));
  // The default model becomes an import of the main package.
  EXPECT_TRUE(c.Parser().MainPackage->GetImports()->Find("Care"));
  // The indirectly imported Codes is a member of the parser's Globals, not only of Care.
  EXPECT_TRUE(FindLocalMemberAs<IRTTIPackage>(c.Parser().Globals.get(), "Codes"));
}

TEST(DriverTest, DefaultModelThatCannotBeLoaded) {
  Compilation missing("1", Searching("", "Nowhere"));
  EXPECT_EQ(missing.Lines(), std::vector<std::string>{"Error: line 1 offset 0 - failed to load Nowhere.model"});

  // A model source does not load the default model.
  TempFolder folder;
  CompileOptions source = Searching("", "Nowhere");
  source.fileName = folder.Write("m.gello_model", "package M class A endpackage");
  // Compiling a ".gello_model" source skips the default model, so the missing Nowhere produces no
  // line.
  Compilation model("", source);
  EXPECT_EQ(model.Lines(), std::vector<std::string>{});

  // Init on its own (no text being read) counts the failure without a line.
  Compilation idle("1");
  // Reuses the parser of a finished compile and sets the default model and message sink by hand
  // before calling Init directly.
  Gello_rev2a_norwYaccClass& parser = idle.Parser();
  parser.DefaultModel = "Nowhere";
  std::vector<std::string> lines;
  // Points Messages at a local vector so that any line Init wrote would show up here.
  parser.Messages = &lines;
  parser.Init();
  // The failure still counts as one error even though no message line is produced.
  EXPECT_EQ(parser.ErrorCount, 1);
  EXPECT_TRUE(lines.empty());
}

// lib/P.gello_model newer than models/P.model: rebuilt into lib/P.model, which is then loaded.
TEST(DriverTest, OutOfDateSourceIsRebuiltAndLoaded) {
  TempFolder folder;
  folder.Write("models/P.gello_model", "package P class Old endpackage");
  // Builds P with class Old into models, then deletes that source, so models holds only the
  // compiled P.model.
  BuildModel(folder, "models/P.gello_model");
  std::filesystem::remove(folder.Path("models/P.gello_model"));
  // A negative Age moves models/P.model back in time, so the lib source written next is newer than
  // it.
  folder.Age("models/P.model", -100);
  folder.Write("lib/P.gello_model", "package P class New endpackage");
  // lib comes before models, so the lib source is the one found for P.
  const std::string path = folder.Path("lib") + ";" + folder.Path("models");

  // The class New exists only in the lib source, so this compiles cleanly only if the rebuilt
  // model is the one loaded.
  Compilation c("imports P\nlet n : New = null\nn", Searching(path));
  EXPECT_EQ(c.Lines(), std::vector<std::string>{"Warning: line 1 offset 8 P --> package P is out of date - rebuilding"});
  // The rebuild is written beside its source in lib, not over models/P.model.
  EXPECT_TRUE(folder.Exists("lib/P.model"));
  EXPECT_TRUE(Contains(c.Status(), "loading package P"));

  // The default model is never rebuilt: the old compiled model is loaded.
  folder.Write("models/P.gello_model", "package P class Newer endpackage");
  // The models source now declares Newer and is newer than P.model, yet Old still resolves and no
  // rebuild warning appears.
  Compilation stillOld("let o : Old = null\no", Searching(folder.Path("models"), "P"));
  EXPECT_EQ(stillOld.Lines(), std::vector<std::string>{});
}

TEST(DriverTest, RebuildAllRecompilesNewerModelsToo) {
  TempFolder folder;
  folder.Write("P.gello_model", "package P class A endpackage");
  BuildModel(folder, "P.gello_model");
  // After the build, the source is aged, rewritten with class B and aged again, so it ends up
  // older than P.model and would not count as out of date.
  folder.Age("P.gello_model", -100);
  folder.Write("P.gello_model", "package P class B endpackage");
  folder.Age("P.gello_model", -100);  // older than P.model again
  CompileOptions all = Searching(folder.Root().string());
  // rebuildAll recompiles imported sources even when their compiled model is newer.
  all.rebuildAll = 1;
  Compilation c("imports P\nlet b : B = null\nb", all);
  EXPECT_EQ(c.Lines(), std::vector<std::string>{});
  EXPECT_TRUE(Contains(c.Status(), "rebuilding package P"));
  // Runs after the forced rebuild has already rewritten P.model with class B, so B resolves
  // without any rebuild.
  Compilation without("imports P\nlet b : B = null\nb", Searching(folder.Root().string()));
  EXPECT_EQ(without.Lines(), std::vector<std::string>{});
}

TEST(DriverTest, FailedRebuilds) {
  TempFolder folder;
  folder.Write("P.gello_model", "package P class A endpackage");
  BuildModel(folder, "P.gello_model");
  // Ages the model so the rewritten source below is newer and gets rebuilt.
  folder.Age("P.model", -100);
  // Errors in the source: its message lines, named by the source's file, then the import's error;
  // the old model is not loaded, and what the package would have declared is not reported again.
  folder.Write("P.gello_model", "package P class A extends Missing endpackage");
  Compilation semantic("imports P\nlet a : A = null\na", Searching(folder.Root().string()));
  // On a size mismatch, the last line is printed to show where the run ended.
  ASSERT_EQ(semantic.Lines().size(), 3u) << semantic.Lines().back();
  EXPECT_EQ(semantic.Lines()[0], "Warning: line 1 offset 8 P --> package P is out of date - rebuilding");
  // rfind(prefix, 0) == 0 is a prefix test. Nested messages carry the source file name in front of
  // "Error:".
  EXPECT_EQ(semantic.Lines()[1].rfind("P.gello_model: Error: line 1 offset ", 0), 0u) << semantic.Lines()[1];
  EXPECT_NE(semantic.Lines()[1].find("Missing"), std::string::npos) << semantic.Lines()[1];
  EXPECT_EQ(semantic.Lines()[2], "Error: line 1 offset 8 P --> unable to load package P");
  // Errors from the nested compile are counted as well as the import's own error, so the total
  // exceeds one.
  EXPECT_GT(semantic.Errors(), 1);
  // A syntax error ends the nested compile: the load fails with the exception's message.
  folder.Write("P.gello_model", "package P class endpackage");
  // A syntax error yields no file-prefixed line. The exception message, followed by " importing
  // package P", is reported at the import's position instead.
  Compilation syntax("imports P\n1", Searching(folder.Root().string()));
  EXPECT_EQ(syntax.Lines(),
            (std::vector<std::string>{
                "Warning: line 1 offset 8 P --> package P is out of date - rebuilding",
                "Error: line 1 offset 8 P --> Exception SSException: SSYacc0105e: SyncErr failed, no valid token importing "
                "package P",
                "Error: line 1 offset 8 P --> unable to load package P"}));
}

TEST(DriverTest, SourcesThatImportEachOtherAreRebuiltOnce) {
  TempFolder folder;
  folder.Write("A.gello_model", "package A class X endpackage");
  folder.Write("B.gello_model", "package B class Y endpackage");
  BuildModel(folder, "A.gello_model");
  BuildModel(folder, "B.gello_model");
  folder.Age("A.model", -100);
  // Both models are built while neither source imports anything, then both are aged so the sources
  // written next are newer.
  folder.Age("B.model", -100);
  folder.Write("A.gello_model", "package A imports B class X y : Y endpackage");
  folder.Write("B.gello_model", "package B imports A class Y x : X endpackage");
  // Importing A rebuilds A, which imports B, which is also stale and imports A back. The compile
  // must still finish with no errors and no failure.
  Compilation c("imports A\nlet x : X = null\nx", Searching(folder.Root().string()));
  EXPECT_EQ(c.Errors(), 0);
  EXPECT_EQ(c.Failure(), "");
  // A.model had been aged by 100, so a time no older than the new source minus one second shows it
  // was rewritten. The one-second margin allows for coarse file times.
  EXPECT_GT(std::filesystem::last_write_time(folder.Path("A.model")),
            std::filesystem::last_write_time(folder.Path("A.gello_model")) - std::chrono::seconds(1));
}

TEST(DriverTest, ImportFailuresAreReportedWithTheException) {
  TempFolder folder;
  // A MIF file wins over a compiled model of the same name.
  folder.Write("P.gello_model", "package P class A endpackage");
  BuildModel(folder, "P.gello_model");
  folder.Write("P.mif", "not a MIF file");
  // The valid P.model is ignored: the unreadable P.mif is tried and its exception fails the
  // import.
  Compilation mif("imports P\n1", Searching(folder.Root().string()));
  // Exactly two lines: the exception, with " importing package P" after it, then the general load
  // failure.
  ASSERT_EQ(mif.Lines().size(), 2u);
  EXPECT_EQ(mif.Lines()[0].rfind("Error: line 1 offset 8 P --> Exception ", 0), 0u) << mif.Lines()[0];
  EXPECT_NE(mif.Lines()[0].find(" importing package P"), std::string::npos);
  EXPECT_EQ(mif.Lines()[1], "Error: line 1 offset 8 P --> unable to load package P");

  // A file that starts like a model but is not one fails with an exception in the same two-line
  // form.
  folder.Write("Q.model", "<GELLO this is not a model");
  Compilation broken("imports Q\n1", Searching(folder.Root().string()));
  ASSERT_EQ(broken.Lines().size(), 2u);
  EXPECT_EQ(broken.Lines()[0].rfind("Error: line 1 offset 8 Q --> Exception ", 0), 0u) << broken.Lines()[0];
  EXPECT_NE(broken.Lines()[0].find(" importing package Q"), std::string::npos);
}

TEST(DriverTest, CompiledProgramRecordsTheLinesWithCode) {
  Compilation c("let a : Integer = 1\nlet b : Integer = a + 2\nb * 3");
  ASSERT_EQ(c.Errors(), 0);
  // CompiledProgram hands back a reference to the VM, which holds the generated code.
  util::Ref<TGelloVM> vm = c.Compiler().CompiledProgram();
  ASSERT_TRUE(vm);
  EXPECT_GT(vm->CodeCount(), 0);
  std::vector<std::int32_t> lines;
  for (const util::Ref<IRTTILineInfo>& info : c.Parser().LineInfos) lines.push_back(info->GetLine());
  EXPECT_TRUE(std::find(lines.begin(), lines.end(), 2) != lines.end());

  // The code generator's remarks become warning lines of their source line.
  Compilation remark("package P class A f(n : Integer) : Integer endpackage\ncontext A\nf(2) + 1");
  ASSERT_EQ(remark.Errors(), 0);
  // Code generation produces the remark, so the program must be compiled before the lines are
  // checked.
  remark.Compiler().CompiledProgram();
  ASSERT_EQ(remark.Lines().size(), 1u);
  EXPECT_EQ(remark.Lines()[0].rfind("Warning: line 3 offset 0 - method f ", 0), 0u) << remark.Lines()[0];
  // The remark is a warning line only and does not add to the error count.
  EXPECT_EQ(remark.Errors(), 0);
}

// Each script fails on line 3: in its main code, in an iteration body whose operation starts on
// line 2, and in a GELLO method called from line 6. The program tells the line of the failure.
TEST(DriverTest, CompiledProgramTellsTheLineOfARunTimeError) {
  const char* scripts[] = {
      "let a : Integer = 0\nlet b : Integer = 7\nlet c : Integer = b div a\nc",
      "let zero : Integer = 0\nlet ys : Sequence(Integer) = Sequence{1, 2}->collect(x |\n  x div zero)\nys",
      "package P class A\n  half(n : Integer) : Integer =\n    n div 0\nendpackage\ncontext A\nhalf(4)",
  };
  for (const char* script : scripts) {
    // Tags every failure below with the script that caused it.
    SCOPED_TRACE(script);
    Compilation c(script);
    ASSERT_EQ(c.Lines(), std::vector<std::string>{});
    util::Ref<TGelloVM> vm = c.Compiler().CompiledProgram();
    std::string message;
    try {
      // An EOCLException leaves its message. Any other exception escapes and fails the test, and
      // no exception at all leaves the message empty, so the next check fails.
      vm->Run(nullptr, nullptr);
    } catch (const EOCLException& e) {
      message = e.Message();
    }
    EXPECT_EQ(message, "Division by zero");
    // The VM reports the failing source line, whether it fails in main code, in a collect body or
    // inside a called method.
    EXPECT_EQ(vm->FailureLine(), 3);
  }
}

}  // namespace
}  // namespace gello::testing
