// ActionsExpressions: semantic actions of operators, name resolution, navigation, method calls, indexing, factory, Self and arguments.
#include "GelloActions.h"

#include "ActionSupport.h"
#include "TypeRules.h"
#include "gello/model/ElementList.h"
#include "gello/model/Members.h"
#include "gello/model/Values.h"
#include "parser/ParseTree.h"

#include <algorithm>

namespace gello {

using Y = Gello_rev2a_norwYaccClass;

namespace {

// The operator method of `left`'s type (own members first, then each ancestor's) with one
// parameter that accepts `right`, or null. A null operand of `=` or `<>` (typed T) compares as
// Any: Any's operator, which answers for no value on either side.
util::Ref<IRTTIMethod> FindBinaryOperator(IRTTIClass* left, const std::string& op, IRTTIClass* right,
                                          IRTTIGlobals* globals) {
  util::Ref<IRTTIClass> any = globals->GetAny();
  const bool equality = op == "=" || op == "<>";
  if (equality && (rules::IsGeneric(left) || rules::IsGeneric(right))) left = right = any.get();
  util::Ref<IRTTIClass> c(left);
  for (int depth = 0; c && depth < rules::kMaxAncestorDepth; ++depth, c = c->GetAncestor()) {
    util::Ref<IRTTIElementList> candidates = c->FindLocalMembers(op, IRTTIMethod::IID);
    for (int i = 0; i < candidates->Count(); ++i) {
      util::Ref<IRTTIMethod> method = ItemAs<IRTTIMethod>(candidates.get(), i);
      if (rules::CountOf(method->GetParams().get()) != 1) continue;
      if (rules::Conforms(right, rules::ParameterType(method.get(), 0).get())) return method;
    }
  }
  return {};
}

// Operations the compiler writes as another operation of the same receiver followed by `not`,
// where the library has only the positive one.
struct TNegatedOperation {
  const char* name;
  const char* negates;
};
constexpr TNegatedOperation kNegatedOperations[] = {
    {"oclIsUndefined", "oclIsDefined"},
};

const char* NegatedOperation(const std::string& name) {
  for (const TNegatedOperation& negated : kNegatedOperations)
    if (name == negated.name) return negated.negates;
  return nullptr;
}

}  // namespace

// ---- operators ----

// or_level -> or_level OR and_level, and every other binary operator production (the restricted
// ones too): the operator is the one in the production's table entry.
template <> void Y::Act<act::BinaryOperator>(TGelloStackElement& r) {
  const std::string op = Actions::OperatorOf(Production());
  TGelloStackElement& left = Rhs(1);
  TGelloStackElement& right = Rhs(3);
  if (!left.Type || !right.Type) return;
  util::Ref<IRTTIMethod> method = FindBinaryOperator(left.Type.get(), op, right.Type.get(), Globals.get());
  if (!method) {
    ReportAt(&left, "binary operator <" + left.Type->GetName() + "> " + op + " <" + right.Type->GetName() +
                        "> is not supported.");
    r.Type = nullptr;
    return;
  }
  r.Type = method->GetReturnType();
  // a collection operator answering a collection of T (Set - Set) types its result as the operations do
  if (left.Type->IsCollection() && r.Type && r.Type->IsCollection())
    r.Type = CollectionOperationResult(left.Type.get(), method.get(), op, nullptr);
  util::Ref<IRTTIElementList> arguments = TRTTIElementList::Create();
  arguments->Add(ArgumentValue(right).get());
  r.Value = TRTTIMethodCall::Create(op, method.get(), arguments.get(), left.Value.get(), r.Type.get());
  r.Value->SetLineInfo(LineInfoOf(&right).get());
}

// unary -> NOT unary | MINUS unary | PLUS unary;  restricted_unary -> NOT unary
template <> void Y::Act<act::UnaryOperator>(TGelloStackElement& r) {
  const std::string op = Actions::OperatorOf(Production());
  TGelloStackElement& operand = Rhs(2);
  if (!operand.Type) return;
  util::Ref<IRTTIMethod> method = FindMemberAs<IRTTIMethod>(operand.Type.get(), op);
  if (!method || rules::CountOf(method->GetParams().get()) != 0) {
    ReportAt(&operand, "this type does not support operator " + op);
    r.Type = nullptr;
    return;
  }
  r.Type = method->GetReturnType();
  r.Value = TRTTIMethodCall::Create(op, method.get(), TRTTIElementList::Create().get(), operand.Value.get(),
                                    r.Type.get());
  r.Value->SetLineInfo(LineInfoOf(&operand).get());
}

// ---- primaries ----

// A method named without an argument list is reported at the end of the name.
void Y::CheckMethodHasArguments(TGelloStackElement& operand) {
  if (util::Supports<IRTTIMethod>(operand.Element) && !operand.List)
    ReportAt(parser::LastLeaf(&operand), "Missing Parameter list to method call");
}

// primary -> postfix
template <> void Y::Act<act::PrimaryPostfix>(TGelloStackElement&) { CheckMethodHasArguments(Rhs(1)); }

// restricted_primary -> literal | if_expression
template <> void Y::Act<act::RestrictedPrimary>(TGelloStackElement& r) { SetCompletion(nullptr, r.Type.get(), kOfferMembers); }

// restricted_primary -> postfix
template <> void Y::Act<act::RestrictedPostfix>(TGelloStackElement& r) {
  CheckMethodHasArguments(Rhs(1));
  SetCompletion(nullptr, r.Type.get(), kOfferMembers);
}

// ---- names ----

// The object a member of class scope `scope` is reached through when the text names it alone:
// the innermost open iterator of that class (an element of the collection being iterated),
// otherwise the context object "Self".
util::Ref<IRTTIValue> Y::ImplicitObject(IRTTIClass* scope) {
  for (int i = iteratorStack_->Count() - 1; i >= 0; --i) {
    util::Ref<IRTTIProperty> iterator = ItemAs<IRTTIProperty>(iteratorStack_.get(), i);
    if (!iterator) continue;
    util::Ref<IRTTIClass> type = iterator->GetType();
    if (SameObject(type.get(), scope))
      return TRTTIPropertyRef::Create(iterator->GetName(), nullptr, type.get());
  }
  return TRTTIPropertyRef::Create(kSelfName, nullptr, scope);
}

// postfix -> ID
template <> void Y::Act<act::Name>(TGelloStackElement& r) {
  std::string name = parser::ElementText(&Rhs(1));
  Lookup found = FindInScopes(name, IRTTIElement::IID);
  if (!found.element) found.element = BuiltinFunctionNamed(name);
  if (compilingMemberBody_ && found.element &&
      std::any_of(scriptLets_.begin(), scriptLets_.end(),
                  [&](const util::Ref<IRTTIElement>& let) { return SameObject(let.get(), found.element.get()); })) {
    ReportAt(&Rhs(1), "variable not defined at this scope (a script's let variables are not seen in definitions)");
    return;
  }
  r.Element = found.element;
  util::Ref<IRTTIClass> scopeClass = util::Query<IRTTIClass>(found.scope);
  if (util::Ref<IRTTIProperty> property = util::Query<IRTTIProperty>(found.element)) {
    r.Type = property->GetType();
    util::Ref<IRTTIValue> owner = scopeClass ? ImplicitObject(scopeClass.get()) : nullptr;
    r.Value = TRTTIPropertyRef::Create(name, owner.get(), r.Type.get());
    SetCompletionKeepFilter(r.Type.get(), kOfferMembers);
  } else if (util::Ref<IRTTIMethod> method = util::Query<IRTTIMethod>(found.element)) {
    r.Type = method->GetReturnType();
    SetCompletionKeepFilter(r.Type.get(), kOfferMembers);
    // The call (production 142) goes to the object the method was found in.
    if (scopeClass) {
      r.ReceiverType = scopeClass;
      r.ReceiverValue = ImplicitObject(scopeClass.get());
    }
  } else if (util::Ref<IRTTIClass> type = util::Query<IRTTIClass>(found.element)) {
    r.Type = type;
    r.Value = TRTTIClassLiteral::Create(type.get(), name);
    SetCompletionKeepFilter(type.get(), kOfferMembers);
  } else {
    ReportAt(&Rhs(1), "variable not defined at this scope");
  }
}

// postfix -> postfix "." ID
template <> void Y::Act<act::Navigation>(TGelloStackElement& r) {
  TGelloStackElement& receiver = Rhs(1);
  CheckMethodHasArguments(receiver);
  if (!r.Type) return;
  std::string name = parser::ElementText(&Rhs(3));
  util::Ref<IRTTIElement> member = r.Type->FindMember(name, IRTTIElement::IID);
  if (const char* negated = member ? nullptr : NegatedOperation(name)) member = r.Type->FindMember(negated, IRTTIMethod::IID);
  r.Element = member;
  if (util::Ref<IRTTIProperty> property = util::Query<IRTTIProperty>(member)) {
    r.Type = property->GetType();
    r.Value = TRTTIPropertyRef::Create(name, receiver.Value.get(), r.Type.get());
    SetCompletionKeepFilter(r.Type.get(), kOfferMembers);
  } else if (util::Ref<IRTTIMethod> method = util::Query<IRTTIMethod>(member)) {
    // Type and Value stay the receiver's for the call; an argument list of the receiver is not this method's.
    SetCompletionKeepFilter(method->GetReturnType().get(), kOfferMembers);
    r.SetText(name);
    r.List = nullptr;
  } else if (r.Type->IsCollection()) {
    CollectProperty(r, receiver, name);
  } else {
    ReportAt(&Rhs(3), "attribute or operation not defined for this type.");
    r.Type = nullptr;
    r.Element = nullptr;
  }
}

// postfix -> NULL "." ID: a member of no value (null.oclIsDefined()), looked up in Any.
template <> void Y::Act<act::NullNavigation>(TGelloStackElement& r) {
  TGelloStackElement& receiver = Rhs(1);
  receiver.Type = Globals->GetAny();
  receiver.Value = TRTTINullLiteral::Create(Globals->GetT().get());
  r.Type = receiver.Type;
  r.Value = receiver.Value;
  Act<act::Navigation>(r);
}

// A property of the elements named on a collection: "collect" of it over the elements.
void Y::CollectProperty(TGelloStackElement& r, TGelloStackElement& receiver, const std::string& name) {
  util::Ref<IRTTIClass> elementType = r.Type->GetElementType();
  util::Ref<IRTTIProperty> property = FindMemberAs<IRTTIProperty>(elementType.get(), name);
  if (!property) {
    ReportAt(&Rhs(3), "attribute not defined in collection element.");
    r.Type = nullptr;
    r.Element = nullptr;
    return;
  }
  util::Ref<IRTTIClass> result = CollectResultType(r.Type.get(), property->GetType().get());
  util::Ref<IRTTIProperty> iterator = NewIteratorVariable(kImplicitIteratorName, elementType.get());
  util::Ref<IRTTIElementList> arguments = TRTTIElementList::Create();
  util::Ref<IRTTIValue> element = TRTTIPropertyRef::Create(kImplicitIteratorName, nullptr, elementType.get());
  arguments->Add(TRTTIPropertyRef::Create(property->GetName(), element.get(), property->GetType().get()).get());
  r.Value = TRTTICollectionMethod::Create("collect", arguments.get(), nullptr, iterator.get(), receiver.Value.get(),
                                          result.get());
  r.Type = result;
  SetCompletionKeepFilter(r.Type.get(), kOfferMembers);
}

// ---- calls ----

// postfix -> postfix "(" optional_arguments ")"
template <> void Y::Act<act::MethodCall>(TGelloStackElement& r) {
  TGelloStackElement& callee = Rhs(1);
  // An unqualified name of a class's method is called on the object it was found in.
  IRTTIClass* receiverType = callee.ReceiverType ? callee.ReceiverType.get() : r.Type.get();
  IRTTIValue* receiver = callee.ReceiverType ? callee.ReceiverValue.get() : callee.Value.get();
  if (IsBuiltinFunction(callee)) {
    CallBuiltinFunction(r, callee, Rhs(3), Rhs(4));
    return;
  }
  if (!receiverType) return;
  CallMethod(r, receiverType, receiver, parser::ElementText(&callee), Rhs(3), callee, Rhs(4));
}

// A name that found one of the built-in functions.
bool Y::IsBuiltinFunction(const TGelloStackElement& callee) const {
  util::Ref<IRTTIMethod> method = util::Query<IRTTIMethod>(callee.Element);
  return method && !callee.ReceiverType && !callee.Value &&
         SameObject(method.get(), BuiltinFunctionNamed(method->GetName()).get());
}

// today(): a call without a receiver; the functions take no arguments.
void Y::CallBuiltinFunction(TGelloStackElement& r, TGelloStackElement& callee, TGelloStackElement& arguments,
                            TGelloStackElement& closing) {
  util::Ref<IRTTIMethod> method = util::Query<IRTTIMethod>(callee.Element);
  if (arguments.List && arguments.List->Count() > 0) {
    ReportAt(parser::LastLeaf(&callee), "no matching method for this parameter list.");
    r.Element = nullptr;
    r.Type = nullptr;
    return;
  }
  r.List = TRTTIElementList::Create();
  r.Type = method->GetReturnType();
  r.Value = TRTTIMethodCall::Create(method->GetName(), method.get(), r.List.get(), nullptr, r.Type.get());
  r.Value->SetLineInfo(LineInfoOf(&closing).get());
  SetCompletionKeepFilter(r.Type.get(), kOfferMembers);
}

// x.oclAsType('Name'): typed as the class the literal names (a failed cast gives no value at run time).
util::Ref<IRTTIClass> Y::CastResult(IRTTIMethod* method, IRTTIElementList* arguments) const {
  if (method->GetName() != "oclAsType" || arguments->Count() != 1) return {};
  util::Ref<IRTTILiteral> literal = util::Query<IRTTILiteral>(rules::ValueAt(arguments, 0));
  return literal ? FindInScopesAs<IRTTIClass>(literal->GetValueText()) : nullptr;
}

void Y::CallMethod(TGelloStackElement& r, IRTTIClass* receiverType, IRTTIValue* receiver, const std::string& name,
                   TGelloStackElement& arguments, TGelloStackElement& callee, TGelloStackElement& closing) {
  util::Ref<IRTTIElementList> methods = receiverType->FindMembers(name, IRTTIMethod::IID);
  const char* negated = methods->Count() == 0 ? NegatedOperation(name) : nullptr;
  if (negated) methods = receiverType->FindMembers(negated, IRTTIMethod::IID);
  if (methods->Count() == 0) {
    ReportAt(parser::LastLeaf(&callee), "method not found.");
    r.Element = nullptr;
    r.Type = nullptr;
    return;
  }
  util::Ref<IRTTIElementList> list = arguments.List ? arguments.List : util::Ref<IRTTIElementList>(TRTTIElementList::Create());
  r.List = list;
  // The call is made once, for the chosen method: the argument list belongs to one call.
  util::Ref<IRTTIMethod> method = NearestAcceptingMethod(receiverType, negated ? negated : name, list.get());
  if (!method) {
    ReportAt(parser::LastLeaf(&callee), "no matching method for this parameter list.");
    r.Element = nullptr;
    r.Type = nullptr;
    return;
  }
  CheckEnumArguments(method.get(), list.get(), arguments);
  r.Type = method->GetReturnType();
  util::Ref<IRTTIValue> last = rules::ValueAt(list.get(), list->Count() - 1);
  if (rules::IsGeneric(r.Type.get()) && last && last->GetValueType()) r.Type = last->GetValueType();
  if (util::Ref<IRTTIClass> element = rules::ElementResult(receiverType, r.Type.get(), Globals.get())) r.Type = element;
  if (util::Ref<IRTTIClass> cast = CastResult(method.get(), list.get())) r.Type = cast;
  r.Value = TRTTIMethodCall::Create(method->GetName(), method.get(), list.get(), receiver, r.Type.get());
  r.Value->SetLineInfo(LineInfoOf(&closing).get());
  SetCompletionKeepFilter(r.Type.get(), kOfferMembers);
  if (negated) Negate(r);
}

util::Ref<IRTTIMethod> Y::NearestAcceptingMethod(IRTTIClass* receiverType, const std::string& name,
                                                 IRTTIElementList* arguments) const {
  for (util::Ref<IRTTIClass> c(receiverType); c; c = c->GetAncestor()) {
    util::Ref<IRTTIMethod> chosen;
    util::Ref<IRTTIElementList> own = c->FindLocalMembers(name, IRTTIMethod::IID);
    for (int i = 0; own && i < own->Count(); ++i)
      if (util::Ref<IRTTIMethod> method = ItemAs<IRTTIMethod>(own.get(), i); method && MethodAccepts(method.get(), arguments))
        chosen = method;
    if (chosen) return chosen;
  }
  return {};
}

// The call's result under `not` (its Boolean operator), typed as that operator answers.
void Y::Negate(TGelloStackElement& r) {
  util::Ref<IRTTIMethod> method = r.Type ? FindMemberAs<IRTTIMethod>(r.Type.get(), "not") : nullptr;
  if (!method) return;
  r.Type = method->GetReturnType();
  util::Ref<IRTTIValue> operand = r.Value;
  r.Value = TRTTIMethodCall::Create("not", method.get(), TRTTIElementList::Create().get(), operand.get(), r.Type.get());
  r.Value->SetLineInfo(operand->GetLineInfo().get());
}

// Same number of parameters as arguments, and every typed argument conforms to its parameter
// (a parameter of type T accepts anything; one of type Any also no value).
bool Y::MethodAccepts(IRTTIMethod* method, IRTTIElementList* arguments) const {
  if (rules::CountOf(method->GetParams().get()) != arguments->Count()) return false;
  for (int j = 0; j < arguments->Count(); ++j) {
    util::Ref<IRTTIValue> argument = rules::ValueAt(arguments, j);
    util::Ref<IRTTIClass> type = argument ? argument->GetValueType() : nullptr;
    if (!type) continue;
    util::Ref<IRTTIClass> parameter = rules::ParameterType(method, j);
    if (!rules::Conforms(type.get(), parameter.get()) && !rules::IsGeneric(parameter.get()) &&
        !rules::TakesNoValue(parameter.get(), type.get(), Globals.get()))
      return false;
  }
  return true;
}

void Y::CheckEnumArguments(IRTTIMethod* method, IRTTIElementList* arguments, TGelloStackElement& at) {
  for (int j = 0; j < arguments->Count(); ++j) {
    util::Ref<IRTTIElement> literal = rules::EnumLiteralOf(rules::ValueAt(arguments, j).get());
    if (literal && rules::NotAmongEnums(rules::ParameterType(method, j).get(), literal->GetName()))
      ReportAt(&at, "Enum value for parameter " + std::to_string(j + 1) + " does not match.");
  }
}

// postfix -> postfix "[" arguments "]": indexing a Sequence calls its "at" and gives an element.
template <> void Y::Act<act::Index>(TGelloStackElement& r) {
  TGelloStackElement& receiver = Rhs(1);
  if (!r.Type) return;
  util::Ref<IRTTIClass> receiverType = r.Type;
  if (!SameObject(rules::CollectionKind(receiverType.get(), Globals.get()).get(), Globals->GetSequence().get())) {
    ReportAt(&Rhs(2), "operand must be Sequence.");
    r.Type = nullptr;
    return;
  }
  CallMethod(r, receiverType.get(), receiver.Value.get(), kIndexOperation, Rhs(3), receiver, Rhs(4));
  if (!r.Type) return;
  r.Type = receiverType->GetElementType();
  if (util::Ref<IRTTIValue> call = r.Value) call->SetValueType(r.Type.get());
}

// factory_ref -> FACTORY
template <> void Y::Act<act::Factory>(TGelloStackElement& r) {
  r.Type = FactoryProperty->GetType();
  r.Value = TRTTIPropertyRef::Create("factory", nullptr, r.Type.get());
  SetCompletionKeepFilter(r.Type.get(), kOfferMembers);
}

// self_ref -> SELF: the context object, typed with the context class.
template <> void Y::Act<act::Self>(TGelloStackElement& r) {
  if (!ContextClass) {
    ReportAt(&Rhs(1), "variable not defined at this scope");
    return;
  }
  r.Type = ContextClass;
  r.Value = TRTTIPropertyRef::Create(kSelfName, nullptr, ContextClass.get());
  SetCompletionKeepFilter(r.Type.get(), kOfferMembers);
}

// ---- arguments ----

// arguments -> expression
template <> void Y::Act<act::ArgumentsFirst>(TGelloStackElement& r) {
  r.List = TRTTIElementList::Create();
  r.List->Add(ArgumentValue(Rhs(1)).get());
}

// arguments -> arguments "," expression
template <> void Y::Act<act::ArgumentsNext>(TGelloStackElement& r) {
  if (!r.List) r.List = TRTTIElementList::Create();
  r.List->Add(ArgumentValue(Rhs(3)).get());
}

}  // namespace gello
