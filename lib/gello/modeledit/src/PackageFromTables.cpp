// PackageFromTables: the checks on the rows, and the rows made into a package (finding or making each class) or a compiled-package document.
#include "gello/modeledit/ModelEditor.h"

#include "gello/model/Model.h"
#include "util/Exception.h"
#include "util/Files.h"

#include <algorithm>
#include <cctype>
#include <map>
#include <set>

namespace gello::modeledit {

namespace {

// ---- checks -----------------------------------------------------------------------------------

bool IsNameStart(char c) { return std::isalpha(static_cast<unsigned char>(c)) || c == '_'; }
// Letters, digits and '_', tested through unsigned char so that bytes above 127 do not pass a
// negative value to isalnum.
bool IsNameChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }

// A name, possibly qualified by packages ("P::N").
bool IsQualifiedName(std::string_view text) {
  // Trace of "P::N": at i=1 the text "::" is followed by 'N', and ++i steps over the second colon.
  // "P::", "P:N", "P:::N" and "1P" all fail.
  if (text.empty() || !IsNameStart(text.front())) return false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (IsNameChar(text[i])) continue;
    if (text.substr(i, 2) != "::" || i + 2 >= text.size() || !IsNameStart(text[i + 2])) return false;
    ++i;
  }
  return true;
}

// Every check throws at its first problem, so one call reports only one fault.
void Refuse(const std::string& message) { throw util::Exception(message); }

// Refuses an empty type, so every member and parameter row must name a data type.
void CheckTypeName(const std::string& what, const std::string& type) {
  if (type.empty()) Refuse(what + " names no type");
  if (!IsTypeName(type)) Refuse(what + ": \"" + type + "\" is not a type name");
}

// A class id that appears twice keeps the later row's ancestor in the map. The ancestor walk ends
// at a name that is not in the table, such as a global class. Example: with A→B, B→C and C→B, A's
// walk stops when B repeats, and the loop is then refused while B's own walk runs.
void CheckClassRows(const TModelTable& classes) {
  std::map<std::string, std::string> ancestors;
  for (int row = 0; row < classes.RowCount(); ++row) {
    const std::string& classId = classes.Cell(row, kClassId);
    if (classId.empty()) Refuse("class " + std::to_string(row + 1) + " of the Classes table has no name");
    if (!IsTypeName(classId)) Refuse("\"" + classId + "\" is not a class name");
    const std::string what = "class " + classId;
    if (!classes.Cell(row, kAncestor).empty()) CheckTypeName(what + ", Ancestor", classes.Cell(row, kAncestor));
    if (!classes.Cell(row, kElementType).empty())
      CheckTypeName(what + ", Element Type", classes.Cell(row, kElementType));
    ancestors[classId] = classes.Cell(row, kAncestor);
  }
  for (const auto& [classId, first] : ancestors) {
    std::set<std::string> seen{classId};
    for (std::string at = first; !at.empty(); ) {
      if (at == classId) Refuse("the ancestors of class " + classId + " come back to " + classId);
      if (!seen.insert(at).second) break;  // a loop further up, reported for its own classes
      auto next = ancestors.find(at);
      at = next == ancestors.end() ? std::string() : next->second;
    }
  }
}

// Only "Y" or "y" makes an attribute; "N", "n" and an empty flag all make a method.
bool IsPropertyRow(const TModelTable& members, int row) {
  const std::string& flag = members.Cell(row, kProperty);
  return flag == "Y" || flag == "y";
}

// An empty Position counts as 0.
int Position(const TModelTables& tables, int paramRow) {
  const std::string& text = tables.Params().Cell(paramRow, kPosition);
  return text.empty() ? 0 : std::stoi(text);
}

// The number of method rows named `name` in class `owner`.
int MethodCount(const TModelTables& tables, const std::string& owner, const std::string& name) {
  const std::vector<int> rows = tables.MembersOf(owner);
  return static_cast<int>(std::count_if(rows.begin(), rows.end(), [&](int row) {
    return tables.Members().Cell(row, kMemberName) == name && !IsPropertyRow(tables.Members(), row);
  }));
}

// The PARAMS rows of each method named `name` of class `owner`, in Position order, one list per
// method row in table order. Methods of one name (overloads) share the key of their PARAMS rows:
// each method's rows are a run of rising Positions, in the order of the methods. None when the
// runs do not match the methods one to one.
std::vector<std::vector<int>> ParamsOfMethods(const TModelTables& tables, const std::string& owner,
                                              const std::string& name) {
  // With one method or none, the rows are sorted by Position; the sort is stable, so equal
  // Positions keep table order. With several methods, a new run starts wherever the Position fails
  // to rise. Example: Positions 1,2,1,2,3 with two methods give [1,2] and [1,2,3]. Padding covers
  // methods without parameters, but only when no row exists at all. With one row or more, fewer
  // runs than methods, or more, gives none.
  const int methods = MethodCount(tables, owner, name);
  std::vector<int> rows = tables.ParamsOf(owner, name);
  if (methods <= 1) {
    std::stable_sort(rows.begin(), rows.end(),
                     [&](int a, int b) { return Position(tables, a) < Position(tables, b); });
    return {rows};
  }
  std::vector<std::vector<int>> runs;
  for (int row : rows) {
    if (runs.empty() || runs.back().empty() || Position(tables, row) <= Position(tables, runs.back().back()))
      runs.emplace_back();
    runs.back().push_back(row);
  }
  runs.resize(std::max<std::size_t>(runs.size(), static_cast<std::size_t>(methods)));
  if (runs.size() != static_cast<std::size_t>(methods) || (!rows.empty() && runs.back().empty())) return {};
  return runs;
}

// Members of one class: every name once, except methods of one name (overloads).
void CheckMemberRows(const TModelTables& tables, const std::set<std::string>& classIds) {
  // The map remembers whether the first row of a (class, name) was an attribute. A repeat is
  // refused unless both rows are methods, so overloads pass and an attribute beside a method of
  // the same name does not.
  const TModelTable& members = tables.Members();
  std::map<std::pair<std::string, std::string>, bool> seen;  // (class, name) -> an attribute
  for (int row = 0; row < members.RowCount(); ++row) {
    const std::string& owner = members.Cell(row, kMemberClass);
    const std::string& name = members.Cell(row, kMemberName);
    if (!classIds.count(owner)) Refuse("member " + name + " belongs to class \"" + owner + "\", which is not in the model");
    if (name.empty()) Refuse("class " + owner + " has a member without a name");
    if (!IsName(name))
      Refuse("class " + owner + ": \"" + name + "\" is not a member name");
    const bool attribute = IsPropertyRow(members, row);
    auto [at, added] = seen.insert({{owner, name}, attribute});
    if (!added && (attribute || at->second)) Refuse("class " + owner + " has two members named " + name);
    CheckTypeName("member " + owner + "." + name, members.Cell(row, kMemberDataType));
  }
}

// The first pass requires a method row for each parameter's class and member. The second pass
// checks each method key once through its groups. Parameter names must be unique within a group,
// but separate overloads may reuse them.
void CheckParamRows(const TModelTables& tables) {
  const TModelTable& params = tables.Params();
  std::set<std::pair<std::string, std::string>> methods;
  for (int row = 0; row < params.RowCount(); ++row) {
    const std::string& owner = params.Cell(row, kParamClass);
    const std::string& member = params.Cell(row, kParamMember);
    if (MethodCount(tables, owner, member) == 0)
      Refuse("parameter " + params.Cell(row, kParamName) + " belongs to " + owner + "." + member +
             ", which is not a method of the model");
    methods.insert({owner, member});
  }
  for (const auto& [owner, member] : methods) {
    const std::string method = owner + "." + member;
    const std::vector<std::vector<int>> groups = ParamsOfMethods(tables, owner, member);
    if (groups.empty())
      Refuse("the parameters of the methods named " + method +
             " cannot be told apart: give each method's parameters Positions from 1, one method after the other");
    for (const std::vector<int>& group : groups) {
      std::set<std::string> names;
      for (int row : group) {
        const std::string& name = params.Cell(row, kParamName);
        if (name.empty()) Refuse("method " + method + " has a parameter without a name");
        if (!IsName(name))
          Refuse("method " + method + ": \"" + name + "\" is not a parameter name");
        if (!names.insert(name).second) Refuse("method " + method + " has two parameters named " + name);
        CheckTypeName("parameter " + name + " of " + method, params.Cell(row, kParamDataType));
      }
    }
  }
}

// The PARAMS rows of each method row of a class, by method row.
class TMethodParams {
public:
  // Holds a cache per member name of the groups from ParamsOfMethods. Next hands them out in
  // order, one per call, to match the table order of the method rows from MembersOf. It relies on
  // CheckTables having passed; otherwise at() throws std::out_of_range.
  TMethodParams(const TModelTables& tables, const std::string& owner) : tables_(tables), owner_(owner) {}
  // The rows of the next method named `name` of the class.
  const std::vector<int>& Next(const std::string& name) {
    auto found = groups_.find(name);
    if (found == groups_.end()) found = groups_.emplace(name, ParamsOfMethods(tables_, owner_, name)).first;
    return found->second.at(static_cast<std::size_t>(used_[name]++));
  }

private:
  const TModelTables& tables_;
  std::string owner_;
  // Filled on the first Next for each name.
  std::map<std::string, std::vector<std::vector<int>>> groups_;
  // How many groups of each name have been handed out.
  std::map<std::string, int> used_;
};

// ---- building a package -----------------------------------------------------------------------

constexpr const char* kCollectionKinds[] = {"Collection", "Set", "Bag", "Sequence"};

// An exact, case-sensitive match against the four kind names.
bool IsCollectionKind(const std::string& name) {
  return std::find_if(std::begin(kCollectionKinds), std::end(kCollectionKinds),
                      [&](const char* kind) { return name == kind; }) != std::end(kCollectionKinds);
}

// Finds classes by name for a package being built, and makes those found nowhere.
class TClassFinder {
public:
  TClassFinder(IRTTIPackage& package, IRTTIGlobals& globals) : package_(package), globals_(globals) {}

  // The class in the package; else in the global scope's packages; else a generic instance of
  // a collection kind; else a new empty class of the package.
  util::Ref<IRTTIClass> FindOrMake(const std::string& name) {
    // The package's own classes come first, so a table class hides a global class of the same
    // name. Next come the global scope and the packages among its members, which include the
    // models that LoadImports added. Only then is a class made.
    if (auto found = FindLocalMemberAs<IRTTIClass>(&package_, name)) return found;
    if (auto found = globals_.FindClass(name)) return found;
    util::Ref<IRTTIElementList> packages = globals_.GetMembers();
    for (int i = 0; i < packages->Count(); ++i)
      if (auto scope = ItemAs<IRTTIPackage>(packages.get(), i))
        if (auto found = FindLocalMemberAs<IRTTIClass>(scope.get(), name)) return found;
    return Make(name);
  }

  // A class of the package named `name`, made when the package has none.
  util::Ref<IRTTIClass> Own(const std::string& name) {
    // BuildPackage calls this for every table row before any FillClass runs.
    if (auto found = FindLocalMemberAs<IRTTIClass>(&package_, name)) return found;
    return Make(name);
  }

private:
  // When ElementTypeNameFromName gives a name and the text before '(' is one of the four kinds,
  // the new class takes that kind's global class as ancestor and finds or makes its element type
  // in the same way, so nested kinds recurse. Any other unknown name becomes an empty class.
  // Adding the class to the package lets later lookups find it there, so each name is made only
  // once.
  util::Ref<IRTTIClass> Make(const std::string& name) {
    util::Ref<TRTTIClass> made = TRTTIClass::Create(name, nullptr);
    const std::string elementName = TRTTIClass::ElementTypeNameFromName(name);
    const std::string kind = name.substr(0, name.find('('));
    if (!elementName.empty() && IsCollectionKind(kind)) {
      made->SetAncestor(globals_.FindOrCreateClass(kind).get());
      made->SetElementType(FindOrMake(elementName).get());
    }
    made->SetResolved(true);
    package_.AddMember(made.get());
    return made;
  }

  IRTTIPackage& package_;
  IRTTIGlobals& globals_;
};

// Compiled models of the imports found in `folder` join the global scope.
util::Ref<IRTTIElementList> LoadImports(const TModelTable& imports, IRTTIGlobals& globals, const std::string& folder) {
  // No import rows give an empty Ref, and the package then gets no imports. Every module is named
  // in the list, but its model is loaded only when "<folder>/<module>.model" exists; an empty
  // folder means the current directory. A missing file is passed over without an error.
  if (imports.RowCount() == 0) return {};
  util::Ref<TRTTIElementList> list = TRTTIElementList::Create();
  for (int row = 0; row < imports.RowCount(); ++row) {
    const std::string& module = imports.Cell(row, kModule);
    list->Add(TRTTIElement::Create(module).get());
    const std::string model = util::IncludeTrailingPathDelimiter(folder.empty() ? "." : folder) + module + ".model";
    if (util::FileExists(model))
      globals.GetMembers()->Add(TRTTIPackage::CreateFromModelFile(model, &globals).get());
  }
  return list;
}

// Parameters keep the order of `rows`, which ParamsOfMethods has already put in Position order;
// each type is found or made like any other.
util::Ref<IRTTIMethod> MakeMethod(const TModelTables& tables, TClassFinder& finder, const std::vector<int>& rows,
                                  const std::string& name, const std::string& returnType) {
  util::Ref<TRTTIElementList> params = TRTTIElementList::Create();
  for (int row : rows)
    params->Add(TRTTIProperty::Create(tables.Params().Cell(row, kParamName),
                                      finder.FindOrMake(tables.Params().Cell(row, kParamDataType)).get())
                    .get());
  return TRTTIMethod::Create(name, params.get(), finder.FindOrMake(returnType).get());
}

// Own returns the class that BuildPackage's first pass made. Members join in table order, and each
// method row takes the next parameter group of its name.
void FillClass(const TModelTables& tables, TClassFinder& finder, int classRow) {
  const TModelTable& classes = tables.Classes();
  const std::string& classId = classes.Cell(classRow, kClassId);
  util::Ref<IRTTIClass> c = finder.Own(classId);
  if (!classes.Cell(classRow, kAncestor).empty()) c->SetAncestor(finder.FindOrMake(classes.Cell(classRow, kAncestor)).get());
  if (!classes.Cell(classRow, kElementType).empty())
    c->SetElementType(finder.FindOrMake(classes.Cell(classRow, kElementType)).get());
  const TModelTable& members = tables.Members();
  TMethodParams params(tables, classId);
  util::Ref<IRTTIElementList> list = c->GetMembers();
  for (int row : tables.MembersOf(classId)) {
    const std::string& name = members.Cell(row, kMemberName);
    const std::string& type = members.Cell(row, kMemberDataType);
    // Methods of one name are all kept, as the compiler keeps them.
    if (IsPropertyRow(members, row))
      list->Add(TRTTIProperty::Create(name, finder.FindOrMake(type).get()).get());
    else
      list->Add(MakeMethod(tables, finder, params.Next(name), name, type).get());
  }
  c->SetResolved(true);
}

}  // namespace

// A single name with no "::" part.
bool IsName(std::string_view text) { return IsQualifiedName(text) && text.find(':') == std::string_view::npos; }

// Recursive: "Set(Bag(X))" checks "Set", then "Bag(X)", then "X". The text must end in ')', so
// "Set(X)Y" fails, and "Set()" fails on its empty inner name.
bool IsTypeName(std::string_view text) {
  const std::size_t open = text.find('(');
  if (open == std::string_view::npos) return IsQualifiedName(text);
  return text.back() == ')' && IsQualifiedName(text.substr(0, open)) &&
         IsTypeName(text.substr(open + 1, text.size() - open - 2));
}

// Runs in order: the library name, the imports, the classes, the members against the class ids
// collected here, and then the parameters. The first refusal ends the check.
void CheckTables(const TModelTables& tables) {
  if (tables.libraryName.empty()) Refuse("the library name is empty");
  if (!IsName(tables.libraryName))
    Refuse("the library name \"" + tables.libraryName + "\" is not a package name");
  for (int row = 0; row < tables.Imports().RowCount(); ++row)
    if (!IsQualifiedName(tables.Imports().Cell(row, kModule)))
      Refuse("import " + std::to_string(row + 1) + ": \"" + tables.Imports().Cell(row, kModule) +
             "\" is not a package name");
  CheckClassRows(tables.Classes());
  std::set<std::string> classIds;
  for (int row = 0; row < tables.Classes().RowCount(); ++row) classIds.insert(tables.Classes().Cell(row, kClassId));
  CheckMemberRows(tables, classIds);
  CheckParamRows(tables);
}

TBuiltPackage::TBuiltPackage(util::Ref<IRTTIGlobals> globals, util::Ref<IRTTIPackage> package)
    : globals_(std::move(globals)), package_(std::move(package)) {}

// The package is cleared before the global scope it was built against.
TBuiltPackage::~TBuiltPackage() {
  if (package_) package_->ClearReferences();
  if (globals_) globals_->ClearReferences();
}

// The tables are checked before anything is built. In the first pass every class joins the
// package, so an ancestor or type that names a class from a later row binds to the package's class
// and not to a global one; the second pass fills the classes.
std::unique_ptr<TBuiltPackage> BuildPackage(const TModelTables& tables, const std::string& importFolder) {
  CheckTables(tables);
  auto built = std::make_unique<TBuiltPackage>(TRTTIGlobals::Create(), TRTTIPackage::Create(tables.libraryName));
  IRTTIPackage& package = built->Package();
  if (auto imports = LoadImports(tables.Imports(), built->Globals(), importFolder)) package.SetImports(imports.get());
  TClassFinder finder(package, built->Globals());
  // Every row's class is the package's own, whatever the global scope holds of that name.
  for (int row = 0; row < tables.Classes().RowCount(); ++row) finder.Own(tables.Classes().Cell(row, kClassId));
  for (int row = 0; row < tables.Classes().RowCount(); ++row) FillClass(tables, finder, row);
  package.SetResolved(true);
  return built;
}

// The built package and its globals are released once the text has been taken.
std::string SourcePackageText(const TModelTables& tables, const std::string& importFolder) {
  return BuildPackage(tables, importFolder)->Package().PackageText();
}

// ---- the compiled-package document ------------------------------------------------------------

namespace {

// Leaves out an empty ancestor or element type rather than writing an empty attribute.
void AddAttributeIfSet(xml::TXMLNode* node, const char* name, const std::string& value) {
  if (!value.empty()) node->AddAttribute(name, value);
}

// Methods get a parameters child filled from the next group of their name, in the same order as
// FillClass. Properties get none.
void AddMemberElements(const TModelTables& tables, const std::string& classId, xml::TXMLNode* list) {
  const TModelTable& members = tables.Members();
  TMethodParams methodParams(tables, classId);
  for (int row : tables.MembersOf(classId)) {
    xml::TXMLNode* element = list->AddChild("element");
    const std::string& name = members.Cell(row, kMemberName);
    const bool property = IsPropertyRow(members, row);
    element->AddAttribute("kind", property ? "Property" : "Method");
    if (!property) {
      xml::TXMLNode* params = element->AddChild("parameters");
      for (int param : methodParams.Next(name)) {
        xml::TXMLNode* p = params->AddChild("element");
        p->AddAttribute("kind", "Property");
        p->AddAttribute("name", tables.Params().Cell(param, kParamName));
        p->AddAttribute("type", tables.Params().Cell(param, kParamDataType));
      }
    }
    element->AddAttribute("name", name);
    element->AddAttribute("type", members.Cell(row, kMemberDataType));
  }
}

}  // namespace

// The rows are written out directly, without building a package, but CheckTables still runs, so
// both save kinds refuse the same tables. Classes follow table order and the imports come after
// them.
std::unique_ptr<xml::TXMLDoc> CompiledPackageDocument(const TModelTables& tables) {
  CheckTables(tables);
  auto doc = std::make_unique<xml::TXMLDoc>(kModelFileRoot);
  xml::TXMLNode* root = doc->Root();
  root->AddAttribute("xmlns", kModelFileNamespace);
  root->AddAttribute("kind", "Package");
  root->AddAttribute("name", tables.libraryName);
  xml::TXMLNode* classes = root->AddChild("members");
  for (int row = 0; row < tables.Classes().RowCount(); ++row) {
    const std::string& classId = tables.Classes().Cell(row, kClassId);
    xml::TXMLNode* element = classes->AddChild("element");
    element->AddAttribute("kind", "Class");
    element->AddAttribute("name", classId);
    AddAttributeIfSet(element, "ancestor", tables.Classes().Cell(row, kAncestor));
    AddAttributeIfSet(element, "elementtype", tables.Classes().Cell(row, kElementType));
    AddMemberElements(tables, classId, element->AddChild("members"));
  }
  xml::TXMLNode* imports = root->AddChild("imports");
  for (int row = 0; row < tables.Imports().RowCount(); ++row) {
    xml::TXMLNode* element = imports->AddChild("element");
    element->AddAttribute("kind", "Element");
    element->AddAttribute("name", tables.Imports().Cell(row, kModule));
  }
  return doc;
}

}  // namespace gello::modeledit
