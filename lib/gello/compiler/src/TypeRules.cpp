// TypeRules: conformance helpers, argument compatibility, collection kinds and enumeration checks.
#include "TypeRules.h"

#include "gello/model/Class.h"
#include "gello/model/Values.h"

namespace gello::rules {

// Tells generic type parameters apart by whether the class supports the IRTTIGeneric interface.
bool IsGeneric(IRTTIClass* type) { return util::Supports<IRTTIGeneric>(type); }

bool Conforms(IRTTIClass* type, IRTTIClass* other) { return type && other && type->IsClass(other); }

// A generic parameter accepts any argument; otherwise the argument must conform. For collections
// the element types are checked too: a generic parameter element accepts anything, and so does an
// untyped argument element.
bool Compatible(IRTTIClass* parameter, IRTTIClass* argument) {
  if (IsGeneric(parameter)) return true;
  if (!Conforms(argument, parameter)) return false;
  if (!parameter->IsCollection()) return true;
  util::Ref<IRTTIClass> parameterElement = parameter->GetElementType();
  if (IsGeneric(parameterElement.get())) return true;
  util::Ref<IRTTIClass> argumentElement = argument->GetElementType();
  return Conforms(argumentElement.get(), parameterElement.get()) || IsUntypedElement(argumentElement.get());
}

// True only for a generic argument passed to a parameter that is itself generic or is the globals'
// Any class.
bool TakesNoValue(IRTTIClass* parameter, IRTTIClass* argument, IRTTIGlobals* globals) {
  return IsGeneric(argument) && (IsGeneric(parameter) || SameObject(parameter, globals->GetAny().get()));
}

// Empty unless a collection receiver calls a member declared to return Any. The result is then
// narrowed to the receiver's element type.
util::Ref<IRTTIClass> ElementResult(IRTTIClass* receiver, IRTTIClass* declared, IRTTIGlobals* globals) {
  if (!receiver || !receiver->IsCollection() || !SameObject(declared, globals->GetAny().get())) return {};
  return receiver->GetElementType();
}

// Walks the ancestor chain from the type itself, up to kMaxAncestorDepth levels. The nearest
// ancestor that is one of the four kinds wins, so a class derived from Set reports Set and not
// Collection. Empty if none matches.
util::Ref<IRTTIClass> CollectionKind(IRTTIClass* type, IRTTIGlobals* globals) {
  const util::Ref<IRTTIClass> kinds[] = {globals->GetSequence(), globals->GetSet(), globals->GetBag(),
                                         globals->GetCollection()};
  util::Ref<IRTTIClass> c(type);
  for (int depth = 0; c && depth < kMaxAncestorDepth; ++depth, c = c->GetAncestor())
    for (const util::Ref<IRTTIClass>& kind : kinds)
      if (SameObject(c.get(), kind.get())) return kind;
  return {};
}

namespace {
// The class an alias stands for; the class itself otherwise.
IRTTIClass* Actual(const util::Ref<IRTTIClass>& c, util::Ref<IRTTIClass>& holder) {
  // The holder keeps the alias target referenced while the raw pointer is compared.
  if (auto alias = util::Query<IRTTIClassAlias>(c)) {
    holder = alias->GetActualClass();
    return holder.get();
  }
  return c.get();
}
}  // namespace

// Walking up from the proposed ancestor, reaching the type (directly or through an alias) means a
// cycle. Exceeding kMaxAncestorDepth is also reported as a loop.
bool WouldLoop(IRTTIClass* type, IRTTIClass* ancestor) {
  util::Ref<IRTTIClass> self(type), selfActualHolder;
  IRTTIClass* target = Actual(self, selfActualHolder);
  util::Ref<IRTTIClass> c(ancestor);
  for (int depth = 0; c; ++depth, c = c->GetAncestor()) {
    util::Ref<IRTTIClass> holder;
    if (depth >= kMaxAncestorDepth || SameObject(Actual(c, holder), target) || SameObject(c.get(), type)) return true;
  }
  return false;
}

// The value itself is returned as an element only when its element object is a TRTTIEnumLiteral.
util::Ref<IRTTIElement> EnumLiteralOf(IRTTIValue* value) {
  util::Ref<TRTTIElement> element = util::Query<TRTTIElement>(value);
  if (!dynamic_cast<TRTTIEnumLiteral*>(element.get())) return {};
  return util::Ref<IRTTIElement>(value);
}

// False when the type is null or has no enum list; true only if a list exists and lacks the name.
bool NotAmongEnums(IRTTIClass* type, const std::string& name) {
  util::Ref<IRTTIElementList> enums = type ? type->GetEnums() : nullptr;
  return enums && !enums->Find(name);
}

std::string NameOf(IRTTIElement* element) { return element ? element->GetName() : std::string(); }

util::Ref<IRTTIClass> ParameterType(IRTTIMethod* method, int index) {
  util::Ref<IRTTIElementList> params = method->GetParams();
  // Also empty when the item at that index is not a property.
  if (!params || index >= params->Count()) return {};
  util::Ref<IRTTIProperty> parameter = ItemAs<IRTTIProperty>(params.get(), index);
  return parameter ? parameter->GetType() : nullptr;
}

util::Ref<IRTTIValue> ValueAt(IRTTIElementList* list, int index) {
  if (!list || index < 0 || index >= list->Count()) return {};
  return ItemAs<IRTTIValue>(list, index);
}

int CountOf(IRTTIElementList* list) { return list ? list->Count() : 0; }

}  // namespace gello::rules
