// ExamplesTest: the shipped examples and the shipped default model compile with the built `gello` tool.
#include "GelloToolTest.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

namespace {

using gello::test::GelloToolTest;
using gello::test::ToolRun;

namespace fs = std::filesystem;

constexpr const char* kValidStatus = "GELLO is valid, no compile errors found in context of current model\n";

using ExamplesTest = GelloToolTest;

// The files of `folder` with extension `ext`, by name.
std::vector<fs::path> FilesWithExtension(const fs::path& folder, const std::string& ext) {
  std::vector<fs::path> files;
  for (const auto& entry : fs::directory_iterator(folder))
    if (entry.path().extension() == ext) files.push_back(entry.path());
  std::sort(files.begin(), files.end());
  return files;
}

// A compile that reported no error and ended with the valid status line.
void ExpectValidCompile(const ToolRun& run, const fs::path& file) {
  EXPECT_EQ(run.status, 0) << file << '\n' << run.out << run.err;
  EXPECT_EQ(run.out.find("Error:"), std::string::npos) << file << '\n' << run.out;
  EXPECT_TRUE(run.out.ends_with(kValidStatus)) << file << '\n' << run.out;
}

// The examples are compiled in a copy, so the model files their compiles write stay out of the
// source tree. Model sources go first, as a user would build them; the scripts then load them.
TEST_F(ExamplesTest, EveryExampleCompilesWithoutErrors) {
  fs::path copy = dir_ / "examples";
  fs::copy(GELLO_EXAMPLES_DIR, copy, fs::copy_options::recursive);
  std::vector<fs::path> modelSources = FilesWithExtension(copy, ".gello_model");
  std::vector<fs::path> scripts = FilesWithExtension(copy, ".gello");
  ASSERT_FALSE(modelSources.empty());
  ASSERT_FALSE(scripts.empty());
  for (const fs::path& source : modelSources) {
    ExpectValidCompile(Gello("compile " + source.string()), source);
    EXPECT_TRUE(fs::exists(fs::path(source).replace_extension(".model"))) << source;
  }
  for (const fs::path& script : scripts) ExpectValidCompile(Gello("compile " + script.string()), script);
}

TEST_F(ExamplesTest, EveryTestDataFileBelongsToAScriptAndIsWellFormed) {
  std::vector<fs::path> dataFiles = FilesWithExtension(GELLO_EXAMPLES_DIR, ".xml");
  ASSERT_FALSE(dataFiles.empty());
  for (const fs::path& data : dataFiles) {
    EXPECT_TRUE(fs::exists(fs::path(data).replace_extension(".gello"))) << data;
    ToolRun run = Gello("xml " + data.string());
    EXPECT_EQ(run.status, 0) << data << '\n' << run.err;
  }
}

// The source compiles in a folder of its own into a model file that the tool reads back.
TEST_F(ExamplesTest, DefaultModelSourceCompilesIntoItsModelFile) {
  fs::path source = dir_ / "HL7v3Rim.gello_model";
  fs::copy_file(fs::path(GELLO_MODELS_SOURCE_DIR) / "HL7v3Rim.gello_model", source);
  ToolRun compile = Gello("compile " + source.string());
  ExpectValidCompile(compile, source);
  EXPECT_EQ(compile.out, kValidStatus);
  ASSERT_TRUE(Exists("HL7v3Rim.model"));

  ToolRun text = Gello("model " + (dir_ / "HL7v3Rim.model").string());
  ASSERT_EQ(text.status, 0) << text.err;
  const char* classes[] = {
      "class Act extends InfrastructureRoot",   "class Observation extends Act",
      "class SubstanceAdministration extends Act", "class Procedure extends Act",
      "class Entity extends InfrastructureRoot", "class Person extends LivingSubject",
      "class Material extends Entity",           "class Role extends InfrastructureRoot",
      "class Patient extends Role",              "class Participation extends InfrastructureRoot",
      "class ActRelationship extends InfrastructureRoot",
      "class CS extends CV",                     "class CE extends CD",
      "class II extends ANY",                    "class PQ extends QTY",
      "class TS extends QTY",                    "class IVL_TS extends ANY",
      "class ST extends ED",
  };
  for (const char* declaration : classes) EXPECT_NE(text.out.find(declaration), std::string::npos) << declaration;
}

// The build's compiled model is where the tool looks by default (the models folder beside the
// tool's folder): by import, and as the default model.
TEST_F(ExamplesTest, ShippedModelIsFoundWithoutASearchPath) {
  ASSERT_TRUE(fs::exists(fs::path(GELLO_SHIPPED_MODELS_DIR) / "HL7v3Rim.model"));
  const char* query =
      "context Observation\n"
      "let flagged : Boolean = interpretationCode->exists(c | c.code = 'H')\n"
      "let started : String = effectiveTime.low.value\n"
      "in participation->select(p | p.typeCode = 'SBJ').role.player.classCode\n";
  ToolRun imported = Gello("compile --no-output " + File("imported.gello", std::string("imports HL7v3Rim\n") + query));
  ExpectValidCompile(imported, "imported.gello");
  ToolRun byDefault = Gello("compile --no-output --default-model HL7v3Rim " + File("default.gello", query));
  ExpectValidCompile(byDefault, "default.gello");

  ToolRun without = Gello("compile --no-output " + File("without.gello", query));
  EXPECT_EQ(without.status, 1) << without.out;
  EXPECT_NE(without.out.find("interpretationCode --> variable not defined at this scope"), std::string::npos)
      << without.out;
}

}  // namespace
