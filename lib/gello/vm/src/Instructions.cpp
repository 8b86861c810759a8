// Instructions: operands computed from the class registry, text forms, trace lines and what each
// instruction does when performed.
#include "gello/vm/Instructions.h"

#include "gello/runtime/Collections.h"
#include "gello/runtime/Invocation.h"
#include "gello/runtime/NativeInterface.h"
#include "gello/runtime/NumberText.h"
#include "gello/runtime/Ordering.h"
#include "gello/runtime/Registry.h"
#include "gello/runtime/Values.h"
#include "gello/vm/Machine.h"

#include <algorithm>
#include <string>
#include <vector>

namespace gello {

namespace {

// Defines what each VM instruction does to the machine's stack and how it appears in a code
// listing and in a trace. Constructors work out their operands once, such as constants, interface
// identities, collection classes and constructor bindings, so Perform only reads them. Most
// instructions work on the top entry: property reads replace it, and iteration instructions keep
// the target collection there while nested Execute calls run the body with the element in a local
// slot, then overwrite it with the result. kKeywords is built from the GELLO_VM_INSTRUCTIONS list
// in opcode order.
constexpr const char* kKeywords[] = {
#define GELLO_VM_KEYWORD(cls, keyword, effect) keyword,
    GELLO_VM_INSTRUCTIONS(GELLO_VM_KEYWORD)
#undef GELLO_VM_KEYWORD
};

// T_BCONST's listing indexes this table with its value, so 0, 1 and 2 show as false, true and
// unknown.
constexpr const char* kBooleanWords[] = {"false", "true", "unknown"};

// `value` seen as interface I, borrowed (no reference added); null when it lacks I.
template <class I>
I* As(IOCLAny* value) {
  void* p = nullptr;
  // A null value short-circuits before QueryInterface, so As<I>(nullptr) is null for every I.
  return value && value->QueryInterface(I::IID, &p) ? static_cast<I*>(p) : nullptr;
}

// `value` when it has the interface `iid` (always for the null GUID), else null.
util::Ref<IOCLAny> CastTo(util::Ref<IOCLAny> value, const util::Guid& iid) {
  if (iid.IsNull() || SupportsInterface(value.get(), iid)) return value;
  return {};
}

// The keyword is followed by each operand after one space: a keyword K with operands 3 and 7 gives
// "K 3 7".
std::string WithOperands(const TGelloInstruction& instruction, std::initializer_list<std::string> operands) {
  std::string text = instruction.Keyword();
  for (const std::string& operand : operands) text += " " + operand;
  return text;
}

// A null type gives an empty name in listings and traces.
std::string ClassNameOf(IRTTIClass* type) { return type ? type->GetName() : std::string(); }

// The identity of the kind of value a primitive kind stands for (none: a tuple).
util::Guid PrimitiveKindIdentity(std::uint8_t kind) {
  // Any kind not listed gives the null GUID, which CastTo treats as no cast at all.
  switch (kind) {
    case kPrimitiveNone: return IOCLTuple::IID;
    case kPrimitiveString: return IOCLString::IID;
    case kPrimitiveInteger: return IOCLInteger::IID;
    case kPrimitiveReal: return IOCLReal::IID;
    case kPrimitiveBoolean: return IOCLBoolean::IID;
    default: return {};
  }
}

// The collection class a collection type's value is made of: its registered implementation or
// that of its nearest registered ancestor, when that is a collection class; else TOCLCollection.
const TOCLAnyClass& CollectionClassFor(IRTTIClass* type) {
  // When nothing is registered, or the match is not a collection class, the generic collection
  // class is used.
  const TOCLAnyClass* found = type ? OCLRegistry().NearestImplementationClass(type) : nullptr;
  return found && found->InheritsFrom(TOCLCollection::kClass) ? *found : TOCLCollection::kClass;
}

// The class to instantiate, paired with the interface the new instance is cast to.
struct TConstructorBinding {
  const TOCLAnyClass* implClass;
  util::Guid interfaceID;
};

// The class a CONSTRUCTOR instantiates and the interface the new instance is cast to.
TConstructorBinding BindConstructor(IRTTIClass* type) {
  const TOCLAnyClass* found = type ? OCLRegistry().NearestImplementationClass(type) : nullptr;
  // The order of these tests matters. A type that resolves only to the root Any class is a real
  // Any only when it is named "Any"; every other such type is built as a tuple.
  if (found == &TOCLAny::kClass && ClassNameOf(type) != "Any") return {&TOCLTuple::kClass, IOCLTuple::IID};
  // Native interface instances are cast only to IOCLAny, so the push never drops them.
  if (found == &TOCLNativeInterface::kClass) return {found, IOCLAny::IID};
  if (found) return {found, InterfaceIdentityFor(type)};
  // Types with no registered implementation fall back to a tuple, then a collection, then a plain
  // Any.
  if (type && type->GetIsTuple()) return {&TOCLTuple::kClass, IOCLTuple::IID};
  if (type && type->IsCollection()) return {&TOCLCollection::kClass, IOCLCollection::IID};
  return {&TOCLAny::kClass, IOCLAny::IID};
}

// The body's result read as a decision: true or false; unknown raises the Boolean conversion
// error; a result that is no Boolean is false.
bool IsTrueVerdict(IOCLAny* verdict) {
  IOCLBoolean* boolean = As<IOCLBoolean>(verdict);
  return boolean && boolean->GetasBoolean();
}

// Whether the iterators run the body for an element that casts to nothing (no value among them).
enum class TNoValueElements : bool { PassOver, Visit };

// Runs the body once per element cast to `iid`, the element in the iterator slot; `visit`(element,
// the body's result) answers false to end the walk.
template <class Visit>
void RunBodies(TMachine& machine, IFastIterator& iterator, const util::Guid& iid, std::int32_t iteratorSlot,
               std::int32_t bodyStart, TNoValueElements noValue, Visit visit) {
  // Next returns false while a current element exists and true once the walk has passed the end,
  // so the loop runs while it is false.
  while (!iterator.Next()) {
    util::Ref<IOCLAny> element = CastTo(iterator.Current(), iid);
    // The slot is written before the pass-over check, so a skipped element leaves null there and
    // not the previous element.
    machine.Local(iteratorSlot) = element;
    if (!element && noValue == TNoValueElements::PassOver) continue;
    util::Ref<IOCLAny> result = machine.Execute(bodyStart);
    // The visitor gets the cast element and the body's result, and returning false ends the walk
    // at once.
    if (!visit(element, std::move(result))) return;
  }
}

// collect and collectNested: the body once per element (uncast, none passed over), each result
// given to `add` with the collection it goes into.
void CollectBodies(TMachine& machine, IFastIterator& iterator, std::int32_t iteratorSlot, std::int32_t bodyStart,
                   IOCLCollection* into, void (*add)(IOCLCollection* into, IOCLAny* value)) {
  while (!iterator.Next()) {
    // The element is stored without a cast, so null elements still run the body.
    machine.Local(iteratorSlot) = iterator.Current();
    util::Ref<IOCLAny> value = machine.Execute(bodyStart);
    add(into, value.get());
  }
}

// What a closure body gave: the elements of a collection, or the one value (none for no value).
std::vector<util::Ref<IOCLAny>> Reached(const util::Ref<IOCLAny>& result) {
  std::vector<util::Ref<IOCLAny>> reached;
  // A result that is not a collection is one reached value, and a null result adds nothing.
  if (!IsCollectionValue(result.get())) {
    if (result) reached.push_back(result);
    return reached;
  }
  util::Ref<IFastIterator> elements = util::Query<IOCLCollection>(result)->FastIterator();
  // Null elements of a collection result are dropped, so only real values are pushed on for
  // visiting.
  while (!elements->Next())
    if (util::Ref<IOCLAny> e = elements->Current()) reached.push_back(std::move(e));
  return reached;
}

}  // namespace

// The opcode's numeric value indexes kKeywords, whose order follows the GELLO_VM_INSTRUCTIONS
// list.
const char* KeywordOf(TOpcode opcode) { return kKeywords[static_cast<std::size_t>(opcode)]; }

// A null type gives the null GUID, which later casts treat as no cast.
util::Guid InterfaceIdentityFor(IRTTIClass* type) { return type ? InterfaceIdentityOf(type) : util::Guid{}; }

util::Guid ElementInterfaceIdentityFor(IRTTIClass* collectionType) {
  util::Ref<IRTTIClass> element = collectionType ? collectionType->GetElementType() : nullptr;
  // With no element type, or a generic one, the null GUID is returned and elements are used
  // uncast.
  if (!element || util::Supports<IRTTIGeneric>(element)) return {};
  util::Guid iid = InterfaceIdentityOf(element.get());
  // The element's own interface identity comes first; a collection element type falls back to
  // IOCLCollection, and otherwise its primitive kind decides, so a string element gives
  // IOCLString::IID.
  if (!iid.IsNull()) return iid;
  if (element->IsCollection()) return IOCLCollection::IID;
  return PrimitiveKindIdentity(element->GetPrimitiveKind());
}

// ---- locals and constants ---------------------------------------------------------------------

std::string T_LDL::ListingText() const { return WithOperands(*this, {std::to_string(slot_)}); }
void T_LDL::Perform(TMachine& machine) const {
  // The local is copied into a reference before the push, so the push cannot disturb the slot it
  // reads.
  util::Ref<IOCLAny> value = machine.Local(slot_);
  machine.PushValue(std::move(value));
}
std::string T_LDL::TraceText(const TMachine& machine) const {
  // The trace reads the stack entry at frame pointer plus slot.
  return "LDL " + std::to_string(slot_) + " " + TMachine::DescribeValue(machine.StackValue(machine.FramePointer() + slot_));
}

std::string T_STL::ListingText() const { return WithOperands(*this, {std::to_string(slot_)}); }
void T_STL::Perform(TMachine& machine) const {
  util::Ref<IOCLAny> value = machine.PopValue();
  machine.Local(slot_) = std::move(value);
}
std::string T_STL::TraceText(const TMachine& machine) const {
  // The trace shows the top entry, the value Perform pops and stores.
  return "STL " + std::to_string(slot_) + " " + TMachine::DescribeValue(machine.StackValue(machine.StackPointer()));
}

std::string T_ICONST::ListingText() const { return WithOperands(*this, {std::to_string(value_)}); }
// The integer object is created once here, so every Perform pushes a shared reference to the same
// constant.
T_ICONST::T_ICONST(std::int64_t value)
    : TGelloInstruction(TOpcode::T_ICONST), value_(value), constant_(TOCLInteger::Create(value)) {}
// Pushing costs no allocation because the constant already exists.
void T_ICONST::Perform(TMachine& machine) const { machine.PushValue(constant_); }

std::string T_RCONST::ListingText() const { return WithOperands(*this, {NumberText(value_)}); }
T_RCONST::T_RCONST(long double value)
    : TGelloInstruction(TOpcode::T_RCONST), value_(value), constant_(TOCLReal::Create(value)) {}
void T_RCONST::Perform(TMachine& machine) const { machine.PushValue(constant_); }

std::string T_BCONST::ListingText() const { return WithOperands(*this, {kBooleanWords[value_]}); }
void T_BCONST::Perform(TMachine& machine) const { machine.PushValue(OCLBoolean(value_)); }

std::string T_SCONST::ListingText() const { return WithOperands(*this, {text_}); }
T_SCONST::T_SCONST(std::string text)
    : TGelloInstruction(TOpcode::T_SCONST), text_(std::move(text)), constant_(TOCLString::Create(text_)) {}
void T_SCONST::Perform(TMachine& machine) const { machine.PushValue(constant_); }

std::string T_NULL::ListingText() const { return Keyword(); }
// A null entry is how the stack holds "no value".
void T_NULL::Perform(TMachine& machine) const { machine.PushValue(nullptr); }

// ---- operations and properties ----------------------------------------------------------------

std::string T_NATIVE_METHOD::ListingText() const {
  return WithOperands(*this, {std::to_string(operation_), std::to_string(argumentCount_)});
}
T_NATIVE_METHOD::T_NATIVE_METHOD(std::int32_t operation, std::int32_t argumentCount, IRTTIClass* receiverType)
    : TGelloInstruction(TOpcode::T_NATIVE_METHOD), operation_(operation), argumentCount_(argumentCount) {
  // The receiver's interface description is looked up once; Perform uses it only when the receiver
  // entry is null.
  if (receiverType) receiverInterface_ = OCLRegistry().DescriptionForIdentity(InterfaceIdentityFor(receiverType));
}
void T_NATIVE_METHOD::Perform(TMachine& machine) const {
  // The receiver lies argumentCount_ below the top: with the stack pointer at 10 and 2 arguments,
  // it is entry 8.
  const std::int32_t receiver = machine.StackPointer() - argumentCount_;
  util::Ref<IOCLAny> result;
  // An operation number of zero or below invokes nothing, so the receiver's entry is replaced by
  // null.
  if (operation_ > 0) {
    IOCLAny* object = machine.Entry(receiver).get();
    // the operation number addresses the receiver's own value interface
    if (TOCLAny* value = As<TOCLAny>(object))
      result = InvokeOperation(value->ValueInterface(), &machine.Entry(receiver), argumentCount_, operation_);
    else if (!object && receiverInterface_)
      result = InvokeOperation(*receiverInterface_, &machine.Entry(receiver), argumentCount_, operation_);
    else
      result = InvokeOperation(&machine.Entry(receiver), argumentCount_, operation_);  // no value, or refused
  }
  // Dropping the arguments brings the receiver's entry back to the top. In the example above the
  // pointer goes from 10 to 8, and that entry now takes the result.
  machine.Drop(argumentCount_);
  machine.Top() = std::move(result);
}
std::string T_NATIVE_METHOD::TraceText(const TMachine& machine) const {
  // The trace shows the receiver, which sits at the same place before Perform runs.
  return "NATIVE_METHOD " + std::to_string(operation_) + " " +
         TMachine::DescribeValue(machine.StackValue(machine.StackPointer() - argumentCount_));
}

T_PROPERTY_GET::T_PROPERTY_GET(std::int32_t slot, const util::Guid& interfaceID, IRTTIClass* propertyType)
    : TGelloInstruction(TOpcode::T_PROPERTY_GET), slot_(slot), interfaceID_(interfaceID) {
  // The collection type and its class are kept only for collection properties, so that an empty
  // value can be built for them.
  if (propertyType && propertyType->IsCollection()) {
    collectionType_ = util::Ref<IRTTIClass>(propertyType);
    collectionClass_ = &CollectionClassFor(propertyType);
  }
}
std::string T_PROPERTY_GET::ListingText() const {
  // The listing shows the slot, the interface GUID and the name the registry gives that GUID.
  return WithOperands(*this, {std::to_string(slot_), interfaceID_.ToString(), OCLRegistry().InterfaceName(interfaceID_)});
}
namespace {

std::int32_t OwnMemberCount(IRTTIClass* type) {
  util::Ref<IRTTIElementList> members = type->GetMembers();
  // A type without a member list counts as having zero members.
  return members ? members->Count() : 0;
}

// The runtime's own tuple behind a value, whose slots the machine reads directly.
TOCLTuple* TupleBehind(IOCLAny* value) {
  TOCLAny* object = OCLValueObject(value);
  // Only the exact tuple class matches, because class objects are compared by address, so
  // subclasses take the general GetPropertyValue path.
  return object && &object->ClassType() == &TOCLTuple::kClass ? static_cast<TOCLTuple*>(object) : nullptr;
}

}  // namespace

IRTTIProperty* T_PROPERTY_GET::PropertyOfClass(IRTTIClass* type) const {
  std::int32_t members = OwnMemberCount(type);
  // This is a one-entry cache keyed on the class pointer and its member count. A different class,
  // or the same class after its members changed, looks the property up again, so alternating
  // classes miss every time.
  if (type != lookedUpClass_.get() || members != lookedUpMembers_) {
    lookedUpProperty_ = type->GetProperty(slot_);
    lookedUpClass_ = util::Ref<IRTTIClass>(type);
    lookedUpMembers_ = members;
  }
  return lookedUpProperty_.get();
}

// GetPropertyValue(slot_), as a tuple answers it, without its walk of the member list.
void T_PROPERTY_GET::Perform(TMachine& machine) const {
  IOCLAny* instance = machine.Top().get();
  // A null instance stays null on top, so reading a property of no value gives no value.
  if (!instance) return;
  util::Ref<IOCLAny> value;
  if (TOCLTuple* tuple = TupleBehind(instance)) {
    IRTTIProperty* property = PropertyOfClass(tuple->InstanceClass());
    // A slot the tuple's class does not resolve leaves the value null, and it then reads like an
    // empty property.
    if (property) value = tuple->Slot(property);
  } else {
    value = util::Query<IOCLAny>(instance->GetPropertyValue(slot_));
  }
  if (!value) {
    // a collection property that holds nothing reads as an empty collection of its type
    if (collectionClass_) value = collectionClass_->create(collectionType_.get());
  } else {
    // A value lacking interfaceID_ becomes null here, while a null GUID leaves it unchanged.
    value = CastTo(std::move(value), interfaceID_);
  }
  machine.Top() = std::move(value);
}
std::string T_PROPERTY_GET::TraceText(const TMachine& machine) const {
  return "PROPERTY " + std::to_string(slot_) + " " + TMachine::DescribeValue(machine.StackValue(machine.StackPointer()));
}

std::string T_PROPERTY_SET::ListingText() const { return WithOperands(*this, {std::to_string(slot_)}); }
void T_PROPERTY_SET::Perform(TMachine& machine) const {
  // The value is on top with the instance below it; after the set the instance remains on top, so
  // further sets can target it.
  util::Ref<IOCLAny> value = machine.PopValue();
  IOCLAny* instance = machine.Top().get();
  if (!instance) throw EOCLException("PROPERTY_SET " + std::to_string(slot_) + " on a null instance");
  instance->SetPropertyValue(slot_, value.get());
}
std::string T_PROPERTY_SET::TraceText(const TMachine& machine) const {
  std::int32_t sp = machine.StackPointer();
  return "PROPERTY " + std::to_string(slot_) + " " + TMachine::DescribeValue(machine.StackValue(sp)) + " -> " +
         TMachine::DescribeValue(machine.StackValue(sp - 1));
}

T_CONSTRUCTOR::T_CONSTRUCTOR(IRTTIClass* type) : TGelloInstruction(TOpcode::T_CONSTRUCTOR), type_(type) {
  // The binding is resolved once, at construction, against the registry as it stands then.
  TConstructorBinding binding = BindConstructor(type);
  implClass_ = binding.implClass;
  interfaceID_ = binding.interfaceID;
}
std::string T_CONSTRUCTOR::ListingText() const {
  // The listing shows the declared type and the class actually instantiated, which can differ, for
  // example a non-Any type built as a tuple.
  return WithOperands(*this, {ClassNameOf(type_.get()), implClass_->name});
}
void T_CONSTRUCTOR::Perform(TMachine& machine) const {
  // If the new instance lacks the bound interface, the cast pushes null instead.
  machine.PushValue(CastTo(implClass_->create(type_.get()), interfaceID_));
}
std::string T_CONSTRUCTOR::TraceText(const TMachine&) const { return "class constructor " + ClassNameOf(type_.get()); }

namespace {
// The collection at top that an instruction adds to; anything else raises a run-time error.
IOCLCollection& CollectionAtTop(TMachine& machine, const TGelloInstruction& instruction) {
  IOCLAny* target = machine.Top().get();
  IOCLCollection* collection = As<IOCLCollection>(target);
  if (!collection)
    throw EOCLException(target ? std::string(instruction.Keyword()) + " on " + TMachine::DescribeValue(target) +
                                     ", which is no collection"
                               : std::string(instruction.Keyword()) + " on a null collection");
  return *collection;
}
}  // namespace

std::string T_ADD_ELEMENT::ListingText() const { return Keyword(); }
void T_ADD_ELEMENT::Perform(TMachine& machine) const {
  // Only the element is popped, and the collection stays on top, so consecutive ADD_ELEMENTs fill
  // the same collection.
  util::Ref<IOCLAny> element = machine.PopValue();
  CollectionAtTop(machine, *this).Add(element.get());
}

std::string T_ADD_RANGE::ListingText() const { return Keyword(); }
void T_ADD_RANGE::Perform(TMachine& machine) const {
  // The last bound was pushed after the first, so it comes off first; the collection stays on top
  // for further additions.
  util::Ref<IOCLAny> last = machine.PopValue();
  util::Ref<IOCLAny> first = machine.PopValue();
  AddRange(&CollectionAtTop(machine, *this), first.get(), last.get());
}

std::string T_TODAY::ListingText() const { return Keyword(); }
void T_TODAY::Perform(TMachine& machine) const { machine.PushValue(TOCLString::Create(machine.Today())); }

std::string T_LOCALVAR::ListingText() const { return WithOperands(*this, {name_}); }
// Top is recorded under the name without being popped, so the value stays available to the code
// that follows.
void T_LOCALVAR::Perform(TMachine& machine) const { machine.Record(name_, machine.Top().get()); }

// ---- control ----------------------------------------------------------------------------------

std::string T_BRFL::ListingText() const {
  return WithOperands(*this, {std::to_string(falseTarget_), std::to_string(endTarget_)});
}
void T_BRFL::Perform(TMachine& machine) const {
  // The condition is popped on every path, so only the unknown branch leaves a new entry.
  util::Ref<IOCLAny> condition = machine.PopValue();
  IOCLBoolean* boolean = As<IOCLBoolean>(condition.get());
  // A value that is not a Boolean counts as unknown.
  switch (boolean ? boolean->GetasExtendedBoolean() : rtti_unknown) {
    case rtti_true: return;
    case rtti_false: machine.Jump(falseTarget_); return;
    // Unknown skips both branches: control goes to endTarget_ with an undefined value pushed as
    // the whole conditional's result.
    default:
      machine.Jump(endTarget_);
      machine.PushValue(TOCLAny::CreateUndefined());
  }
}

std::string T_BRUN::ListingText() const { return WithOperands(*this, {std::to_string(target_)}); }
void T_BRUN::Perform(TMachine& machine) const { machine.Jump(target_); }

std::string T_CALL::ListingText() const { return WithOperands(*this, {std::to_string(address_)}); }
void T_CALL::Perform(TMachine& machine) const {
  // The raw return address pushed here is popped by EXIT or RETURN before they jump back.
  machine.EnterCall();
  machine.PushRaw(machine.ProgramCounter());
  machine.Jump(address_);
}

std::string T_ENTER::ListingText() const { return WithOperands(*this, {std::to_string(frameSize_)}); }
void T_ENTER::Perform(TMachine& machine) const {
  // The caller's frame pointer is saved just above the return address, and the new frame pointer
  // indexes that saved entry, with frameSize_ slots reserved above it.
  machine.PushRaw(machine.FramePointer());
  machine.SetFramePointer(machine.StackPointer());
  machine.Reserve(frameSize_);
}

std::string T_EXIT::ListingText() const { return Keyword(); }
void T_EXIT::Perform(TMachine& machine) const {
  util::Ref<IOCLAny> result = machine.PopValue();
  // Dropping everything above the frame pointer removes the locals and leaves the saved frame
  // pointer on top. Then the return address comes off, in the reverse of the pushes made by CALL
  // and ENTER.
  machine.Drop(machine.StackPointer() - machine.FramePointer());
  machine.SetFramePointer(static_cast<std::int32_t>(machine.PopRaw()));
  machine.Jump(static_cast<std::int32_t>(machine.PopRaw()));
  // dropCount_ more entries below the return address are removed before the result takes their
  // place.
  machine.Drop(dropCount_);
  machine.PushValue(std::move(result));
  // This pairs with the EnterCall made by CALL.
  machine.LeaveCall();
}

std::string T_RETURN::ListingText() const { return WithOperands(*this, {std::to_string(dropCount_)}); }
void T_RETURN::Perform(TMachine& machine) const {
  // With no ENTER frame, only the return address sits under the result, so it is popped straight
  // away.
  util::Ref<IOCLAny> result = machine.PopValue();
  machine.Jump(static_cast<std::int32_t>(machine.PopRaw()));
  machine.Drop(dropCount_);
  machine.PushValue(std::move(result));
}

// ---- iteration --------------------------------------------------------------------------------

// The top entry is the target collection while the bodies run (it keeps the collection alive);
// every nested Execute leaves the stack as it found it, so top is the same entry afterwards. A slot
// receiving a body's result is addressed after the body ran (the stack may have moved).

std::string TIterationInstruction::ListingText() const { return WithOperands(*this, {std::to_string(bodyStart_)}); }

util::Ref<IFastIterator> TIterationInstruction::BeginIteration(TMachine& machine) const {
  IOCLCollection* collection = As<IOCLCollection>(machine.Top().get());
  // A target that is not a collection, null included, leaves null on top, and the caller's Perform
  // then returns without running any body.
  if (!collection) {
    machine.Top() = nullptr;
    return {};
  }
  return collection->FastIterator();
}

TFilterInstruction::TFilterInstruction(TOpcode opcode, bool keep, std::int32_t bodyStart, std::int32_t iteratorSlot,
                                       IRTTIClass* targetType)
    : TIterationInstruction(opcode, bodyStart, iteratorSlot, ElementInterfaceIdentityFor(targetType)),
      keep_(keep),
      resultType_(targetType),
      resultClass_(targetType && targetType->IsCollection() ? &TOCLCollection::kClass : &TOCLTuple::kClass) {}

void TFilterInstruction::Perform(TMachine& machine) const {
  util::Ref<IFastIterator> iterator = BeginIteration(machine);
  if (!iterator) return;
  util::Ref<IOCLAny> result = resultClass_->create(resultType_.get());
  IOCLCollection* kept = As<IOCLCollection>(result.get());
  while (!iterator->Next()) {
    util::Ref<IOCLAny> element = CastTo(iterator->Current(), elementInterfaceID_);
    machine.Local(iteratorSlot_) = element;
    // Elements that do not cast to the element interface are skipped without running the body.
    if (!element) continue;
    util::Ref<IOCLAny> verdict = machine.Execute(bodyStart_);
    IOCLBoolean* boolean = As<IOCLBoolean>(verdict.get());
    // keep_ true keeps the elements whose body answered true, and false keeps those that answered
    // false; a result that is not a Boolean keeps nothing.
    if (boolean && boolean->GetasBoolean() == keep_) kept->Add(element.get());
  }
  machine.Top() = std::move(result);
}

TQuantifierInstruction::TQuantifierInstruction(TOpcode opcode, bool decisive, std::int32_t bodyStart,
                                               std::int32_t iteratorSlot, IRTTIClass* targetType)
    : TIterationInstruction(opcode, bodyStart, iteratorSlot, ElementInterfaceIdentityFor(targetType)),
      decisive_(decisive) {}

void TQuantifierInstruction::Perform(TMachine& machine) const {
  util::Ref<IFastIterator> iterator = BeginIteration(machine);
  if (!iterator) return;
  // The decisive value ends the walk at once. The opposite value is the answer for an empty
  // collection or when every body gives it.
  const TRTTIExtendedBoolean decisive = decisive_ ? rtti_true : rtti_false;
  TRTTIExtendedBoolean result = decisive_ ? rtti_false : rtti_true;
  while (!iterator->Next()) {
    util::Ref<IOCLAny> element = CastTo(iterator->Current(), elementInterfaceID_);
    machine.Local(iteratorSlot_) = element;
    if (!element) continue;
    util::Ref<IOCLAny> verdict = machine.Execute(bodyStart_);
    IOCLBoolean* boolean = As<IOCLBoolean>(verdict.get());
    TRTTIExtendedBoolean value = boolean ? boolean->GetasExtendedBoolean() : rtti_unknown;
    // With decisive true and verdicts false, unknown, false, the result is unknown; a true verdict
    // at any point would have made it true.
    if (value == decisive) {
      result = decisive;
      break;
    }
    // A result that is not a Boolean also counts as unknown.
    if (value == rtti_unknown) result = rtti_unknown;
  }
  machine.Top() = OCLBoolean(result);
}

T_COLLECT::T_COLLECT(std::int32_t bodyStart, std::int32_t iteratorSlot, IRTTIClass* targetType,
                     IRTTIClass* resultType)
    : TIterationInstruction(TOpcode::T_COLLECT, bodyStart, iteratorSlot, util::Guid{}),
      resultType_(resultType),
      resultClass_(&CollectionClassFor(resultType)) {}

void T_COLLECT::Perform(TMachine& machine) const {
  util::Ref<IFastIterator> iterator = BeginIteration(machine);
  if (!iterator) return;
  util::Ref<IOCLAny> result = resultClass_->create(resultType_.get());
  CollectBodies(machine, *iterator, iteratorSlot_, bodyStart_, As<IOCLCollection>(result.get()),
                [](IOCLCollection* into, IOCLAny* value) { AddCollected(into, value); });
  machine.Top() = std::move(result);
}

void T_ITERATE::Perform(TMachine& machine) const {
  util::Ref<IFastIterator> iterator = BeginIteration(machine);
  if (!iterator) return;
  while (!iterator->Next()) {
    // Elements that cast to nothing still run the body, with null in the iterator slot.
    machine.Local(iteratorSlot_) = CastTo(iterator->Current(), elementInterfaceID_);
    // Each body result replaces the accumulator. For an empty collection the accumulator keeps
    // whatever the code before ITERATE stored there.
    machine.Local(accumulatorSlot_) = machine.Execute(bodyStart_);
  }
  machine.Top() = machine.Local(accumulatorSlot_);
}

// ---- the iterators of the OCL library ---------------------------------------------------------

void TPickInstruction::Perform(TMachine& machine) const {
  util::Ref<IFastIterator> iterator = BeginIteration(machine);
  if (!iterator) return;
  util::Ref<IOCLAny> picked;
  int hits = 0;
  RunBodies(machine, *iterator, elementInterfaceID_, iteratorSlot_, bodyStart_, TNoValueElements::PassOver,
            [&](const util::Ref<IOCLAny>& element, util::Ref<IOCLAny> verdict) {
              // A false, unknown or non-Boolean verdict leaves the count unchanged and continues
              // the walk.
              if (!IsTrueVerdict(verdict.get())) return true;
              if (++hits == 1) picked = element;
              // one: a second true body decides; any: the first does
              return countsAll_ && hits < 2;
            });
  // For "one", the verdicts true, false, true stop at the second hit and give false. For "any", no
  // true verdict leaves null on top.
  if (countsAll_)
    machine.Top() = OCLBoolean(hits == 1);
  else
    machine.Top() = std::move(picked);
}

void T_ISUNIQUE::Perform(TMachine& machine) const {
  util::Ref<IFastIterator> iterator = BeginIteration(machine);
  if (!iterator) return;
  std::vector<util::Ref<IOCLAny>> results;
  // An empty collection, or a single element, answers true.
  bool unique = true;
  RunBodies(machine, *iterator, elementInterfaceID_, iteratorSlot_, bodyStart_, TNoValueElements::Visit,
            [&](const util::Ref<IOCLAny>&, util::Ref<IOCLAny> result) {
              TOCLEqualityProbe probe(result.get());
              // Each result is compared with all earlier ones, so the first repeat stops the walk
              // with false. Null results take part, because no-value elements are visited.
              unique = std::none_of(results.begin(), results.end(), [&](const auto& r) { return probe.Matches(r.get()); });
              results.push_back(std::move(result));
              return unique;
            });
  machine.Top() = OCLBoolean(unique);
}

TBuildingInstruction::TBuildingInstruction(TOpcode opcode, std::int32_t bodyStart, std::int32_t iteratorSlot,
                                           const util::Guid& elementInterfaceID, IRTTIClass* resultType)
    : TIterationInstruction(opcode, bodyStart, iteratorSlot, elementInterfaceID),
      resultType_(resultType),
      resultClass_(&CollectionClassFor(resultType)) {}

util::Ref<IOCLAny> TBuildingInstruction::NewResult() const { return resultClass_->create(resultType_.get()); }

void T_SORTEDBY::Perform(TMachine& machine) const {
  util::Ref<IFastIterator> iterator = BeginIteration(machine);
  if (!iterator) return;
  std::vector<std::pair<util::Ref<IOCLAny>, util::Ref<IOCLAny>>> keyed;  // element, key
  // Elements that cast to nothing are kept with their keys, so they are sorted along with the
  // rest.
  RunBodies(machine, *iterator, elementInterfaceID_, iteratorSlot_, bodyStart_, TNoValueElements::Visit,
            [&](const util::Ref<IOCLAny>& element, util::Ref<IOCLAny> key) {
              keyed.emplace_back(element, std::move(key));
              return true;
            });
  // every key is checked before the sort (which then cannot fail): a key that cannot be ordered
  // with the first raises, also for a single element
  for (const auto& entry : keyed) CompareOCLValues(keyed.front().second.get(), entry.second.get());
  // A stable sort keeps elements with equal keys in iteration order.
  std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) {
    return CompareOCLValues(a.second.get(), b.second.get()) < 0;
  });
  util::Ref<IOCLAny> result = NewResult();
  IOCLCollection* sorted = As<IOCLCollection>(result.get());
  for (const auto& [element, key] : keyed) sorted->Add(element.get());
  machine.Top() = std::move(result);
}

void T_COLLECTNESTED::Perform(TMachine& machine) const {
  util::Ref<IFastIterator> iterator = BeginIteration(machine);
  if (!iterator) return;
  util::Ref<IOCLAny> result = NewResult();
  CollectBodies(machine, *iterator, iteratorSlot_, bodyStart_, As<IOCLCollection>(result.get()),
                [](IOCLCollection* into, IOCLAny* value) { into->Add(value); });
  machine.Top() = std::move(result);
}

void T_CLOSURE::Perform(TMachine& machine) const {
  util::Ref<IFastIterator> iterator = BeginIteration(machine);
  if (!iterator) return;
  util::Ref<IOCLAny> result = NewResult();
  IOCLCollection* reached = As<IOCLCollection>(result.get());
  // depth first: the elements still to visit, the next one last
  std::vector<util::Ref<IOCLAny>> pending;
  while (!iterator->Next()) pending.push_back(iterator->Current());
  // After the reversal the first source element is at the back and is visited first.
  std::reverse(pending.begin(), pending.end());
  while (!pending.empty()) {
    util::Ref<IOCLAny> element = CastTo(std::move(pending.back()), elementInterfaceID_);
    pending.pop_back();
    // The result collection doubles as the visited set: elements already reached, and those that
    // cast to nothing, are skipped, so cycles terminate.
    if (!element || reached->includes(element.get())->GetasBoolean()) continue;
    reached->Add(element.get());
    machine.Local(iteratorSlot_) = element;
    std::vector<util::Ref<IOCLAny>> next = Reached(machine.Execute(bodyStart_));
    // A body's results are pushed in reverse so its first result is visited next. For source [a,
    // b] with body(a) = [c], the order is a, c, b.
    pending.insert(pending.end(), next.rbegin(), next.rend());
  }
  machine.Top() = std::move(result);
}

}  // namespace gello
