// DelphiExport: the unit writer (interface and implementation mode) and the files it fills.
//
// Choices where the unit form has no rule: a property or parameter without a type is typed as
// Any (IOCLAny), a method without a return type is a procedure, and every class written in full
// gets its implementation block (so each declared GetInstanceType has a body).
#include "gello/interchange/DelphiExport.h"

#include "gello/model/Model.h"
#include "util/Exception.h"
#include "util/Files.h"

#include <ctime>
#include <string_view>
#include <unordered_set>
#include <utility>
#include <vector>

namespace gello {

namespace {

// The Delphi type name of a class D(C): its implementation name, or its name when it has none,
// with one level of "(...)" turned into "_..." (Set(Integer) -> Set_Integer). A missing class is
// taken as Any.
std::string DelphiName(IRTTIClass* c) {
  // Any later step that meets a null class, such as a property without a type, goes through here,
  // so "OCLAny" is what becomes "IOCLAny" or "TOCLAny". The rewrite turns the first "(" into "_"
  // and drops the final character: "Sequence(Set(A))" gives "Sequence_Set(A)".
  if (!c) return "OCLAny";
  std::string name = c->GetImplementationName();
  if (name.empty()) name = c->GetName();
  if (auto open = name.find('('); open != std::string::npos) {
    name[open] = '_';
    name.pop_back();
  }
  return name;
}

// The interface type every member names: "I" + D(type).
std::string InterfaceType(IRTTIClass* c) { return "I" + DelphiName(c); }

// The local date and time in the platform's default short date and long time text.
std::string NowText() {
  // localtime_r is the POSIX reentrant form, so a shared static tm is never involved.
  std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char text[64];
  // strftime returns the count of characters it wrote, or 0 when the text does not fit in 64
  // bytes, so the string is exactly the written text or empty.
  return std::string(text, std::strftime(text, sizeof text, "%x %X", &local));
}

// The members of a class's own list that support interface I, in member order.
template <class I>
std::vector<util::Ref<I>> OwnMembers(IRTTIClass* c) {
  std::vector<util::Ref<I>> found;
  // Only the class's own members are searched, filtered to those answering I::IID, so inherited
  // properties and methods are never declared again in a descendant.
  util::Ref<IRTTIElementList> members = c->FindLocalMembers(kEveryMember, I::IID);
  for (int i = 0; i < members->Count(); ++i) found.push_back(ItemAs<I>(members.get(), i));
  return found;
}

// A class of the unit with what its text depends on.
struct TUnitClass {
  util::Ref<IRTTIClass> c;
  util::Ref<IRTTIClass> ancestor;
  util::Ref<IRTTIClass> elementType;  // own element type
  std::vector<util::Ref<IRTTIProperty>> properties;
  std::vector<util::Ref<IRTTIMethod>> methods;
  // A class with no members, no own element type and an ancestor has nothing of its own to
  // declare, so it can be written as a plain type alias of its ancestor.
  bool aliasLike = false;  // no members, no own element type, an ancestor
  bool referenced = false;
  // Only a referenced alias-like class becomes an alias; an unreferenced one is still declared in
  // full but gets no forward declaration.
  bool IsAlias() const { return aliasLike && referenced; }
};

// Renders one unit into the owner's buffer; the constructor gathers every class once and Write
// emits all sections in one pass, so a writer is made per unit and discarded.
class TUnitWriter {
public:
  TUnitWriter(util::TStringBuffer& text, IRTTIPackage* package, bool implementation)
      : text_(text), package_(package), implementation_(implementation), prefix_(implementation ? "T" : "I") {
    TakeClasses();
  }

  void Write() {
    const std::string name = package_->GetName();
    AppendLine("unit " + name + (implementation_ ? "Impl" : "Intf") + "; // Imported from GELLO package " + name +
               " " + NowText());
    AppendLine();
    AppendLine("interface");
    AppendLine();
    WriteUses();
    AppendLine();
    AppendLine("type");
    // Forward declarations come first in the single type block so that declarations and aliases
    // that follow may name each other in any order.
    WriteForwardDeclarations();
    WriteAliases();
    AppendLine();
    // Aliases were already written as one line each by WriteAliases, so only full declarations
    // remain here.
    for (const TUnitClass& c : classes_)
      if (!c.IsAlias()) WriteDeclaration(c);
    AppendLine("implementation");
    AppendLine();
    // The interface unit still needs the "implementation" keyword, but its section stays empty.
    if (implementation_) WriteImplementationSection();
    AppendLine("end.");
  }

private:
  // ---- text -------------------------------------------------------------------------------------
  void Append(std::string_view text) { text_.Append(text); }
  void AppendLine(std::string_view text = {}) { text_.AppendLine(text); }
  static std::string Spaces(int count) { return std::string(std::size_t(count), ' '); }
  // The unit's own type of a class: P + D(C).
  std::string OwnType(IRTTIClass* c) const { return prefix_ + DelphiName(c); }

  // ---- classes ----------------------------------------------------------------------------------
  // Every class of the package in member order; those the package's members refer to
  // (CollectTypes) are the referenced ones.
  void TakeClasses() {
    auto referencedList = TRTTIElementList::Create();
    package_->CollectTypes(referencedList.get());
    std::unordered_set<IRTTIElement*> referenced;
    // Referenced classes are kept as raw pointers in a set so that each package class is tested by
    // identity in constant time.
    for (int i = 0; i < referencedList->Count(); ++i) referenced.insert(referencedList->GetItem(i).get());
    util::Ref<IRTTIElementList> found = package_->FindMembers(kEveryMember, IRTTIClass::IID);
    for (int i = 0; i < found->Count(); ++i) {
      TUnitClass entry;
      entry.c = ItemAs<IRTTIClass>(found.get(), i);
      entry.ancestor = entry.c->GetAncestor();
      entry.elementType = entry.c->GetOwnElementType();
      entry.properties = OwnMembers<IRTTIProperty>(entry.c.get());
      entry.methods = OwnMembers<IRTTIMethod>(entry.c.get());
      util::Ref<IRTTIElementList> members = entry.c->GetMembers();
      // GetMembers may answer null, which counts as no members.
      entry.aliasLike = (!members || members->Count() == 0) && !entry.elementType && entry.ancestor;
      entry.referenced = referenced.count(found->GetItem(i).get()) > 0;
      classes_.push_back(std::move(entry));
    }
  }

  // ---- unit parts -------------------------------------------------------------------------------
  // uses qzOCLIntf[, <import>Intf...];  or  uses qzOCLIntf, qzOCLImpl, qzRTTIIntf, <N>Intf[, <import>Intf, <import>Impl...];
  void WriteUses() {
    std::string uses = implementation_ ? "uses qzOCLIntf, qzOCLImpl, qzRTTIIntf, " + package_->GetName() + "Intf"
                                       : std::string("uses qzOCLIntf");
    util::Ref<IRTTIElementList> imports = package_->GetImports();
    // A null import list is treated as no imports; each import adds its Intf unit, and in
    // implementation mode its Impl unit too.
    for (int i = 0; imports && i < imports->Count(); ++i) {
      std::string imported = imports->GetItem(i)->GetName();
      uses += ", " + imported + "Intf";
      if (implementation_) uses += ", " + imported + "Impl";
    }
    AppendLine(uses + ";");
  }

  void WriteForwardDeclarations() {
    for (const TUnitClass& c : classes_)
      if (c.referenced && !c.aliasLike)
        AppendLine(Spaces(2) + OwnType(c.c.get()) + (implementation_ ? " = class;" : " = interface;"));
  }

  void WriteAliases() {
    for (const TUnitClass& c : classes_)
      if (c.IsAlias()) AppendLine(Spaces(2) + OwnType(c.c.get()) + " = " + OwnType(c.ancestor.get()) + ";");
  }

  void WriteDeclaration(const TUnitClass& c) {
    const std::string d = DelphiName(c.c.get());
    if (implementation_) {
      std::string head = Spaces(2) + "T" + d + " = class";
      if (c.ancestor) head += "(T" + DelphiName(c.ancestor.get()) + ",I" + d + ")";
      AppendLine(head);
      AppendLine(Spaces(4) + "function GetInstanceType: IRTTIClass; override;");
    } else {
      AppendLine(Spaces(2) + "I" + d + " = interface" + (c.ancestor ? "(I" + DelphiName(c.ancestor.get()) + ")" : ""));
      // A new GUID is made on every generation, so two exports of the same package differ in these
      // lines.
      AppendLine(Spaces(2) + "['" + util::Guid::Create().ToString() + "']");
    }
    if (c.elementType) WriteIndexerDeclaration(c.elementType.get());
    if (!c.properties.empty()) WritePropertyDeclarations(c);
    if (!c.methods.empty()) WriteMethodDeclarations(c);
    AppendLine(Spaces(2) + "end;");
    AppendLine();
  }

  void Visibility(const char* word) {
    // Visibility sections exist only in Delphi class declarations, so the interface unit gets
    // none.
    if (implementation_) AppendLine(Spaces(2) + word);
  }

  void WriteIndexerDeclaration(IRTTIClass* elementType) {
    const std::string item = InterfaceType(elementType);
    Visibility("private");
    AppendLine(Spaces(4) + "function GetItems(Index: Integer): " + item + ";");
    AppendLine(Spaces(4) + "procedure SetItems(Index: Integer; Value: " + item + ");");
    Visibility("public");
    // The indexer is the default property, so Items[i] can be written as obj[i], typed by the
    // element's interface.
    AppendLine(Spaces(4) + "property Items[Index: Integer]: " + item + " read GetItems write SetItems; default;");
  }

  void WritePropertyDeclarations(const TUnitClass& c) {
    AppendLine(Spaces(2) + "// properties");
    if (implementation_) {
      // Backing fields are private and named F plus the property name; the interface unit has no
      // fields.
      AppendLine(Spaces(2) + "private");
      for (const auto& p : c.properties) AppendLine(Spaces(4) + "F" + p->GetName() + ": " + InterfaceType(p->GetType().get()) + ";");
    }
    for (const auto& p : c.properties)
      AppendLine(Spaces(4) + "function Get" + p->GetName() + ": " + InterfaceType(p->GetType().get()) + ";");
    for (const auto& p : c.properties)
      AppendLine(Spaces(4) + "procedure Set" + p->GetName() + "(Value: " + InterfaceType(p->GetType().get()) + ");");
    if (implementation_) {
      AppendLine(Spaces(2) + "public");
      // The constructor is declared only for classes with properties, matching the body
      // WriteImplementationBlock writes to create each field.
      AppendLine(Spaces(4) + "constructor Create;");
      AppendLine(Spaces(2) + "published");
    }
    for (const auto& p : c.properties) {
      const std::string name = p->GetName();
      AppendLine(Spaces(4) + "property " + name + ": " + InterfaceType(p->GetType().get()) + " read Get" + name +
                 " write Set" + name + ";");
    }
  }

  void WriteMethodDeclarations(const TUnitClass& c) {
    AppendLine(Spaces(2) + "// methods");
    Visibility("public");
    for (std::size_t i = 0; i < c.methods.size(); ++i) {
      const std::string name = c.methods[i]->GetName();
      // Only neighbours are compared, so a name counts as overloaded only when same-named methods
      // are adjacent in member order: f, g, f marks neither f.
      bool overloaded = (i > 0 && c.methods[i - 1]->GetName() == name) ||
                        (i + 1 < c.methods.size() && c.methods[i + 1]->GetName() == name);
      AppendLine(Spaces(4) + MethodHead(c.methods[i].get(), name) + (overloaded ? " overload;" : "") + " stdcall;");
    }
  }

  // "function name(a: IT1; b: IT2): IR;", or "procedure name(...);" without a return type.
  static std::string MethodHead(IRTTIMethod* method, const std::string& qualifiedName) {
    util::Ref<IRTTIClass> returnType = method->GetReturnType();
    std::string head = (returnType ? "function " : "procedure ") + qualifiedName + ParameterList(method);
    return head + (returnType ? ": " + InterfaceType(returnType.get()) : std::string()) + ";";
  }

  static std::string ParameterList(IRTTIMethod* method) {
    util::Ref<IRTTIElementList> params = method->GetParams();
    // A method with no parameters gets no parentheses at all.
    if (!params || params->Count() == 0) return {};
    std::string list = "(";
    for (int i = 0; i < params->Count(); ++i) {
      util::Ref<IRTTIProperty> param = ItemAs<IRTTIProperty>(params.get(), i);
      list += (i ? "; " : "") + params->GetItem(i)->GetName() + ": " +
              InterfaceType(param ? param->GetType().get() : nullptr);
    }
    return list + ")";
  }

  // ---- implementation section -------------------------------------------------------------------
  void WriteImplementationSection() {
    // One Class_ variable per declared class holds what the registry returns, which
    // GetInstanceType then answers; aliases share their ancestor's and get none.
    AppendLine("var");
    for (const TUnitClass& c : classes_)
      if (!c.IsAlias()) AppendLine(Spaces(2) + "Class_" + DelphiName(c.c.get()) + ": IRTTIClass;");
    AppendLine();
    for (const TUnitClass& c : classes_)
      if (!c.IsAlias()) WriteImplementationBlock(c);
    AppendLine("initialization");
    for (const TUnitClass& c : classes_)
      if (!c.IsAlias()) WriteRegistration(c);
    AppendLine();
  }

  // One routine: its head, "begin", its statement lines (2 blanks), "end;" and an empty line.
  void WriteRoutine(const std::string& head, const std::vector<std::string>& statements) {
    AppendLine(head);
    AppendLine("begin");
    for (const std::string& statement : statements) AppendLine(Spaces(2) + statement);
    AppendLine("end;");
    AppendLine();
  }

  void WriteImplementationBlock(const TUnitClass& c) {
    const std::string d = DelphiName(c.c.get());
    const std::string own = c.c->GetName();  // the comment, accessors and methods name the class so
    AppendLine("{ T" + own + " }");
    AppendLine();
    if (!c.properties.empty()) {
      // "inherited;" runs first so the ancestor's fields exist before this class creates its own,
      // each as the T class of its property's type.
      std::vector<std::string> creations{"inherited;"};
      for (const auto& p : c.properties)
        creations.push_back("F" + p->GetName() + ":= T" + DelphiName(p->GetType().get()) + ".Create;");
      WriteRoutine("constructor T" + d + ".Create;", creations);
    }
    WriteRoutine("function T" + d + ".GetInstanceType: IRTTIClass;", {"Result := Class_" + d + ";"});
    if (c.elementType) {
      const std::string item = InterfaceType(c.elementType.get());
      WriteRoutine("function T" + d + ".GetItems(Index: Integer): " + item + ";",
                   {"Result := inherited Items[Index] as " + item + ";"});
      WriteRoutine("procedure T" + d + ".SetItems(Index: Integer; Value: " + item + ");",
                   {"inherited Items[Index] := Value;"});
    }
    for (const auto& p : c.properties)
      WriteRoutine("function T" + own + ".Get" + p->GetName() + ": " + InterfaceType(p->GetType().get()) + ";",
                   {"Result := F" + p->GetName() + ";"});
    for (const auto& p : c.properties)
      WriteRoutine("procedure T" + own + ".Set" + p->GetName() + "(Value: " + InterfaceType(p->GetType().get()) + ");",
                   {"F" + p->GetName() + " := Value;"});
    for (const auto& m : c.methods)
      WriteRoutine(MethodHead(m.get(), "T" + own + "." + m->GetName()), {"// TODO - " + own + "." + m->GetName()});
  }

  void WriteRegistration(const TUnitClass& c) {
    const std::string d = DelphiName(c.c.get());
    std::string line = Spaces(2) + "Class_" + d + " := Registry.RegisterRTTIClass('" + package_->GetName() +
                       "::" + c.c->GetName() + "',T" + d;
    if (c.elementType) line += ",T" + DelphiName(c.elementType.get());
    AppendLine(line + ");");
  }

  // A reference into the exporter's buffer: the writer appends to it and never owns it, so it must
  // not outlive its exporter.
  util::TStringBuffer& text_;
  IRTTIPackage* package_;
  bool implementation_;
  std::string prefix_;
  std::vector<TUnitClass> classes_;
};

// A text written to a file whole or not at all.
void WriteUnitFile(const std::string& fileName, const std::string& text) {
  // WriteFileAtomically answers false on failure, which becomes an exception naming the file.
  if (!util::WriteFileAtomically(fileName, text)) throw util::Exception("Cannot create file \"" + fileName + "\"");
}

}  // namespace

TRTTIPackageExportDelphi::TRTTIPackageExportDelphi(std::string fileName)
    : fileName_(std::move(fileName)), buffer_(4096, 4096) {}

bool TRTTIPackageExportDelphi::QueryInterface(const util::Guid& iid, void** object) {
  // The export interface is answered first; any other identifier falls back to the
  // reference-counting base.
  return AnswerInterface<IRTTIPackageExport>(this, iid, object) || RefCounted::QueryInterface(iid, object);
}

std::string TRTTIPackageExportDelphi::GetText() { return std::string(buffer_.View()); }

void TRTTIPackageExportDelphi::ExportToFile(IRTTIPackage* package) {
  // Generate appends, so a prior Generate on the same exporter leaves an earlier unit in the text
  // that is written as well.
  Generate(package);
  WriteUnitFile(fileName_, GetText());
}

void TRTTIPackageExportDelphi::GenerateUnit(IRTTIPackage* package, TUnitMode mode) {
  util::Assert(package != nullptr);
  // The writer is made anew on each call, appending a complete unit to the buffer.
  TUnitWriter(buffer_, package, mode == TUnitMode::kImplementation).Write();
}

util::Ref<TRTTIPackageExportDelphiIntf> TRTTIPackageExportDelphiIntf::Create(const std::string& fileName) {
  return util::MakeRef<TRTTIPackageExportDelphiIntf>(fileName);
}

util::Ref<TRTTIPackageExportDelphiImpl> TRTTIPackageExportDelphiImpl::Create(const std::string& fileName) {
  return util::MakeRef<TRTTIPackageExportDelphiImpl>(fileName);
}

TDelphiUnitFiles WriteDelphiUnits(IRTTIPackage* package, const std::string& folder) {
  // With an empty folder the base is only the package name, so the files land in the current
  // folder; for package "P" in "out" the files are "out/PIntf.pas" and "out/PImpl.pas".
  const std::string base = (folder.empty() ? std::string() : util::IncludeTrailingPathDelimiter(folder)) +
                           package->GetName();
  TDelphiUnitFiles files{base + "Intf.pas", base + "Impl.pas"};
  auto interfaceUnit = TRTTIPackageExportDelphiIntf::Create(files.interfaceUnit);
  auto implementationUnit = TRTTIPackageExportDelphiImpl::Create(files.implementationUnit);
  interfaceUnit->Generate(package);
  implementationUnit->Generate(package);
  // The interface file is written first, so when writing the implementation file raises, the
  // interface file is already in place.
  WriteUnitFile(files.interfaceUnit, interfaceUnit->GetText());
  WriteUnitFile(files.implementationUnit, implementationUnit->GetText());
  return files;
}

}  // namespace gello
