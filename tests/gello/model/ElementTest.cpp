// Element: identities and kind tests, GUID and XMI identifier, the kind registry, scopes, the
// placeholder persistence operations.
#include "gello/model/Element.h"

#include "ModelTestSupport.h"

#include <algorithm>
#include <regex>
#include <set>
#include <sstream>

namespace gello {
namespace {

using test::MessageOf;
using test::TraceCapture;

// Each interface identity is pinned to its text form, so any edit to an identity, or to the
// braces, upper-case hex and dashes that Guid::ToString produces, fails here.
TEST(ElementIdentity, InterfaceIdentitiesAreTheFixedValues) {
  const std::pair<util::Guid, const char*> cases[] = {
      {IRTTIElement::IID, "{4B726B7B-581C-4849-A107-5B50E0B06525}"},
      {IRTTIScope::IID, "{56BB5EB5-1BA3-4883-B868-09A2D82CB9D4}"},
      {IRTTIClass::IID, "{F067FA63-3340-4037-8E0E-311CA1CD6FD8}"},
      {IRTTIClassAlias::IID, "{413693BF-483E-4604-95CB-150A2ACB2C55}"},
      {IRTTIGeneric::IID, "{E26341F0-917E-4F9B-859B-6B015B865795}"},
      {IRTTIMethod::IID, "{8EEE1755-EF04-4E36-AAB4-7570D115D7E5}"},
      {IRTTIProperty::IID, "{A77D55F0-2B38-44C7-9342-7747939DCC81}"},
      {IRTTIPackage::IID, "{B02B53CA-BEFF-48F1-A78B-A1DB5D15086E}"},
      {IRTTIGlobals::IID, "{7F12EE9A-3A1F-440D-A8CB-5A7D90AC756F}"},
      {IRTTIValue::IID, "{2A0B0B49-98D8-4BF5-BD9F-9AC3E30698C5}"},
      {IRTTILiteral::IID, "{01C0B5B2-A657-44A7-948F-DB0FF07343C3}"},
      {IRTTIMethodCall::IID, "{584B66A8-95DE-4299-B99D-CBEAEF7EC4B4}"},
      {IRTTIPropertyRef::IID, "{37BFEC7F-BD60-4C30-824F-E87AEE3DC978}"},
      {IRTTICollectionMethod::IID, "{B400DD58-DA87-441E-B50C-97FDC99A531F}"},
      {IRTTIConditional::IID, "{A7C7F7F5-387B-46D6-B6C5-91AF95C6A1D1}"},
      {IRTTIStatements::IID, "{ACACA61E-3367-4896-AB57-9063D4040973}"},
      {IRTTITupleValue::IID, "{92EA4767-671D-4419-B4E1-076B81AC11C3}"},
      {IRTTICollectionValue::IID, "{4A75C5D7-621A-4FD8-A984-3E12F509C1D8}"},
      {IRTTICollectionRange::IID, "{0FBB50D4-478A-4009-9CB3-73D7871DF785}"},
      {IRTTIElementList::IID, "{215E81A0-1385-420B-8214-AD2310FB4B1E}"},
      {IRTTIElementStack::IID, "{B87401CE-29AB-4BB3-8EEF-6FD2965C4732}"},
      {IRTTILineInfo::IID, "{FBEB0145-D7E0-488C-BBD0-EF9EA2016EAD}"},
      {IRTTIJSONPersist::IID, "{0D90A01B-84D9-45FE-B46D-7211159FA755}"},
      {IRTTIXMIPersist::IID, "{5D79B001-C485-4985-AEE3-A92208F873CE}"},
      {IRTTIXMLPersist::IID, "{0EF7FA09-6C76-45B6-A09E-E040B14A9B03}"},
  };
  for (const auto& [iid, text] : cases) EXPECT_EQ(iid.ToString(), text);
}

// Which interfaces each model object answers, by identity.
TEST(ElementIdentity, EachKindSupportsExactlyItsInterfaces) {
  // Short names for the 25 interfaces; the expected strings in the cases below are built from
  // these words, so a name missing here can never be checked.
  const std::pair<const char*, util::Guid> interfaces[] = {
      {"Element", IRTTIElement::IID},
      {"Scope", IRTTIScope::IID},
      {"Class", IRTTIClass::IID},
      {"ClassAlias", IRTTIClassAlias::IID},
      {"Generic", IRTTIGeneric::IID},
      {"Method", IRTTIMethod::IID},
      {"Property", IRTTIProperty::IID},
      {"Package", IRTTIPackage::IID},
      {"Globals", IRTTIGlobals::IID},
      {"Value", IRTTIValue::IID},
      {"Literal", IRTTILiteral::IID},
      {"MethodCall", IRTTIMethodCall::IID},
      {"PropertyRef", IRTTIPropertyRef::IID},
      {"CollectionMethod", IRTTICollectionMethod::IID},
      {"Conditional", IRTTIConditional::IID},
      {"Statements", IRTTIStatements::IID},
      {"TupleValue", IRTTITupleValue::IID},
      {"CollectionValue", IRTTICollectionValue::IID},
      {"CollectionRange", IRTTICollectionRange::IID},
      {"List", IRTTIElementList::IID},
      {"Stack", IRTTIElementStack::IID},
      {"LineInfo", IRTTILineInfo::IID},
      {"JSON", IRTTIJSONPersist::IID},
      {"XMI", IRTTIXMIPersist::IID},
      {"XML", IRTTIXMLPersist::IID},
  };
  // The leading space lets this be appended straight after a kind name; every model element kind
  // answers all three persistence interfaces, while the list and stack answer only JSON and XML.
  const std::string persist = " JSON XMI XML";
  const std::string value = "Element Value" + persist;
  // Serves as the alias target and the method's third argument; it is kept in a variable so it
  // outlives the cases that point at it.
  auto type = TRTTIClass::Create("C");
  // Each case names every interface its object must answer; any interface not named must be
  // refused, so the check runs both ways. For example, a string literal must answer Literal,
  // Value, Element, JSON, XMI and XML, and nothing else.
  const std::pair<util::Ref<util::IInterface>, std::string> cases[] = {
      {TRTTIElement::Create("e"), "Element" + persist},
      {TRTTIScope::Create("s", true), "Element Scope" + persist},
      {TRTTIClass::Create("c"), "Element Scope Class" + persist},
      {TRTTIGeneric::Create("T"), "Element Scope Class Generic" + persist},
      {TRTTIClassAlias::Create("a", type.get()), "Element Scope Class ClassAlias" + persist},
      {TRTTIProperty::Create("p", nullptr), "Element Property" + persist},
      {TRTTIMethod::Create("m", nullptr, type.get()), "Element Method" + persist},
      {TRTTIPackage::Create("p"), "Element Scope Package" + persist},
      {TRTTIElement::CreateElement("g", "Globals"), "Element Scope Package Globals" + persist},
      {TRTTIValue::Create("", nullptr), value},
      {TRTTIStringLiteral::Create(nullptr, "s"), "Literal " + value},
      {TRTTIClassLiteral::Create(nullptr, "C"), "Literal " + value},
      {TRTTIEnumLiteral::Create("red", 0, nullptr), "Literal " + value},
      {TRTTIMethodCall::Create("f", nullptr, nullptr, nullptr, nullptr), "MethodCall " + value},
      {TRTTIPropertyRef::Create("x", nullptr, nullptr), "PropertyRef " + value},
      {TRTTICollectionMethod::Create("select", nullptr, nullptr, nullptr, nullptr, nullptr),
       "CollectionMethod " + value},
      {TRTTIConditional::Create(nullptr, nullptr, nullptr, nullptr), "Conditional " + value},
      {TRTTIStatements::Create(nullptr, nullptr, nullptr), "Statements " + value},
      {TRTTITupleValue::Create(nullptr, nullptr), "TupleValue " + value},
      {TRTTICollectionValue::Create(nullptr, nullptr), "CollectionValue " + value},
      {TRTTICollectionRange::Create(nullptr, nullptr, nullptr), "CollectionRange " + value},
      {TRTTIElementList::Create(), "List JSON XML"},
      {TRTTIElementStack::Create(), "List Stack JSON XML"},
      {TRTTILineInfo::Create(3), "LineInfo"},
  };
  // Splits the expected words into a set; the extraction operator skips the spaces, including the
  // leading one of persist.
  for (const auto& [object, expected] : cases) {
    std::set<std::string> wanted;
    std::istringstream words(expected);
    for (std::string w; words >> w;) wanted.insert(w);
    // Checks all 25 identities against one object, so a new interface that an object answers by
    // accident fails as surely as a missing one.
    for (const auto& [name, iid] : interfaces)
      EXPECT_EQ(SupportsInterface(object.get(), iid), wanted.count(name) == 1) << expected << " / " << name;
  }
}

// A generic is also a scope and an element, so queries through either interface must land on the
// same object.
TEST(ElementIdentity, QueriedInterfacesReachTheSameObject) {
  auto c = TRTTIGeneric::Create("T");
  util::Ref<IRTTIElement> asElement = util::Query<IRTTIElement>(c);
  util::Ref<IRTTIScope> asScope = util::Query<IRTTIScope>(asElement);
  EXPECT_EQ(asScope->GetName(), "T");
  EXPECT_TRUE(asScope == c);
  // ClassName reports the most derived class even when it is reached from an interface reference.
  EXPECT_EQ(util::Query<TRTTIElement>(asScope)->ClassName(), std::string("TRTTIGeneric"));
}

// The GUID must stay the same across calls, and the default XMI identifier is derived from it.
TEST(Element, GuidIsMadeOnceAndGivesTheXMIIdentifier) {
  auto e = TRTTIElement::Create("e");
  std::string id = e->GetXMIID();
  util::Guid guid = e->GetGUID();
  EXPECT_FALSE(guid.IsNull());
  EXPECT_EQ(e->GetGUID(), guid);
  EXPECT_EQ(e->GetXMIID(), id);
  // 39 is the 3 characters of "ZB_" plus the 36 characters of the GUID text without its braces.
  EXPECT_EQ(id.size(), 39u);
  EXPECT_TRUE(std::regex_match(id, std::regex("ZB_[0-9A-F]{8}_[0-9A-F]{4}_[0-9A-F]{4}_[0-9A-F]{4}_[0-9A-F]{12}")));
  std::string text = guid.ToString();
  std::replace(text.begin(), text.end(), '-', '_');
  // substr(1, 36) drops the opening and closing braces, and the dashes become underscores, so the
  // identifier starts "ZB_" followed by the first eight hex digits.
  EXPECT_EQ(id, "ZB_" + text.substr(1, 36));
  // Two elements must never share a GUID, even when they have the same name.
  EXPECT_FALSE(TRTTIElement::Create("e")->GetGUID() == guid);

  // An identifier that is set, such as one read from a model file, replaces the derived one and is
  // returned exactly as given.
  e->SetXMIID("EAID_7");
  EXPECT_EQ(e->GetXMIID(), "EAID_7");
}

// Every kind a model file can hold: the value nodes of operation bodies among them.
TEST(KindRegistry, HoldsEveryKindAModelFileWrites) {
  // Listed in no particular order; the list is sorted at 412, because RegisteredKinds must already
  // return its kinds sorted (checked at 411).
  std::vector<std::string> expected = {
      "Element",   "Scope",          "Package",        "Globals",     "Class",          "ClassAlias",
      "Generic",   "Method",         "Property",       "Value",       "Literal",        "StringLiteral",
      "IntegerLiteral", "RealLiteral", "BooleanLiteral", "NullLiteral", "EnumLiteral",  "MethodCall",
      "PropertyRef", "CollectionMethod", "Conditional", "Statements", "TupleValue", "CollectionValue",
      "CollectionRange", "ClassLiteral"};
  std::vector<std::string> kinds = RegisteredKinds();
  EXPECT_TRUE(std::is_sorted(kinds.begin(), kinds.end()));
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(kinds, expected);
  for (const auto& kind : kinds) {
    // Building by kind name must give an element that reports that same kind and keeps the name it
    // was given.
    util::Ref<TRTTIElement> e = TRTTIElement::CreateElement("n", kind);
    EXPECT_EQ(e->GetKind(), kind);
    EXPECT_EQ(e->GetName(), "n");
  }
}

// Elements built through the registry have no member, parameter or system lists. A caller that
// reads such an element must create those lists itself or handle the null.
TEST(KindRegistry, ElementOnlyCreationLeavesListsAbsent) {
  EXPECT_FALSE(util::Query<IRTTIScope>(TRTTIElement::CreateElement("c", "Class"))->GetMembers());
  EXPECT_FALSE(util::Query<IRTTIMethod>(TRTTIElement::CreateElement("m", "Method"))->GetParams());
  auto globals = util::Query<IRTTIGlobals>(TRTTIElement::CreateElement("g", "Globals"));
  EXPECT_FALSE(globals->GetSystem());
}

// The error message adds the prefix to the kind exactly as given. So the lookup is case-sensitive:
// "class" fails although "Class" is registered. An empty kind yields the bare prefix.
TEST(KindRegistry, UnregisteredKindsFail) {
  for (const char* kind : {"class", "Range", ""})
    EXPECT_EQ(MessageOf([&] { TRTTIElement::CreateElement("x", kind); }),
              std::string("RTTI class name not registered : TRTTI") + kind);
}

// The registry is shared global state. This test must end by registering again, or every later
// CreateElement call fails.
TEST(KindRegistry, EmptiedAtShutdownAndFilledAgain) {
  UnregisterElementClasses();
  EXPECT_EQ(MessageOf([] { FindElementClass("Class"); }), "RTTI class name not registered : TRTTIClass");
  RegisterElementClasses();
  EXPECT_STREQ(FindElementClass("Class").className, "TRTTIClass");
  // 26 is the number of names in the list checked by HoldsEveryKindAModelFileWrites.
  EXPECT_EQ(RegisteredKinds().size(), 26u);
}

// The kind is the class name with its "TRTTI" prefix removed, e.g. TRTTIEnumLiteral gives
// "EnumLiteral".
TEST(ElementKind, KindIsTheClassNameWithoutPrefix) {
  auto type = TRTTIClass::Create("C");
  const std::pair<util::Ref<TRTTIElement>, const char*> cases[] = {
      {TRTTIEnumLiteral::Create("red", 0, nullptr), "EnumLiteral"},
      {TRTTIClassLiteral::Create(nullptr, "C"), "ClassLiteral"},
      {TRTTIStatements::Create(nullptr, nullptr, nullptr), "Statements"},
      {TRTTIClassAlias::Create("a", type.get()), "ClassAlias"},
      {TRTTIPackage::Create("p"), "Package"},
  };
  for (const auto& [element, kind] : cases) EXPECT_EQ(element->GetKind(), kind);
}

// A taken name is refused even for an element of a different kind. The first member stays in
// place, and the member list is sorted.
TEST(Scope, AddMemberRefusesATakenName) {
  auto scope = TRTTIScope::Create("s", true);
  auto first = TRTTIProperty::Create("x", nullptr);
  EXPECT_TRUE(scope->AddMember(first.get()));
  EXPECT_FALSE(scope->AddMember(TRTTIElement::Create("x").get()));
  EXPECT_EQ(scope->GetMembers()->Count(), 1);
  EXPECT_TRUE(scope->GetMembers()->GetItem(0) == first);
  EXPECT_TRUE(scope->GetMembers()->GetSorted());
}

TEST(Scope, LocalLookupsFilterByInterface) {
  auto scope = TRTTIScope::Create("s", true);
  auto property = TRTTIProperty::Create("x", nullptr);
  auto c = TRTTIClass::Create("x");
  scope->GetMembers()->Add(property.get());
  scope->GetMembers()->Add(c.get());  // sorted: goes before the property of the same name
  // FindLocalMember tests only the first entry of the name; FindLocalMembers tests them all.
  EXPECT_TRUE(scope->FindLocalMember("x", IRTTIClass::IID) == c);
  // The first entry named "x" is the class, so this fails even though a property named "x" follows
  // it.
  EXPECT_FALSE(scope->FindLocalMember("x", IRTTIProperty::IID));
  // Returns a separate list holding only the matches of the name that answer the interface.
  util::Ref<IRTTIElementList> properties = scope->FindLocalMembers("x", IRTTIProperty::IID);
  ASSERT_EQ(properties->Count(), 1);
  EXPECT_TRUE(properties->GetItem(0) == property);
  // Every element answers the base identity, so both members named "x" match.
  EXPECT_EQ(scope->FindMembers("x", IRTTIElement::IID)->Count(), 2);
  // kEveryMember selects every member of the kind, in member order; "*" is a name like any other
  // (the multiplication operator's).
  scope->GetMembers()->Add(TRTTIProperty::Create("a", nullptr).get());
  // These names collate as "*", then "a", then "x", because other characters come before letters,
  // so the result below is in member order.
  scope->GetMembers()->Add(TRTTIProperty::Create("*", nullptr).get());
  EXPECT_EQ(test::NamesOf(scope->FindLocalMembers(kEveryMember, IRTTIProperty::IID).get()),
            (std::vector<std::string>{"*", "a", "x"}));
  // The class "x" is the only member that answers the class identity.
  EXPECT_EQ(test::NamesOf(scope->FindMembers(kEveryMember, IRTTIClass::IID).get()), (std::vector<std::string>{"x"}));
  EXPECT_EQ(test::NamesOf(scope->FindLocalMembers("*", IRTTIProperty::IID).get()), (std::vector<std::string>{"*"}));
}

TEST(Scope, FindMemberFallsBackToTheXMIIdentifier) {
  auto scope = TRTTIScope::Create("s", true);
  auto property = TRTTIProperty::Create("age", nullptr);
  scope->AddMember(property.get());
  std::string id = property->GetXMIID();
  // Collects the trace lines written while the lookup runs.
  TraceCapture trace;
  // The fallback does not test the interface.
  util::Ref<IRTTIElement> found = scope->FindMember(id, IRTTIClass::IID);
  EXPECT_TRUE(found == property);
  // The fallback writes a trace line with the identifier and the name of the element it found.
  EXPECT_TRUE(trace.HasLine("UMLID " + id + " found.  Real nameage"));
  // A name that matches no member's name and no member's identifier gives null.
  EXPECT_FALSE(scope->FindMember("ZB_nothing", IRTTIClass::IID));
}

// Dump writes a heading with the class name, then the element's full text, with members indented
// by two spaces.
TEST(Element, DumpWritesTheFullTextUnderAHeading) {
  auto c = TRTTIClass::Create("C");
  c->AddMember(TRTTIProperty::Create("p", nullptr).get());
  TraceCapture trace;
  c->Dump();
  EXPECT_EQ(trace.Lines(), (std::vector<std::string>{"Dump TRTTIClass", "class C", "  p: _NULL_"}));
}

// The file formats come with their readers and writers; until then they refuse by name.
TEST(Element, PersistenceWithoutItsFormatRaises) {
  // The format operations are declared on every element and list; without a reader they raise a
  // message that names the format.
  auto package = TRTTIPackage::Create("p");
  auto list = TRTTIElementList::Create();
  EXPECT_EQ(MessageOf([&] { package->LoadFromJSON(nullptr); }), "JSON format not available");
  // An absent node is handled by the model itself.
  EXPECT_EQ(MessageOf([&] { list->LoadFromXML(nullptr, nullptr); }), "Trying to read nil xml node in model");
  // With no node, LoadListFromXML returns the list it was given, as the same object; with no list
  // it returns null, and ElementFromXML with no node returns null as well.
  EXPECT_TRUE(TRTTIElementList::LoadListFromXML(list.get(), nullptr, nullptr) == list);
  EXPECT_FALSE(TRTTIElementList::LoadListFromXML(nullptr, nullptr, nullptr));
  EXPECT_FALSE(TRTTIElement::ElementFromXML(nullptr, nullptr));
}

}  // namespace
}  // namespace gello
