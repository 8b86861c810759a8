// TypeRules: the type tests the semantic actions share (conformance with absent types, the type
// parameter, argument compatibility, collection kinds, enumeration literals, list access).
#pragma once

#include "gello/model/Interfaces.h"

#include <string>

namespace gello::rules {

// Ancestor chains are walked at most this far: a chain longer than any real model means a cycle
// that a loaded model brought in, and a walk must end rather than hang.
inline constexpr int kMaxAncestorDepth = 4096;

// The type parameter T.
bool IsGeneric(IRTTIClass* type);
// Both types present and `type` conforms to `other`.
bool Conforms(IRTTIClass* type, IRTTIClass* other);
// A parameter of type `parameter` accepts an argument of type `argument`: always when the
// parameter is T; otherwise by conformance, and for a collection parameter with an element type
// other than T also by the element types.
bool Compatible(IRTTIClass* parameter, IRTTIClass* argument);
// No value (the null literal, typed T) is accepted by a parameter of type T or Any: `includes(null)`,
// `including(null)`, `x = null`. Other parameters refuse it at compile time.
bool TakesNoValue(IRTTIClass* parameter, IRTTIClass* argument, IRTTIGlobals* globals);
// The result type of an operation called on `receiver` that is declared to answer Any: for a
// collection receiver the element type (first, last, at, any), otherwise null (keep the declared type).
util::Ref<IRTTIClass> ElementResult(IRTTIClass* receiver, IRTTIClass* declared, IRTTIGlobals* globals);
// The built-in collection class (Collection(T), Set(T), Bag(T) or Sequence(T) of `globals`)
// that `type` is or descends from; null when there is none.
util::Ref<IRTTIClass> CollectionKind(IRTTIClass* type, IRTTIGlobals* globals);
// True when `ancestor`, or any class on its ancestor chain, is `type` (aliases seen as their
// actual classes): making `ancestor` the ancestor of `type` would close a cycle.
bool WouldLoop(IRTTIClass* type, IRTTIClass* ancestor);

// The enumeration literal behind a value, or null.
util::Ref<IRTTIElement> EnumLiteralOf(IRTTIValue* value);
// The enumeration `type` has no literal named `name` (false for a type without enumeration).
bool NotAmongEnums(IRTTIClass* type, const std::string& name);

// The name of a class, or "" for none.
std::string NameOf(IRTTIElement* element);
// The type of parameter `index` of a method, or null.
util::Ref<IRTTIClass> ParameterType(IRTTIMethod* method, int index);
// Entry `index` of a list of value nodes, or null.
util::Ref<IRTTIValue> ValueAt(IRTTIElementList* list, int index);
int CountOf(IRTTIElementList* list);

}  // namespace gello::rules
