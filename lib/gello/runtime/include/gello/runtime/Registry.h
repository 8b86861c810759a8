// Registry: the class registry, which binds each value interface to the model class that stands
// for it and to the class that implements it, and builds the System classes' methods and
// properties from the interfaces' descriptions; plus the runtime's start-up and shutdown.
//
// One registry exists while the runtime runs (OCLRegistry()). StartRuntime makes it, registers
// the value interfaces (so System's Any, Boolean, Real, Integer, String, Collection(T), Bag(T),
// Sequence(T), Set(T), Tuple and Iterator get their operations, each method's native index being
// the operation's position) and makes the three shared Booleans. A compiler's global scope is
// built from the registry's (TRTTIGlobals::Create(OCLRegistry().Globals())).
//
// Lookups are linear scans of the entries in registration order (a few dozen); callers that
// invoke operations resolve what they need once, when they prepare, not per call.
#pragma once

#include "gello/model/Interfaces.h"
#include "gello/runtime/InterfaceDescription.h"
#include "gello/runtime/Values.h"
#include "util/Guid.h"
#include "util/RefCounted.h"

#include <memory>
#include <string>
#include <vector>

namespace gello {

// A native (non-value) class that implements a registered interface: its name and how to make
// an object of it for a model class.
struct TNativeClass {
  const char* name;
  util::Ref<util::IInterface> (*create)(IRTTIClass* type);
};

// The handle of a reflective property of an implementing object (IRTTIProperty's
// ReflectiveHandle): reads and writes the property's value on the object.
struct TReflectiveHandle {
  const char* name;
  util::Ref<IOCLAny> (*read)(util::IInterface* object);
  void (*write)(util::IInterface* object, IOCLAny* value);
};

struct TOCLRegistryEntry {
  const TNativeClass* nativeClass = nullptr;
  util::Guid identity;
  util::Ref<IRTTIClass> modelClass;
  const TOCLAnyClass* implementingClass = nullptr;
  const TInterfaceDescription* description = nullptr;
};

class TOCLClassRegistry {
public:
  // A registry with its own fresh global scope and no entries.
  TOCLClassRegistry();
  // Clears the global scope's members, then frees the entries.
  ~TOCLClassRegistry();
  TOCLClassRegistry(const TOCLClassRegistry&) = delete;
  TOCLClassRegistry& operator=(const TOCLClassRegistry&) = delete;

  IRTTIGlobals* Globals() const { return globals_.get(); }

  // The model class for `intf`: its registered class, or the global scope's class of the
  // qualified name's class part, or a new class, named and placed in its package ("Pkg::Class")
  // when it has no name yet. A new class named without a package raises EOCLException
  // "Class Name in OCL Registry must specify Package Name (" + class part + ")".
  util::Ref<IRTTIClass> ClassForInterface(const std::string& qualifiedName, const TInterfaceDescription& intf);
  // Registers an interface: binds it to its class and implementing class, sets the class's
  // ancestor (the parent interface's class) and element type, and adds a method or property per
  // GELLO-visible operation, with the operation's position as native index. Errors:
  // "Bad Return type for RTTI ...", "bad calling convention for method ...",
  // "mistmatch of interface method count for ...".
  util::Ref<IRTTIClass> RegisterInterface(const std::string& qualifiedName, const TInterfaceDescription& intf,
                                          const TInterfaceDescription* elementIntf, const TOCLAnyClass* implClass);
  // Appends an entry and sets the class's interface identity.
  void AddEntry(const TInterfaceDescription& intf, IRTTIClass* modelClass);
  // On the entry of `intf`: its implementing class and native class. With TOCLNativeInterface the
  // model class's interface identity becomes IOCLAny's. No entry: nothing happens.
  void SetImplementation(const TInterfaceDescription& intf, const TOCLAnyClass* implClass,
                         const TNativeClass* nativeClass);

  // The implementing class of the entry of `modelClass` (by identity), or null.
  const TOCLAnyClass* ImplementationClass(IRTTIClass* modelClass) const;
  // The implementing class of the class or of its nearest ancestor that has one, or null.
  const TOCLAnyClass* NearestImplementationClass(IRTTIClass* modelClass) const;
  const TOCLRegistryEntry* EntryForClass(IRTTIClass* modelClass) const;
  const TOCLRegistryEntry* EntryForInterface(const TInterfaceDescription& intf) const;
  const TOCLRegistryEntry* EntryForIdentity(const util::Guid& iid) const;
  util::Ref<IRTTIClass> ClassForIdentity(const util::Guid& iid) const;
  // The description of the first entry with this identity, or null.
  const TInterfaceDescription* DescriptionForIdentity(const util::Guid& iid) const;
  // The interface's name, or "<unknown>".
  std::string InterfaceName(const util::Guid& iid) const;
  // The description of the first entry whose description is named `name` exactly, or null.
  const TInterfaceDescription* FindInterface(const std::string& name) const;

  // Trace: the global scope as text under the heading "registry".
  void DumpRegistry() const;
  // Trace: the operation listing of `intf` and its ancestors under "Interface List for " + name.
  // A described interface whose declared count differs from its operations raises
  // "mistmatch of interface method count for " + its name (also with the trace off).
  void LogInterfaceList(const std::string& name, const TInterfaceDescription& intf) const;

  // The System classes kept at start-up as the instance types of the value kinds.
  IRTTIClass* AnyClass() const { return any_.get(); }
  IRTTIClass* BooleanClass() const { return boolean_.get(); }
  IRTTIClass* RealClass() const { return real_.get(); }
  IRTTIClass* IntegerClass() const { return integer_.get(); }
  IRTTIClass* StringClass() const { return string_.get(); }
  IRTTIClass* CollectionClass() const { return collection_.get(); }
  IRTTIClass* BagClass() const { return bag_.get(); }
  IRTTIClass* SequenceClass() const { return sequence_.get(); }
  IRTTIClass* SetClass() const { return set_.get(); }
  IRTTIClass* TupleClass() const { return tuple_.get(); }
  IRTTIClass* IteratorClass() const { return iterator_.get(); }

  // Start-up steps 1 and 2: the built-in bindings and registrations.
  void RegisterBuiltIns();

private:
  TOCLRegistryEntry* MutableEntryFor(const TInterfaceDescription& intf);
  // Adds the method or property of one own operation of `intf` to `modelClass`.
  void RegisterOperation(const TInterfaceDescription& intf, const TOperationDescription& op, std::int32_t position,
                         IRTTIClass* modelClass);
  // The type of a parameter or result: its descriptor or the registered interface of its name.
  const TNativeTypeInfo* ResolveType(const TNativeTypeInfo* type, const char* typeName) const;
  // Names a class made for a qualified name and places it in its package.
  void PlaceClass(const std::string& qualifiedName, IRTTIClass* modelClass);

  util::Ref<IRTTIGlobals> globals_;
  std::vector<std::unique_ptr<TOCLRegistryEntry>> entries_;
  util::Ref<IRTTIClass> any_, boolean_, real_, integer_, string_, collection_, bag_, sequence_, set_, tuple_,
      iterator_;
};

// The interface identity of a class: its own, or when that is all zero the nearest ancestor's
// (Set(Integer) gives IOCLSet's). The null GUID when no class in the ancestry has one.
util::Guid InterfaceIdentityOf(IRTTIClass* modelClass);

// ---- the runtime ------------------------------------------------------------------------------
// Makes the registry, registers the value interfaces, makes the shared Booleans and dumps the
// registry to the trace. Does nothing when the runtime runs already.
void StartRuntime();
// Dumps and frees the registry, then releases the shared Booleans. A later StartRuntime starts anew.
void StopRuntime();
bool RuntimeRunning();
// The registry; starts the runtime when it is not running yet.
TOCLClassRegistry& OCLRegistry();

}  // namespace gello
