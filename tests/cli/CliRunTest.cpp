// `gello run`: compile, test data read with the context class, the run, the results in JSON and text; failures and their statuses.
#include "GelloToolTest.h"

#include <gtest/gtest.h>

namespace {

using gello::test::GelloToolTest;
using gello::test::ToolRun;

// A small model with the root class the test data starts from.
constexpr const char* kClinicModel = R"(package Clinic
  class Observation
    code : String
    value : Real
  class Patient
    name : String
    age : Integer
    observation : Sequence(Observation)
  class Registry
    patient : Sequence(Patient)
  class InfrastructureRoot
    registry : Registry
endpackage
)";

// Members of collection-typed properties per occurrence, attributes, element text, an empty
// element, and names the model does not know (skipped).
constexpr const char* kClinicData = R"(<registry>
  <patient name="Ann" age="70">
    <observation code="K"><value>5.6</value></observation>
    <observation code="Na" value="140"/>
    <unknown>skipped</unknown>
  </patient>
  <patient name="Bob" age="40"/>
  <patient age="81"><name>Cy</name></patient>
  <patient/>
</registry>
)";

// Against kClinicData, old keeps Ann (70) and Cy (81), so the result is their names; ages sums the
// three positive ages, 70 + 40 + 81 = 191, since the empty patient has none; anyHigh is true
// through Ann's 5.6 > 5.5.
constexpr const char* kOldPatients = R"(imports Clinic
context InfrastructureRoot
let patients : Sequence(Patient) = registry.patient
let old : Sequence(Patient) = patients->select(p | p.age > 65)
let anyHigh : Boolean = patients->exists(p | p.observation->exists(o | o.value > 5.5))
let ages : Integer = patients->select(p | p.age > 0)->iterate(p; sum : Integer = 0 | sum + p.age)
in old->collect(p | p.name)
)";

// Each test of this fixture starts with the Clinic model and data.xml written in dir_, after the
// base fixture's own set-up.
class GelloRunCommand : public GelloToolTest {
protected:
  void SetUp() override {
    GelloToolTest::SetUp();
    File("Clinic.gello_model", kClinicModel);
    File("data.xml", kClinicData);
  }
};

TEST_F(GelloRunCommand, PrintsTheResultsAsJSONWithCollectionsAsArrays) {
  std::string script = File("old.gello", kOldPatients);
  ToolRun run = Gello("run " + script + " --data " + (dir_ / "data.xml").string());
  // ASSERT, not EXPECT: after a failed run the output checks below would only add noise, so
  // standard error is shown instead.
  ASSERT_EQ(run.status, 0) << run.err;
  // The compile's verdict goes to standard error, the results to standard output.
  EXPECT_NE(run.err.find("GELLO is valid"), std::string::npos) << run.err;
  EXPECT_NE(run.out.find("\"#type\": \"GELLO_Results\""), std::string::npos) << run.out;
  // JSON is written with CRLF line ends and one space of indent per level, so the array's items
  // sit at two spaces and its closing bracket at one.
  EXPECT_NE(run.out.find("\"<Result>\": [\r\n  \"Ann\",\r\n  \"Cy\"\r\n ]"), std::string::npos) << run.out;
  EXPECT_NE(run.out.find("\"anyHigh\": true"), std::string::npos) << run.out;
  EXPECT_NE(run.out.find("\"ages\": 191"), std::string::npos) << run.out;
  // Ann's two observations, one from element text and one from an attribute.
  EXPECT_NE(run.out.find("\"code\": \"K\",\r\n     \"value\": 5.6"), std::string::npos) << run.out;
  EXPECT_NE(run.out.find("\"code\": \"Na\",\r\n     \"value\": 140"), std::string::npos) << run.out;
  // The unknown element's text never reaches the output.
  EXPECT_EQ(run.out.find("skipped"), std::string::npos);
}

// What the loader skipped is told on standard error after the compile's lines, with the data file's
// name, the line and the element path, and counted in one line; the run goes on.
TEST_F(GelloRunCommand, TellsWhatTheDataLoadSkipped) {
  std::string script = File("old.gello", kOldPatients);
  std::string data = File("warn.xml", R"(<registry>
  <patient name="Ann" age="70">
    <observation code="K" value="13,8"/>
    <agee>70</agee>
  </patient>
</registry>
)");
  ToolRun run = Gello("run " + script + " --data " + data);
  // Warnings alone leave the status at 0.
  ASSERT_EQ(run.status, 0) << run.err;
  const std::string expected =
      "GELLO is valid, no compile errors found in context of current model\n" + data +
      ":3: warning: '13,8' is not a valid floating point value; the value is left out "
      "(/registry/patient/observation/@value)\n" +
      data + ":4: warning: Patient has no property \"agee\"; the element is skipped (/registry/patient/agee)\n" +
      data + ": 2 warnings while reading the data\n";
  // Matching the whole block as one substring checks the order and that nothing comes between the
  // lines.
  EXPECT_NE(run.err.find(expected), std::string::npos) << run.err;
  // Ann stays in the result: the bad value costs only that value, and the stray element only
  // itself.
  EXPECT_NE(run.out.find("\"<Result>\": [\r\n  \"Ann\"\r\n ]"), std::string::npos) << run.out;
}

TEST_F(GelloRunCommand, PrintsOneLinePerRecordedNameAsText) {
  std::string script = File("text.gello", R"(imports Clinic
context InfrastructureRoot
let count : Integer = registry.patient->size()
let missing : String = null
let names : Sequence(String) = registry.patient->collect(p | p.name)
in if count > 3 then 'many' else 'few' endif
)");
  ToolRun run = Gello("run " + script + " --format text --data " + (dir_ / "data.xml").string());
  ASSERT_EQ(run.status, 0) << run.err;
  // count is 4 because the empty <patient/> still counts, so the if takes 'many'; the fourth
  // patient has no name, giving null in names. Strings inside a collection are quoted, the
  // top-level result is not.
  EXPECT_EQ(run.out, "count = 4\nmissing = null\nnames = ['Ann', 'Bob', 'Cy', null]\n<Result> = many\n");
}

// --result prints the final value alone, --select the variables named (in the order named), in
// either format; a collection or tuple in text is written out, nested.
TEST_F(GelloRunCommand, ResultOrSelectedVariables) {
  // No imports or context here, so the script runs without data.
  std::string script = File("parts.gello", R"(let n : Integer = 2
let words : Sequence(String) = Sequence{'a b', 'c'}
let nested : Sequence(Sequence(Integer)) = Sequence{Sequence{1}, Sequence{2, 3}}
in Tuple{count : Integer = n, inner = Tuple{words = words, none = null}}
)");
  // In JSON a tuple carries "#type" and its null member none is left out, while text shows none =
  // null; --select gives a plain object in the order named.
  const struct {
    const char* options;
    const char* out;
  } cases[] = {
      {"--result --format text", "{count = 2, inner = {words = ['a b', 'c'], none = null}}\n"},
      {"--result", "{\r\n \"#type\": \"Tuple\",\r\n \"count\": 2,\r\n \"inner\": {\r\n  \"#type\": \"Tuple\",\r\n"
                   "  \"words\": [\r\n   \"a b\",\r\n   \"c\"\r\n  ]\r\n }\r\n}\n"},
      {"--select nested,n --format text", "nested = [[1], [2, 3]]\nn = 2\n"},
      {"--select n,words", "{\r\n \"n\": 2,\r\n \"words\": [\r\n  \"a b\",\r\n  \"c\"\r\n ]\r\n}\n"},
      {"--format text", "n = 2\nwords = ['a b', 'c']\nnested = [[1], [2, 3]]\n"
                        "<Result> = {count = 2, inner = {words = ['a b', 'c'], none = null}}\n"},
  };
  for (const auto& c : cases) {
    ToolRun run = Gello("run --no-output " + script + " " + c.options);
    EXPECT_EQ(run.status, 0) << c.options << "\n" << run.err;
    EXPECT_EQ(run.out, c.out) << c.options;
  }
  // An unknown name fails the whole selection: status 3 and nothing printed, even for the known n.
  ToolRun unknown = Gello("run --no-output " + script + " --select n,nope");
  EXPECT_EQ(unknown.status, 3);
  EXPECT_NE(unknown.err.find("gello: --select: the results hold no variable nope\n"), std::string::npos) << unknown.err;
  EXPECT_EQ(unknown.out, "");
  // Giving both options is a usage error with this exact message.
  ToolRun both = Gello("run --no-output " + script + " --select n --result");
  EXPECT_EQ(both.status, 3);
  EXPECT_EQ(both.err, "gello run: --result and --select exclude each other (gello run --help lists the options)\n");
}

TEST_F(GelloRunCommand, RunsAScriptWithoutDataOrContext) {
  // Without imports, context or --data the script still runs; the result is the squares 1, 4, 9.
  ToolRun run = Gello("run " + File("plain.gello", "let xs : Sequence(Integer) = Sequence{1, 2, 3}\nxs->collect(x | x * x)"));
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_NE(run.out.find("\"<Result>\": [\r\n  1,\r\n  4,\r\n  9\r\n ]"), std::string::npos) << run.out;
}

// Statuses by kind: 1 for compile errors, 2 for syntax failures, 3 for usage, file, model and data
// problems, 4 for run-time errors; every failure leaves standard output empty.
TEST_F(GelloRunCommand, FailuresEndWithTheirStatusAndNoResults) {
  std::string data = (dir_ / "data.xml").string();
  // Unclosed elements make this file malformed XML for the malformed data case.
  File("broken.xml", "<registry><patient name=\"Ann\">");
  struct Case {
    const char* name;
    std::string args;
    int status;
    const char* err;
  } cases[] = {
      {"compile error", File("e1.gello", "let x : Integer = 'text'\nx") + " --data " + data, 1,
       "GELLO syntax is OK, but has compile errors."},
      {"syntax failure", File("e2.gello", "let x : Integer = \nin"), 2, "GELLO syntax parse failed: "},
      {"no context class", File("e3.gello", "1 + 1") + " --data " + data, 3,
       "package does not contain the required class \"InfrastructureRoot\""},
      {"missing data", File("e4.gello", kOldPatients) + " --data " + (dir_ / "none.xml").string(), 3,
       "cannot open file"},
      {"malformed data", File("e5.gello", kOldPatients) + " --data " + (dir_ / "broken.xml").string(), 3,
       "broken.xml: "},
      {"run-time error", File("e6.gello", "let n : Integer = 0\n7 div n"), 4, "Run-time error: line 2: Division by zero"},
      {"unknown select body",
       File("e11.gello", "let s : Sequence(Integer) = Sequence{1, 2}\ns->select(i | if i = 1 then unknown else true endif)"),
       4, "Run-time error: line 2: unable to convert extended boolean \"unknown\" value"},
      {"warnings with --strict-data", File("e9.gello", kOldPatients) + " --strict-data --data " + data, 3,
       "data.xml: the data cannot be used with --strict-data"},
      {"unknown document element", File("e10.gello", kOldPatients) + " --data " + File("other.xml", "<clinic/>"), 3,
       "its document element names nothing of the context class"},
      {"unknown format", File("e7.gello", "1") + " --format xml", 3, "unsupported result format"},
      {"missing option value", File("e8.gello", "1") + " --data", 3,
       "gello run: option --data needs a value (XML) (gello run --help lists the options)\n"},
  };
  // Only a fragment of standard error is matched per case. The strict-data case fails on the
  // default data.xml because its <unknown> element draws a warning; "1 + 1" with --data fails
  // because no context class is found; and other.xml's <clinic/> names no property of
  // InfrastructureRoot.
  for (const Case& c : cases) {
    ToolRun run = Gello("run " + c.args);
    EXPECT_EQ(run.status, c.status) << c.name << "\n" << run.err;
    EXPECT_NE(run.err.find(c.err), std::string::npos) << c.name << "\n" << run.err;
    EXPECT_EQ(run.out, "") << c.name;
  }
}

}  // namespace
