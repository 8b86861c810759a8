// TextContentTest: element text for the data types of a model — a scalar takes it itself, an
// instance of a class in its String property "value" found through the ancestors — with the
// value attribute form, mixed content, CDATA, whitespace between child elements, prefixed
// elements, and warnings for text that has no place.
#include "InstanceTestSupport.h"

namespace gello::test {
namespace {

// Doc { section: Section }
// ED { value: String; mediaType: String }; ST extends ED; ENXP extends ST { partType: String }
// CD { code: String }; INT { value: Integer }
// Section { title: ST; text: ED; given: Sequence(ENXP); code: CD; count: INT; note: String }
class DataTypeModel {
public:
  DataTypeModel() {
    TOCLClassRegistry& registry = OCLRegistry();
    IRTTIClass* string = registry.StringClass();
    ed = Class("ED", registry.AnyClass(), {{"value", string}, {"mediaType", string}});
    st = Class("ST", ed.get(), {});
    enxp = Class("ENXP", st.get(), {{"partType", string}});
    cd = Class("CD", registry.AnyClass(), {{"code", string}});
    integer = Class("INT", registry.AnyClass(), {{"value", registry.IntegerClass()}});
    parts = TRTTIClass::Create("Sequence(ENXP)", registry.SequenceClass(), enxp.get());
    section = Class("Section", registry.AnyClass(),
                    {{"title", st.get()}, {"text", ed.get()}, {"given", parts.get()}, {"code", cd.get()},
                     {"count", integer.get()}, {"note", string}});
    doc = Class("Doc", registry.AnyClass(), {{"section", section.get()}});
  }
  ~DataTypeModel() {
    for (auto* c : {doc.get(), section.get(), parts.get(), integer.get(), cd.get(), enxp.get(), st.get(), ed.get()})
      c->ClearReferences();
  }

  util::Ref<TRTTIClass> ed, st, enxp, cd, integer, parts, section, doc;

private:
  static util::Ref<TRTTIClass> Class(const char* name, IRTTIClass* ancestor,
                                     std::initializer_list<std::pair<const char*, IRTTIClass*>> properties) {
    auto result = TRTTIClass::Create(name, ancestor);
    for (auto [propertyName, type] : properties) result->AddMember(TRTTIProperty::Create(propertyName, type).get());
    return result;
  }
};

struct Loaded {
  util::Ref<IOCLAny> root;
  std::vector<std::string> warnings;
};

Loaded Load(const std::string& xml, IRTTIClass* rootClass) {
  TInstanceLoadReport report;
  Loaded loaded{ReadInstanceFromXML(*TXMLTextReader::CreateFromText(xml, "doc.xml"), rootClass, &report), {}};
  for (const TInstanceWarning& warning : report.warnings) loaded.warnings.push_back(warning.Text());
  return loaded;
}

TEST(TextContentTest, ElementTextFillsTheDataTypesValue) {
  DataTypeModel model;
  struct Case {
    const char* xml;
    const char* path;
    const char* expected;
  } cases[] = {
      // the String "value" of the class, found in an ancestor (ST and ENXP inherit ED's)
      {"<section><title>Medications</title></section>", "section/title/value", "Medications"},
      {"<section><text>No known allergies.</text></section>", "section/text/value", "No known allergies."},
      // the value attribute form fills the same property
      {"<section><title value='Medications'/></section>", "section/title/value", "Medications"},
      // a collection of data types: one member per element, each with its own text and attributes
      {"<section><given>Eve</given><given partType='GIV'>Marie</given></section>", "section/given#0/value", "Eve"},
      {"<section><given>Eve</given><given partType='GIV'>Marie</given></section>", "section/given#1/value", "Marie"},
      {"<section><given>Eve</given><given partType='GIV'>Marie</given></section>", "section/given#1/partType", "GIV"},
      // the element's own text pieces are joined: around child elements, comments, CDATA
      {"<section><text>Take <mediaType>text/plain</mediaType>twice<!-- c --> daily</text></section>",
       "section/text/value", "Take twice daily"},
      {"<section><text>Take <mediaType>text/plain</mediaType>twice</text></section>", "section/text/mediaType",
       "text/plain"},
      {"<section><text><![CDATA[INR < 3]]> checked</text></section>", "section/text/value", "INR < 3 checked"},
      // internal entities are their text, also when they name others; external ones are never read
      {"<!DOCTYPE section [<!ENTITY inr 'INR &lt; 3'>]><section><text>Keep &inr; today</text></section>",
       "section/text/value", "Keep INR < 3 today"},
      {"<!DOCTYPE section [<!ENTITY a 'x'><!ENTITY b '&a;-&a;'>]><section><note>&b;&amp;&b;</note></section>",
       "section/note", "x-x&x-x"},
      {"<!DOCTYPE section [<!ENTITY ext SYSTEM '/etc/hostname'>]><section><note>a&ext;b</note></section>",
       "section/note", "ab"},
      // whitespace between child elements is no text: value stays unset
      {"<section><text>\n  <mediaType>text/plain</mediaType>\n</text></section>", "section/text/value", "<nil>"},
      // a String property takes the text itself, as before
      {"<section><note>see <x/>chart</note></section>", "section/note", "see chart"},
      // an element with a prefix is looked up by its local name when the full name is none
      {"<section xmlns:sdtc='urn:hl7-org:sdtc'><sdtc:title>T</sdtc:title></section>", "section/title/value", "T"},
  };
  for (const Case& c : cases) EXPECT_EQ(TextAt(Load(c.xml, model.doc.get()).root, c.path), c.expected) << c.xml;
}

// Text that has no place is skipped with one warning per element; whitespace is no text.
TEST(TextContentTest, TextWithoutAPlaceIsAWarning) {
  DataTypeModel model;
  struct Case {
    const char* xml;
    std::vector<std::string> warnings;
  } cases[] = {
      {"<section>\n<code>abc<!-- c -->def</code></section>",
       {"doc.xml:2: warning: CD has no String property \"value\" to hold the text; the text is skipped "
        "(/section/code)"}},
      // a "value" that is no String does not take text
      {"<section><count>5</count></section>",
       {"doc.xml:1: warning: INT has no String property \"value\" to hold the text; the text is skipped "
        "(/section/count)"}},
      {"<section>loose<title>T</title></section>",
       {"doc.xml:1: warning: Section has no String property \"value\" to hold the text; the text is skipped "
        "(/section)"}},
      {"<section>\n  <title>T</title>\n  <code code='x'/>\n</section>", {}},
      {"<section><title>  </title></section>", {}},
  };
  for (const Case& c : cases) EXPECT_EQ(Load(c.xml, model.doc.get()).warnings, c.warnings) << c.xml;
}

}  // namespace
}  // namespace gello::test
