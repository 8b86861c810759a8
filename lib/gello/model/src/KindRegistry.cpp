// KindRegistry: the registered element classes, lookup by kind, and the class-level element factories.
#include "gello/model/KindRegistry.h"

#include "gello/model/Class.h"
#include "gello/model/Members.h"
#include "gello/model/Package.h"
#include "gello/model/Values.h"
#include "util/Exception.h"

#include <algorithm>
#include <utility>

namespace gello {

namespace {

// Every class is built with kElementOnly and a name, so each has a factory of the same signature
// that fits the table.
template <class T>
util::Ref<TRTTIElement> CreateElementOnly(const std::string& name) {
  return util::MakeRef<T>(kElementOnly, name);
}

// The element classes in registration order.
constexpr TRTTIElementClass kElementClasses[] = {
    {"TRTTIElement", &CreateElementOnly<TRTTIElement>},
    {"TRTTIScope", &CreateElementOnly<TRTTIScope>},
    {"TRTTIPackage", &CreateElementOnly<TRTTIPackage>},
    {"TRTTIGlobals", &CreateElementOnly<TRTTIGlobals>},
    {"TRTTIClass", &CreateElementOnly<TRTTIClass>},
    {"TRTTIClassAlias", &CreateElementOnly<TRTTIClassAlias>},
    {"TRTTIGeneric", &CreateElementOnly<TRTTIGeneric>},
    {"TRTTIMethod", &CreateElementOnly<TRTTIMethod>},
    {"TRTTIProperty", &CreateElementOnly<TRTTIProperty>},
    {"TRTTIValue", &CreateElementOnly<TRTTIValue>},
    {"TRTTILiteral", &CreateElementOnly<TRTTILiteral>},
    {"TRTTIStringLiteral", &CreateElementOnly<TRTTIStringLiteral>},
    {"TRTTIIntegerLiteral", &CreateElementOnly<TRTTIIntegerLiteral>},
    {"TRTTIRealLiteral", &CreateElementOnly<TRTTIRealLiteral>},
    {"TRTTIBooleanLiteral", &CreateElementOnly<TRTTIBooleanLiteral>},
    {"TRTTINullLiteral", &CreateElementOnly<TRTTINullLiteral>},
    {"TRTTIEnumLiteral", &CreateElementOnly<TRTTIEnumLiteral>},
    {"TRTTIMethodCall", &CreateElementOnly<TRTTIMethodCall>},
    {"TRTTIPropertyRef", &CreateElementOnly<TRTTIPropertyRef>},
    {"TRTTICollectionMethod", &CreateElementOnly<TRTTICollectionMethod>},
    {"TRTTIConditional", &CreateElementOnly<TRTTIConditional>},
    {"TRTTIStatements", &CreateElementOnly<TRTTIStatements>},
    {"TRTTITupleValue", &CreateElementOnly<TRTTITupleValue>},
    {"TRTTICollectionValue", &CreateElementOnly<TRTTICollectionValue>},
    {"TRTTICollectionRange", &CreateElementOnly<TRTTICollectionRange>},
    {"TRTTIClassLiteral", &CreateElementOnly<TRTTIClassLiteral>},
};

// (kind, class) pairs sorted by kind.
using KindEntry = std::pair<std::string, const TRTTIElementClass*>;

// The kind is the class name without its first five characters, so "TRTTIClass" becomes "Class".
// Sorting by kind (pairs compare their string first) is what lets LookupElementClass use a binary
// search.
std::vector<KindEntry> RegistryEntries() {
  std::vector<KindEntry> entries;
  for (const TRTTIElementClass& c : kElementClasses) entries.emplace_back(std::string(c.className).substr(5), &c);
  std::sort(entries.begin(), entries.end());
  return entries;
}

// The registry is filled on first use if start-up has not done so.
std::vector<KindEntry>& Registry() {
  // The static is initialised once, on the first call. After UnregisterElementClasses it is not
  // refilled by itself; lookups find nothing until RegisterElementClasses runs again.
  static std::vector<KindEntry> registry = RegistryEntries();
  return registry;
}

}  // namespace

// Replaces the whole registry with a freshly sorted copy, so calling it twice leaves no
// duplicates.
void RegisterElementClasses() { Registry() = RegistryEntries(); }

void UnregisterElementClasses() { Registry().clear(); }

// Binary search for an exact, case-sensitive match: "Class" is found, "class" gives null, and so
// does any kind after the last entry.
const TRTTIElementClass* LookupElementClass(const std::string& kind) {
  const std::vector<KindEntry>& registry = Registry();
  auto it = std::lower_bound(registry.begin(), registry.end(), kind,
                             [](const KindEntry& entry, const std::string& k) { return entry.first < k; });
  return it == registry.end() || it->first != kind ? nullptr : it->second;
}

// Unlike LookupElementClass, this throws for an unknown kind. The message puts "TRTTI" back in
// front, so kind "Foo" is reported as TRTTIFoo.
const TRTTIElementClass& FindElementClass(const std::string& kind) {
  const TRTTIElementClass* elementClass = LookupElementClass(kind);
  if (!elementClass) throw util::Exception("RTTI class name not registered : TRTTI" + kind);
  return *elementClass;
}

// Kinds come out in sorted order, not table order, and the result is empty after
// UnregisterElementClasses.
std::vector<std::string> RegisteredKinds() {
  std::vector<std::string> kinds;
  for (const KindEntry& entry : Registry()) kinds.push_back(entry.first);
  return kinds;
}

// Throws through FindElementClass when the kind is not registered; otherwise the new element
// carries `name`.
util::Ref<TRTTIElement> TRTTIElement::CreateElement(const std::string& name, const std::string& kind) {
  return FindElementClass(kind).createElement(name);
}

}  // namespace gello
