// SessionTest: a document's compile with its outcomes and messages (as lines and as data), test data, the run and its results.
#include "CompilerTestSupport.h"

#include "gello/model/Model.h"
#include "gello/runtime/LibXMLIO.h"
#include "gello/session/Session.h"
#include "json/JSONIntf.h"
#include "parser/SSException.h"
#include "util/Convert.h"
#include "XML/XMLError.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>

namespace gello::testing {
namespace {

constexpr const char* kValid = "GELLO is valid, no compile errors found in context of current model";

// A ward of people; a person's adulthood is an operation of the model.
constexpr const char* kCareModel =
    "package Care\n"
    "  class Person\n"
    "    name : String\n"
    "    age : Integer\n"
    "    isAdult() : Boolean = age >= 18\n"
    "  class Ward\n"
    "    person : Sequence(Person)\n"
    "  class Census\n"
    "    ward : Ward\n"
    "endpackage\n";

constexpr const char* kAdultsScript =
    "imports Care\n"
    "context Census\n"
    "let adults : Sequence(String) = ward.person->select(p | p.isAdult())->collect(p | p.name)\n"
    "in adults->size()\n";

constexpr const char* kWardData =
    "<ward><person name=\"Ann\" age=\"30\"/><person name=\"Bob\" age=\"12\"/><person name=\"Cy\" age=\"40\"/></ward>";

std::string TextOf(IRTTIClassInstance& results, const std::string& name) {
  util::Ref<IRTTIData> value = results.GetPropertyByName(name);
  return value ? value->GetasString() : "<none>";
}

// The model source beside the script is found without a search path (the script's folder comes
// first), compiled into its model file, and the script's program runs on the test data.
TEST(SessionTest, CompilesReadsTestDataAndRuns) {
  TempFolder folder;
  folder.Write("Care.gello_model", kCareModel);
  std::string script = folder.Write("adults.gello", kAdultsScript);
  TGelloSession session({.fileName = script, .noOutput = true});

  TCompileResult compiled = session.Compile(kAdultsScript);
  EXPECT_EQ(compiled.outcome, TCompileOutcome::Valid);
  EXPECT_EQ(compiled.status, kValid);
  ASSERT_TRUE(compiled.program);
  EXPECT_EQ(session.Program(), compiled.program);
  EXPECT_EQ(session.Messages(),
            std::vector<std::string>{"Warning: line 1 offset 8 Care --> package Care is out of date - rebuilding"});
  EXPECT_TRUE(folder.Exists("Care.model"));
  EXPECT_FALSE(folder.Exists("adults.gello_output"));
  ASSERT_TRUE(session.ContextClass());
  EXPECT_EQ(session.ContextClass()->GetName(), "Census");

  util::Ref<IOCLAny> data = session.ReadTestData(folder.Write("ward.xml", kWardData));
  ASSERT_TRUE(data);
  util::Ref<IRTTIClassInstance> results = session.Run(data.get());
  ASSERT_TRUE(results);
  EXPECT_EQ(results->GetInstanceType()->GetName(), "GELLO_Results");
  EXPECT_EQ(TextOf(*results, "<Result>"), "2");
  util::Ref<IOCLCollection> adults = util::Query<IOCLCollection>(results->GetPropertyByName("adults"));
  ASSERT_TRUE(adults);
  ASSERT_EQ(adults->GetCount(), 2);
  EXPECT_EQ(adults->GetItems(0)->GetasString(), "Ann");
  EXPECT_EQ(adults->GetItems(1)->GetasString(), "Cy");

  // Compiled again, the model file is up to date: no rebuild, no message.
  EXPECT_EQ(session.Compile(kAdultsScript).outcome, TCompileOutcome::Valid);
  EXPECT_EQ(session.Messages(), std::vector<std::string>{});
}

// After the settings change the model is loaded without a text; a default model that cannot be
// loaded counts as an error without a message line (no text is being read).
TEST(SessionTest, LoadsTheDefaultModelWithoutAText) {
  TempFolder folder;
  std::string source = folder.Write("Care.gello_model", kCareModel);
  TGelloSession builder({.fileName = source});
  ASSERT_EQ(builder.Compile(kCareModel).outcome, TCompileOutcome::Valid);

  TGelloSession session({.searchPath = folder.Root().string(), .defaultModel = "Care"});
  session.LoadDefaultModel();
  EXPECT_EQ(session.Parser().ErrorCount, 0);
  EXPECT_TRUE(FindLocalMemberAs<IRTTIPackage>(session.Parser().Globals.get(), "Care"));
  session.Settings().defaultModel = "Nowhere";
  session.LoadDefaultModel();
  EXPECT_EQ(session.Parser().ErrorCount, 1);
  EXPECT_EQ(session.Messages(), std::vector<std::string>{});
  EXPECT_FALSE(FindLocalMemberAs<IRTTIPackage>(session.Parser().Globals.get(), "Care"));
}

TEST(SessionTest, OutcomesStatusTextsAndTheKeptProgram) {
  struct Case {
    const char* text;
    TCompileOutcome outcome;
    const char* status;
    std::vector<std::string> messages;
  };
  const Case cases[] = {
      {"let x : Integer = 1\nx + 1", TCompileOutcome::Valid, kValid, {}},
      {"1 + 'a'", TCompileOutcome::CompileErrors, "GELLO syntax is OK, but has compile errors.",
       {"Error: line 1 offset 0 1 --> binary operator <Integer> + <String> is not supported."}},
      {"1 + )", TCompileOutcome::SyntaxFailure, "GELLO syntax parse failed: SSYacc0105e: SyncErr failed, no valid token",
       {"Error: line 1 offset 4 )"}},
  };
  TGelloSession session;
  for (const Case& c : cases) {
    session.Compile("1");
    ASSERT_TRUE(session.Program());
    TCompileResult result = session.Compile(c.text);
    EXPECT_EQ(result.outcome, c.outcome) << c.text;
    EXPECT_EQ(result.status, c.status) << c.text;
    EXPECT_EQ(session.Messages(), c.messages) << c.text;
    // Only a valid compile leaves a program: an older one belongs to a model the compile cleared.
    EXPECT_EQ(bool(session.Program()), c.outcome == TCompileOutcome::Valid) << c.text;
  }

  // A parse alone goes through with compile errors; the engine's failure joins the lines.
  EXPECT_TRUE(session.Parse("1 + 'a'"));
  EXPECT_FALSE(session.Parse("1 + )"));
  EXPECT_EQ(session.Messages(),
            (std::vector<std::string>{"Error: line 1 offset 4 )", "SSYacc0105e: SyncErr failed, no valid token"}));
  EXPECT_FALSE(session.Program());
}

TEST(SessionTest, TestDataNeedsAContextAndARunNeedsAProgram) {
  TGelloSession session;
  session.Compile("1 + 2");
  try {
    session.ReadTestData("any.xml");
    ADD_FAILURE() << "test data read without a context class";
  } catch (const ENoContextClass& failure) {
    EXPECT_EQ(failure.Message(), "package does not contain the required class \"InfrastructureRoot\"");
  }
  util::Ref<IRTTIClassInstance> results = session.Run(nullptr);
  EXPECT_EQ(TextOf(*results, "<Result>"), "3");

  session.Compile("1 + 'a'");
  EXPECT_THROW(session.Run(nullptr), util::Exception);
  // Run-time errors pass as exceptions.
  session.Compile("1 div 0");
  EXPECT_THROW(session.Run(nullptr), util::Exception);
}

// Each kind of report: at a token, at the scanner position (no token), the engine's unexpected
// token, and the code generator's remark on a line.
TEST(SessionTest, DiagnosticsAreTheMessageLinesAsData) {
  struct Case {
    const char* text;
    std::string defaultModel;
    TDiagnostic first;
  };
  const Case cases[] = {
      {"1 + 'a'", "", {TSeverity::Error, "f.gello", 1, 0, "1", "binary operator <Integer> + <String> is not supported."}},
      {"package P class A x : Integer x : Real endpackage", "",
       {TSeverity::Warning, "f.gello", 1, 30, "x", "class attribute already exists."}},
      {"1", "Nowhere", {TSeverity::Error, "f.gello", 1, 0, std::nullopt, "failed to load Nowhere.model"}},
      {"1 +\n  )", "", {TSeverity::Error, "f.gello", 2, 3, ")", ""}},
      {"package P class A f(n : Integer) : Integer endpackage\ncontext A\nf(2) + 1", "",
       {TSeverity::Warning, "f.gello", 3, 0, std::nullopt, "method f "}},
  };
  for (const Case& c : cases) {
    TGelloSession session({.fileName = "f.gello", .searchPath = "", .defaultModel = c.defaultModel, .noOutput = true});
    try {
      session.Compile(c.text);
    } catch (const util::Exception&) {
    }
    const std::vector<TDiagnostic>& diagnostics = session.Diagnostics();
    ASSERT_EQ(diagnostics.size(), session.Messages().size()) << c.text;
    ASSERT_FALSE(diagnostics.empty()) << c.text;
    for (std::size_t i = 0; i < diagnostics.size(); ++i)
      EXPECT_EQ(FormatMessageLine(diagnostics[i]), session.Messages()[i]) << c.text;
    const TDiagnostic& d = diagnostics.front();
    EXPECT_EQ(d.severity, c.first.severity) << c.text;
    EXPECT_EQ(d.file, c.first.file) << c.text;
    EXPECT_EQ(d.line, c.first.line) << c.text;
    EXPECT_EQ(d.column, c.first.column) << c.text;
    EXPECT_EQ(d.token, c.first.token) << c.text;
    EXPECT_EQ(d.text.rfind(c.first.text, 0), 0u) << c.text << ": " << d.text;
  }
}

TEST(SessionTest, ExceptionsNameTheirClass) {
  const struct {
    std::function<void()> raise;
    const char* name;
  } cases[] = {
      {[] { throw util::Exception("x"); }, "Exception"},
      {[] { throw util::AssertionFailure(); }, "EAssertionFailed"},
      {[] { throw util::EConvertError("x"); }, "EConvertError"},
      {[] { throw parser::SSException(1, "x"); }, "SSException"},
      {[] { throw EOCLException("x"); }, "EOCLException"},
      {[] { throw json::EJSONError("x"); }, "EJSONError"},
      {[] { throw xml::EXMLError("x"); }, "EXMLError"},
      {[] { throw EXMLTextReader("x"); }, "EXMLTextReader"},
      {[] { throw ENoContextClass(); }, "ENoContextClass"},
      {[] { throw std::runtime_error("x"); }, "Exception"},
  };
  for (const auto& c : cases) {
    try {
      c.raise();
    } catch (const std::exception& failure) {
      EXPECT_STREQ(util::ExceptionClassName(failure), c.name);
    }
  }
}

}  // namespace
}  // namespace gello::testing
