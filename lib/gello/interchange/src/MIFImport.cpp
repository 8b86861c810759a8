// MIFImport: classes, attributes, specialisations and data type properties of MIF files.
#include "gello/interchange/MIFImport.h"

#include "gello/interchange/XMLPath.h"
#include "gello/model/Model.h"
#include "XML/XMLLite.h"

#include <functional>
#include <string_view>
#include <utility>

namespace gello {

namespace {

// MIF writes the collection kinds in capitals.
constexpr std::pair<std::string_view, std::string_view> kCollectionNames[] = {
    {"SET", "Set"}, {"BAG", "Bag"}, {"SEQUENCE", "Sequence"}};

std::string ReplaceAll(std::string text, std::string_view from, std::string_view to) {
  // The search resumes after the inserted text, so a replacement never rescans its own output:
  // "SETX" becomes "SetX" in one step. Matches are found anywhere in the name, not only as whole
  // words.
  for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
    text.replace(at, from.size(), to);
  return text;
}

// Calls `visit` for every element child named `name` (with or without prefix), in order.
void ForEachChildLocal(xml::TXMLNode* node, std::string_view name, const std::function<void(xml::TXMLNode*)>& visit) {
  // Each search starts one past the previous match, so every matching child is visited once in
  // document order.
  for (int i = IndexOfChildLocal(node, name, 0); i >= 0; i = IndexOfChildLocal(node, name, i + 1))
    visit(node->Elements(i));
}

util::Ref<IRTTIClass> ResolvedClass(IRTTIPackage* package, const std::string& name) {
  // ResolveClassName finds or creates the class by name; a class the file defines is then marked
  // resolved, unlike classes created only because something refers to them.
  auto result = package->ResolveClassName(name, nullptr);
  result->SetResolved(true);
  return result;
}

// The ancestor named by "mif:derivedFrom" when it names another class.
void SetDerivedFrom(IRTTIPackage* package, IRTTIClass* cls, xml::TXMLNode* node) {
  xml::TXMLNode* derived = FindPath(node, "mif:derivedFrom");
  if (!derived) return;
  std::string ancestor = derived->GetAttribute("className");
  // A derivedFrom naming the class itself is skipped, so a class never becomes its own ancestor.
  if (ancestor != cls->GetName()) cls->SetAncestor(package->ResolveClassName(ancestor, nullptr).get());
}

void AddProperty(IRTTIClass* cls, const std::string& name, IRTTIClass* type) {
  cls->AddMember(TRTTIProperty::Create(MakeIdentifier(name), type).get());
}

// staticModel: one "ownedClass" or "containedClass" entry.
void ImportStaticModelClass(IRTTIPackage* package, xml::TXMLNode* entry) {
  if (xml::TXMLNode* classNode = FindPath(entry, "mif:class")) {
    auto cls = ResolvedClass(package, classNode->GetAttribute("name"));
    SetDerivedFrom(package, cls.get(), classNode);
    ForEachChildLocal(classNode, "mif:attribute", [&](xml::TXMLNode* attribute) {
      AddProperty(cls.get(), attribute->GetAttribute("name"), MIFType(package, FindPath(attribute, "mif:type")).get());
    });
    ForEachChildLocal(classNode, "mif:specializationChild", [&](xml::TXMLNode* child) {
      package->ResolveClassName(child->GetAttribute("childClassName"), nullptr)->SetAncestor(cls.get());
    });
  } else if (xml::TXMLNode* reference = FindPath(entry, "mif:commonModelElementRef")) {
    auto cls = ResolvedClass(package, reference->GetAttribute("name"));
    // For a reference entry the derivedFrom is looked up under the entry itself, not under the
    // reference node.
    SetDerivedFrom(package, cls.get(), entry);
  }
}

// A data type property with parameters is an operation.
void ImportDatatypeProperty(IRTTIPackage* package, IRTTIClass* cls, xml::TXMLNode* property) {
  // A property without "mif:type" gets a new MIF_Unspecified class.
  auto type = MIFType(package, FindPath(property, "mif:type"));
  // One "mif:parameter" child is enough to make the property an operation taking every parameter
  // child in order.
  if (!FindPath(property, "mif:parameter")) {
    AddProperty(cls, property->GetAttribute("name"), type.get());
    return;
  }
  auto parameters = TRTTIElementList::Create();
  ForEachChildLocal(property, "mif:parameter", [&](xml::TXMLNode* parameter) {
    auto parameterType = MIFType(package, FindPath(parameter, "mif:type"));
    parameters->Add(TRTTIProperty::Create(MakeIdentifier(parameter->GetAttribute("name")), parameterType.get()).get());
  });
  cls->AddMember(
      TRTTIMethod::Create(MakeIdentifier(property->GetAttribute("name")), parameters.get(), type.get()).get());
}

// mif:datatypeModelLibrary: one "mif:datatype".
void ImportDatatype(IRTTIPackage* package, xml::TXMLNode* datatype) {
  auto cls = ResolvedClass(package, datatype->GetAttribute("name"));
  xml::TXMLNode* target = FindPath(datatype, "mif:derivedFrom/mif:targetDatatype");
  // The target goes through MIFType, so a parameterised target such as a collection becomes the
  // collection class with its element type.
  if (target && target->GetAttribute("name") != cls->GetName()) cls->SetAncestor(MIFType(package, target).get());
  ForEachChildLocal(datatype, "mif:property",
                    [&](xml::TXMLNode* property) { ImportDatatypeProperty(package, cls.get(), property); });
}

void ImportChildrenNamed(xml::TXMLNode* root, std::initializer_list<std::string_view> names,
                         const std::function<void(xml::TXMLNode*)>& import) {
  // Only direct element children are checked, by exact name with no prefix fallback, and in
  // document order.
  for (int i = 0; i < root->Nodes()->ElementCount(); ++i) {
    xml::TXMLNode* child = root->Elements(i);
    for (std::string_view name : names)
      if (child->Name() == name) import(child);
  }
}

}  // namespace

util::Ref<IRTTIClass> MIFType(IRTTIPackage* package, xml::TXMLNode* typeNode) {
  // A new class is made on each call, so two untyped attributes get two distinct classes, and
  // neither is added to the package.
  if (!typeNode) return TRTTIClass::Create("MIF_Unspecified", nullptr);
  std::string name = typeNode->GetAttribute("name");
  // For example "SET" becomes "Set"; with an argument "CD" the class looked up is "Set(CD)".
  for (auto [from, to] : kCollectionNames) name = ReplaceAll(std::move(name), from, to);
  xml::TXMLNode* argument = FindPath(typeNode, "mif:argumentDatatype");
  if (!argument) argument = FindPath(typeNode, "mif:supplierBindingArgumentDatatype");
  if (!argument) return package->ResolveClassName(name, nullptr);
  std::string argumentName = argument->GetAttribute("name");
  auto result = package->ResolveClassName(name + "(" + argumentName + ")", nullptr);
  // The element type is set on every call, so a class reached again is given the same element
  // class again.
  result->SetElementType(package->ResolveClassName(argumentName, nullptr).get());
  return result;
}

void ImportMIFFile(IRTTIPackage* package, const std::string& fileName) {
  xml::TXMLDoc document;
  document.LoadFromFile(fileName);
  xml::TXMLNode* root = document.Root();
  // The root names are compared exactly: "staticModel" without a prefix, the library root with
  // "mif:". Any other root imports nothing, yet the members are still sorted.
  if (root->Name() == "staticModel")
    ImportChildrenNamed(root, {"ownedClass", "containedClass"},
                        [&](xml::TXMLNode* entry) { ImportStaticModelClass(package, entry); });
  else if (root->Name() == "mif:datatypeModelLibrary")
    ImportChildrenNamed(root, {"mif:datatype"}, [&](xml::TXMLNode* datatype) { ImportDatatype(package, datatype); });
  package->GetMembers()->Sort();
}

}  // namespace gello
