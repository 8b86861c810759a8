// KindRegistry: the process-wide registry of element kinds ("Class", "Property", ...) and their classes.
//
// A kind is an element class's name without "TRTTI". The registry holds exactly 21 kinds
// (Element, Scope, Package, Globals, Class, ClassAlias, Generic, Method, Property, Value,
// Literal, StringLiteral, IntegerLiteral, RealLiteral, BooleanLiteral, NullLiteral, EnumLiteral,
// MethodCall, PropertyRef, CollectionMethod, Conditional); ClassLiteral, Statements, TupleValue
// and CollectionValue are not registered. It is filled at start-up (on first use at the latest)
// and emptied at shutdown; only start-up and shutdown write it.
#pragma once

#include "gello/model/Element.h"

#include <string>
#include <vector>

namespace gello {

// An element class as the registry knows it: its name and how to make an element of it with
// element-level initialisation only (see kElementOnly).
struct TRTTIElementClass {
  const char* className;
  util::Ref<TRTTIElement> (*createElement)(const std::string& name);
};

// Fills the registry with the 21 element classes (again, if it was filled before).
void RegisterElementClasses();
// Empties the registry (shutdown).
void UnregisterElementClasses();
// The class of `kind` (case-sensitive); an unknown kind raises util::Exception
// "RTTI class name not registered : TRTTI" + kind.
const TRTTIElementClass& FindElementClass(const std::string& kind);
// The class of `kind`, or null when it is not registered.
const TRTTIElementClass* LookupElementClass(const std::string& kind);
// The registered kinds in the registry's (sorted) order.
std::vector<std::string> RegisteredKinds();

}  // namespace gello
