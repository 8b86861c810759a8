// ActionsDeclarations: semantic actions of contexts and definitions, packages, classes, aliases, enumerations and members.
#include "GelloActions.h"

#include "TypeRules.h"
#include "gello/model/Class.h"
#include "gello/model/ElementList.h"
#include "gello/model/Members.h"
#include "gello/model/Package.h"
#include "gello/model/Scope.h"
#include "gello/model/Values.h"
#include "parser/ParseTree.h"
#include "util/Files.h"

namespace gello {

using Y = Gello_rev2a_norwYaccClass;

namespace {

// The list with a new parameter `name : type` in front (a new list when there is none).
util::Ref<IRTTIElementList> WithParameterInFront(IRTTIElementList* rest, const std::string& name, IRTTIClass* type) {
  util::Ref<IRTTIElementList> list(rest);
  if (!list) list = TRTTIElementList::Create();
  list->Insert(0, TRTTIProperty::Create(name, type).get());
  return list;
}

bool IsSystemPackage(IRTTIGlobals* globals, IRTTIElement* package) {
  util::Ref<IRTTIPackage> system = globals->GetSystem();
  return package && system && package->GetName() == system->GetName();
}

}  // namespace

// ---- contexts ----

// context_declaration -> CONTEXT context_head
template <> void Y::Act<act::ContextWithoutDefinitions>(TGelloStackElement&) {
  if (ContextClass && !ContextClass->GetResolved()) ReportAt(&Rhs(2), "undefined context class");
}

// context_head -> context_type: the context class replaces the previous one on the scope stack.
// A class that already received definitions in this package is continued in its derived class,
// so later definitions see the earlier ones.
template <> void Y::Act<act::ContextHead>(TGelloStackElement& r) {
  CloseContext();
  ContextClass = r.Type;
  if (util::Ref<IRTTIClass> derived = DerivedContextOf(ContextClass.get())) ContextClass = derived;
  if (ContextClass) PushScope(ContextClass.get());
}

// The class "Derived_Context_" + name that this compile made for `context` in the current package.
util::Ref<IRTTIClass> Y::DerivedContextOf(IRTTIClass* context) const {
  if (!context) return {};
  for (const util::Ref<IRTTIClass>& derived : derivedContexts_)
    if (SameObject(derived->GetAncestor().get(), context) && DeclarationScope()->GetMembers()->Contains(derived.get()))
      return derived;
  return {};
}

// context_head -> context_name ":" context_type: the name becomes a variable of Main.
template <> void Y::Act<act::NamedContextHead>(TGelloStackElement& r) {
  r.Type = Rhs(3).Type;
  if (r.Type) MainPackage->AddMember(TRTTIProperty::Create(parser::ElementText(&Rhs(1)), r.Type.get()).get());
  Act<act::ContextHead>(r);
}

// context_type -> qualified_name: an unknown class is made (reported only with a package
// prefix); it counts as defined once definitions are given for it.
template <> void Y::Act<act::ContextType>(TGelloStackElement& r) {
  TGelloStackElement& qualified = Rhs(1);
  std::string name = parser::ElementText(&qualified);
  util::Ref<IRTTIPackage> package = util::Query<IRTTIPackage>(qualified.Element);
  r.Type = package ? FindMemberAs<IRTTIClass>(package.get(), name) : FindInScopesAs<IRTTIClass>(name);
  if (!r.Type) {
    if (package) ReportAt(&qualified, "class name not found.");
    r.Type = TRTTIClass::Create(name, nullptr);
    AttachOrKeep(DeclarationScope(), r.Type.get());
  }
  SetCompletion(r.Type.get(), nullptr, kOfferClasses);
}

// context_type -> collection_kind "(" context_type ")"
template <> void Y::Act<act::CollectionContextType>(TGelloStackElement& r) {
  util::Ref<IRTTIClass> elementType = Rhs(3).Type;
  if (!elementType) {
    ReportAt(&Rhs(3), "element class not found.");
    elementType = Globals->GetAny();
  }
  r.Type = CollectionClass(CollectionBaseForKind(parser::ElementText(&Rhs(1))).get(), elementType.get());
}

// definitions -> definition: definitions on a defined class go into "Derived_Context_" + its
// name, a subclass made in the enclosing package and kept as the context class (once: a later
// context of the same class continues it, see the context head).
template <> void Y::Act<act::FirstDefinition>(TGelloStackElement& r) {
  util::Ref<IRTTIClass> context = util::Query<IRTTIClass>(TopScope());
  if (!context) return;
  if (context->GetResolved() && !IsDerivedContext(context.get())) {
    PopScope();
    util::Ref<IRTTIScope> container = TopScope();
    util::Ref<TRTTIClass> derived = TRTTIClass::Create(kDerivedContextPrefix + context->GetName(), context.get());
    derived->GetMembers()->AddAll(context->GetMembers().get());
    derived->SetResolved(true);
    container->GetMembers()->Add(derived.get());
    derivedContexts_.push_back(derived);
    PushScope(derived.get());
    ContextClass = derived;
    context = derived;
  }
  context->SetResolved(true);
  if (Rhs(1).Element) context->GetMembers()->Add(Rhs(1).Element.get());
}

// definitions -> definitions definition
template <> void Y::Act<act::NextDefinition>(TGelloStackElement&) {
  util::Ref<IRTTIScope> context = TopScope();
  if (context && Rhs(2).Element) context->GetMembers()->Add(Rhs(2).Element.get());
}

// operation_name -> STRING_LITERAL
template <> void Y::Act<act::StripQuotes>(TGelloStackElement& r) { r.SetText(parser::StripQuotes(r.Text())); }

// A scope "$PARAMS$" with the parameters, so that a body names them.
void Y::PushParameterScope(IRTTIElementList* parameters) {
  util::Ref<TRTTIScope> scope = TRTTIScope::Create("$PARAMS$", false);
  for (int i = 0; parameters && i < parameters->Count(); ++i) scope->AddMember(parameters->GetItem(i).get());
  PushScope(scope.get());
}

// optional_parameters -> parameters: the parameters are in scope for the operation's body.
template <> void Y::Act<act::OptionalParameters>(TGelloStackElement& r) { PushParameterScope(r.List.get()); }

// optional_parameters -> (empty)
template <> void Y::Act<act::NoParameters>(TGelloStackElement&) { PushParameterScope(nullptr); }

// definition -> DEF ":" ID ":" type_expression EQUAL let_expression
template <> void Y::Act<act::AttributeDefinition>(TGelloStackElement& r) {
  TGelloStackElement& nameElement = Rhs(3);
  TGelloStackElement& type = Rhs(5);
  nameElement.Type = type.Type;
  std::string name = parser::ElementText(&nameElement);
  if (FindMemberAs<IRTTIProperty>(TopScope().get(), name)) ReportAt(&Rhs(2), "class attribute already exists.");
  util::Ref<TRTTIProperty> attribute = TRTTIProperty::Create(name, type.Type.get());
  attribute->SetValue(Rhs(7).Value.get());
  r.Element = attribute;
}

// definition -> DEF ":" operation_name "(" optional_parameters ")" ":" type_expression EQUAL let_expression
template <> void Y::Act<act::OperationDefinition>(TGelloStackElement& r) {
  PopScope();  // the parameters
  TGelloStackElement& nameElement = Rhs(3);
  nameElement.Type = Rhs(8).Type;
  util::Ref<IRTTIClass> result = Rhs(8).Type ? Rhs(8).Type : Globals->GetUndefined();
  util::Ref<TRTTIMethod> operation =
      TRTTIMethod::Create(parser::ElementText(&nameElement), Rhs(5).List.get(), result.get());
  operation->SetBody(Rhs(10).Value.get());
  r.Element = operation;
}

// parameters -> ID ":" type_expression "," parameters
template <> void Y::Act<act::Parameters>(TGelloStackElement& r) {
  Rhs(1).Type = Rhs(3).Type;
  r.Type = Rhs(3).Type;
  r.List = WithParameterInFront(Rhs(5).List.get(), parser::ElementText(&Rhs(1)), r.Type.get());
}

// parameters -> ID ":" type_expression
template <> void Y::Act<act::LastParameter>(TGelloStackElement& r) {
  r.Type = Rhs(3).Type;
  r.List = WithParameterInFront(nullptr, parser::ElementText(&Rhs(1)), r.Type.get());
}

bool Y::IsDerivedContext(IRTTIClass* context) const {
  for (const util::Ref<IRTTIClass>& derived : derivedContexts_)
    if (SameObject(derived.get(), context)) return true;
  return false;
}

// ---- packages ----

// package_contents -> package_contents imports_declaration
template <> void Y::Act<act::PackageImports>(TGelloStackElement&) { CurrentPackage->SetImports(Rhs(2).List.get()); }

// package_contents -> imports_declaration
template <> void Y::Act<act::FirstPackageImports>(TGelloStackElement&) { CurrentPackage->SetImports(Rhs(1).List.get()); }

// package_name -> dotted_name: the package found or made, pushed as the current package.
// Declaring System starts a global scope of its own (the System package being compiled).
template <> void Y::Act<act::PackageName>(TGelloStackElement& r) {
  CloseContext();
  std::string name = parser::ElementText(&Rhs(1));
  util::Ref<IRTTIPackage> package = FindMemberAs<IRTTIPackage>(Globals.get(), name);
  if (package && SameObject(package.get(), Globals->GetSystem().get())) {
    ReplaceGlobalScope();
    package = Globals->GetSystem();
  }
  if (!package) {
    package = TRTTIPackage::Create(name);
    Globals->GetMembers()->Add(package.get());
  }
  PushScope(package.get());
  CurrentPackage = package;
  r.Element = package;
}

// A fresh global scope in place of the shared one; the entries of the old scope and its Main on
// the scope stack are replaced, so lookups go to the new built-in classes.
void Y::ReplaceGlobalScope() {
  util::Ref<IRTTIGlobals> old = Globals;
  util::Ref<IRTTIPackage> oldMain = MainPackage;
  ClearModel();
  Globals = TRTTIGlobals::Create();
  MainPackage = Globals->GetMain();
  MainPackage->SetImports(TRTTIElementList::Create().get());
  for (int i = 0; i < scopeStack_->Count(); ++i) {
    util::Ref<IRTTIElement> entry = scopeStack_->GetItem(i);
    if (SameObject(entry.get(), old.get())) scopeStack_->SetItem(i, Globals.get());
    if (SameObject(entry.get(), oldMain.get())) scopeStack_->SetItem(i, MainPackage.get());
  }
}

// package_declaration -> PACKAGE package_name package_contents ENDPACKAGE
template <> void Y::Act<act::PackageEnd>(TGelloStackElement&) {
  CloseContext();
  util::Ref<IRTTIPackage> package = util::Query<IRTTIPackage>(TopScope());
  if (!package) return;
  if (!IsSystemPackage(Globals.get(), package.get())) ReportUndefinedClasses(package.get());
  if (SortMembers) package->GetMembers()->Sort();
  if (ErrorCount == 0 && NoOutput == 0) WritePackageOutput(package.get(), parser::ElementText(&Rhs(2)));
  PopScope();
  ++PackageCount;
  LastDeclaredPackage = package;
  util::Ref<IRTTIPackage> enclosing = util::Query<IRTTIPackage>(TopScope());
  CurrentPackage = enclosing && !util::Supports<IRTTIGlobals>(enclosing) ? enclosing : MainPackage;
}

void Y::ReportUndefinedClasses(IRTTIPackage* package) {
  util::Ref<IRTTIElementList> members = package->GetMembers();
  for (int i = 0; i < members->Count(); ++i) {
    util::Ref<IRTTIClass> c = ItemAs<IRTTIClass>(members.get(), i);
    if (c && !c->GetResolved()) ReportAt(&Rhs(4), "Class " + c->GetName() + " has not been defined.");
  }
}

void Y::WritePackageOutput(IRTTIPackage* package, const std::string& name) {
  if (FileName.empty()) return;
  SaveCompiledOutput(package, util::ExtractFilePath(FileName) + name + ".model");
}

void Y::SaveCompiledOutput(IRTTIPackage* package, const std::string& path) {
  if (util::SameFile(path, FileName))
    throw util::FileError("Cannot create file \"" + path + "\". It is the file being compiled");
  package->SaveModelFile(path);
}

// ---- classes ----

// class_name -> class_reference: the class of the current package, made when new; declaring
// it twice is an error (collection classes and the System package excepted).
template <> void Y::Act<act::ClassName>(TGelloStackElement& r) {
  CloseContext();
  TGelloStackElement& reference = Rhs(1);
  std::string name = parser::ElementText(&reference);
  util::Ref<IRTTIScope> top = TopScope();
  util::Ref<IRTTIClass> declared = FindLocalMemberAs<IRTTIClass>(top.get(), name);
  if (declared) {
    SetCompletion(declared.get(), nullptr, kOfferClasses);
  } else {
    util::Ref<IRTTIClass> elementType = reference.Type ? reference.Type->GetElementType() : nullptr;
    declared = TRTTIClass::Create(name, Globals->GetAny().get(), elementType.get());
    AttachOrKeep(top.get(), declared.get());
  }
  if (!declared->IsCollection() && declared->GetResolved() && !IsSystemPackage(Globals.get(), CurrentPackage.get()))
    ReportAt(&reference, "Class has already been defined.");
  declared->SetResolved(true);
  PushScope(declared.get());
  r.Type = declared;
}

// The declared class gets `ancestor`, unless it is Any or the ancestor chain would loop.
void Y::SetExtendsAncestor(IRTTIClass* ancestor, TGelloStackElement& reference) {
  util::Ref<IRTTIClass> declared = util::Query<IRTTIClass>(TopScope());
  if (!declared || !ancestor || declared->GetName() == "Any") return;
  if (rules::WouldLoop(declared.get(), ancestor)) {
    ReportAt(&reference, "ancestor loops back to self");
    return;
  }
  declared->SetAncestor(ancestor);
}

// optional_extends -> EXTENDS class_reference
template <> void Y::Act<act::Extends>(TGelloStackElement& r) {
  r.Type = Rhs(2).Type;
  if (!r.Type) {
    ReportAt(&Rhs(2), "Class not found.");
    r.Type = TRTTIClass::Create(parser::ElementText(&Rhs(2)), nullptr);
    orphans_.push_back(r.Type);  // in no package
  }
  SetExtendsAncestor(r.Type.get(), Rhs(2));
}

// optional_extends -> (empty)
template <> void Y::Act<act::NoExtends>(TGelloStackElement& r) {
  r.Type = Globals->GetAny();
  SetExtendsAncestor(r.Type.get(), r);
}

// members -> (empty), reduced before the first member: a class with members is declared again.
template <> void Y::Act<act::NoMembers>(TGelloStackElement&) {
  util::Ref<IRTTIScope> declared = TopScope();
  if (declared && declared->GetMembers()->Count() > 0) ReportAt(nullptr, "Class has already been defined.");
}

// members -> members member: a second attribute of one name is only a warning.
template <> void Y::Act<act::Member>(TGelloStackElement&) {
  TGelloStackElement& member = Rhs(2);
  util::Ref<IRTTIScope> declared = TopScope();
  if (!declared || !member.Element) return;
  if (util::Supports<IRTTIProperty>(member.Element) &&
      FindMemberAs<IRTTIProperty>(declared.get(), member.Element->GetName()))
    ReportAt(&member, "class attribute already exists.", true);
  declared->GetMembers()->Add(member.Element.get());
}

// class_declaration -> CLASS class_name optional_extends members
template <> void Y::Act<act::ClassDeclaration>(TGelloStackElement& r) {
  PopScope();
  r.Type = Rhs(2).Type;
}

// class_declaration -> CLASS class_reference EQUAL class_reference: an alias, defined as soon as
// its class is known. It takes the place of the placeholder its own name's reference made.
template <> void Y::Act<act::Alias>(TGelloStackElement& r) {
  CloseContext();
  TGelloStackElement& aliasName = Rhs(2);
  util::Ref<IRTTIClass> actual = Rhs(4).Type;
  if (!actual) {
    ReportAt(&Rhs(4), "Class has not been defined.");
    return;
  }
  std::string name = parser::ElementText(&aliasName);
  util::Ref<IRTTIScope> top = TopScope();
  util::Ref<TRTTIClassAlias> alias = TRTTIClassAlias::Create(name, actual.get());
  alias->SetResolved(true);
  util::Ref<IRTTIClass> placeholder = FindLocalMemberAs<IRTTIClass>(top.get(), name);
  if (placeholder && SameObject(placeholder.get(), aliasName.Type.get()) && !placeholder->GetResolved() &&
      placeholder->GetMembers()->Count() == 0)
    top->GetMembers()->Delete(top->GetMembers()->IndexOf(placeholder.get()));
  if (!AttachOrKeep(top.get(), alias.get())) ReportAt(&aliasName, "Class has already been defined.");
  r.Type = alias;
}

// class_declaration -> CLASS qualified_name enum_type: a String class with enumeration values.
template <> void Y::Act<act::EnumClass>(TGelloStackElement& r) {
  CloseContext();
  TGelloStackElement& qualified = Rhs(2);
  std::string name = parser::ElementText(&qualified);
  util::Ref<IRTTIScope> top = TopScope();
  util::Ref<IRTTIClass> string = Globals->GetString();
  util::Ref<IRTTIClass> enumeration = FindLocalMemberAs<IRTTIClass>(top.get(), name);
  if (!enumeration) {
    enumeration = TRTTIClass::Create(name, string.get());
    AttachOrKeep(top.get(), enumeration.get());
  } else if (rules::WouldLoop(enumeration.get(), string.get())) {
    ReportAt(&qualified, "ancestor loops back to self");
  } else {
    enumeration->SetAncestor(string.get());
  }
  util::Ref<IRTTIElementList> values = Rhs(3).List;
  enumeration->SetEnums(values.get());
  for (int i = 0; values && i < values->Count(); ++i)
    if (util::Ref<IRTTIValue> literal = ItemAs<IRTTIValue>(values.get(), i)) literal->SetValueType(enumeration.get());
  enumeration->SetResolved(true);
  r.Type = enumeration;
}

// ---- members ----

// member_name -> STRING_LITERAL
template <> void Y::Act<act::StringMemberName>(TGelloStackElement& r) {
  SetCompletion(nullptr, nullptr, kOfferClasses);
  r.SetText(parser::StripQuotes(r.Text()));
}

// member_parameters -> "(" optional_member_parameter_list ")": the parameters are in scope for the body.
template <> void Y::Act<act::MemberParameters>(TGelloStackElement& r) {
  r.List = Rhs(2).List;
  PushParameterScope(r.List.get());
}

// optional_member_body -> EQUAL expression
template <> void Y::Act<act::MemberBody>(TGelloStackElement& r) { r.Value = Rhs(2).Value; }

// member -> member_name optional_member_parameters ":" class_reference optional_member_body
template <> void Y::Act<act::MemberDeclaration>(TGelloStackElement& r) {
  TGelloStackElement& nameElement = Rhs(1);
  TGelloStackElement& parameters = Rhs(2);
  TGelloStackElement& type = Rhs(4);
  DefaultToAny(type, "member class not found.");
  nameElement.Type = type.Type;
  std::string name = parser::ElementText(&nameElement);
  if (parameters.List) {
    util::Ref<TRTTIMethod> method = TRTTIMethod::Create(name, parameters.List.get(), type.Type.get());
    method->SetBody(Rhs(5).Value.get());
    r.Element = method;
    PopScope();
  } else {
    r.Element = TRTTIProperty::Create(name, type.Type.get());
  }
}

// A class reference that found no class is reported and stands for Any.
void Y::DefaultToAny(TGelloStackElement& reference, const std::string& message) {
  if (reference.Type) return;
  ReportAt(&reference, message);
  reference.Type = Globals->GetAny();
}

// member_parameter_list -> ID ":" class_reference "," member_parameter_list
template <> void Y::Act<act::MemberParameterList>(TGelloStackElement& r) {
  DefaultToAny(Rhs(3), "class not found.");
  Act<act::Parameters>(r);
}

// member_parameter_list -> ID ":" class_reference
template <> void Y::Act<act::LastMemberParameter>(TGelloStackElement& r) {
  DefaultToAny(Rhs(3), "class not found.");
  Act<act::LastParameter>(r);
}

}  // namespace gello
