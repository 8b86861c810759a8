// ActionsTypes: semantic actions of type expressions, qualified names and the class references of package declarations.
#include "GelloActions.h"

#include "gello/model/Class.h"
#include "gello/model/ElementList.h"
#include "gello/model/Members.h"
#include "gello/model/Values.h"
#include "parser/ParseTree.h"

namespace gello {

using Y = Gello_rev2a_norwYaccClass;

// ---- type expressions ----

// structured_type -> collection_kind optional_element_type
template <> void Y::Act<act::CollectionType>(TGelloStackElement& r) {
  util::Ref<IRTTIClass> elementType = Rhs(2).Type ? Rhs(2).Type : Globals->GetAny();
  r.Type = CollectionClass(CollectionBaseForKind(parser::ElementText(&Rhs(1))).get(), elementType.get());
  r.Type->SetResolved(true);
}

// named_type -> qualified_name
template <> void Y::Act<act::NamedType>(TGelloStackElement& r) {
  TGelloStackElement& qualified = Rhs(1);
  std::string name = parser::ElementText(&qualified);
  util::Ref<IRTTIPackage> package = util::Query<IRTTIPackage>(qualified.Element);
  util::Ref<IRTTIClass> found =
      package ? FindMemberAs<IRTTIClass>(package.get(), name) : FindInScopesAs<IRTTIClass>(name);
  if (found) {
    r.Type = found;
  } else {
    ReportAt(&qualified, "Class not found. " + name);
    r.Type = Globals->GetUndefined();
  }
}

// tuple_type -> TUPLE "(" tuple_type_part tuple_type_parts ")"
template <> void Y::Act<act::TupleType>(TGelloStackElement& r) {
  util::Ref<IRTTIClass> tuple = NewTupleClass();
  if (Rhs(3).Element) tuple->AddMember(Rhs(3).Element.get());
  if (util::Ref<IRTTIElementList> parts = Rhs(4).List)
    for (int i = 0; i < parts->Count(); ++i) tuple->AddMember(parts->GetItem(i).get());
  r.Type = tuple;
}

// tuple_type_part -> ID ":" type_expression
template <> void Y::Act<act::TupleTypePart>(TGelloStackElement& r) {
  r.Element = TRTTIProperty::Create(parser::ElementText(&Rhs(1)), Rhs(3).Type.get());
}

// enum_type -> ENUM "(" enum_values ")"
template <> void Y::Act<act::EnumType>(TGelloStackElement& r) { r.List = Rhs(3).List; }

// enum_value -> ID
template <> void Y::Act<act::EnumValueId>(TGelloStackElement& r) {
  r.Element = TRTTIEnumLiteral::Create(parser::ElementText(&Rhs(1)), 0, nullptr);
}

// enum_value -> STRING_LITERAL
template <> void Y::Act<act::EnumValueString>(TGelloStackElement& r) {
  r.Element = TRTTIEnumLiteral::Create(parser::StripQuotes(parser::ElementText(&Rhs(1))), 0, nullptr);
}

// ---- qualified names ----

// path_prefix -> path_name "::": the package, loaded when it is not known yet.
template <> void Y::Act<act::PathPrefix>(TGelloStackElement& r) {
  util::Ref<IRTTIPackage> package = FindOrLoadPackage(Rhs(1), parser::ElementText(&Rhs(1)));
  r.Element = package;
  SetCompletion(package.get(), nullptr, kOfferClasses | kOfferMembers);
}

// path_name -> path_prefix dotted_name: the name after the prefix (the prefix stays as Element).
template <> void Y::Act<act::PathName>(TGelloStackElement& r) { r.SetText(parser::ElementText(&Rhs(2))); }

// dotted_name -> dotted_name "." ID
template <> void Y::Act<act::DottedName>(TGelloStackElement& r) {
  r.SetText(parser::ElementText(&Rhs(1)) + "." + parser::ElementText(&Rhs(3)));
}

// ---- class references ----

// The class a qualified name refers to: in the prefix package only (never made there), or
// through the scopes; an unknown name becomes a placeholder class of the current package,
// reported at the package's end unless it is declared by then.
util::Ref<IRTTIClass> Y::LookUpClassReference(TGelloStackElement& qualified) {
  std::string name = parser::ElementText(&qualified);
  if (util::Ref<IRTTIPackage> package = util::Query<IRTTIPackage>(qualified.Element))
    return FindLocalMemberAs<IRTTIClass>(package.get(), name);
  if (util::Ref<IRTTIClass> found = FindInScopesAs<IRTTIClass>(name)) return found;
  util::Ref<TRTTIClass> placeholder = TRTTIClass::Create(name, Globals->GetAny().get());
  AttachOrKeep(DeclarationScope(), placeholder.get());
  return placeholder;
}

// class_reference -> qualified_name
template <> void Y::Act<act::ClassReference>(TGelloStackElement& r) { r.Type = LookUpClassReference(Rhs(1)); }

// class_reference -> collection_kind "(" class_reference ")"
template <> void Y::Act<act::CollectionClassReference>(TGelloStackElement& r) {
  std::string kind = parser::ElementText(&Rhs(1));
  r.SetText(kind + "(" + parser::ElementText(&Rhs(3)) + ")");
  util::Ref<IRTTIClass> elementType = Rhs(3).Type ? Rhs(3).Type : Globals->GetAny();
  r.Type = CollectionClass(CollectionBaseForKind(kind).get(), elementType.get());
}

// class_reference -> STRING_LITERAL: a class whose name is not an identifier.
template <> void Y::Act<act::StringClassReference>(TGelloStackElement& r) {
  std::string name = parser::StripQuotes(r.Text());
  r.SetText(name);
  r.Type = FindInScopesAs<IRTTIClass>(name);
  if (!r.Type) {
    r.Type = TRTTIClass::Create(name, nullptr);
    AttachOrKeep(DeclarationScope(), r.Type.get());
  }
  SetCompletion(r.Type.get(), nullptr, kOfferClasses);
}

// class_reference -> qualified_name "(" class_reference ")": a generic instance such as List(Item).
template <> void Y::Act<act::GenericClassReference>(TGelloStackElement& r) {
  TGelloStackElement& qualified = Rhs(1);
  std::string baseName = parser::ElementText(&qualified);
  r.SetText(baseName + "(" + parser::ElementText(&Rhs(3)) + ")");
  util::Ref<IRTTIClass> elementType = Rhs(3).Type;
  if (!elementType) {
    ReportAt(&Rhs(3), "Collection element Class not found.");
    elementType = Globals->GetAny();
  }
  util::Ref<IRTTIClass> base;
  if (util::Ref<IRTTIPackage> package = util::Query<IRTTIPackage>(qualified.Element))
    base = FindLocalMemberAs<IRTTIClass>(package.get(), baseName);
  else
    base = FindInScopesAs<IRTTIClass>(baseName);
  if (!base && baseName == "Collection") base = Globals->GetCollection();
  if (!base) {
    base = TRTTIClass::Create(baseName, Globals->GetAny().get(), elementType.get());
    AttachOrKeep(DeclarationScope(), base.get());
  }
  r.Type = CollectionClass(base.get(), elementType.get());
  r.Type->SetResolved(true);
}

// class_reference -> TUPLE
template <> void Y::Act<act::TupleClassReference>(TGelloStackElement& r) {
  r.Type = Globals->GetTuple();
  SetCompletion(r.Type.get(), nullptr, kOfferClasses);
}

}  // namespace gello
