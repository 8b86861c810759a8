// XSDImport: the schema walk that turns types, elements, attributes, enumerations and includes of
// an XML Schema into classes, properties and literals of a package.
//
// Element and attribute references (ref="p:name") become properties named after the referenced
// declaration, of its type. Complex types with mixed or simple content carry their character data
// in a String property "value", which the instance loader fills from an element's text.
#include "gello/interchange/XSDImport.h"

#include "gello/model/Model.h"
#include "util/Exception.h"
#include "util/Files.h"
#include "util/Trace.h"
#include "XML/XMLLite.h"

#include <algorithm>
#include <cctype>
#include <ctime>
#include <filesystem>
#include <map>
#include <set>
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

// The part of a qualified name after its prefix.
std::string LocalName(const std::string& name) {
  std::size_t colon = name.find(':');
  return colon == std::string::npos ? name : name.substr(colon + 1);
}

constexpr std::string_view kTextProperty = "value";

// The key of a schema file: its folder with links, "." and ".." resolved, so that every
// spelling of one path gives one key, and its name in lower case, as schema sets written on
// systems whose file names ignore case name one file in either case.
std::string IncludeKey(const std::string& fileName) {
  std::filesystem::path path(fileName);
  std::error_code failure;
  std::filesystem::path folder = std::filesystem::weakly_canonical(path.parent_path().empty() ? "." : path.parent_path(), failure);
  std::string name = path.filename().string();
  std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return char(std::tolower(c)); });
  return (failure ? path.parent_path() : folder).string() + util::kPathDelim + name;
}

// What the files of one import share: the merged includes, and the top-level declarations of every
// schema read so far (a reference may name a declaration of another file of the set).
struct TImportShared {
  std::set<std::string> included;                   // the files read, by IncludeKey
  std::map<std::string, std::string> elements;      // top-level element (local name) -> its type attribute
  std::map<std::string, std::string> attributes;    // top-level attribute (local name) -> its type attribute
  std::set<std::string> simpleTypes;                // the simple types' names, as given
};

// One import: the package being filled, what the files of the import share, and the file being read.
class TXSDImport {
public:
  TXSDImport(IRTTIPackage* package, IRTTIGlobals* globals, bool mergeIncludes, TImportShared& shared)
      : package_(package), globals_(globals), mergeIncludes_(mergeIncludes), shared_(shared) {}

  // Imports the file with its includes, then gives the classes with text content their "value".
  void Run(const std::string& fileName);

private:
  // What the walk of one node's children carries from child to child.
  struct TNodeState {
    util::Ref<IRTTIClass> current;  // the class that receives properties
    bool simpleContent = false;     // the children of a simpleContent (its base is the text's type)
    std::int32_t enumerations = 0;  // enumerations met so far among these children
  };
  using Handler = void (TXSDImport::*)(xml::TXMLNode* node, TNodeState& state);
  struct NodeRule {
    std::string_view localName;
    Handler handler;
  };
  static const NodeRule kNodeRules[];

  void ImportFile(const std::string& fileName);
  // Notes the top-level declarations of a schema for references and simple content.
  void NoteDeclarations(xml::TXMLNode* schema);
  void ProcessNode(xml::TXMLNode* node, util::Ref<IRTTIClass> current, bool simpleContent = false);
  void OnType(xml::TXMLNode* node, TNodeState& state);
  void OnContainer(xml::TXMLNode* node, TNodeState& state);
  void OnComplexContent(xml::TXMLNode* node, TNodeState& state);
  void OnSimpleContent(xml::TXMLNode* node, TNodeState& state);
  void OnDerivation(xml::TXMLNode* node, TNodeState& state);
  void OnChoice(xml::TXMLNode* node, TNodeState& state);
  void OnElement(xml::TXMLNode* node, TNodeState& state);
  void OnAttribute(xml::TXMLNode* node, TNodeState& state);
  void OnEnumeration(xml::TXMLNode* node, TNodeState& state);
  void OnInclude(xml::TXMLNode* node, TNodeState& state);
  void OnAnnotation(xml::TXMLNode*, TNodeState&) {}

  void SetAncestorFromBase(xml::TXMLNode* node, IRTTIClass* current);
  // A type with mixed or simple content: it receives a "value" at the end of the import.
  void NoteTextContent(IRTTIClass* type);
  void AddTextProperties();
  // `text` holds the classes of textContent_.
  void AddTextProperty(IRTTIClass* type, const std::set<IRTTIClass*>& text, std::set<IRTTIClass*>& done);
  // The property's name and type attribute: its own, or for a reference (ref="p:name") the
  // referenced declaration's name without prefix and type. An empty name when it has neither.
  std::pair<std::string, std::string> Declaration(xml::TXMLNode* node, const std::map<std::string, std::string>& declared);
  void AddProperty(xml::TXMLNode* node, util::Ref<IRTTIClass>& current, bool sequence,
                   const std::map<std::string, std::string>& declared);
  // The class a type attribute names; `sequence` wraps it in Sequence(...).
  util::Ref<IRTTIClass> XSDType(const std::string& typeName, bool sequence);
  // The name of a built-in type's class, or "" when `typeName` is not a built-in type.
  std::string BuiltInClassName(const std::string& typeName) const;
  // A name of the schema's own types as a class name of this package. A namespace prefix (the
  // schema's own, as in type="tns:Volume") is no part of the name: the class is Volume.
  std::string XSDName(std::string name);
  std::string IncludedFileName(const std::string& location) const;
  void ImportIncludeAsPackage(const std::string& fileName);

  IRTTIPackage* package_;
  IRTTIGlobals* globals_;
  bool mergeIncludes_;
  TImportShared& shared_;
  std::string prefix_;
  std::string fileName_;
  std::vector<util::Ref<IRTTIClass>> textContent_;  // in the order met
};

const TXSDImport::NodeRule TXSDImport::kNodeRules[] = {
    {"complexType", &TXSDImport::OnType},
    {"simpleType", &TXSDImport::OnType},
    {"complexContent", &TXSDImport::OnComplexContent},
    {"simpleContent", &TXSDImport::OnSimpleContent},
    {"sequence", &TXSDImport::OnContainer},
    {"extension", &TXSDImport::OnDerivation},
    {"restriction", &TXSDImport::OnDerivation},
    {"choice", &TXSDImport::OnChoice},
    {"element", &TXSDImport::OnElement},
    {"attribute", &TXSDImport::OnAttribute},
    {"enumeration", &TXSDImport::OnEnumeration},
    {"include", &TXSDImport::OnInclude},
    {"annotation", &TXSDImport::OnAnnotation},
};

void TXSDImport::Run(const std::string& fileName) {
  ImportFile(fileName);
  AddTextProperties();
}

void TXSDImport::ImportFile(const std::string& fileName) {
  util::Trace("Importing XSD from " + fileName);
  // A FIFO or a device would block the read or never end: only regular files are schemas.
  if (!util::FileExists(fileName))
    throw util::Exception("Cannot open file \"" + fileName + "\". It is not a regular file");
  shared_.included.insert(IncludeKey(fileName));
  package_->SetAnnotation("Imported from " + fileName + " " + NowText());
  xml::TXMLDoc document;
  document.LoadFromFile(fileName);
  // An included file has its own prefix and directory; the includer's are restored afterwards.
  std::string outerPrefix = std::exchange(prefix_, SchemaPrefix(document.Root()));
  std::string outerFile = std::exchange(fileName_, fileName);
  if (document.Root()->Name() == prefix_ + "schema") {
    NoteDeclarations(document.Root());
    ProcessNode(document.Root(), nullptr);
  }
  prefix_ = std::move(outerPrefix);
  fileName_ = std::move(outerFile);
  package_->Resolve(globals_ ? static_cast<IRTTIScope*>(globals_) : static_cast<IRTTIScope*>(package_));
  package_->GetMembers()->Sort();
}

void TXSDImport::NoteDeclarations(xml::TXMLNode* schema) {
  for (int i = 0; i < schema->Nodes()->ElementCount(); ++i) {
    xml::TXMLNode* child = schema->Elements(i);
    std::string name = child->GetAttribute("name");
    if (name.empty()) continue;
    if (child->Name() == prefix_ + "element") shared_.elements.emplace(name, child->GetAttribute("type"));
    else if (child->Name() == prefix_ + "attribute") shared_.attributes.emplace(name, child->GetAttribute("type"));
    else if (child->Name() == prefix_ + "simpleType") shared_.simpleTypes.insert(name);
  }
}

// Every element child in order; the current class a type sets holds for the following siblings.
void TXSDImport::ProcessNode(xml::TXMLNode* node, util::Ref<IRTTIClass> current, bool simpleContent) {
  TNodeState state{std::move(current), simpleContent};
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
  if (node->GetAttribute("mixed") == "true") NoteTextContent(state.current.get());
  ProcessNode(node, state.current);
}

void TXSDImport::OnContainer(xml::TXMLNode* node, TNodeState& state) { ProcessNode(node, state.current); }

void TXSDImport::OnComplexContent(xml::TXMLNode* node, TNodeState& state) {
  if (node->GetAttribute("mixed") == "true") NoteTextContent(state.current.get());
  ProcessNode(node, state.current);
}

void TXSDImport::OnSimpleContent(xml::TXMLNode* node, TNodeState& state) {
  NoteTextContent(state.current.get());
  ProcessNode(node, state.current, true);
}

void TXSDImport::NoteTextContent(IRTTIClass* type) {
  if (type) textContent_.emplace_back(type);
}

void TXSDImport::AddTextProperties() {
  std::set<IRTTIClass*> text, done;
  for (const auto& type : textContent_) text.insert(type.get());
  for (const auto& type : textContent_) AddTextProperty(type.get(), text, done);
  textContent_.clear();
}

// Ancestors with text content first, so that a descendant finds their "value" and adds none.
void TXSDImport::AddTextProperty(IRTTIClass* type, const std::set<IRTTIClass*>& text, std::set<IRTTIClass*>& done) {
  if (!done.insert(type).second) return;
  for (auto ancestor = type->GetAncestor(); ancestor; ancestor = ancestor->GetAncestor())
    if (text.count(ancestor.get())) AddTextProperty(ancestor.get(), text, done);
  if (FindMemberAs<IRTTIProperty>(type, std::string(kTextProperty))) return;
  auto string = package_->ResolveClassName("String", globals_);
  type->AddMember(TRTTIProperty::Create(std::string(kTextProperty), string.get()).get());
  util::Trace(type->GetName() + " has text content: value : String added");
}

void TXSDImport::SetAncestorFromBase(xml::TXMLNode* node, IRTTIClass* current) {
  std::string base = node->GetAttribute("base");
  if (base.empty() || !current) return;
  auto ancestor = XSDType(base, false);
  current->SetAncestor(ancestor.get());
  util::Trace(current->GetName() + " set ancestor to " + base);
  util::Trace(current->GetName() + " ancestor is " + ancestor->GetName());
}

// In a simpleContent the base is the type of the text when it is a built-in or a simple type:
// the text goes to "value", and the class keeps its place among the classes.
void TXSDImport::OnDerivation(xml::TXMLNode* node, TNodeState& state) {
  std::string base = node->GetAttribute("base");
  if (state.simpleContent && (!BuiltInClassName(base).empty() || shared_.simpleTypes.count(LocalName(base))))
    util::Trace((state.current ? state.current->GetName() : std::string("?")) + " has simple content of type " + base);
  else
    SetAncestorFromBase(node, state.current.get());
  ProcessNode(node, state.current);
}

void TXSDImport::OnChoice(xml::TXMLNode* node, TNodeState& state) {
  if (node->Attributes() && node->Attributes()->Find("base")) SetAncestorFromBase(node, state.current.get());
  ProcessNode(node, state.current);
}

std::pair<std::string, std::string> TXSDImport::Declaration(xml::TXMLNode* node,
                                                            const std::map<std::string, std::string>& declared) {
  std::string name = node->GetAttribute("name");
  if (!name.empty()) return {name, node->GetAttribute("type")};
  std::string ref = node->GetAttribute("ref");
  if (ref.empty()) return {};
  name = LocalName(ref);
  auto found = declared.find(name);
  if (found != declared.end()) return {name, found->second};
  util::Trace("XSD reference " + ref + " not found");
  return {name, ""};
}

void TXSDImport::AddProperty(xml::TXMLNode* node, util::Ref<IRTTIClass>& current, bool sequence,
                             const std::map<std::string, std::string>& declared) {
  auto [name, typeName] = Declaration(node, declared);
  if (name.empty()) {
    util::Trace("XML node " + node->Name() + " without name or ref ignored.");
    return;
  }
  if (!current) current = package_->ResolveClassName("InfrastructureRoot", nullptr);
  // The element's own children are not read: a type declared inside it is not imported.
  if (typeName.empty() && node->FindChild(prefix_ + "complexType"))
    util::Trace("XSD " + LocalName(node->Name()) + " " + name + " of " + current->GetName() +
                " has an anonymous complex type, which is not imported");
  auto type = XSDType(typeName, sequence);
  current->AddMember(TRTTIProperty::Create(MakeIdentifier(name), type.get()).get());
}

void TXSDImport::OnElement(xml::TXMLNode* node, TNodeState& state) {
  AddProperty(node, state.current, node->GetAttribute("maxOccurs") == "unbounded", shared_.elements);
}

void TXSDImport::OnAttribute(xml::TXMLNode* node, TNodeState& state) {
  AddProperty(node, state.current, false, shared_.attributes);
}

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
  // Files are told apart by their folder: two includes of one name in different folders are two
  // files, and a file included again (also the one that started the import) is read once.
  if (shared_.included.count(IncludeKey(fileName))) return;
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
  TXSDImport(included.get(), globals_, mergeIncludes_, shared_).Run(fileName);
  util::WriteFileAtomically(name + ".gello_model", included->PackageText());
}

std::string TXSDImport::BuiltInClassName(const std::string& typeName) const {
  bool prefixed = !prefix_.empty() && typeName.compare(0, prefix_.size(), prefix_) == 0;
  if (!prefix_.empty() && !prefixed) return "";
  std::string_view local = std::string_view(typeName).substr(prefix_.size());
  for (auto [schemaType, className] : kBuiltInTypes)
    if (schemaType == local) return std::string(className);
  // With a prefix every other prefixed name is a built-in; without one only the known names are.
  if (!prefixed && std::find(std::begin(kStringBuiltIns), std::end(kStringBuiltIns), local) == std::end(kStringBuiltIns))
    return "";
  return "String";
}

std::string TXSDImport::XSDName(std::string name) {
  name = LocalName(name);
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
  if (name == "String") util::Trace("XSD TypeName " + typeName + " unrecognized.  defaulting to String");
  if (name.empty()) name = XSDName(typeName);
  if (!sequence) return package_->ResolveClassName(name, globals_);
  auto result = package_->ResolveClassName("Sequence(" + name + ")", globals_);
  result->SetElementType(package_->ResolveClassName(name, globals_).get());
  return result;
}

}  // namespace

void ImportXSDFile(IRTTIPackage* package, const std::string& fileName, IRTTIGlobals* globals, bool mergeIncludes) {
  TImportShared shared;
  TXSDImport(package, globals, mergeIncludes, shared).Run(fileName);
}

}  // namespace gello
