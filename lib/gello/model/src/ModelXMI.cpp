// ModelXMI: the XMI forms of elements, scopes, classes, properties, methods and packages, and the XMI document of a package.
//
// Each kind first reads (writes) what its base kind does. Written attributes come in a fixed
// order: the kind's "xmi:type", then the element part ("xmi:id", "name", "visibility"), then the
// kind's own. Reading takes the forms export writes and the variants UML tools write beside
// them (a reference as a child or as an attribute, a standard primitive type referenced by href,
// an unlimited upper bound written "*", an operation's result as a "return" parameter).
#include "gello/model/XMI.h"

#include "gello/model/Class.h"
#include "gello/model/ElementList.h"
#include "gello/model/Members.h"
#include "gello/model/Package.h"
#include "gello/model/Values.h"
#include "util/Exception.h"

#include <charconv>
#include <string_view>
#include <utility>

namespace gello {

namespace {

// ---- reading ----------------------------------------------------------------------------------

// Calls visit(index, child) for every element child of `node` in order (index among them).
template <class Visit>
void ForEachElement(xml::TXMLNode* node, Visit visit) {
  for (int i = 0; i < node->Nodes()->ElementCount(); ++i) visit(i, node->Elements(i));
}

template <class Visit>
void ForEachChildNamed(xml::TXMLNode* node, std::string_view name, Visit visit) {
  ForEachElement(node, [&](int, xml::TXMLNode* child) {
    if (child->Name() == name) visit(child);
  });
}

// The class a reference names: what the global scope's FindOrCreateClass answers (a class of its
// packages, or a new placeholder that resolution replaces); without a global scope, a
// placeholder. No class for an empty reference.
util::Ref<IRTTIClass> ClassFor(IRTTIGlobals* globals, const std::string& reference) {
  if (reference.empty()) return {};
  if (globals) return globals->FindOrCreateClass(reference);
  return TRTTIClass::CreateAsScope(reference, true);
}

// The collection instance Sequence(reference) of the global scope.
util::Ref<IRTTIClass> SequenceOf(IRTTIGlobals* globals, const std::string& reference) {
  if (globals) return globals->GetGenericInstance("Sequence", reference);
  return TRTTIClass::Create("Sequence(" + reference + ")", nullptr, ClassFor(nullptr, reference).get());
}

// The standard primitive types of UML and the built-in each stands for.
constexpr std::pair<std::string_view, const char*> kPrimitiveTypes[] = {
    {"String", "String"}, {"Integer", "Integer"},          {"Boolean", "Boolean"},
    {"Real", "Real"},     {"UnlimitedNatural", "Integer"},
};

// A reference made with the child `role` (its xmi:idref, or for an element of another document
// its href) or, as some tools write it, with the attribute `role`.
std::string Reference(xml::TXMLNode* node, std::string_view role) {
  if (xml::TXMLNode* child = node->FindChild(role)) {
    std::string id = child->GetAttribute("xmi:idref");
    if (id.empty()) id = HrefReference(child->GetAttribute("href"));
    if (!id.empty()) return id;
  }
  return node->GetAttribute(role);
}

// Whether a multiplicity allows more than one value: its upper bound is unlimited ("-1", or "*"
// as some tools write it) or a number above 1. The lower bound does not matter.
bool IsMultiValued(xml::TXMLNode* node) {
  xml::TXMLNode* upper = node->FindChild("upperValue");
  if (!upper) return false;
  std::string value = upper->GetAttribute("value");
  if (value == "-1" || value == "*") return true;
  long bound = 0;
  auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), bound);
  return error == std::errc() && end == value.data() + value.size() && bound > 1;
}

// The type of a property or parameter read from `node`: the Sequence instance of the reference
// when the multiplicity allows several values, else the class it names.
util::Ref<IRTTIClass> TypedBy(xml::TXMLNode* node, IRTTIGlobals* globals, const std::string& reference) {
  if (reference.empty()) return {};
  return IsMultiValued(node) ? SequenceOf(globals, reference) : ClassFor(globals, reference);
}

// The element type of a class whose name has the form of an instance of a built-in generic
// ("Set(Patient)": the export writes the instances a package has as classes), or null.
util::Ref<IRTTIClass> InstanceElementType(const std::string& name, IRTTIGlobals* globals) {
  auto open = name.find('(');
  if (!globals || open == std::string::npos || name.back() != ')') return {};
  util::Ref<IRTTIClass> generic = globals->FindOrCreateClass(name.substr(0, open));
  for (const util::Ref<IRTTIClass>& builtIn :
       {globals->GetCollection(), globals->GetSet(), globals->GetBag(), globals->GetSequence()})
    if (generic == builtIn) return ClassFor(globals, name.substr(open + 1, name.size() - open - 2));
  return {};
}

// What a "packagedElement" stands for, by its "xmi:type"; other types are skipped.
enum class TPackaged { kSkipped, kClass, kPackage };
constexpr std::pair<std::string_view, TPackaged> kPackagedTypes[] = {
    {"uml:Class", TPackaged::kClass},     {"uml:Enumeration", TPackaged::kClass},
    {"uml:DataType", TPackaged::kClass},  {"uml:Interface", TPackaged::kClass},
    {"uml:Package", TPackaged::kPackage},
};

TPackaged PackagedKind(xml::TXMLNode* node) {
  std::string type = node->GetAttribute("xmi:type");
  for (auto [name, kind] : kPackagedTypes)
    if (type == name) return kind;
  return TPackaged::kSkipped;
}

// `element`, new, read from `node`.
template <class T>
util::Ref<T> Read(util::Ref<T> element, xml::TXMLNode* node, IRTTIGlobals* globals) {
  element->LoadFromXMI(node, globals);
  return element;
}

// Members are made with the element-level initialisation: a method without a return type in the
// file has none.
template <class T>
util::Ref<T> ReadMember(xml::TXMLNode* node, IRTTIGlobals* globals) {
  return Read(util::MakeRef<T>(kElementOnly, std::string()), node, globals);
}

// ---- writing ----------------------------------------------------------------------------------

// Adds the child `role` holding the element's own form, when the element has one.
void SaveChild(xml::TXMLNode* parent, const char* role, IRTTIElement* element) {
  if (util::Ref<IRTTIXMIPersist> persist = util::Query<IRTTIXMIPersist>(element))
    persist->SaveToXMI(parent->AddChild(role));
}

// An element standing for no model element: "xmi:type" and a fresh "xmi:id".
xml::TXMLNode* AddAuxiliary(xml::TXMLNode* parent, const char* role, const char* type) {
  xml::TXMLNode* node = parent->AddChild(role);
  node->AddAttribute("xmi:type", type);
  node->AddAttribute("xmi:id", FreshXMIID());
  return node;
}

// A multiplicity value: a literal of that type holding `value`.
void AddBound(xml::TXMLNode* parent, const char* role, const char* type, const char* value) {
  AddAuxiliary(parent, role, type)->AddAttribute("value", value);
}

}  // namespace

std::string BuiltInForPrimitiveType(std::string_view name) {
  for (auto [primitive, builtIn] : kPrimitiveTypes)
    if (name == primitive) return builtIn;
  return {};
}

std::string HrefReference(const std::string& href) {
  auto hash = href.rfind('#');
  if (hash == std::string::npos) return {};
  std::string fragment = href.substr(hash + 1);
  std::string builtIn = BuiltInForPrimitiveType(fragment);
  return builtIn.empty() ? fragment : builtIn;
}

std::string FreshXMIID() { return TRTTIElement::Create(std::string())->GetXMIID(); }

std::unique_ptr<xml::TXMLDoc> XMIDocument(IRTTIPackage* package) {
  auto doc = std::make_unique<xml::TXMLDoc>("xmi:XMI");
  xml::TXMLNode* root = doc->Root();
  root->AddAttribute("xmi:version", kXMIVersion);
  root->AddAttribute("xmlns:uml", kUMLNamespace);
  root->AddAttribute("xmlns:xmi", kXMINamespace);
  xml::TXMLNode* documentation = root->AddChild("xmi:Documentation");
  documentation->AddAttribute("exporter", "Enterprise Architect");
  documentation->AddAttribute("exporterVersion", "6.5");
  xml::TXMLNode* model = root->AddChild("uml:Model");
  model->AddAttribute("xmi:type", "uml:Model");
  model->AddAttribute("name", kXMIModelName);
  model->AddAttribute("visibility", "public");
  SaveChild(model, "packagedElement", package);
  return doc;
}

void TRTTIPackage::SaveXMIFile(const std::string& fileName) { XMIDocument(this)->SaveToFile(fileName); }

// ---- element ----------------------------------------------------------------------------------

// The name made an identifier ("My Class" -> My_Class); the file's identifier replaces the one
// the GUID would give.
void TRTTIElement::LoadFromXMI(xml::TXMLNode* node, IRTTIGlobals*) {
  util::Assert(node != nullptr, "Trying to read nil xml node in model");
  SetName(MakeIdentifier(node->GetAttribute("name")));
  SetXMIID(node->GetAttribute("xmi:id"));
}

// xmi:id, name (also when empty), visibility
void TRTTIElement::SaveToXMI(xml::TXMLNode* node) {
  node->AddAttribute("xmi:id", GetXMIID());
  node->AddAttribute("name", GetName());
  node->AddAttribute("visibility", "public");
}

// ---- scope, package ---------------------------------------------------------------------------

// Classes and packages are added in document order (duplicate names stay: each keeps its own
// identifier, by which references find it).
void TRTTIScope::LoadFromXMI(xml::TXMLNode* node, IRTTIGlobals* globals) {
  TRTTIElement::LoadFromXMI(node, globals);
  if (!members_) ownsMembers_ = true;  // the list EnsureMembers makes is the scope's own
  IRTTIElementList& members = EnsureMembers();
  ForEachChildNamed(node, "packagedElement", [&](xml::TXMLNode* child) {
    switch (PackagedKind(child)) {
      case TPackaged::kClass: members.Add(Read(TRTTIClass::Create({}), child, globals).get()); break;
      case TPackaged::kPackage: members.Add(Read(TRTTIPackage::Create({}), child, globals).get()); break;
      case TPackaged::kSkipped: break;
    }
  });
}

void TRTTIPackage::SaveToXMI(xml::TXMLNode* node) {
  node->AddAttribute("xmi:type", "uml:Package");
  TRTTIElement::SaveToXMI(node);
  util::Ref<IRTTIElementList> members = GetMembers();
  for (int i = 0; members && i < members->Count(); ++i)
    SaveChild(node, "packagedElement", members->GetItem(i).get());
}

// ---- class ------------------------------------------------------------------------------------

// A class takes its attributes and operations in document order and its ancestor from the first
// generalisation; an enumeration takes its literals, each with its position among all element
// children as index. A class named like an instance of a built-in generic keeps its name and
// takes the class named between the parentheses as element type. Each is complete once read
// (marked resolved).
void TRTTIClass::LoadFromXMI(xml::TXMLNode* node, IRTTIGlobals* globals) {
  TRTTIScope::LoadFromXMI(node, globals);
  std::string written = node->GetAttribute("name");
  if (util::Ref<IRTTIClass> elementType = InstanceElementType(written, globals)) {
    SetName(written);
    SetElementType(elementType.get());
  }
  if (node->GetAttribute("xmi:type") == "uml:Enumeration") {
    auto enums = TRTTIElementList::Create();
    util::Ref<IRTTIClass> literalType = ClassFor(globals, "String");
    ForEachElement(node, [&](int index, xml::TXMLNode* child) {
      if (child->GetAttribute("xmi:type") == "uml:EnumerationLiteral")
        enums->Add(TRTTIEnumLiteral::Create(child->GetAttribute("name"), index, literalType.get()).get());
    });
    SetEnums(enums.get());
  } else {
    util::Ref<IRTTIElementList> members = GetMembers();
    ForEachElement(node, [&](int, xml::TXMLNode* child) {
      if (child->Name() == "ownedAttribute")
        members->Add(ReadMember<TRTTIProperty>(child, globals).get());
      else if (child->Name() == "ownedOperation")
        members->Add(ReadMember<TRTTIMethod>(child, globals).get());
    });
    if (xml::TXMLNode* generalization = node->FindChild("generalization"))
      SetAncestor(ClassFor(globals, Reference(generalization, "general")).get());
  }
  SetResolved(true);
}

void TRTTIClass::SaveToXMI(xml::TXMLNode* node) {
  node->AddAttribute("xmi:type", enums_ ? "uml:Enumeration" : "uml:Class");
  TRTTIElement::SaveToXMI(node);
  if (enums_) {
    for (int i = 0; i < enums_->Count(); ++i) {
      xml::TXMLNode* literal = AddAuxiliary(node, "ownedLiteral", "uml:EnumerationLiteral");
      literal->AddAttribute("name", enums_->GetItem(i)->GetName());
      literal->AddAttribute("visibility", "public");
    }
    return;
  }
  util::Ref<IRTTIElementList> members = GetMembers();
  for (int i = 0; members && i < members->Count(); ++i) {
    util::Ref<IRTTIElement> member = members->GetItem(i);
    if (util::Supports<IRTTIProperty>(member))
      SaveChild(node, "ownedAttribute", member.get());
    else if (util::Supports<IRTTIMethod>(member))
      SaveChild(node, "ownedOperation", member.get());
  }
  if (ancestor_)
    AddAuxiliary(node, "generalization", "uml:Generalization")->AddAttribute("general", ancestor_->GetXMIID());
}

// ---- property ---------------------------------------------------------------------------------

// Without a type reference the type is Any.
void TRTTIProperty::LoadFromXMI(xml::TXMLNode* node, IRTTIGlobals* globals) {
  TRTTIElement::LoadFromXMI(node, globals);
  std::string reference = Reference(node, "type");
  SetType(TypedBy(node, globals, reference.empty() ? "Any" : reference).get());
}

// A collection is written as its element type with the multiplicity 0..-1 (ordered, not
// unique), any other type with 1..1; a property without a type gets no "type" child.
void TRTTIProperty::SaveToXMI(xml::TXMLNode* node) {
  node->AddAttribute("xmi:type", "uml:Property");
  TRTTIElement::SaveToXMI(node);
  const bool many = type_ && type_->IsCollection();
  node->AddAttribute("isDerived", "false");
  node->AddAttribute("isUnique", many ? "false" : "true");
  node->AddAttribute("isOrdered", many ? "true" : "false");
  util::Ref<IRTTIClass> shown = many ? type_->GetElementType() : type_;
  if (shown) node->AddChild("type")->AddAttribute("xmi:idref", shown->GetXMIID());
  AddBound(node, "lowerValue", "uml:LiteralInteger", many ? "0" : "1");
  if (many)
    AddBound(node, "upperValue", "uml:LiteralUnlimitedNatural", "-1");
  else
    AddBound(node, "upperValue", "uml:LiteralInteger", "1");
}

// ---- method -----------------------------------------------------------------------------------

// Parameters are new properties named as written (not made identifiers); their identifiers are
// not kept. A parameter of direction "return" gives the return type when the operation names
// none, and is no parameter.
void TRTTIMethod::LoadFromXMI(xml::TXMLNode* node, IRTTIGlobals* globals) {
  TRTTIElement::LoadFromXMI(node, globals);
  if (!params_) params_ = TRTTIElementList::Create();
  std::string returnReference = node->GetAttribute("type");
  if (!returnReference.empty()) SetReturnType(ClassFor(globals, returnReference).get());
  ForEachChildNamed(node, "ownedParameter", [&](xml::TXMLNode* child) {
    util::Ref<IRTTIClass> type = TypedBy(child, globals, Reference(child, "type"));
    if (child->GetAttribute("direction") != "return")
      params_->Add(TRTTIProperty::Create(child->GetAttribute("name"), type.get()).get());
    else if (returnReference.empty())
      SetReturnType(type.get());
  });
}

// A method without a return type gets no "type" attribute, a parameter without one neither.
void TRTTIMethod::SaveToXMI(xml::TXMLNode* node) {
  TRTTIElement::SaveToXMI(node);
  if (returnType_) node->AddAttribute("type", returnType_->GetXMIID());
  node->AddAttribute("concurrency", "sequential");
  for (int i = 0; params_ && i < params_->Count(); ++i) {
    util::Ref<IRTTIElement> param = params_->GetItem(i);
    xml::TXMLNode* child = node->AddChild("ownedParameter");
    child->AddAttribute("xmi:id", param->GetXMIID());
    child->AddAttribute("name", param->GetName());
    util::Ref<IRTTIProperty> property = util::Query<IRTTIProperty>(param);
    if (util::Ref<IRTTIClass> type = property ? property->GetType() : nullptr)
      child->AddAttribute("type", type->GetXMIID());
    child->AddAttribute("direction", "in");
  }
}

}  // namespace gello
