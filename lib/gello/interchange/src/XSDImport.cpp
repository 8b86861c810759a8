// XSDImport: the schema walk that turns types, elements, attributes, enumerations and includes of
// an XML Schema into classes, properties and literals of a package.
#include "gello/interchange/XSDImport.h"

#include "gello/model/Model.h"
#include "util/Files.h"
#include "util/Trace.h"
#include "XML/XMLLite.h"

#include <algorithm>
#include <cctype>
#include <ctime>
#include <string_view>
#include <utility>
#include <vector>

namespace gello {

namespace {

constexpr std::string_view kSchemaNamespace = "http://www.w3.org/2001/XMLSchema";

// The schema's built-in types and the classes they become; every other built-in becomes String.
constexpr std::pair<std::string_view, std::string_view> kBuiltInTypes[] = {
    {"anyType", "Any"},
    {"integer", "Integer"},        {"int", "Integer"},
    {"short", "Integer"},          {"long", "Integer"},
    {"byte", "Integer"},           {"unsignedInt", "Integer"},
    {"unsignedShort", "Integer"},  {"unsignedLong", "Integer"},
    {"unsignedByte", "Integer"},   {"unsignedint", "Integer"},
    {"unsignedshort", "Integer"},  {"unsignedlong", "Integer"},
    {"unsignedbyte", "Integer"},   {"float", "Real"},
    {"double", "Real"},            {"boolean", "Boolean"},
};

// Built-in types that become String. Only a schema without a prefix for its own namespace needs
// this list: there a name without prefix may be a built-in type or one of the schema's own.
constexpr std::string_view kStringBuiltIns[] = {
    "string",   "normalizedString", "token",           "decimal",         "date",     "dateTime",
    "time",     "duration",         "gYear",           "gYearMonth",      "gMonth",   "gMonthDay",
    "gDay",     "anyURI",           "QName",           "NOTATION",        "ID",       "IDREF",
    "IDREFS",   "ENTITY",           "ENTITIES",        "NMTOKEN",         "NMTOKENS", "Name",
    "NCName",   "language",         "base64Binary",    "hexBinary",       "positiveInteger",
    "negativeInteger",              "nonPositiveInteger",                 "nonNegativeInteger",
    "anySimpleType"};

std::string LowerCase(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
  return text;
}

std::string BaseName(const std::string& fileName) {
  std::string name = util::ExtractFileName(fileName);
  return name.substr(0, name.size() - util::ExtractFileExt(name).size());
}

std::string NowText() {
  std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char text[32];
  std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &local);
  return text;
}

// The schema prefix of a document: the declared prefix of the XML Schema namespace plus ":", or "".
std::string SchemaPrefix(xml::TXMLNode* root) {
  xml::TXMLAttributeList* attributes = root->Attributes();
  for (int i = 0; attributes && i < attributes->Count(); ++i) {
    xml::TXMLAttribute* attribute = attributes->Items(i);
    if (attribute->Name().rfind("xmlns:", 0) == 0 && attribute->GetValue() == kSchemaNamespace)
      return attribute->Name().substr(6) + ":";
  }
  return "";
}

// One import: the package being filled, the shared list of merged includes, and the file being read.
class TXSDImport {
public:
  TXSDImport(IRTTIPackage* package, IRTTIGlobals* globals, bool mergeIncludes, std::vector<std::string>& included)
      : package_(package), globals_(globals), mergeIncludes_(mergeIncludes), included_(included) {}

  void ImportFile(const std::string& fileName);

private:
  // What the walk of one node's children carries from child to child.
  struct TNodeState {
    util::Ref<IRTTIClass> current;  // the class that receives properties
    std::int32_t enumerations = 0;  // enumerations met so far among these children
  };
  using Handler = void (TXSDImport::*)(xml::TXMLNode* node, TNodeState& state);
  struct NodeRule {
    std::string_view localName;
    Handler handler;
  };
  static const NodeRule kNodeRules[];

  void ProcessNode(xml::TXMLNode* node, util::Ref<IRTTIClass> current);
  void OnType(xml::TXMLNode* node, TNodeState& state);
  void OnContainer(xml::TXMLNode* node, TNodeState& state);
  void OnDerivation(xml::TXMLNode* node, TNodeState& state);
  void OnChoice(xml::TXMLNode* node, TNodeState& state);
  void OnElement(xml::TXMLNode* node, TNodeState& state);
  void OnAttribute(xml::TXMLNode* node, TNodeState& state);
  void OnEnumeration(xml::TXMLNode* node, TNodeState& state);
  void OnInclude(xml::TXMLNode* node, TNodeState& state);
  void OnAnnotation(xml::TXMLNode*, TNodeState&) {}

  void SetAncestorFromBase(xml::TXMLNode* node, IRTTIClass* current);
  void AddProperty(xml::TXMLNode* node, util::Ref<IRTTIClass>& current, bool sequence);
  // The class a type attribute names; `sequence` wraps it in Sequence(...).
  util::Ref<IRTTIClass> XSDType(const std::string& typeName, bool sequence);
  // The name of a built-in type's class, or "" when `typeName` is not a built-in type.
  std::string BuiltInClassName(const std::string& typeName);
  // A name of the schema's own types as a class name of this package.
  std::string XSDName(std::string name);
  std::string IncludedFileName(const std::string& location) const;
  void ImportIncludeAsPackage(const std::string& fileName);

  IRTTIPackage* package_;
  IRTTIGlobals* globals_;
  bool mergeIncludes_;
  std::vector<std::string>& included_;
  std::string prefix_;
  std::string fileName_;
};

const TXSDImport::NodeRule TXSDImport::kNodeRules[] = {
    {"complexType", &TXSDImport::OnType},         {"simpleType", &TXSDImport::OnType},
    {"complexContent", &TXSDImport::OnContainer}, {"sequence", &TXSDImport::OnContainer},
    {"extension", &TXSDImport::OnDerivation},     {"restriction", &TXSDImport::OnDerivation},
    {"choice", &TXSDImport::OnChoice},            {"element", &TXSDImport::OnElement},
    {"attribute", &TXSDImport::OnAttribute},      {"enumeration", &TXSDImport::OnEnumeration},
    {"include", &TXSDImport::OnInclude},          {"annotation", &TXSDImport::OnAnnotation},
};

void TXSDImport::ImportFile(const std::string& fileName) {
  util::Trace("Importing XSD from " + fileName);
  package_->SetAnnotation("Imported from " + fileName + " " + NowText());
  xml::TXMLDoc document;
  document.LoadFromFile(fileName);
  // An included file has its own prefix and directory; the includer's are restored afterwards.
  std::string outerPrefix = std::exchange(prefix_, SchemaPrefix(document.Root()));
  std::string outerFile = std::exchange(fileName_, fileName);
  if (document.Root()->Name() == prefix_ + "schema") ProcessNode(document.Root(), nullptr);
  prefix_ = std::move(outerPrefix);
  fileName_ = std::move(outerFile);
  package_->Resolve(globals_ ? static_cast<IRTTIScope*>(globals_) : static_cast<IRTTIScope*>(package_));
  package_->GetMembers()->Sort();
}

// Every element child in order; the current class a type sets holds for the following siblings.
void TXSDImport::ProcessNode(xml::TXMLNode* node, util::Ref<IRTTIClass> current) {
  TNodeState state{std::move(current)};
  for (int i = 0; i < node->Nodes()->ElementCount(); ++i) {
    xml::TXMLNode* child = node->Elements(i);
    const std::string& name = child->Name();
    const NodeRule* rule = nullptr;
    if (name.compare(0, prefix_.size(), prefix_) == 0) {
      std::string_view local = std::string_view(name).substr(prefix_.size());
      for (const NodeRule& r : kNodeRules)
        if (r.localName == local) rule = &r;
    }
    if (rule) (this->*rule->handler)(child, state);
    else util::Trace("XML node " + name + " ignored.");
  }
}

void TXSDImport::OnType(xml::TXMLNode* node, TNodeState& state) {
  state.current = package_->ResolveClassName(XSDName(node->GetAttribute("name")), nullptr);
  state.current->SetResolved(true);
  ProcessNode(node, state.current);
}

void TXSDImport::OnContainer(xml::TXMLNode* node, TNodeState& state) { ProcessNode(node, state.current); }

void TXSDImport::SetAncestorFromBase(xml::TXMLNode* node, IRTTIClass* current) {
  std::string base = node->GetAttribute("base");
  if (base.empty() || !current) return;
  auto ancestor = XSDType(base, false);
  current->SetAncestor(ancestor.get());
  util::Trace(current->GetName() + " set ancestor to " + base);
  util::Trace(current->GetName() + " ancestor is " + ancestor->GetName());
}

void TXSDImport::OnDerivation(xml::TXMLNode* node, TNodeState& state) {
  SetAncestorFromBase(node, state.current.get());
  ProcessNode(node, state.current);
}

void TXSDImport::OnChoice(xml::TXMLNode* node, TNodeState& state) {
  if (node->Attributes() && node->Attributes()->Find("base")) SetAncestorFromBase(node, state.current.get());
  ProcessNode(node, state.current);
}

void TXSDImport::AddProperty(xml::TXMLNode* node, util::Ref<IRTTIClass>& current, bool sequence) {
  if (!current) current = package_->ResolveClassName("InfrastructureRoot", nullptr);
  auto type = XSDType(node->GetAttribute("type"), sequence);
  current->AddMember(TRTTIProperty::Create(MakeIdentifier(node->GetAttribute("name")), type.get()).get());
}

void TXSDImport::OnElement(xml::TXMLNode* node, TNodeState& state) {
  AddProperty(node, state.current, node->GetAttribute("maxOccurs") == "unbounded");
}

void TXSDImport::OnAttribute(xml::TXMLNode* node, TNodeState& state) { AddProperty(node, state.current, false); }

// Literal i (from 1) is the i-th enumeration among the children of the node being walked.
void TXSDImport::OnEnumeration(xml::TXMLNode* node, TNodeState& state) {
  ++state.enumerations;
  IRTTIClass* current = state.current.get();
  if (!current) return;  // an enumeration outside every type has no class to belong to
  if (!current->GetEnums()) current->SetEnums(TRTTIElementList::Create().get());
  current->GetEnums()->Add(TRTTIEnumLiteral::Create(node->GetAttribute("value"), state.enumerations, current).get());
}

std::string TXSDImport::IncludedFileName(const std::string& location) const {
  if (location.empty() || location.front() == util::kPathDelim) return location;
  return util::ExtractFilePath(fileName_) + location;
}

void TXSDImport::OnInclude(xml::TXMLNode* node, TNodeState&) {
  std::string fileName = IncludedFileName(node->GetAttribute("schemaLocation"));
  util::Trace(package_->GetName() + " includes " + fileName);
  if (!mergeIncludes_) {
    ImportIncludeAsPackage(fileName);
    return;
  }
  std::string key = LowerCase(BaseName(fileName));
  if (std::find(included_.begin(), included_.end(), key) != included_.end()) return;
  included_.push_back(key);
  ImportFile(fileName);
}

void TXSDImport::ImportIncludeAsPackage(const std::string& fileName) {
  std::string name = MakeIdentifier(BaseName(fileName));
  util::Trace(package_->GetName() + " includes package_name " + name);
  if (!package_->GetImports()) package_->SetImports(TRTTIElementList::Create().get());
  package_->GetImports()->Add(TRTTIElement::Create(name).get());
  if (!globals_ || globals_->FindLocalMember(name, IRTTIPackage::IID)) return;
  auto included = TRTTIPackage::Create(name);
  globals_->AddMember(included.get());
  TXSDImport(included.get(), globals_, mergeIncludes_, included_).ImportFile(fileName);
  util::WriteFileAtomically(name + ".gello_model", included->PackageText());
}

std::string TXSDImport::BuiltInClassName(const std::string& typeName) {
  bool prefixed = !prefix_.empty() && typeName.compare(0, prefix_.size(), prefix_) == 0;
  if (!prefix_.empty() && !prefixed) return "";
  std::string_view local = std::string_view(typeName).substr(prefix_.size());
  for (auto [schemaType, className] : kBuiltInTypes)
    if (schemaType == local) return std::string(className);
  // With a prefix every other prefixed name is a built-in; without one only the known names are.
  if (!prefixed && std::find(std::begin(kStringBuiltIns), std::end(kStringBuiltIns), local) == std::end(kStringBuiltIns))
    return "";
  util::Trace("XSD TypeName " + typeName + " unrecognized.  defaulting to String");
  return "String";
}

std::string TXSDImport::XSDName(std::string name) {
  std::size_t dot = name.find('.');
  if (dot != std::string::npos) {
    std::string packageName = name.substr(0, dot);
    if (packageName == package_->GetName()) name.erase(0, dot + 1);
    else if (globals_ && globals_->FindLocalMember(packageName, IRTTIPackage::IID)) name.replace(dot, 1, "::");
  }
  return MakeIdentifier(name);
}

util::Ref<IRTTIClass> TXSDImport::XSDType(const std::string& typeName, bool sequence) {
  if (typeName.empty()) {
    util::Trace("TypeName is empty .  defaulting to String");
    return package_->ResolveClassName("String", globals_);
  }
  std::string name = BuiltInClassName(typeName);
  if (name.empty()) name = XSDName(typeName);
  if (!sequence) return package_->ResolveClassName(name, globals_);
  auto result = package_->ResolveClassName("Sequence(" + name + ")", globals_);
  result->SetElementType(package_->ResolveClassName(name, globals_).get());
  return result;
}

}  // namespace

void ImportXSDFile(IRTTIPackage* package, const std::string& fileName, IRTTIGlobals* globals, bool mergeIncludes) {
  std::vector<std::string> included;
  TXSDImport(package, globals, mergeIncludes, included).ImportFile(fileName);
}

}  // namespace gello
