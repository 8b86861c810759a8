// Registry: the class registry's entries and lookups, the registration of interfaces as model
// classes with methods and properties, the interface listing, and the runtime's start-up.
#include "gello/runtime/Registry.h"

#include "gello/model/Class.h"
#include "gello/model/ElementList.h"
#include "gello/model/Members.h"
#include "gello/model/Package.h"
#include "gello/runtime/Collections.h"
#include "gello/runtime/NativeInterface.h"
#include "util/Trace.h"

#include <sstream>
#include <string_view>
#include <utility>

namespace gello {

namespace {

// Operation names registered under the GELLO operator symbols.
constexpr std::pair<std::string_view, std::string_view> kOperatorSymbols[] = {
    {"_EQ_", "="},         {"_NE_", "<>"},     {"_LT_", "<"},     {"_LE_", "<="},    {"_GT_", ">"},
    {"_GE_", ">="},        {"_ADD_", "+"},     {"_SUBTRACT_", "-"}, {"_MULTIPLY_", "*"}, {"_DIVIDE_", "/"},
    {"_NEGATE_", "-"},     {"_MOD_", "mod"},   {"_DIV_", "div"},  {"_AND_", "and"},  {"_OR_", "or"},
    {"_XOR_", "xor"},      {"_NOT_", "not"},   {"_IMPLIES_", "implies"},
};
// A zero-argument function whose name starts with this prefix becomes a readable property named by
// the rest; for example "GetasString" gives "asString".
constexpr std::string_view kGetterPrefix = "Get";
// A one-parameter procedure whose name starts with this prefix becomes a writable property named
// by the rest.
constexpr std::string_view kSetterPrefix = "Set";
// A function whose name starts with this prefix is registered under the remaining name and flagged
// as a collection operation; for example "_COLLECTOP_size" gives "size".
constexpr std::string_view kCollectionOperatorPrefix = "_COLLECTOP_";

// Searches the table in order and returns the first match, so "_LT_" gives "<". Both "_SUBTRACT_"
// and "_NEGATE_" give "-". A name not in the table is returned unchanged.
std::string OperatorSymbol(std::string_view name) {
  for (const auto& [operation, symbol] : kOperatorSymbols)
    if (operation == name) return std::string(symbol);
  return std::string(name);
}

// A null type, a non-interface kind, a missing interface description, or an interface outside the
// IOCLAny family all give false.
bool IsValueInterface(const TNativeTypeInfo* type) {
  return type && type->kind == TNativeKind::Interface && type->intf && type->intf->DescendsFrom(IOCLAny::Description);
}

// "Pkg::Class" gives {"Pkg", "Class"}; a name without "::" is all class part.
std::pair<std::string, std::string> SplitQualifiedName(const std::string& name) {
  // Only the first "::" splits the name, so "A::B::C" gives {"A", "B::C"} and
  // "System::Collection(T)" gives {"System", "Collection(T)"}.
  std::size_t at = name.find("::");
  if (at == std::string::npos) return {std::string(), name};
  return {name.substr(0, at), name.substr(at + 2)};
}

// Writes a multi-line text to the trace, one line each (CR LF or LF separated).
void TraceLines(const std::string& text) {
  // std::getline splits on LF only, so a CR left at the end of a line is dropped before tracing.
  // An empty text traces nothing.
  std::istringstream lines(text);
  for (std::string line; std::getline(lines, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    util::Trace(line);
  }
}

// Runs only for descriptions that carry operation information; the count declared for the
// interface must equal the number of operations actually described, or registration stops with an
// exception.
void CheckOperationCount(const TInterfaceDescription& intf) {
  if (intf.hasOperationInfo && intf.declaredCount != intf.OperationCount())
    throw EOCLException(std::string("mistmatch of interface method count for ") + intf.name);
}

// "<n>: function name(Self: I,p: T): R; 1 3"
std::string OperationListing(const TInterfaceDescription& intf, const TOperationDescription& op, std::int32_t position) {
  // Operations with Self are listed as function or procedure with their parameters in parentheses.
  // Operations without Self are listed as properties with square brackets. A missing type name
  // prints as empty. The two trailing numbers are the integer values of the method kind and the
  // call form.
  std::string line = std::to_string(position) + ": ";
  line += !op.hasSelf ? "property " : op.kind == TMethodKind::Function ? "function " : "procedure ";
  line += op.name;
  std::string params = op.hasSelf ? std::string("Self: ") + intf.name : std::string();
  for (const TParamDescription& p : op.Params()) {
    if (!params.empty()) params += ",";
    params += std::string(p.name) + ": " + (p.TypeName() ? p.TypeName() : "");
  }
  line += op.hasSelf ? "(" + params + ")" : "[" + params + "]";
  if (op.kind == TMethodKind::Function) line += std::string(": ") + (op.ResultTypeName() ? op.ResultTypeName() : "");
  line += "; " + std::to_string(int(op.kind)) + " " + std::to_string(int(op.callForm));
  return line;
}

}  // namespace

// Walks from the class up through its ancestors and returns the first interface identity that is
// not null. The walk stops when a class is its own ancestor, which ends the chain at a
// self-referencing root. If no class on the chain has an identity, a null Guid is returned.
util::Guid InterfaceIdentityOf(IRTTIClass* modelClass) {
  for (util::Ref<IRTTIClass> c(modelClass); c; c = c->GetAncestor()) {
    util::Guid iid = c->GetInterfaceID();
    if (!iid.IsNull()) return iid;
    if (SameObject(c->GetAncestor().get(), c.get())) break;
  }
  return util::Guid{};
}

// ---- entries and lookups ----------------------------------------------------------------------

TOCLClassRegistry::TOCLClassRegistry() : globals_(TRTTIGlobals::Create()) {}

// The globals' references are cleared before the entries are destroyed; the entries hold
// references to the model classes.
TOCLClassRegistry::~TOCLClassRegistry() {
  globals_->ClearReferences();
  entries_.clear();
}

// The description is kept by address, so it must outlive the registry. Duplicates are not checked,
// and each lookup below returns the first matching entry. A non-null model class is stamped with
// the interface identity so InterfaceIdentityOf can find it later.
void TOCLClassRegistry::AddEntry(const TInterfaceDescription& intf, IRTTIClass* modelClass) {
  auto entry = std::make_unique<TOCLRegistryEntry>();
  entry->identity = intf.iid;
  entry->modelClass = util::Ref<IRTTIClass>(modelClass);
  entry->description = &intf;
  entries_.push_back(std::move(entry));
  if (modelClass) modelClass->SetInterfaceID(intf.iid);
}

// Matches by description address, not by name or identity.
TOCLRegistryEntry* TOCLClassRegistry::MutableEntryFor(const TInterfaceDescription& intf) {
  for (auto& entry : entries_)
    if (entry->description == &intf) return entry.get();
  return nullptr;
}

// Does nothing for an interface that has no entry. When the native interface class implements it,
// the model class is re-stamped with IOCLAny's identity, replacing the one AddEntry set.
void TOCLClassRegistry::SetImplementation(const TInterfaceDescription& intf, const TOCLAnyClass* implClass,
                                          const TNativeClass* nativeClass) {
  TOCLRegistryEntry* entry = MutableEntryFor(intf);
  if (!entry) return;
  entry->implementingClass = implClass;
  entry->nativeClass = nativeClass;
  if (implClass == &TOCLNativeInterface::kClass && entry->modelClass)
    entry->modelClass->SetInterfaceID(IOCLAny::IID);
}

// A null class matches nothing. Identity is decided by SameObject rather than by pointer equality.
const TOCLRegistryEntry* TOCLClassRegistry::EntryForClass(IRTTIClass* modelClass) const {
  for (const auto& entry : entries_)
    if (modelClass && SameObject(entry->modelClass.get(), modelClass)) return entry.get();
  return nullptr;
}

const TOCLRegistryEntry* TOCLClassRegistry::EntryForInterface(const TInterfaceDescription& intf) const {
  for (const auto& entry : entries_)
    if (entry->description == &intf) return entry.get();
  return nullptr;
}

// Linear scan; the first entry added with this identity wins.
const TOCLRegistryEntry* TOCLClassRegistry::EntryForIdentity(const util::Guid& iid) const {
  for (const auto& entry : entries_)
    if (entry->identity == iid) return entry.get();
  return nullptr;
}

util::Ref<IRTTIClass> TOCLClassRegistry::ClassForIdentity(const util::Guid& iid) const {
  const TOCLRegistryEntry* entry = EntryForIdentity(iid);
  return entry ? entry->modelClass : util::Ref<IRTTIClass>();
}

const TInterfaceDescription* TOCLClassRegistry::DescriptionForIdentity(const util::Guid& iid) const {
  const TOCLRegistryEntry* entry = EntryForIdentity(iid);
  return entry ? entry->description : nullptr;
}

// An unregistered identity gives "<unknown>", never an empty name.
std::string TOCLClassRegistry::InterfaceName(const util::Guid& iid) const {
  const TInterfaceDescription* intf = DescriptionForIdentity(iid);
  return intf ? intf->name : "<unknown>";
}

const TInterfaceDescription* TOCLClassRegistry::FindInterface(const std::string& name) const {
  for (const auto& entry : entries_)
    if (entry->description && name == entry->description->name) return entry->description;
  return nullptr;
}

// An implementing class that does not inherit from TOCLAny::kClass is treated as absent.
const TOCLAnyClass* TOCLClassRegistry::ImplementationClass(IRTTIClass* modelClass) const {
  const TOCLRegistryEntry* entry = EntryForClass(modelClass);
  const TOCLAnyClass* implClass = entry ? entry->implementingClass : nullptr;
  return implClass && implClass->InheritsFrom(TOCLAny::kClass) ? implClass : nullptr;
}

// The class itself is tried first, then each ancestor, with the same self-ancestor stop as
// InterfaceIdentityOf. The result is null when no class on the chain has a usable implementation.
const TOCLAnyClass* TOCLClassRegistry::NearestImplementationClass(IRTTIClass* modelClass) const {
  for (util::Ref<IRTTIClass> c(modelClass); c; c = c->GetAncestor()) {
    if (const TOCLAnyClass* implClass = ImplementationClass(c.get())) return implClass;
    if (SameObject(c->GetAncestor().get(), c.get())) break;
  }
  return nullptr;
}

// ---- registration -----------------------------------------------------------------------------

util::Ref<IRTTIClass> TOCLClassRegistry::ClassForInterface(const std::string& qualifiedName,
                                                            const TInterfaceDescription& intf) {
  // Reuses the class already registered under the interface identity. Otherwise it takes a global
  // class of the same name, or creates an unnamed one, and records it with AddEntry. An empty
  // qualified name is used for parents and element types; it never looks up by name and never
  // places the class.
  std::string className = SplitQualifiedName(qualifiedName).second;
  util::Ref<IRTTIClass> modelClass = ClassForIdentity(intf.iid);
  if (!modelClass) {
    if (!className.empty()) modelClass = FindMemberAs<IRTTIClass>(globals_.get(), className);
    if (!modelClass) modelClass = TRTTIClass::Create("");
    AddEntry(intf, modelClass.get());
  }
  // A class first created unnamed, for example as someone's parent, is named and placed once its
  // own qualified registration arrives. A class that already has a name keeps it.
  if (modelClass->GetName().empty() && !className.empty()) PlaceClass(qualifiedName, modelClass.get());
  return modelClass;
}

// The package part is required, so "Iterator" alone throws. A missing package is created in the
// globals. The class is added only if the package has no class of that name yet.
void TOCLClassRegistry::PlaceClass(const std::string& qualifiedName, IRTTIClass* modelClass) {
  auto [packageName, className] = SplitQualifiedName(qualifiedName);
  if (packageName.empty())
    throw EOCLException("Class Name in OCL Registry must specify Package Name (" + className + ")");
  modelClass->SetName(className);
  auto package = FindLocalMemberAs<IRTTIPackage>(globals_.get(), packageName);
  if (!package) {
    package = util::Ref<IRTTIPackage>(TRTTIPackage::Create(packageName));
    globals_->GetMembers()->Add(package.get());
  }
  if (!FindLocalMemberAs<IRTTIClass>(package.get(), className)) package->GetMembers()->Add(modelClass);
}

// An explicit type always wins. Otherwise the name is looked up only among interfaces that already
// have entries, so a type named but not yet registered resolves to null.
const TNativeTypeInfo* TOCLClassRegistry::ResolveType(const TNativeTypeInfo* type, const char* typeName) const {
  if (type) return type;
  const TInterfaceDescription* intf = typeName ? FindInterface(typeName) : nullptr;
  return intf ? &intf->typeInfo : nullptr;
}

util::Ref<IRTTIClass> TOCLClassRegistry::RegisterInterface(const std::string& qualifiedName,
                                                            const TInterfaceDescription& intf,
                                                            const TInterfaceDescription* elementIntf,
                                                            const TOCLAnyClass* implClass) {
  if (util::TraceEnabled())
    util::Trace("register " + qualifiedName + " Interface name = " + intf.name + " Class name = " +
                (implClass ? implClass->name : "") + " GUID=" + intf.iid.ToString());
  // Also checks the method counts of the whole parent chain; this may throw before anything is
  // created for this interface.
  LogInterfaceList(qualifiedName, intf);
  util::Ref<IRTTIClass> modelClass = ClassForInterface(qualifiedName, intf);
  SetImplementation(intf, implClass, nullptr);
  // IOCLAny itself gets no ancestor. Interfaces outside the IOCLAny family get none either.
  if (intf.parent && intf.iid != IOCLAny::IID && intf.DescendsFrom(IOCLAny::Description))
    modelClass->SetAncestor(ClassForInterface("", *intf.parent).get());
  if (elementIntf) modelClass->SetElementType(ClassForInterface("", *elementIntf).get());
  modelClass->SetResolved(true);
  // Only operations with Self take a position in the first run; for example, with BasePosition 5
  // and entries a (Self), p (no Self), b (Self), a gets 5 and b gets 6. The later operations are
  // numbered on from LaterPosition. LogInterfaceList numbers them the same way.
  std::int32_t position = intf.BasePosition();
  for (const TOperationDescription& op : intf.entries)
    if (op.hasSelf) RegisterOperation(intf, op, position++, modelClass.get());
  position = intf.LaterPosition();
  for (const TOperationDescription& op : intf.later) RegisterOperation(intf, op, position++, modelClass.get());
  return modelClass;
}

void TOCLClassRegistry::RegisterOperation(const TInterfaceDescription& intf, const TOperationDescription& op,
                                          std::int32_t position, IRTTIClass* modelClass) {
  // Self, typed with the interface, is the first parameter
  bool eligible = intf.DescendsFrom(IOCLAny::Description);
  auto params = TRTTIElementList::Create();
  for (const TParamDescription& p : op.Params()) {
    const TNativeTypeInfo* type = ResolveType(p.type, p.typeName);
    // An unresolved parameter is dropped without making the operation ineligible. A resolved
    // parameter that is not a value interface makes it ineligible.
    if (!type) continue;  // unresolved: left out of the parameter list
    if (!eligible || !IsValueInterface(type)) {
      eligible = false;
      continue;
    }
    params->Add(TRTTIProperty::Create(p.name, ClassForInterface("", *type->intf).get()).get());
  }
  std::string name = op.name;
  if (op.kind == TMethodKind::Function) {
    const TNativeTypeInfo* result = ResolveType(op.result, op.resultTypeName);
    // An unresolved result type is an error. A resolved result outside the value interfaces only
    // skips the operation.
    if (!result)
      throw EOCLException("Bad Return type for RTTI " + std::string(intf.name) + "." + name + ":" +
                          (op.ResultTypeName() ? op.ResultTypeName() : ""));
    if (!eligible || !IsValueInterface(result)) return;
    // The calling convention is checked only for operations that survived the eligibility test, so
    // skipped operations never throw here.
    if (op.callForm != TCallForm::Standard)
      throw EOCLException("bad calling convention for method " + std::string(intf.name) + "." + name);
    name = OperatorSymbol(name);
    util::Ref<IRTTIClass> resultClass = ClassForInterface("", *result->intf);
    // The getter test uses the declared parameter count, not the resolved list. Operator names are
    // mapped first, so "_EQ_" becomes "=" and can never be a getter.
    if (name.starts_with(kGetterPrefix) && op.paramCount == 0) {
      std::string propertyName = name.substr(kGetterPrefix.size());
      // If the property already exists, for example because its setter was seen first, only the
      // getter index is attached.
      auto property = FindMemberAs<IRTTIProperty>(modelClass, propertyName);
      if (!property) {
        property = util::Ref<IRTTIProperty>(TRTTIProperty::Create(propertyName, resultClass.get()));
        modelClass->GetMembers()->Add(property.get());
      }
      property->SetNativeGetterIndex(position);
      return;
    }
    bool collectionOperator = name.starts_with(kCollectionOperatorPrefix);
    if (collectionOperator) name = name.substr(kCollectionOperatorPrefix.size());
    auto method = TRTTIMethod::Create(name, params.get(), resultClass.get());
    method->SetNativeIndex(position);
    method->SetIsCollectionOp(collectionOperator);
    modelClass->GetMembers()->Add(method.get());
    return;
  }
  // Only eligible procedures reach here, and only "Set" names with exactly one declared parameter
  // that also resolved. Anything else is left unregistered.
  if (!eligible || !name.starts_with(kSetterPrefix) || op.paramCount != 1 || params->Count() != 1) return;
  if (op.callForm != TCallForm::Standard)
    throw EOCLException("bad calling convention for method " + std::string(intf.name) + "." + name);
  std::string propertyName = name.substr(kSetterPrefix.size());
  auto property = FindMemberAs<IRTTIProperty>(modelClass, propertyName);
  if (!property) {
    // A new property takes its type from the single resolved parameter.
    auto parameter = ItemAs<IRTTIProperty>(params.get(), 0);
    property = util::Ref<IRTTIProperty>(TRTTIProperty::Create(propertyName, parameter->GetType().get()));
    modelClass->GetMembers()->Add(property.get());
  }
  property->SetNativeSetterIndex(position);
}

void TOCLClassRegistry::RegisterBuiltIns() {
  IRTTIGlobals* g = globals_.get();
  // These entries bind each built-in description to the globals' existing class before any
  // registration runs, so ClassForInterface finds those classes by identity instead of creating
  // new ones.
  AddEntry(IOCLAny::Description, g->GetAny().get());
  AddEntry(IOCLReal::Description, g->GetReal().get());
  AddEntry(IOCLBoolean::Description, g->GetBoolean().get());
  AddEntry(IOCLInteger::Description, g->GetInteger().get());
  AddEntry(IOCLString::Description, g->GetString().get());
  AddEntry(IOCLCollection::Description, g->GetCollection().get());
  AddEntry(IOCLBag::Description, g->GetBag().get());
  AddEntry(IOCLSet::Description, g->GetSet().get());
  AddEntry(IOCLSequence::Description, g->GetSequence().get());
  AddEntry(IOCLTuple::Description, g->GetTuple().get());
  // Gives Iterator an entry and a placed class before the other interfaces register their
  // operations, so lookups through the entries can find it meanwhile.
  ClassForInterface("System::Iterator", IOCLIterator::Description);

  // Any is registered first; the collection interface is given Any as its element type.
  any_ = RegisterInterface("System::Any", IOCLAny::Description, nullptr, &TOCLAny::kClass);
  boolean_ = RegisterInterface("System::Boolean", IOCLBoolean::Description, nullptr, &TOCLBoolean::kClass);
  real_ = RegisterInterface("System::Real", IOCLReal::Description, nullptr, &TOCLReal::kClass);
  integer_ = RegisterInterface("System::Integer", IOCLInteger::Description, nullptr, &TOCLInteger::kClass);
  string_ = RegisterInterface("System::String", IOCLString::Description, nullptr, &TOCLString::kClass);
  collection_ = RegisterInterface("System::Collection(T)", IOCLCollection::Description, &IOCLAny::Description,
                                  &TOCLCollection::kClass);
  bag_ = RegisterInterface("System::Bag(T)", IOCLBag::Description, nullptr, &TOCLBag::kClass);
  sequence_ = RegisterInterface("System::Sequence(T)", IOCLSequence::Description, nullptr, &TOCLSequence::kClass);
  set_ = RegisterInterface("System::Set(T)", IOCLSet::Description, nullptr, &TOCLSet::kClass);
  tuple_ = RegisterInterface("System::Tuple", IOCLTuple::Description, nullptr, &TOCLTuple::kClass);
  iterator_ = RegisterInterface("System::Iterator", IOCLIterator::Description, nullptr, &TOCLIterator::kClass);
}

// ---- trace ------------------------------------------------------------------------------------

void TOCLClassRegistry::DumpRegistry() const {
  // Does nothing unless tracing is enabled.
  if (!util::TraceEnabled()) return;
  util::Trace("registry");
  TraceLines(globals_->AsText(0, true, 0));
}

void TOCLClassRegistry::LogInterfaceList(const std::string& name, const TInterfaceDescription& intf) const {
  std::vector<const TInterfaceDescription*> chain;
  // Inserting at the front builds the chain root first, so for Set it runs from the top ancestor
  // down to Set.
  for (const TInterfaceDescription* d = &intf; d; d = d->parent) chain.insert(chain.begin(), d);
  // Counts are checked even when tracing is off, so this call can throw whatever the trace
  // setting.
  for (const TInterfaceDescription* d : chain) CheckOperationCount(*d);
  if (!util::TraceEnabled()) return;
  util::Trace("Interface List for " + name);
  for (const TInterfaceDescription* d : chain) {
    util::Trace(std::string(d->name) + " :" + d->iid.ToString());
    if (!d->hasOperationInfo) {
      util::Trace(std::to_string(d->declaredCount) + " methods with no RTTI");
      continue;
    }
    std::int32_t position = d->BasePosition();
    for (const TOperationDescription& op : d->entries) {
      util::Trace(OperationListing(*d, op, position));
      // Mirrors RegisterInterface: operations without Self are listed but take no position.
      if (op.hasSelf) ++position;
    }
    position = d->LaterPosition();
    for (const TOperationDescription& op : d->later) util::Trace(OperationListing(*d, op, position++));
  }
}

// ---- the runtime ------------------------------------------------------------------------------

namespace {
// The registry while the runtime runs.
TOCLClassRegistry* g_registry = nullptr;
}  // namespace

void StartRuntime() {
  // Repeated calls are ignored while a registry exists.
  if (g_registry) return;
  // set first, so that a lookup made while registering finds the registry, not a second start
  g_registry = new TOCLClassRegistry;
  try {
    g_registry->RegisterBuiltIns();
  } catch (...) {
    delete std::exchange(g_registry, nullptr);
    throw;
  }
  // The shared Boolean values are made only after a successful registration, one for each of the
  // three states.
  for (TRTTIExtendedBoolean state : {rtti_false, rtti_true, rtti_unknown})
    detail::g_sharedBooleans[state] = new TOCLBooleanValue(state, true);
  g_registry->DumpRegistry();
}

// The registry is traced before it is destroyed; the shared Booleans are released and their slots
// cleared after.
void StopRuntime() {
  if (!g_registry) return;
  g_registry->DumpRegistry();
  delete std::exchange(g_registry, nullptr);
  for (IOCLBoolean*& shared : detail::g_sharedBooleans)
    if (IOCLBoolean* b = std::exchange(shared, nullptr)) b->Release();
}

bool RuntimeRunning() { return g_registry != nullptr; }

TOCLClassRegistry& OCLRegistry() {
  // Any lookup starts the runtime on first use.
  if (!g_registry) StartRuntime();
  return *g_registry;
}

// ---- default values ---------------------------------------------------------------------------

const TOCLAnyClass& DefaultValueClass(IRTTIClass* type) {
  // Collection types take the nearest implementing class if it is one of the four collection
  // classes, and generic Collection otherwise; for example, a class whose nearest implemented
  // ancestor is Set gives TOCLSet. Other types are chosen by primitive kind, and classes with no
  // primitive kind get tuple values.
  if (!type) return TOCLNull::kClass;
  if (type->IsCollection()) {
    const TOCLAnyClass* implClass = OCLRegistry().NearestImplementationClass(type);
    for (const TOCLAnyClass* collectionClass :
         {&TOCLSequence::kClass, &TOCLSet::kClass, &TOCLBag::kClass, &TOCLCollection::kClass})
      if (implClass == collectionClass) return *implClass;
    return TOCLCollection::kClass;
  }
  switch (type->GetPrimitiveKind()) {
    case kPrimitiveNone: return TOCLTuple::kClass;
    case kPrimitiveString: return TOCLString::kClass;
    case kPrimitiveInteger: return TOCLInteger::kClass;
    case kPrimitiveReal: return TOCLReal::kClass;
    case kPrimitiveBoolean: return TOCLBoolean::kClass;
    default: return TOCLNull::kClass;
  }
}

util::Ref<IOCLAny> CreateDefaultValue(IRTTIClass* type) {
  // A null type yields a null value directly, without going through the value class.
  if (!type) return util::Ref<IOCLAny>(TOCLNull::Create());
  return CreateDefaultValue(type, DefaultValueClass(type));
}

util::Ref<IOCLAny> CreateDefaultValue(IRTTIClass* type, const TOCLAnyClass& valueClass) {
  // The value class's factory builds the value for this type.
  util::Ref<IOCLAny> value = valueClass.create(type);
  if (util::TraceEnabled()) util::Trace(type->GetName() + " created.  Instance=" + ValueClassName(value.get()));
  return value;
}

}  // namespace gello
