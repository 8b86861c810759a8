// ActionsCollections: semantic actions of collection operations, iterators, iterate, and the collection classes they type with.
#include "GelloActions.h"

#include "ActionSupport.h"
#include "TypeRules.h"
#include "gello/model/Class.h"
#include "gello/model/ElementList.h"
#include "gello/model/Members.h"
#include "gello/model/Scope.h"
#include "gello/model/Values.h"
#include "parser/ParseTree.h"
#include "util/Trace.h"

namespace gello {

using Y = Gello_rev2a_norwYaccClass;

// ---- collection classes ----

util::Ref<IRTTIClass> Y::CollectionBaseForKind(const std::string& kind) const {
  if (kind == "Set") return Globals->GetSet();
  if (kind == "Sequence") return Globals->GetSequence();
  return Globals->GetBag();
}

// base(element): the base's name up to its "(" with the element type's name in parentheses;
// made once, resolved, in the current package, where later lookups find it again.
util::Ref<IRTTIClass> Y::CollectionClass(IRTTIClass* base, IRTTIClass* elementType) {
  util::Ref<IRTTIClass> element = elementType ? util::Ref<IRTTIClass>(elementType) : Globals->GetAny();
  std::string baseName = base->GetName();
  std::string name = baseName.substr(0, baseName.find('(')) + "(" + element->GetName() + ")";
  if (util::Ref<IRTTIClass> existing = FindInScopesAs<IRTTIClass>(name)) return existing;
  util::Ref<TRTTIClass> made = TRTTIClass::Create(name, base, element.get());
  made->SetResolved(true);
  DeclarationScope()->GetMembers()->Add(made.get());
  return made;
}

// The type of "collect": a Sequence over a Sequence, a Bag over any other collection (the
// receiver's built-in collection kind decides, as in OCL), of the collected type, or of its
// element type when that is a collection (collect flattens one level).
util::Ref<IRTTIClass> Y::CollectResultType(IRTTIClass* receiver, IRTTIClass* collectedType) {
  util::Ref<IRTTIClass> kind = rules::CollectionKind(receiver, Globals.get());
  bool sequence = SameObject(kind.get(), Globals->GetSequence().get());
  util::Ref<IRTTIClass> element(collectedType);
  if (element && element->IsCollection()) element = element->GetElementType();
  return CollectionClass((sequence ? Globals->GetSequence() : Globals->GetBag()).get(), element.get());
}

// ---- the arrow and the operation name ----

// postfix_arrow -> postfix ARROW;  literal_arrow -> collection_literal ARROW: the element type
// becomes a scope, so the operation's body names the elements' members directly.
template <> void Y::Act<act::Arrow>(TGelloStackElement& r) {
  CheckMethodHasArguments(Rhs(1));
  util::Ref<IRTTIClass> scope;
  if (r.Type && r.Type->IsCollection()) {
    SetCompletionKeepFilter(r.Type.get(), kOfferCollectionOps);
    scope = r.Type->GetElementType();
  } else if (r.Type) {
    ReportAt(parser::LastLeaf(&r), "operand must be collection.");
  }
  if (!scope) scope = Globals->GetAny();
  PushScope(scope.get());
}

util::Ref<IRTTIProperty> Y::NewIteratorVariable(const std::string& name, IRTTIClass* type) {
  return TRTTIProperty::Create(name, type);
}

// collection_operation -> ID | MIN | MAX: the implicit iterator of the operation, typed with
// the element type pushed by the arrow.
template <> void Y::Act<act::OperationName>(TGelloStackElement& r) {
  SetCompletion(nullptr, nullptr, kOfferMembers);
  util::Ref<IRTTIClass> elementType = util::Query<IRTTIClass>(TopScope());
  util::Ref<IRTTIProperty> iterator = NewIteratorVariable(kImplicitIteratorName, elementType.get());
  iteratorStack_->Push(iterator.get());
  r.Element = iterator;
  r.IteratorPushed = true;
}

// collection_call -> collection_operation "(" optional_arguments ")"
template <> void Y::Act<act::CollectionCallArguments>(TGelloStackElement& r) { r.List = Rhs(3).List; }

// collection_call -> collection_operation "(" iterator_body ")" | ... typed_iterator_body ...
template <> void Y::Act<act::CollectionCallIterator>(TGelloStackElement& r) {
  TGelloStackElement& body = Rhs(3);
  r.List = body.List;
  r.Element = body.Element;
  if (util::TraceEnabled()) util::Trace("Iterator Var " + rules::NameOf(r.Element.get()));
  PopScope();
  if (!iteratorStack_->IsEmpty()) iteratorStack_->SetTop(noIterator_.get());
}

// ---- iterators ----

// A scope "_iterator_vars_" holding the named iterator, on top of the element type's scope.
void Y::PushIteratorScope(TGelloStackElement& r, const std::string& name, IRTTIClass* type) {
  util::Ref<TRTTIScope> scope = TRTTIScope::Create("_iterator_vars_", false);
  util::Ref<IRTTIProperty> variable = NewIteratorVariable(name, type);
  scope->AddMember(variable.get());
  PushScope(scope.get());
  r.Element = variable;
  if (util::TraceEnabled()) util::Trace("Iterator Var " + name);
}

// iterator_variable -> ID: typed with the element type. Members named alone in the body are
// reached through this variable rather than the implicit one.
template <> void Y::Act<act::IteratorVariable>(TGelloStackElement& r) {
  util::Ref<IRTTIClass> elementType = util::Query<IRTTIClass>(TopScope());
  PushIteratorScope(r, parser::ElementText(&Rhs(1)), elementType.get());
  if (!iteratorStack_->IsEmpty()) iteratorStack_->SetTop(r.Element.get());
}

// typed_iterator_variable -> ID ":" type_expression
template <> void Y::Act<act::TypedIteratorVariable>(TGelloStackElement& r) {
  PushIteratorScope(r, parser::ElementText(&Rhs(1)), Rhs(3).Type.get());
  if (!iteratorStack_->IsEmpty()) iteratorStack_->SetTop(r.Element.get());
}

// iterator_body -> iterator_variable "|" plain_expression; typed_iterator_body likewise: the
// argument list is the body alone (the iterator travels separately).
template <> void Y::Act<act::IteratorBody>(TGelloStackElement& r) {
  r.List = TRTTIElementList::Create();
  r.List->Add(ArgumentValue(Rhs(3)).get());
  if (util::TraceEnabled()) util::Trace("Iterator Var " + rules::NameOf(r.Element.get()));
}

// ---- iterate ----

// iterate_variable -> ID: the iterate variable, typed with the element type; also the object
// through which members named alone in the body are reached.
template <> void Y::Act<act::IterateVariable>(TGelloStackElement& r) {
  util::Ref<IRTTIClass> elementType = util::Query<IRTTIClass>(TopScope());
  PushIteratorScope(r, parser::ElementText(&Rhs(1)), elementType.get());
  iteratorStack_->Push(r.Element.get());
}

// iterate_variable -> ID ":" type_expression
template <> void Y::Act<act::TypedIterateVariable>(TGelloStackElement& r) {
  PushIteratorScope(r, parser::ElementText(&Rhs(1)), Rhs(3).Type.get());
  iteratorStack_->Push(r.Element.get());
}

// accumulator -> ID ":" type_expression EQUAL expression
template <> void Y::Act<act::Accumulator>(TGelloStackElement& r) {
  TGelloStackElement& declared = Rhs(3);
  TGelloStackElement& initial = Rhs(5);
  util::Ref<TRTTIProperty> accumulator = TRTTIProperty::Create(parser::ElementText(&Rhs(1)), declared.Type.get());
  accumulator->SetValue(initial.Value.get());
  if (util::Ref<IRTTIScope> top = TopScope()) top->AddMember(accumulator.get());
  r.Element = accumulator;
  if (declared.Type && initial.Type && !rules::Conforms(initial.Type.get(), declared.Type.get()))
    ReportAt(&Rhs(4), "incompatible types");
  r.Type = declared.Type;
}

// iterate_body -> iterate_variable ";" accumulator "|" expression
template <> void Y::Act<act::IterateBody>(TGelloStackElement& r) {
  TGelloStackElement& accumulator = Rhs(3);
  TGelloStackElement& body = Rhs(5);
  if (accumulator.Type && body.Type && !rules::Conforms(body.Type.get(), accumulator.Type.get()))
    ReportAt(&Rhs(2), "incompatible types");
  PopScope();
  iteratorStack_->Pop();
  r.Type = accumulator.Type;
  r.Value = body.Value;
  r.List = TRTTIElementList::Create();
  if (accumulator.Element) r.List->Add(accumulator.Element.get());
}

// iterate_call -> ITERATE "(" iterate_body ")"
template <> void Y::Act<act::IterateCall>(TGelloStackElement& r) {
  TGelloStackElement& body = Rhs(3);
  r.Type = body.Type;
  r.Value = body.Value;
  r.Element = body.Element;
  r.List = body.List;
}

// ---- the operation ----

// postfix -> postfix_arrow collection_call;  postfix -> literal_arrow collection_call
template <> void Y::Act<act::CollectionOperation>(TGelloStackElement& r) {
  TGelloStackElement& receiver = Rhs(1);
  TGelloStackElement& call = Rhs(2);
  PopScope();
  std::string op = parser::ElementText(&call);
  if (op == kIterateOperation) {
    CompileIterate(r, receiver, call);
  } else if (r.Type && r.Type->IsCollection()) {
    CompileCollectionCall(r, receiver, call, op);
  }
  // the operation's line, so that a run-time error inside it names it
  if (r.Value && !SameObject(r.Value.get(), receiver.Value.get())) r.Value->SetLineInfo(LineInfoOf(&call).get());
  // Only an operation name pushed an implicit iterator (iterate and join do not).
  if (call.IteratorPushed) iteratorStack_->Pop();
}

void Y::CompileCollectionCall(TGelloStackElement& r, TGelloStackElement& receiver, TGelloStackElement& call,
                              const std::string& op) {
  util::Ref<IRTTIElementList> candidates = r.Type->FindMembers(op, IRTTIMethod::IID);
  if (candidates->Count() == 0) {
    ReportAt(&call, "collection operator not defined - " + op);
    return;
  }
  util::Ref<IRTTIElementList> arguments = call.List ? call.List : util::Ref<IRTTIElementList>(TRTTIElementList::Create());
  util::Ref<IRTTIMethod> method = MatchCollectionOperation(r.Type.get(), candidates.get(), arguments.get());
  if (!method) {
    ReportAt(&call, "collection operator does not match this parameter list - " + op);
    return;
  }
  util::Ref<IRTTIClass> result = CollectionOperationResult(r.Type.get(), method.get(), op, arguments.get());
  r.Type = result;
  SetCompletionKeepFilter(result.get(), kOfferMembers);
  if (method->GetIsCollectionOp()) {
    util::Ref<IRTTIProperty> iterator = util::Query<IRTTIProperty>(call.Element);
    r.Value = TRTTICollectionMethod::Create(method->GetName(), arguments.get(), nullptr, iterator.get(),
                                            receiver.Value.get(), result.get());
  } else {
    r.Value = TRTTIMethodCall::Create(method->GetName(), method.get(), arguments.get(), receiver.Value.get(),
                                      result.get());
  }
}

void Y::CompileIterate(TGelloStackElement& r, TGelloStackElement& receiver, TGelloStackElement& call) {
  r.Type = call.Type;
  util::Ref<IRTTIElementList> body = TRTTIElementList::Create();
  body->Add(ArgumentValue(call).get());
  util::Ref<IRTTIProperty> accumulator =
      call.List && call.List->Count() > 0 ? ItemAs<IRTTIProperty>(call.List.get(), 0) : nullptr;
  util::Ref<IRTTIProperty> iterator = util::Query<IRTTIProperty>(call.Element);
  if (util::TraceEnabled()) {
    util::Trace("Iterator Var = " + rules::NameOf(iterator.get()));
    util::Trace("Accum Var " + rules::NameOf(accumulator.get()));
  }
  r.Value = TRTTICollectionMethod::Create(kIterateOperation, body.get(), accumulator.get(), iterator.get(),
                                          receiver.Value.get(), r.Type.get());
}

// The first candidate with as many parameters as arguments whose parameters accept the typed
// arguments (a parameter of type T stands for the receiver's element type).
util::Ref<IRTTIMethod> Y::MatchCollectionOperation(IRTTIClass* receiver, IRTTIElementList* candidates,
                                                   IRTTIElementList* arguments) const {
  util::Ref<IRTTIClass> elementType = receiver->GetElementType();
  for (int i = 0; i < candidates->Count(); ++i) {
    util::Ref<IRTTIMethod> method = ItemAs<IRTTIMethod>(candidates, i);
    if (!method || rules::CountOf(method->GetParams().get()) != arguments->Count()) continue;
    bool accepted = true;
    for (int j = 0; j < arguments->Count() && accepted; ++j) {
      util::Ref<IRTTIValue> argument = rules::ValueAt(arguments, j);
      util::Ref<IRTTIClass> type = argument ? argument->GetValueType() : nullptr;
      if (!type) continue;
      util::Ref<IRTTIClass> parameter = rules::ParameterType(method.get(), j);
      if (rules::IsGeneric(parameter.get())) parameter = elementType;
      accepted = rules::Compatible(parameter.get(), type.get()) ||
                 rules::TakesNoValue(parameter.get(), type.get(), Globals.get());
    }
    if (accepted) return method;
  }
  return {};
}

// The type of a collection operation's result:
//  - "collect", "collectNested": a collection of the body's type (Sequence over a Sequence, else Bag);
//  - "max", "min", "any": the receiver's element type (when it has one);
//  - "product": Set(Tuple(first, second)) of the two element types;
//  - a collection of T: the receiver's own type when the result is a Collection(T) or of the
//    receiver's kind (Sequence, Set or Bag); otherwise a collection of the result's kind and the
//    receiver's element type;
//  - T, or Any (first, last, at): the receiver's element type; any other result type as declared.
util::Ref<IRTTIClass> Y::CollectionOperationResult(IRTTIClass* receiver, IRTTIMethod* method, const std::string& op,
                                                   IRTTIElementList* arguments) {
  if (op == "collect" || op == "collectNested") {
    util::Ref<IRTTIValue> body = rules::ValueAt(arguments, 0);
    return CollectResultType(receiver, body ? body->GetValueType().get() : nullptr);
  }
  if (op == "product") return ProductType(receiver, rules::ValueAt(arguments, 0).get());
  // operations answering one of the elements
  if ((op == "max" || op == "min" || op == "any") && receiver->GetElementType() &&
      !rules::IsGeneric(receiver->GetElementType().get()))
    return receiver->GetElementType();
  util::Ref<IRTTIClass> result = method->GetReturnType();
  util::Ref<IRTTIClass> resultElement = result ? result->GetElementType() : nullptr;
  if (rules::IsGeneric(resultElement.get())) {
    // by the kinds, not by conformance: Set(T) conforms to Sequence(T) through their common T
    util::Ref<IRTTIClass> kind = rules::CollectionKind(result.get(), Globals.get());
    util::Ref<IRTTIClass> receiverKind = rules::CollectionKind(receiver, Globals.get());
    if (!kind || SameObject(kind.get(), receiverKind.get()) || SameObject(kind.get(), Globals->GetCollection().get()))
      return util::Ref<IRTTIClass>(receiver);
    return CollectionClass(kind.get(), receiver->GetElementType().get());
  }
  if (rules::IsGeneric(result.get())) return receiver->GetElementType();
  if (util::Ref<IRTTIClass> element = rules::ElementResult(receiver, result.get(), Globals.get())) return element;
  return result;
}

}  // namespace gello
