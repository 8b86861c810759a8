// ActionsScript: semantic actions of scripts, let declarations, imports, the conditional, literals and tuple literals.
#include "GelloActions.h"

#include "ActionSupport.h"
#include "TypeRules.h"
#include "gello/model/Class.h"
#include "gello/model/ElementList.h"
#include "gello/model/Members.h"
#include "gello/model/Package.h"
#include "gello/model/Scope.h"
#include "gello/model/Values.h"
#include "parser/ParseTree.h"
#include "util/Convert.h"
#include "util/Files.h"

#include <cmath>
#include <utility>

namespace gello {

using Y = Gello_rev2a_norwYaccClass;

namespace {

// A string literal's text: the quotes removed, then the pairs \n and \r turned into line feed
// and carriage return (each pair replaced throughout, \n first).
std::string StringLiteralText(const std::string& token) {
  std::string text = parser::StripQuotes(token);
  for (auto [pair, replacement] : {std::pair{"\\n", '\n'}, std::pair{"\\r", '\r'}}) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
      if (text.compare(i, 2, pair) == 0) {
        out += replacement;
        ++i;
      } else {
        out += text[i];
      }
    }
    text = std::move(out);
  }
  return text;
}

void AddIfPresent(util::Ref<IRTTIElementList>& list, IRTTIElement* element) {
  if (!list) list = TRTTIElementList::Create();
  if (element) list->Add(element);
}

}  // namespace

util::Ref<IRTTIValue> Y::ArgumentValue(TGelloStackElement& argument) const {
  if (argument.Value) return argument.Value;
  return TRTTIValue::Create("", argument.Type.get());
}

// ---- script ----

// start -> script
template <> void Y::Act<act::Start>(TGelloStackElement& r) {
  if (r.Value) MainPackage->SetMainBlock(r.Value.get());
  WriteScriptOutput();
}

// declarations -> declaration
template <> void Y::Act<act::FirstDeclaration>(TGelloStackElement& r) {
  r.List = TRTTIElementList::Create();
  if (r.Element) r.List->Add(r.Element.get());
}

// declarations -> declarations declaration
template <> void Y::Act<act::NextDeclaration>(TGelloStackElement& r) {
  if (!r.List) r.List = TRTTIElementList::Create();
  if (Rhs(2).Element) r.List->Add(Rhs(2).Element.get());
}

// script_result -> IN expression;  let_body -> IN expression;  primary -> "(" expression ")"
template <> void Y::Act<act::SecondTypeAndValue>(TGelloStackElement& r) {
  r.Type = Rhs(2).Type;
  r.Value = Rhs(2).Value;
}

// script -> declarations script_result
template <> void Y::Act<act::ScriptWithDeclarations>(TGelloStackElement& r) {
  TGelloStackElement& result = Rhs(2);
  r.Value = TRTTIStatements::Create(result.Type.get(), Rhs(1).List.get(), result.Value.get());
  r.Type = result.Type;
}

// declaration -> let_declaration: a script-level variable goes into Main while a context is open.
template <> void Y::Act<act::ScriptLet>(TGelloStackElement& r) {
  util::Ref<IRTTIScope> top = TopScope();
  bool inContext = ContextClass && SameObject(top.get(), ContextClass.get());
  AddLetVariable(inContext ? MainPackage.get() : top.get(), Rhs(1));
  if (Rhs(1).Element) scriptLets_.push_back(Rhs(1).Element);
}

// declaration -> imports_declaration
template <> void Y::Act<act::ScriptImports>(TGelloStackElement& r) {
  if (util::Ref<IRTTIElementList> imports = MainPackage->GetImports()) imports->AddAll(r.List.get());
}

// ---- let ----

void Y::AddLetVariable(IRTTIScope* scope, TGelloStackElement& declaration) {
  if (!scope || !declaration.Element) return;
  if (!scope->AddMember(declaration.Element.get()))
    ReportAt(declaration.Child(1), "Let variable already defined in this scope");
}

// let_declarations -> let_declaration: the variables of a let expression live in a scope of their own.
template <> void Y::Act<act::FirstLet>(TGelloStackElement& r) {
  util::Ref<TRTTIScope> local = TRTTIScope::Create("_local_", false);
  PushScope(local.get());
  AddLetVariable(local.get(), Rhs(1));
  r.List = TRTTIElementList::Create();
  if (r.Element) r.List->Add(r.Element.get());
}

// let_declarations -> let_declarations let_declaration
template <> void Y::Act<act::NextLet>(TGelloStackElement& r) {
  AddLetVariable(TopScope().get(), Rhs(2));
  AddIfPresent(r.List, Rhs(2).Element.get());
}

// let_expression -> let_declarations let_body
template <> void Y::Act<act::LetExpression>(TGelloStackElement& r) {
  PopScope();
  TGelloStackElement& body = Rhs(2);
  r.Value = TRTTIStatements::Create(body.Type.get(), Rhs(1).List.get(), body.Value.get());
  r.Type = body.Type;
}

// let_head -> let_keyword ID ":" type_expression
template <> void Y::Act<act::LetHead>(TGelloStackElement& r) {
  TGelloStackElement& type = Rhs(4);
  r.Element = TRTTIProperty::Create(parser::ElementText(&Rhs(2)), type.Type.get());
  r.Type = type.Type;
  SetCompletion(TopScope().get(), r.Type.get(), kOfferMembers);
}

// let_keyword -> LET;  type_expression -> structured_type | named_type;  member_name -> ID
template <> void Y::Act<act::OfferClasses>(TGelloStackElement&) { SetCompletion(nullptr, nullptr, kOfferClasses); }

// let_declaration -> let_head EQUAL expression
template <> void Y::Act<act::LetDeclaration>(TGelloStackElement& r) {
  TGelloStackElement& head = Rhs(1);
  TGelloStackElement& value = Rhs(3);
  if (util::Ref<IRTTIProperty> variable = util::Query<IRTTIProperty>(head.Element)) {
    variable->SetValue(value.Value.get());
    if (value.Value) value.Value->SetLineInfo(LineInfoOf(&head).get());
  }
  if (head.Type && value.Type) {
    if (rules::Conforms(value.Type.get(), head.Type.get()) || rules::IsGeneric(value.Type.get())) {
      util::Ref<IRTTIElement> literal = rules::EnumLiteralOf(value.Value.get());
      if (literal && rules::NotAmongEnums(head.Type.get(), literal->GetName()))
        ReportAt(&value, "Enum value does not match.");
    } else {
      ReportAt(&Rhs(2), "incompatible types (" + head.Type->GetName() + " and " + value.Type->GetName() + ")");
    }
  }
  SetCompletion(nullptr, nullptr, kOfferMembers);
}

// ---- imports ----

// imports_declaration -> IMPORTS imported_package
template <> void Y::Act<act::FirstImport>(TGelloStackElement& r) {
  r.List = TRTTIElementList::Create();
  r.List->Add(TRTTIElement::Create(parser::ElementText(&Rhs(2))).get());
}

// imports_declaration -> imports_declaration "," imported_package
template <> void Y::Act<act::NextImport>(TGelloStackElement& r) {
  AddIfPresent(r.List, TRTTIElement::Create(parser::ElementText(&Rhs(3))).get());
}

// imported_package -> ID
template <> void Y::Act<act::ImportedPackage>(TGelloStackElement& r) { FindOrLoadPackage(Rhs(1), parser::ElementText(&Rhs(1))); }

// The loader's messages (rebuilding, failures) point at the import's name while it loads.
bool Y::LoadImportedPackage(TGelloStackElement& nameElement, IRTTIPackage* package) {
  struct TImporting {
    parser::SSYaccStackElement*& current;
    parser::SSYaccStackElement* outer;
    ~TImporting() { current = outer; }
  } importing{importing_, std::exchange(importing_, &nameElement)};
  return LoadPackage(package, true);
}

util::Ref<IRTTIPackage> Y::FindOrLoadPackage(TGelloStackElement& nameElement, const std::string& name) {
  if (util::Ref<IRTTIPackage> known = FindLocalMemberAs<IRTTIPackage>(Globals.get(), name)) return known;
  util::Ref<IRTTIPackage> package = TRTTIPackage::Create(name);
  Globals->GetMembers()->Add(package.get());
  bool loaded = LoadImportedPackage(nameElement, package.get());
  if (!loaded) {
    ReportAt(&nameElement, "unable to load package " + name);
    importFailed_ = true;
  }
  return package;
}

// ---- conditional ----

// if_expression -> IF expression THEN let_expression ELSE let_expression ENDIF
template <> void Y::Act<act::If>(TGelloStackElement& r) {
  TGelloStackElement& condition = Rhs(2);
  TGelloStackElement& thenPart = Rhs(4);
  TGelloStackElement& elsePart = Rhs(6);
  if (condition.Type && !rules::Conforms(condition.Type.get(), Globals->GetBoolean().get()))
    ReportAt(&condition, "Boolean Expression expected.");
  if (thenPart.Type && !SameObject(thenPart.Type.get(), elsePart.Type.get()))
    ReportAt(&elsePart, "THEN type should match ELSE type.");
  r.Type = thenPart.Type;
  r.Value = TRTTIConditional::Create(r.Type.get(), condition.Value.get(), thenPart.Value.get(), elsePart.Value.get());
}

// ---- literals ----

// literal -> STRING_LITERAL
template <> void Y::Act<act::StringLiteral>(TGelloStackElement& r) {
  r.Type = Globals->GetString();
  r.Value = TRTTIStringLiteral::Create(r.Type.get(), StringLiteralText(parser::ElementText(&Rhs(1))));
}

// literal -> INTEGER_LITERAL: a number beyond 32 bits raises the conversion error, which ends the compile.
template <> void Y::Act<act::IntegerLiteral>(TGelloStackElement& r) {
  r.Type = Globals->GetInteger();
  r.Value = TRTTIIntegerLiteral::Create(r.Type.get(), util::StrToInt(parser::ElementText(&Rhs(1))));
}

// literal -> REAL_LITERAL: a Real holds a double, so a literal beyond its range is an error at
// the literal (its value would be infinite, and no model file could hold it).
template <> void Y::Act<act::RealLiteral>(TGelloStackElement& r) {
  r.Type = Globals->GetReal();
  std::string text = parser::ElementText(&Rhs(1));
  double value = HUGE_VAL;
  try {
    value = double(util::StrToFloat(text));
  } catch (const util::EConvertError&) {
    // beyond even the extended range: out of range as well
  }
  if (!std::isfinite(value)) {
    ReportAt(&Rhs(1), "Real literal " + text + " is out of range.");
    value = 0;
  }
  r.Value = TRTTIRealLiteral::Create(r.Type.get(), value);
}

// literal -> TRUE
template <> void Y::Act<act::True>(TGelloStackElement& r) {
  r.Type = Globals->GetBoolean();
  r.Value = TRTTIBooleanLiteral::Create(r.Type.get(), rtti_true);
}

// literal -> FALSE
template <> void Y::Act<act::False>(TGelloStackElement& r) {
  r.Type = Globals->GetBoolean();
  r.Value = TRTTIBooleanLiteral::Create(r.Type.get(), rtti_false);
}

// literal -> UNKNOWN
template <> void Y::Act<act::Unknown>(TGelloStackElement& r) {
  r.Type = Globals->GetBoolean();
  r.Value = TRTTIBooleanLiteral::Create(r.Type.get(), rtti_unknown);
}

// literal -> NULL: typed T, so it is accepted wherever a value is expected.
template <> void Y::Act<act::Null>(TGelloStackElement& r) {
  r.Type = Globals->GetT();
  r.Value = TRTTINullLiteral::Create(r.Type.get());
}

// literal -> "#" ID: an enumeration literal of that name. It is a String (enumeration classes
// descend from String), so it conforms to every enumeration type and the enumeration checks of
// let declarations and calls apply to it; it runs as the String of its name.
template <> void Y::Act<act::EnumLiteral>(TGelloStackElement& r) {
  r.Type = Globals->GetString();
  r.Value = TRTTIEnumLiteral::Create(parser::ElementText(&Rhs(2)), 0, r.Type.get());
}

// ---- lists ----

// optional_collection_items, tuple_literal_parts, tuple_type_parts, optional_member_parameter_list,
// optional_arguments -> (empty)
template <> void Y::Act<act::NewList>(TGelloStackElement& r) { r.List = TRTTIElementList::Create(); }

// collection_items -> collection_item;  enum_values -> enum_value
template <> void Y::Act<act::ListOfFirstElement>(TGelloStackElement& r) {
  r.List = nullptr;
  AddIfPresent(r.List, Rhs(1).Element.get());
}

// collection_items, tuple_literal_parts, tuple_type_parts, enum_values -> ... "," item
template <> void Y::Act<act::AppendThirdElement>(TGelloStackElement& r) { AddIfPresent(r.List, Rhs(3).Element.get()); }

// ---- collection and tuple literals ----

// collection_item -> expression: the item's value; an item without value stands as an untyped
// value node of its type.
template <> void Y::Act<act::CollectionItem>(TGelloStackElement& r) { r.Element = ArgumentValue(Rhs(1)); }

// collection_item -> expression ".." expression: the Integers from the first bound up to the second.
template <> void Y::Act<act::CollectionRange>(TGelloStackElement& r) {
  util::Ref<IRTTIClass> integer = Globals->GetInteger();
  for (std::int32_t bound : {1, 3})
    if (Rhs(bound).Type && !rules::Conforms(Rhs(bound).Type.get(), integer.get()))
      ReportAt(&Rhs(bound), "the bounds of a range must be Integers");
  r.Type = integer;
  r.Element = TRTTICollectionRange::Create(integer.get(), ArgumentValue(Rhs(1)).get(), ArgumentValue(Rhs(3)).get());
}

// collection_literal -> optional_collection_kind "{" optional_collection_items "}"
template <> void Y::Act<act::CollectionLiteral>(TGelloStackElement& r) {
  TGelloStackElement& items = Rhs(3);
  util::Ref<IRTTIClass> elementType = items.Type ? items.Type : Globals->GetUntyped();
  r.Type = CollectionClass(CollectionBaseForKind(parser::ElementText(&Rhs(1))).get(), elementType.get());
  r.Type->SetResolved(true);
  r.Value = TRTTICollectionValue::Create(r.Type.get(), items.List.get());
}

util::Ref<IRTTIClass> Y::NewTupleClass() {
  util::Ref<IRTTIClass> tuple = Globals->GetTuple();
  util::Ref<TRTTIClass> c = TRTTIClass::Create(tuple->GetName(), tuple.get());
  c->SetIsTuple(true);
  orphans_.push_back(c);  // in no package
  return c;
}

util::Ref<IRTTIClass> Y::ProductType(IRTTIClass* receiverType, IRTTIValue* argument) {
  auto elementOf = [this](IRTTIClass* collection) {
    util::Ref<IRTTIClass> element = collection && collection->IsCollection() ? collection->GetElementType() : nullptr;
    return element ? element : Globals->GetAny();
  };
  util::Ref<IRTTIClass> pair = NewTupleClass();
  pair->AddMember(TRTTIProperty::Create("first", elementOf(receiverType).get()).get());
  pair->AddMember(TRTTIProperty::Create("second", elementOf(argument ? argument->GetValueType().get() : nullptr).get()).get());
  return CollectionClass(Globals->GetSet().get(), pair.get());
}

// tuple_literal -> TUPLE "{" tuple_literal_part tuple_literal_parts "}"
template <> void Y::Act<act::TupleLiteral>(TGelloStackElement& r) {
  util::Ref<IRTTIClass> tuple = NewTupleClass();
  util::Ref<IRTTIElementList> parts = Rhs(4).List ? Rhs(4).List : util::Ref<IRTTIElementList>(TRTTIElementList::Create());
  if (Rhs(3).Element) parts->Insert(0, Rhs(3).Element.get());
  for (int i = 0; i < parts->Count(); ++i) tuple->AddMember(parts->GetItem(i).get());
  r.Type = tuple;
  r.Value = TRTTITupleValue::Create(tuple.get(), parts.get());
}

// tuple_literal_part -> ID optional_part_type EQUAL expression
template <> void Y::Act<act::TupleLiteralPart>(TGelloStackElement& r) {
  TGelloStackElement& declared = Rhs(2);
  TGelloStackElement& value = Rhs(4);
  util::Ref<TRTTIProperty> part =
      TRTTIProperty::Create(parser::ElementText(&Rhs(1)), (declared.Type ? declared.Type : value.Type).get());
  part->SetValue(value.Value.get());
  r.Element = part;
}

// optional_part_type -> ":" type_expression;  optional_element_type -> "(" type_expression ")"
template <> void Y::Act<act::SecondType>(TGelloStackElement& r) { r.Type = Rhs(2).Type; }

// ---- output ----

void Y::WriteScriptOutput() {
  if (FileName.empty() || ErrorCount != 0 || NoOutput != 0 || PackageCount != 0) return;
  std::string name = util::ExtractFileName(util::ChangeFileExt(FileName, ""));
  SaveCompiledOutput(MainPackage.get(), util::ExtractFilePath(FileName) + name + ".gello_output");
}

}  // namespace gello
