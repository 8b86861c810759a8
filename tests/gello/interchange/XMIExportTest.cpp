// XMIExportTest: the XMI document of a package — element forms, attribute order, identifiers and multiplicities.
#include "InterchangeTestSupport.h"

#include <regex>
#include <tuple>
#include <utility>

namespace gello::test {
namespace {

// Matches only the identifiers the export makes from a GUID. Identifiers set with WithIdentifier,
// such as "PERSON", don't match, so they stay readable in the expected text.
const std::regex kFreshIdentifier("ZB_[0-9A-F]{8}_[0-9A-F]{4}_[0-9A-F]{4}_[0-9A-F]{4}_[0-9A-F]{12}");

// The document with every identifier made from a GUID shown as "#".
std::string WithFreshIdentifiersMarked(const std::string& xml) { return std::regex_replace(xml, kFreshIdentifier, "#"); }

// Sets the XMI identifier through the element's TRTTIElement side and hands back the same
// reference, so an element can be created, named and identified in one expression.
template <class T>
util::Ref<T> WithIdentifier(util::Ref<T> element, const std::string& identifier) {
  util::Query<TRTTIElement>(element)->SetXMIID(identifier);
  return element;
}

// Clinic: Gender {female, male}; Person extends Any (name: String, given: Sequence(String),
// gender: Gender, note without type); Patient extends Person (ageOn(day: String): Integer,
// discharge(reason) without return and parameter type).
class XMIExport : public ::testing::Test {
protected:
  // Every model element gets a fixed identifier so the expected document can name it. Literals,
  // generalisations and bounds get none, and their identifiers come out fresh.
  XMIExport() : g(TRTTIGlobals::Create()), clinic(WithIdentifier(TRTTIPackage::Create("Clinic"), "CLINIC")) {
    auto gender = WithIdentifier(TRTTIClass::Create("Gender"), "GENDER");
    // The literals get ordinals 0 and 1 and the value type String, but no identifier. Each is
    // exported with a fresh identifier, shown as "#".
    gender->SetEnums(ListOf({TRTTIEnumLiteral::Create("female", 0, g->GetString().get()).get(),
                             TRTTIEnumLiteral::Create("male", 1, g->GetString().get()).get()})
                         .get());
    auto person = WithIdentifier(TRTTIClass::Create("Person", g->GetAny().get()), "PERSON");
    // This collection instance is never added to the package. The export writes it as its element
    // type String with bounds 0 and -1, isUnique false and isOrdered true.
    auto given = TRTTIClass::Create("Sequence(String)", g->GetSequence().get(), g->GetString().get());
    // Each row is a name, a type and an identifier. "note" has a null type, so its attribute has
    // no type child but still has the 1..1 bounds.
    const std::tuple<const char*, IRTTIClass*, const char*> properties[] = {
        {"name", g->GetString().get(), "P_NAME"},
        {"given", given.get(), "P_GIVEN"},
        {"gender", gender.get(), "P_GENDER"},
        {"note", nullptr, "P_NOTE"},
    };
    // The structured binding copies each row's pointers. The TRTTIProperty is created and
    // identified before Person takes it as a member.
    for (auto [name, type, id] : properties) person->AddMember(WithIdentifier(TRTTIProperty::Create(name, type), id).get());
    auto patient = WithIdentifier(TRTTIClass::Create("Patient", person.get()), "PATIENT");
    // The parameter is identified so that its ownedParameter keeps "A_DAY" across exports.
    auto day = WithIdentifier(TRTTIProperty::Create("day", g->GetString().get()), "A_DAY");
    patient->AddMember(
        WithIdentifier(TRTTIMethod::Create("ageOn", ListOf({day.get()}).get(), g->GetInteger().get()), "M_AGE").get());
    auto reason = WithIdentifier(TRTTIProperty::Create("reason", nullptr), "A_REASON");
    // The method is created with Any as its return type and then cleared to null. The expected
    // operation therefore has no type attribute at all.
    auto discharge =
        WithIdentifier(TRTTIMethod::Create("discharge", ListOf({reason.get()}).get(), g->GetAny().get()), "M_OUT");
    discharge->SetReturnType(nullptr);
    patient->AddMember(discharge.get());
    // They are added as Person, Patient, Gender, but the document lists Gender, Patient, Person.
    // The package's member list orders them by name, not by insertion.
    for (IRTTIElement* c : {person.get(), patient.get(), gender.get()}) clinic->AddMember(c);
  }
  // The package is cleared before the global scope, in the same order the other fixtures use.
  ~XMIExport() override {
    clinic->ClearReferences();
    g->ClearReferences();
  }
  // The elements go into a fresh list in the order given. The enumeration literals and the
  // method's parameters rely on this order.
  static util::Ref<TRTTIElementList> ListOf(std::initializer_list<IRTTIElement*> elements) {
    auto list = TRTTIElementList::Create();
    for (IRTTIElement* element : elements) list->Add(element);
    return list;
  }

  util::Ref<TRTTIGlobals> g;
  util::Ref<TRTTIPackage> clinic;
};

// The whole document: the wrapper, then the package in member order (Gender, Patient, Person),
// each element's attributes in their order, built-ins referenced by name, a collection as its
// element type with 0..-1, every other type with 1..1, no type where there is none.
TEST_F(XMIExport, DocumentOfASmallPackage) {
  // Only the ids of literals, generalisations and bounds are "#". Every other id is one set in the
  // fixture, and built-ins such as String and Any are referenced by name.
  const std::string expected =
      "<?xml version=\"1.0\"?>\n"
      "<xmi:XMI xmi:version=\"2.1\" xmlns:uml=\"http://schema.omg.org/spec/UML/2.1\" "
      "xmlns:xmi=\"http://schema.omg.org/spec/XMI/2.1\">"
      "<xmi:Documentation exporter=\"Enterprise Architect\" exporterVersion=\"6.5\" />"
      "<uml:Model xmi:type=\"uml:Model\" name=\"GELLO_Model\" visibility=\"public\">"
      "<packagedElement xmi:type=\"uml:Package\" xmi:id=\"CLINIC\" name=\"Clinic\" visibility=\"public\">"
      // Gender
      "<packagedElement xmi:type=\"uml:Enumeration\" xmi:id=\"GENDER\" name=\"Gender\" visibility=\"public\">"
      "<ownedLiteral xmi:type=\"uml:EnumerationLiteral\" xmi:id=\"#\" name=\"female\" visibility=\"public\" />"
      "<ownedLiteral xmi:type=\"uml:EnumerationLiteral\" xmi:id=\"#\" name=\"male\" visibility=\"public\" />"
      "</packagedElement>"
      // Patient
      "<packagedElement xmi:type=\"uml:Class\" xmi:id=\"PATIENT\" name=\"Patient\" visibility=\"public\">"
      "<ownedOperation xmi:id=\"M_AGE\" name=\"ageOn\" visibility=\"public\" type=\"Integer\" concurrency=\"sequential\">"
      "<ownedParameter xmi:id=\"A_DAY\" name=\"day\" type=\"String\" direction=\"in\" />"
      "</ownedOperation>"
      "<ownedOperation xmi:id=\"M_OUT\" name=\"discharge\" visibility=\"public\" concurrency=\"sequential\">"
      "<ownedParameter xmi:id=\"A_REASON\" name=\"reason\" direction=\"in\" />"
      "</ownedOperation>"
      "<generalization xmi:type=\"uml:Generalization\" xmi:id=\"#\" general=\"PERSON\" />"
      "</packagedElement>"
      // Person
      "<packagedElement xmi:type=\"uml:Class\" xmi:id=\"PERSON\" name=\"Person\" visibility=\"public\">"
      "<ownedAttribute xmi:type=\"uml:Property\" xmi:id=\"P_NAME\" name=\"name\" visibility=\"public\" "
      "isDerived=\"false\" isUnique=\"true\" isOrdered=\"false\">"
      "<type xmi:idref=\"String\" />"
      "<lowerValue xmi:type=\"uml:LiteralInteger\" xmi:id=\"#\" value=\"1\" />"
      "<upperValue xmi:type=\"uml:LiteralInteger\" xmi:id=\"#\" value=\"1\" />"
      "</ownedAttribute>"
      "<ownedAttribute xmi:type=\"uml:Property\" xmi:id=\"P_GIVEN\" name=\"given\" visibility=\"public\" "
      "isDerived=\"false\" isUnique=\"false\" isOrdered=\"true\">"
      "<type xmi:idref=\"String\" />"
      "<lowerValue xmi:type=\"uml:LiteralInteger\" xmi:id=\"#\" value=\"0\" />"
      "<upperValue xmi:type=\"uml:LiteralUnlimitedNatural\" xmi:id=\"#\" value=\"-1\" />"
      "</ownedAttribute>"
      "<ownedAttribute xmi:type=\"uml:Property\" xmi:id=\"P_GENDER\" name=\"gender\" visibility=\"public\" "
      "isDerived=\"false\" isUnique=\"true\" isOrdered=\"false\">"
      "<type xmi:idref=\"GENDER\" />"
      "<lowerValue xmi:type=\"uml:LiteralInteger\" xmi:id=\"#\" value=\"1\" />"
      "<upperValue xmi:type=\"uml:LiteralInteger\" xmi:id=\"#\" value=\"1\" />"
      "</ownedAttribute>"
      "<ownedAttribute xmi:type=\"uml:Property\" xmi:id=\"P_NOTE\" name=\"note\" visibility=\"public\" "
      "isDerived=\"false\" isUnique=\"true\" isOrdered=\"false\">"
      "<lowerValue xmi:type=\"uml:LiteralInteger\" xmi:id=\"#\" value=\"1\" />"
      "<upperValue xmi:type=\"uml:LiteralInteger\" xmi:id=\"#\" value=\"1\" />"
      "</ownedAttribute>"
      "<generalization xmi:type=\"uml:Generalization\" xmi:id=\"#\" general=\"Any\" />"
      "</packagedElement>"
      "</packagedElement></uml:Model></xmi:XMI>";
  // The fresh identifiers differ on every export, so they are marked before the whole text is
  // compared.
  EXPECT_EQ(WithFreshIdentifiersMarked(XMIDocument(clinic.get())->AsXML()), expected);
}

// The identifiers of model elements stay from one export to the next (also those made from a
// GUID); those of auxiliary elements are new each time. An empty name is written.
TEST_F(XMIExport, IdentifiersOfModelElementsStayAuxiliaryOnesAreFresh) {
  // The unnamed class has no ancestor, so it adds no generalisation. Its property "x" makes a
  // fifth property, which brings the bounds to ten.
  auto unnamed = TRTTIClass::Create("");
  unnamed->AddMember(TRTTIProperty::Create("x", g->GetInteger().get()).get());
  clinic->AddMember(unnamed.get());
  // This captures the tag and the identifier of every element that has a name after its xmi:id.
  // xmi:type is optional because ownedOperation and ownedParameter are written without it.
  const std::regex identified("<([A-Za-z:]+) (?:xmi:type=\"[^\"]*\" )?xmi:id=\"([^\"]*)\" name=\"([^\"]*)\"");
  auto identifiers = [&] {
    std::string xml = XMIDocument(clinic.get())->AsXML();
    std::vector<std::pair<std::string, std::string>> found;  // element, identifier
    for (std::sregex_iterator at(xml.begin(), xml.end(), identified), end; at != end; ++at)
      found.emplace_back((*at)[1], (*at)[2]);
    // lowerValue, upperValue and generalization carry no name. They are caught here by the value
    // or general attribute that follows the id.
    const std::regex bound("<([A-Za-z]+) xmi:type=\"[^\"]*\" xmi:id=\"([^\"]*)\" (?:value|general)=");
    for (std::sregex_iterator at(xml.begin(), xml.end(), bound), end; at != end; ++at)
      found.emplace_back((*at)[1], (*at)[2]);
    return found;
  };
  // The two exports come from the same package, so their identifiers pair up by position. A
  // different count or tag at any position fails the test before ids are compared.
  auto first = identifiers(), second = identifiers();
  ASSERT_EQ(first.size(), second.size());
  std::vector<std::string> kept, renewed;
  for (std::size_t i = 0; i < first.size(); ++i) {
    ASSERT_EQ(first[i].first, second[i].first);
    (first[i].second == second[i].second ? kept : renewed).push_back(first[i].first);
  }
  // Elements that keep their id across exports must be model elements. Elements that get a new one
  // must be auxiliary.
  for (const std::string& element : kept)
    EXPECT_TRUE(element == "packagedElement" || element == "ownedAttribute" || element == "ownedOperation" ||
                element == "ownedParameter")
        << element;
  for (const std::string& element : renewed)
    EXPECT_TRUE(element == "ownedLiteral" || element == "generalization" || element == "lowerValue" ||
                element == "upperValue")
        << element;
  // Traced: 2 literals (female, male), 2 generalisations (Patient to Person, Person to Any), and
  // lower and upper bounds for name, given, gender, note and x. That is 2 + 2 + 10 = 14.
  EXPECT_EQ(renewed.size(), 2u + 2u + 5u * 2u);  // literals, generalisations, bounds of the five properties
  // The unnamed class's own identifier is followed by name="", so an empty name is still written.
  EXPECT_NE(XMIDocument(clinic.get())->AsXML().find("xmi:id=\"" + unnamed->GetXMIID() + "\" name=\"\""),
            std::string::npos);
}

TEST_F(XMIExport, SaveXMIFileWritesTheDocument) {
  TempFolder folder;
  std::string file = folder.Path("Clinic.xmi");
  // Writing to a folder that exists must succeed. The file is read back and compared with a
  // second, independent export, so both sides are marked.
  clinic->SaveXMIFile(file);
  EXPECT_EQ(WithFreshIdentifiersMarked(ReadFile(file)),
            WithFreshIdentifiersMarked(XMIDocument(clinic.get())->AsXML()));
  // The folder "missing" doesn't exist. Saving there must fail with some message, whatever its
  // wording.
  EXPECT_FALSE(MessageOf([&] { clinic->SaveXMIFile(folder.Path("missing/Clinic.xmi")); }).empty());
}

}  // namespace
}  // namespace gello::test
