// InstanceLoaderTest: elements as properties of their target, collection members per occurrence,
// attributes, empty elements, text, unknown names and refused values as warnings with their place,
// failing files.
#include "InstanceTestSupport.h"

namespace gello::test {
namespace {

class InstanceLoaderTest : public ::testing::Test {
protected:
  ClinicalModel model;
};

TEST_F(InstanceLoaderTest, FixtureFillsPatientAndCollections) {
  TraceCapture trace;
  auto root = ReadInstanceFromXML("patient.xml", model.record.get());
  EXPECT_EQ(TextAt(root, "patient"), "(Patient)");
  EXPECT_EQ(TextAt(root, "patient/name"), "Ann");
  EXPECT_EQ(TextAt(root, "patient/age"), "12");
  EXPECT_EQ(TextAt(root, "patient/active"), "false");  // empty element: the default value
  EXPECT_EQ(CountAt(root, "patient/alias"), 2);
  EXPECT_EQ(TextAt(root, "patient/alias#0"), "Annie");
  EXPECT_EQ(TextAt(root, "patient/alias#1"), "Nan");
  // members made per occurrence; attributes fill the member, child elements are looked up on it
  EXPECT_EQ(CountAt(root, "patient/observation"), 2);
  EXPECT_EQ(TextAt(root, "patient/observation#0/code"), "BP");
  EXPECT_EQ(TextAt(root, "patient/observation#0/value"), "120.5");
  EXPECT_EQ(TextAt(root, "patient/observation#1/code"), "HR");
  EXPECT_EQ(TextAt(root, "patient/observation#1/value"), "71");
  // the rejected text leaves no value (never a default) and loading goes on
  EXPECT_EQ(TextAt(root, "patient/weight"), "<nil>");
  EXPECT_TRUE(trace.HasLine("XML read exception EOCLException: 'heavy' is not a valid floating point value"));
  // unknown names are traced with the path and skipped; the attributes after them are read
  EXPECT_TRUE(trace.HasLine("Patient.height missing, path= /patient"));
  EXPECT_TRUE(trace.HasLine("Patient.unknown missing, path= /patient/unknown"));
  EXPECT_TRUE(trace.HasLine("processing XML node /patient/observation"));
  // inside an unknown element there is no target: nothing is looked up
  EXPECT_EQ(trace.CountStartingWith("Patient.deep"), 0);
  EXPECT_EQ(trace.CountStartingWith("Patient.kind"), 0);
}

TEST_F(InstanceLoaderTest, SmallDocuments) {
  struct Case {
    const char* xml;
    const char* path;
    const char* expected;
  } cases[] = {
      {"<patient><age>12</age></patient>", "patient/age", "12"},
      {"<patient><age>x</age></patient>", "patient/age", "<nil>"},
      {"<patient><age>x</age><age>4</age></patient>", "patient/age", "4"},
      {"<patient weight='36.6'/>", "patient/weight", "36.6"},
      {"<patient weight='-1E2'/>", "patient/weight", "-100"},
      {"<patient><active>TRUE</active></patient>", "patient/active", "true"},
      // repeated scalar elements overwrite in document order
      {"<patient><name>A</name><name>B</name></patient>", "patient/name", "B"},
      // an empty element pops its state at once, so its sibling still belongs to the patient
      {"<patient><active/><age>3</age></patient>", "patient/age", "3"},
      {"<patient name='A'/>", "patient/name", "A"},
      // text inside an element of a class without a String "value" is dropped (with a warning)
      {"<patient>loose text<name>A</name></patient>", "patient", "(Patient)"},
      {"<patient><observation><code>A</code></observation><observation code='B'/></patient>",
       "patient/observation#1/code", "B"},
      {"<patient><observation><code>A</code></observation><observation code='B'/></patient>",
       "patient/observation#0/code", "A"},
      {"<patient><alias/><alias>x</alias></patient>", "patient/alias#0", ""},
      // a Set property holds each value once
      {"<patient><alias>x</alias><alias>y</alias><alias>x</alias></patient>", "patient/alias#2", "<nil>"},
      {"<patient><alias>x</alias><alias>y</alias><alias>x</alias></patient>", "patient/alias#1", "y"},
      {"<patient><!-- c --><?pi x?><name><![CDATA[a < b]]></name></patient>", "patient/name", "a < b"},
  };
  for (const Case& c : cases) EXPECT_EQ(TextAt(LoadText(c.xml, model.record.get()), c.path), c.expected) << c.xml;
}

// Each name the model lacks and each text a value refuses is a warning with the file, the line of
// its element and its path; a refused value is left out, never kept at a default.
TEST_F(InstanceLoaderTest, WarningsTellWhatWasSkippedAndWhere) {
  using K = TInstanceWarning::TKind;
  const struct {
    const char* xml;
    const char* path;  // of the value, "" when the case reads none
    const char* value;
    K kind;
    int line;
    const char* where;
    const char* message;
  } cases[] = {
      {"<patient>\n<weigth>70</weigth></patient>", "", "", K::UnknownElement, 2, "/patient/weigth",
       "Patient has no property \"weigth\"; the element is skipped"},
      {"<patient>\n<observation code='K' value='13,8'/></patient>", "patient/observation#0/value", "<nil>",
       K::InvalidValue, 2, "/patient/observation/@value",
       "'13,8' is not a valid floating point value; the value is left out"},
      {"<patient age=''/>", "patient/age", "<nil>", K::InvalidValue, 1, "/patient/@age",
       "'' is not a valid integer value; the value is left out"},
      {"<patient><age></age></patient>", "patient/age", "<nil>", K::InvalidValue, 1, "/patient/age",
       "'' is not a valid integer value; the value is left out"},
      {"<patient><age/></patient>", "patient/age", "<nil>", K::InvalidValue, 1, "/patient/age",
       "'' is not a valid integer value; the value is left out"},
      {"<patient>\n\n<age>abc</age></patient>", "patient/age", "<nil>", K::InvalidValue, 3, "/patient/age",
       "'abc' is not a valid integer value; the value is left out"},
      {"<patient><age>5.9</age></patient>", "patient/age", "<nil>", K::InvalidValue, 1, "/patient/age",
       "'5.9' is not a valid integer value; the value is left out"},
      {"<patient><observation><value>1,5</value></observation></patient>", "patient/observation#0/value", "<nil>",
       K::InvalidValue, 1, "/patient/observation/value",
       "'1,5' is not a valid floating point value; the value is left out"},
      {"<patient height='170'/>", "", "", K::UnknownAttribute, 1, "/patient/@height",
       "Patient has no property \"height\"; the attribute is skipped"},
      {"<visit date='x'><patient name='A'/></visit>", "patient", "<nil>", K::UnknownDocumentElement, 1, "/visit",
       "the document element <visit> names no property of Record; nothing is loaded"},
  };
  for (const auto& c : cases) {
    TInstanceLoadReport report;
    auto reader = TXMLTextReader::CreateFromText(c.xml, "data.xml");
    auto root = ReadInstanceFromXML(*reader, model.record.get(), &report);
    ASSERT_EQ(report.warnings.size(), 1u) << c.xml;
    const TInstanceWarning& warning = report.warnings[0];
    EXPECT_EQ(warning.kind, c.kind) << c.xml;
    EXPECT_EQ(warning.Text(), "data.xml:" + std::to_string(c.line) + ": warning: " + c.message + " (" + c.where + ")")
        << c.xml;
    EXPECT_EQ(report.unknownDocumentElement, c.kind == K::UnknownDocumentElement) << c.xml;
    if (*c.path) {
      EXPECT_EQ(TextAt(root, c.path), c.value) << c.xml;
    }
  }
}

// Attributes and elements with equal texts: a later write into one of their values (an element of
// the same name) changes that value only, and a refused text is refused at each occurrence.
TEST_F(InstanceLoaderTest, EqualTextsStaySeparateValues) {
  const char* xml =
      "<patient>"
      "<observation code='BP' value='1.5'/>"
      "<observation code='BP' value='1.5'><code>HR</code><value>2</value></observation>"
      "<observation code='BP' value='1.5'><code>G<!-- c -->LU</code></observation>"
      "<observation code='BP' value='x'/><observation code='BP' value='x'/>"
      "<observation><code>T</code><value>3</value></observation>"
      "<observation><code>T</code><value>3</value><code>U</code><value>4</value></observation>"
      "<observation code='T' value='3'><code>V</code></observation>"
      "</patient>";
  TInstanceLoadReport report;
  auto root = ReadInstanceFromXML(*TXMLTextReader::CreateFromText(xml, "data.xml"), model.record.get(), &report);
  const struct {
    const char* path;
    const char* expected;
  } cases[] = {
      {"patient/observation#0/code", "BP"},  {"patient/observation#0/value", "1.5"},
      {"patient/observation#1/code", "HR"},  {"patient/observation#1/value", "2"},
      {"patient/observation#2/code", "GLU"}, {"patient/observation#2/value", "1.5"},
      {"patient/observation#3/value", "<nil>"}, {"patient/observation#4/value", "<nil>"},
      {"patient/observation#4/code", "BP"},
      {"patient/observation#5/code", "T"},  {"patient/observation#5/value", "3"},
      {"patient/observation#6/code", "U"},  {"patient/observation#6/value", "4"},
      {"patient/observation#7/code", "V"},  {"patient/observation#7/value", "3"},
  };
  for (const auto& c : cases) EXPECT_EQ(TextAt(root, c.path), c.expected) << c.path;
  std::vector<std::string> texts;
  for (const TInstanceWarning& warning : report.warnings) texts.push_back(warning.Text());
  const std::string refused = "data.xml:1: warning: 'x' is not a valid floating point value; the value is left out "
                              "(/patient/observation/@value)";
  EXPECT_EQ(texts, (std::vector<std::string>{refused, refused}));
}

// Texts that hardly repeat (more distinct ones than a load keeps for sharing) and texts that do,
// before and after: each value holds its own text, and a later write changes its own value only.
TEST_F(InstanceLoaderTest, ManyDistinctAttributeTexts) {
  constexpr int kDistinct = 17000;
  std::string xml = "<patient>";
  for (int i = 0; i < kDistinct; ++i) xml += "<observation code='C" + std::to_string(i) + "' value='7'/>";
  xml += "<observation code='C1' value='7'><code>X</code><value>8</value></observation>";
  xml += "<observation code='C1' value='7'/></patient>";
  auto root = LoadText(xml, model.record.get());
  const std::string last = "patient/observation#" + std::to_string(kDistinct);
  const struct {
    std::string path;
    const char* expected;
  } cases[] = {
      {"patient/observation#1/code", "C1"},
      {"patient/observation#1/value", "7"},
      {"patient/observation#16999/code", "C16999"},
      {last + "/code", "X"},
      {last + "/value", "8"},
      {"patient/observation#" + std::to_string(kDistinct + 1) + "/code", "C1"},
      {"patient/observation#" + std::to_string(kDistinct + 1) + "/value", "7"},
  };
  for (const auto& c : cases) EXPECT_EQ(TextAt(root, c.path), c.expected) << c.path;
}

TEST_F(InstanceLoaderTest, CleanDataGivesNoWarnings) {
  TInstanceLoadReport report;
  auto root = ReadInstanceFromXML(
      *TXMLTextReader::CreateFromText("<patient xmlns='urn:hl7-org:v3' xmlns:x='urn:x' name='A' age='7'>"
                                      "<weight>70.5</weight><alias>a</alias><active/></patient>"),
      model.record.get(), &report);
  EXPECT_TRUE(report.warnings.empty()) << report.warnings[0].Text();
  EXPECT_FALSE(report.unknownDocumentElement);
  EXPECT_EQ(TextAt(root, "patient/age"), "7");
}

TEST_F(InstanceLoaderTest, FixtureWarningsNameTheFile) {
  TInstanceLoadReport report;
  ReadInstanceFromXML("patient.xml", model.record.get(), &report);
  std::vector<std::string> texts;
  for (const TInstanceWarning& warning : report.warnings) texts.push_back(warning.Text());
  EXPECT_EQ(texts, (std::vector<std::string>{
                       "patient.xml:3: warning: Patient has no property \"height\"; the attribute is skipped "
                       "(/patient/@height)",
                       "patient.xml:7: warning: 'heavy' is not a valid floating point value; the value is left out "
                       "(/patient/weight)",
                       "patient.xml:9: warning: Patient has no property \"unknown\"; the element is skipped "
                       "(/patient/unknown)",
                   }));
}

TEST_F(InstanceLoaderTest, UnknownDocumentElementLeavesRootEmpty) {
  TraceCapture trace;
  auto root = LoadText("<visit date='x'><patient name='A'/></visit>", model.record.get());
  EXPECT_TRUE(trace.HasLine("Record.visit missing, path= /visit"));
  EXPECT_EQ(TextAt(root, "patient"), "<nil>");
}

TEST_F(InstanceLoaderTest, TargetWithoutPropertiesIsTraced) {
  // The root is a String: it has no "patient" property.
  TraceCapture trace;
  util::Ref<IOCLAny> root(TOCLString::Create("s"));
  auto reader = TXMLTextReader::CreateFromText("<patient/>");
  ReadInstanceData(root.get(), *reader);
  EXPECT_TRUE(trace.HasLine("String.patient missing, path= /patient"));
  EXPECT_EQ(root->GetasString(), "s");
}

TEST_F(InstanceLoaderTest, FileFailures) {
  EXPECT_EQ(MessageOf([&] { ReadInstanceFromXML("missing.xml", model.record.get()); }), "unable to open missing.xml");
  // a parse error stops loading; what was read before stays
  util::Ref<IOCLAny> root(TOCLTuple::Create(model.record.get()));
  auto reader = TXMLTextReader::Create("truncated.xml");
  EXPECT_EQ(MessageOf([&] { ReadInstanceData(root.get(), *reader); }), "parse error on Read");
  EXPECT_EQ(TextAt(root, "patient/name"), "Ann");
  EXPECT_EQ(TextAt(root, "patient/age"), "12");
  EXPECT_EQ(CountAt(root, "patient/observation"), 1);
}

TEST(InstanceStackTest, LastInFirstOutWithEmptyEntries) {
  TRTTIInstanceStack stack;
  util::Ref<IRTTIData> value(TOCLString::Create("x"));
  for (int i = 0; i < 40; ++i) stack.Push(i % 2 ? value : nullptr);  // beyond one growth step
  for (int i = 39; i >= 0; --i) EXPECT_EQ(static_cast<bool>(stack.Pop()), i % 2 == 1);
  EXPECT_TRUE(stack.IsEmpty());
  EXPECT_EQ(MessageOf([&] { stack.Pop(); }), " trying to pop from empty RTTI instance stack.");
}

}  // namespace
}  // namespace gello::test
