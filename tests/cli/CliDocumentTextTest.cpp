// `gello` on HL7 v3 style documents whose data types carry their values as element text: a
// CDA-like document queried through a model imported from a schema set and through the shipped
// HL7v3Rim, and the package text of every schema fixture compiled again.
#include "GelloToolTest.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using gello::test::GelloToolTest;
using gello::test::ShellQuoted;
using gello::test::ToolRun;

std::string Fixture(const std::string& name) { return ShellQuoted(std::string(GELLO_INTERCHANGE_DIR) + "/" + name); }

bool Contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

using SchemaImport = GelloToolTest;

// Written as package text, every import compiles again: no nameless property, no class the text
// cannot declare. (A package text cannot be empty: foreign.xsd, a schema of another namespace,
// imports nothing, and is only checked for that.)
TEST_F(SchemaImport, EverySchemaFixtureWritesPackageTextThatCompiles) {
  std::vector<fs::path> schemas;
  for (const auto& entry : fs::recursive_directory_iterator(GELLO_INTERCHANGE_DIR))
    if (entry.path().extension() == ".xsd") schemas.push_back(entry.path());
  ASSERT_FALSE(schemas.empty());
  for (const fs::path& schema : schemas) {
    std::string text = (dir_ / (schema.stem().string() + ".gello_model")).string();
    ToolRun written = Gello("model " + ShellQuoted(schema.string()) + " --to gello -o " + ShellQuoted(text));
    ASSERT_EQ(written.status, 0) << schema << written.err;
    if (schema.filename() == "foreign.xsd") {
      EXPECT_FALSE(Contains(Gello("model " + ShellQuoted(schema.string())).out, "class ")) << schema;
      continue;
    }
    ToolRun compiled = Gello("model " + ShellQuoted(text));
    EXPECT_EQ(compiled.status, 0) << schema << compiled.err;
    EXPECT_FALSE(Contains(compiled.err, "Error")) << schema << compiled.err;
  }
}

// Runs a script on a document and checks the text results. Names, titles and narrative are
// element text in the documents; the scripts join each list of texts with "|".
class DocumentQuery : public GelloToolTest {
protected:
  void ExpectResults(const std::string& script, const std::string& document,
                     std::initializer_list<const char*> lines) {
    ToolRun run = Gello("run " + ShellQuoted(File("summary.gello", script)) + " --data " + Fixture(document) +
                        " --format text --no-output");
    ASSERT_EQ(run.status, 0) << run.err;
    for (const char* line : lines) EXPECT_TRUE(Contains(run.out, line)) << line << run.out;
  }
};

TEST_F(DocumentQuery, ACdaDocumentThroughAnImportedSchemaSet) {
  ToolRun imported = Gello("model " + Fixture("cda/CDA.xsd") + " --to gello -o " +
                           ShellQuoted((dir_ / "CDA.gello_model").string()));
  ASSERT_EQ(imported.status, 0) << imported.err;
  ExpectResults(
      "imports CDA\n"
      "context InfrastructureRoot\n"
      "  def: joined(texts : Sequence(String)) : String = texts->iterate(t; s : String = '' | s.concat(t).concat('|'))\n"
      "  def: nameParts(p : POCD_MT000040_Patient, wantGiven : Boolean) : Sequence(String) =\n"
      "    p.name->iterate(n; all : Sequence(String) = Sequence{} |\n"
      "      all->union(if wantGiven then n.given.value else n.family.value endif))\n"
      "let title : String = ClinicalDocument.title.value\n"
      "let patients : Sequence(POCD_MT000040_Patient) = ClinicalDocument.recordTarget.patientRole.patient\n"
      "let given : String = joined(patients->iterate(p; all : Sequence(String) = Sequence{} | all->union(nameParts(p, true))))\n"
      "let family : String = joined(patients->iterate(p; all : Sequence(String) = Sequence{} | all->union(nameParts(p, false))))\n"
      "let race : String = joined(patients->iterate(p; all : Sequence(String) = Sequence{} | all->union(p.raceCode.code)))\n"
      "let sections : Sequence(POCD_MT000040_Section) = ClinicalDocument.component.structuredBody.component.section\n"
      "let titles : String = joined(sections.title.value)\n"
      "let allergies : String = joined(sections->select(s | s.title.value = 'Allergies').text.value)\n"
      "let items : String = joined(sections->iterate(s; all : Sequence(String) = Sequence{} |\n"
      "  s.text.list->iterate(l; more : Sequence(String) = all | more->union(l.item.value))))\n"
      "let paragraph : String = joined(sections->iterate(s; all : Sequence(String) = Sequence{} | all->union(s.text.paragraph.value)))\n"
      "let bold : String = joined(sections->iterate(s; all : Sequence(String) = Sequence{} |\n"
      "  s.text.paragraph->iterate(p; more : Sequence(String) = all | more->union(p.content.value))))\n",
      "cda/discharge.xml",
      {"title = Discharge Summary\n", "given = Eve|Marie|\n", "family = Everywoman|\n",
       "race = 2106-3|\n",  // <sdtc:raceCode>, a referenced element
       "titles = Medications|Allergies|\n", "allergies = No known allergies.|\n",
       "items = Metformin 500 mg twice daily|Warfarin 5 mg: INR < 3|\n",  // one in CDATA
       // a paragraph's own text; its inline <content> holds its own
       "paragraph = Continue  10 mg daily.|\n", "bold = lisinopril|\n"});
}

// The same summary in the shipped model's classes: text content and the value attribute form
// (the allergies section's title) fill the same attributes.
TEST_F(DocumentQuery, ACdaLikeDocumentThroughHL7v3Rim) {
  ExpectResults(
      "imports HL7v3Rim\n"
      "context ActRelationship\n"
      "let title : String = target.title.value\n"
      "let names : Bag(EN) = target.participation->select(p | p.typeCode = 'RCT').role.player\n"
      "  ->iterate(e; all : Bag(EN) = Bag{} | all->union(e.name))\n"
      "let given : String = names->iterate(n; s : String = '' |\n"
      "  n.given->iterate(g; more : String = s | more.concat(g.value).concat('|')))\n"
      "let family : String = names->iterate(n; s : String = '' |\n"
      "  n.family->iterate(f; more : String = s | more.concat(f.value).concat('|')))\n"
      "let qualifier : String = names->iterate(n; s : String = '' |\n"
      "  n.family->iterate(f; more : String = s | more.concat(f.qualifier).concat('|')))\n"
      "let sections : Bag(Act) = target.outboundRelationship.target\n"
      "let titles : String = sections->iterate(a; s : String = '' | s.concat(a.title.value).concat('|'))\n"
      "let narrative : String = sections->iterate(a; s : String = '' | s.concat(a.text.value).concat('|'))\n",
      "cda/discharge-rim.xml",
      {"title = Discharge Summary\n", "given = Eve|Marie|\n", "family = Everywoman|\n", "qualifier = BR|\n",
       "titles = Medications|Allergies|\n", "narrative = Continue lisinopril 10 mg daily.|No known allergies.|\n"});
}

}  // namespace
