// ModelJSON: the model's JSON form of each kind, member order and what the form leaves out.
#include "ModelFileTestSupport.h"

#include <regex>

namespace gello {
namespace {

// The pretty text without its line breaks and indentation: {"a": 1,"b": [true]}.
std::string Compact(const std::string& pretty) { return std::regex_replace(pretty, std::regex("\r\n *"), ""); }

// Saves the element through its IRTTIJSONPersist interface and compacts the pretty text, so every
// case below can be written on one line; the space after each colon survives, because Compact only
// strips a line break together with the spaces that follow it.
std::string JSONOf(IRTTIElement* element) {
  return Compact(util::Query<IRTTIJSONPersist>(element)->SaveToJSON()->ToJSON());
}

// Adds nothing to ModelFileTest; the tests here use only its globals `g` and never the temporary
// folder.
class ModelJSON : public test::ModelFileTest {};

// The expectations show the order of keys: "name" and "kind" always lead, then "type" when the
// element has one, then the keys of each kind. A null type, an empty list or an annotation
// produces no key, as "loose" and "Visit" show.
TEST_F(ModelJSON, EachKindAddsItsMembersAfterItsBaseKinds) {
  util::Ref<IRTTIClass> integer = g->GetInteger();
  auto limit = TRTTIProperty::Create("limit", integer.get());
  // The literal appears as the property's "value" sub-object, with an empty name and its number
  // written as the string "7".
  limit->SetValue(TRTTIIntegerLiteral::Create(integer.get(), 7).get());
  auto params = TRTTIElementList::Create();
  params->Add(TRTTIProperty::Create("w", g->GetReal().get()).get());
  auto score = TRTTIMethod::Create("score", params.get(), integer.get());
  score->SetBody(TRTTIRealLiteral::Create(g->GetReal().get(), 1.5).get());
  auto visit = TRTTIClass::Create("Visit", g->GetAny().get());
  // The annotation text never appears in Visit's expected JSON.
  visit->SetAnnotation("left out");
  // "day" has no type, so its entry in "members" carries no "type" key.
  visit->AddMember(TRTTIProperty::Create("day", nullptr).get());
  // The third argument becomes "elementtype": "Visit", and the ancestor is written by its own
  // name, "Set(T)".
  auto visits = TRTTIClass::Create("Set(Visit)", g->GetSet().get(), visit.get());
  // With a null ancestor Color's JSON has no "ancestor" key, and its enum literals are not listed
  // under "members".
  auto color = TRTTIClass::Create("Color", nullptr);
  auto enums = TRTTIElementList::Create();
  enums->Add(TRTTIEnumLiteral::Create("red", 0, color.get()).get());
  color->SetEnums(enums.get());
  // A property reference with no class reference of its own; the method call and the property
  // reference below each embed it as their "classref" sub-object.
  auto target = TRTTIPropertyRef::Create("visits", nullptr, visits.get());
  auto args = TRTTIElementList::Create();
  // The tab and the quote come back escaped, as \t and \", inside the expected JSON string.
  args->Add(TRTTIStringLiteral::Create(g->GetString().get(), "a\tb\"c").get());
  auto package = TRTTIPackage::Create("P");
  package->AddMember(color.get());
  auto imports = TRTTIElementList::Create();
  imports->Add(TRTTIElement::Create("Lib").get());
  package->SetImports(imports.get());
  auto statements = TRTTIElementList::Create();
  // The unknown Boolean literal is written as the string "unknown" under "value".
  statements->Add(TRTTIBooleanLiteral::Create(g->GetBoolean().get(), rtti_unknown).get());
  package->SetStatements(statements.get());
  // Used only as the iterator of the collection method; like that method's other sub-trees, it
  // does not appear in the JSON.
  auto iterator = TRTTIProperty::Create("v", integer.get());

  // Each case pairs an element with its whole expected compact JSON text; the raw strings use a
  // `j` delimiter so the quotes and backslashes stay literal.
  const struct {
    util::Ref<IRTTIElement> element;
    const char* json;
  } cases[] = {
      {TRTTIElement::Create("Lib"), R"j({"name": "Lib","kind": "Element"})j"},
      {limit, R"j({"name": "limit","kind": "Property","type": "Integer",)j"
              R"j("value": {"name": "","kind": "IntegerLiteral","type": "Integer","value": "7"}})j"},
      {TRTTIProperty::Create("loose", nullptr), R"j({"name": "loose","kind": "Property"})j"},
      {score, R"j({"name": "score","kind": "Method","type": "Integer",)j"
              R"j("params": [{"name": "w","kind": "Property","type": "Real"}],)j"
              R"j("value": {"name": "","kind": "RealLiteral","type": "Real","value": "1.5"}})j"},
      {visit, R"j({"name": "Visit","kind": "Class","members": [{"name": "day","kind": "Property"}],"ancestor": "Any"})j"},
      {visits, R"j({"name": "Set(Visit)","kind": "Class","members": [],"ancestor": "Set(T)","elementtype": "Visit"})j"},
      {color, R"j({"name": "Color","kind": "Class","members": []})j"},
      {g->GetT(), R"j({"name": "T","kind": "Generic","members": []})j"},
      {TRTTIClassAlias::Create("Client", visit.get()), R"j({"name": "Client","kind": "ClassAlias","members": []})j"},
      {package, R"j({"name": "P","kind": "Package","members": [{"name": "Color","kind": "Class","members": []}],)j"
                R"j("imports": [{"name": "Lib","kind": "Element"}],)j"
                R"j("statements": [{"name": "","kind": "BooleanLiteral","type": "Boolean","value": "unknown"}]})j"},
      {TRTTIPackage::Create("Bare"), R"j({"name": "Bare","kind": "Package","members": []})j"},
      {TRTTIMethodCall::Create("max", nullptr, args.get(), target.get(), integer.get()),
       R"j({"name": "max","kind": "MethodCall","type": "Integer",)j"
       R"j("classref": {"name": "visits","kind": "PropertyRef","type": "Set(Visit)"},)j"
       R"j("params": [{"name": "","kind": "StringLiteral","type": "String","value": "a\tb\"c"}]})j"},
      {TRTTIMethodCall::Create("now", nullptr, nullptr, nullptr, nullptr), R"j({"name": "now","kind": "MethodCall"})j"},
      {TRTTIPropertyRef::Create("size", target.get(), integer.get()),
       R"j({"name": "size","kind": "PropertyRef","type": "Integer",)j"
       R"j("classref": {"name": "visits","kind": "PropertyRef","type": "Set(Visit)"}})j"},
      {TRTTINullLiteral::Create(nullptr), R"j({"name": "","kind": "NullLiteral","value": "null"})j"},
      {enums->GetItem(0), R"j({"name": "red","kind": "EnumLiteral","type": "Color","value": "red"})j"},
      {TRTTIClassLiteral::Create(g->GetAny().get(), "Visit"),
       R"j({"name": "","kind": "ClassLiteral","type": "Any","value": "Visit"})j"},
      // The sub-trees of the other value kinds are left out.
      {TRTTIConditional::Create(integer.get(), target.get(), target.get(), target.get()),
       R"j({"name": "","kind": "Conditional","type": "Integer"})j"},
      {TRTTICollectionMethod::Create("select", args.get(), nullptr, iterator.get(), target.get(), visits.get()),
       R"j({"name": "select","kind": "CollectionMethod","type": "Set(Visit)"})j"},
      {TRTTIStatements::Create(integer.get(), args.get(), target.get()),
       R"j({"name": "","kind": "Statements","type": "Integer"})j"},
  };
  // Compares each element's compacted JSON against its expected text in full, so any extra,
  // missing or reordered key fails the test.
  for (const auto& c : cases) EXPECT_EQ(JSONOf(c.element.get()), c.json);

  // A bare element list saves as a JSON array of its items' objects, with no name or kind of its
  // own.
  EXPECT_EQ(Compact(util::Query<IRTTIJSONPersist>(args)->SaveToJSON()->ToJSON()),
            R"j([{"name": "","kind": "StringLiteral","type": "String","value": "a\tb\"c"}])j");
  package->ClearReferences();
  color->ClearReferences();
}

// A method without parameters still has its (empty) parameter array.
TEST_F(ModelJSON, TheTextIsThePrettyFormOfTheEncoder) {
  // The parameter list is null, yet the expected text below still has a "params" key holding an
  // empty array.
  auto method = TRTTIMethod::Create("isAdult", nullptr, g->GetBoolean().get());
  // The pretty form breaks lines with "\r\n" and indents one space; an empty array spans two
  // lines, "[" and then " ]".
  EXPECT_EQ(method->SaveToJSON()->ToJSON(),
            "{\r\n \"name\": \"isAdult\",\r\n \"kind\": \"Method\",\r\n \"type\": \"Boolean\",\r\n"
            " \"params\": [\r\n ]\r\n}");
}

}  // namespace
}  // namespace gello
