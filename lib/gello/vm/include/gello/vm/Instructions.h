// Instructions: the instruction set of the GELLO virtual machine — one list of the 32 instructions
// with their keywords and stack effects, the instruction base class and one class per instruction.
//
// An instruction is an object made by the code generator with the operands it emits; operands
// that depend on the class registry (implementing classes, element interface identities) are
// computed once, when the instruction is made, never when it is performed. `Perform` is the one
// virtual call the run loop makes per instruction; `ListingText` is the text form of the code
// listing: the keyword, then the operands in decimal separated by single blanks.
//
// Stack vocabulary: top is the entry at sp; to pop is to remove it; to replace top is to
// overwrite it. Slots are relative to the frame pointer fp (see Machine.h for the frame layout).
#pragma once

#include "gello/model/Interfaces.h"
#include "gello/runtime/ValueInterfaces.h"
#include "util/Guid.h"
#include "util/RefCounted.h"

#include <cstdint>
#include <string>
#include <utility>

namespace gello {

class TMachine;
class IOCLAny;
class IFastIterator;
struct TOCLAnyClass;
struct TInterfaceDescription;

// X(class, keyword, effect when performed). The order is the order of the opcodes.
#define GELLO_VM_INSTRUCTIONS(X)                                                                          \
  X(T_LDL, "LDL", "push the entry of slot")                                                               \
  X(T_STL, "STL", "pop into the entry of slot")                                                           \
  X(T_ICONST, "ICONST", "push a new Integer")                                                             \
  X(T_RCONST, "RCONST", "push a new Real")                                                                \
  X(T_BCONST, "BCONST", "push the shared Boolean of the state")                                           \
  X(T_SCONST, "SCONST", "push a new String")                                                              \
  X(T_NULL, "NULL", "push an empty entry")                                                                \
  X(T_NATIVE_METHOD, "NATIVE_METHOD", "call operation number on the receiver a entries below top; "      \
                                      "drop the arguments; replace top (the receiver) with the result")   \
  X(T_PROPERTY_GET, "PROPERTY_GET", "replace top with its property of slot, cast to the interface")       \
  X(T_PROPERTY_SET, "PROPERTY_SET", "pop v; set property slot of the new top to v")                       \
  X(T_CONSTRUCTOR, "CONSTRUCTOR", "push a new instance of the class")                                     \
  X(T_ADD_ELEMENT, "ADD_ELEMENT", "pop e; add e to the collection at the new top")                        \
  X(T_LOCALVAR, "LOCALVAR", "record top under the name in the results instance")                          \
  X(T_BRFL, "BRFL", "pop a Boolean; false: jump to the false target; unknown or null: jump to the end "  \
                    "target and push an undefined instance")                                              \
  X(T_BRUN, "BRUN", "jump to the target")                                                                 \
  X(T_CALL, "CALL", "push the return address; jump to the address")                                       \
  X(T_ENTER, "ENTER", "push fp; fp := sp; reserve the frame's entries")                                   \
  X(T_EXIT, "LEAVE", "pop the result; drop the frame; restore fp and pc; drop d entries; push the result") \
  X(T_RETURN, "RETURN", "pop the result; restore pc; drop d entries; push the result")                    \
  X(T_SELECT, "SELECT", "replace the collection at top with the elements whose body is true")             \
  X(T_REJECT, "REJECT", "replace the collection at top with the elements whose body is false")            \
  X(T_EXISTS, "EXISTS", "replace the collection at top with whether a body is true (or unknown)")         \
  X(T_FORALL, "FORALL", "replace the collection at top with whether no body is false (or unknown)")       \
  X(T_COLLECT, "COLLECT", "replace the collection at top with the bodies' results, flattened one level")  \
  X(T_ITERATE, "ITERATE", "replace the collection at top with the accumulator after the bodies")           \
  X(T_ANY, "ANY", "replace the collection at top with the first element whose body is true")              \
  X(T_ONE, "ONE", "replace the collection at top with whether exactly one body is true")                  \
  X(T_ISUNIQUE, "ISUNIQUE", "replace the collection at top with whether no two bodies are equal")         \
  X(T_SORTEDBY, "SORTEDBY", "replace the collection at top with its elements in the order of the bodies") \
  X(T_COLLECTNESTED, "COLLECTNESTED", "replace the collection at top with the bodies' results, unflattened") \
  X(T_CLOSURE, "CLOSURE", "replace the collection at top with the elements reached by the bodies transitively") \
  X(T_ADD_RANGE, "ADD_RANGE", "pop l; pop f; add the Integers f .. l to the collection at the new top")   \
  X(T_TODAY, "TODAY", "push the run's date as a String YYYYMMDD")

enum class TOpcode : std::uint8_t {
#define GELLO_VM_OPCODE(cls, keyword, effect) cls,
  GELLO_VM_INSTRUCTIONS(GELLO_VM_OPCODE)
#undef GELLO_VM_OPCODE
};

// The keyword of an opcode ("LDL", "LEAVE", ...).
const char* KeywordOf(TOpcode opcode);

// Base of the instruction classes. Instructions are owned by their program and live as long as it.
class TGelloInstruction {
public:
  explicit TGelloInstruction(TOpcode opcode) : opcode_(opcode) {}
  virtual ~TGelloInstruction() = default;
  TGelloInstruction(const TGelloInstruction&) = delete;
  TGelloInstruction& operator=(const TGelloInstruction&) = delete;

  TOpcode Opcode() const { return opcode_; }
  const char* Keyword() const { return KeywordOf(opcode_); }

  // The text form: keyword and operands ("LDL 1", "BRFL 5 7", "LEAVE").
  virtual std::string ListingText() const = 0;
  // Carries out the instruction on `machine`, whose pc already designates the next instruction.
  virtual void Perform(TMachine& machine) const = 0;
  // The instruction's own trace line, described before it is performed; empty for none.
  virtual std::string TraceText(const TMachine& machine) const { return {}; }

private:
  TOpcode opcode_;
};

class T_LDL final : public TGelloInstruction {
public:
  explicit T_LDL(std::int32_t slot) : TGelloInstruction(TOpcode::T_LDL), slot_(slot) {}
  std::int32_t Slot() const { return slot_; }
  std::string ListingText() const override;
  void Perform(TMachine& machine) const override;
  std::string TraceText(const TMachine& machine) const override;

private:
  std::int32_t slot_;
};

class T_STL final : public TGelloInstruction {
public:
  explicit T_STL(std::int32_t slot) : TGelloInstruction(TOpcode::T_STL), slot_(slot) {}
  std::int32_t Slot() const { return slot_; }
  std::string ListingText() const override;
  void Perform(TMachine& machine) const override;
  std::string TraceText(const TMachine& machine) const override;

private:
  std::int32_t slot_;
};

// The constants make their value once, with the instruction, and push that one value each time:
// run-time values are never changed in place, so every evaluation may share it.
class T_ICONST final : public TGelloInstruction {
public:
  explicit T_ICONST(std::int64_t value);
  std::int64_t Value() const { return value_; }
  std::string ListingText() const override;
  void Perform(TMachine& machine) const override;

private:
  std::int64_t value_;
  util::Ref<IOCLAny> constant_;
};

class T_RCONST final : public TGelloInstruction {
public:
  explicit T_RCONST(long double value);
  long double Value() const { return value_; }
  // "RCONST " and the value in the general number form.
  std::string ListingText() const override;
  void Perform(TMachine& machine) const override;

private:
  long double value_;
  util::Ref<IOCLAny> constant_;
};

class T_BCONST final : public TGelloInstruction {
public:
  explicit T_BCONST(TRTTIExtendedBoolean value) : TGelloInstruction(TOpcode::T_BCONST), value_(value) {}
  TRTTIExtendedBoolean Value() const { return value_; }
  // "BCONST false", "BCONST true" or "BCONST unknown".
  std::string ListingText() const override;
  void Perform(TMachine& machine) const override;

private:
  TRTTIExtendedBoolean value_;
};

class T_SCONST final : public TGelloInstruction {
public:
  explicit T_SCONST(std::string text);
  const std::string& Text() const { return text_; }
  std::string ListingText() const override;
  void Perform(TMachine& machine) const override;

private:
  std::string text_;
  util::Ref<IOCLAny> constant_;
};

class T_NULL final : public TGelloInstruction {
public:
  T_NULL() : TGelloInstruction(TOpcode::T_NULL) {}
  std::string ListingText() const override;
  void Perform(TMachine& machine) const override;
};

// Operation number 0 calls nothing and yields null: the code generator emits it for a method that
// has neither a body nor a native operation. An empty receiver is called too, through the
// interface of the receiver's static type (`receiverType`; none: IOCLAny's): the operations that
// answer for no value do so (oclIsDefined false, `=` true exactly for no value), every other one
// yields null.
class T_NATIVE_METHOD final : public TGelloInstruction {
public:
  T_NATIVE_METHOD(std::int32_t operation, std::int32_t argumentCount, IRTTIClass* receiverType = nullptr);
  std::int32_t Operation() const { return operation_; }
  std::int32_t ArgumentCount() const { return argumentCount_; }
  std::string ListingText() const override;
  void Perform(TMachine& machine) const override;
  std::string TraceText(const TMachine& machine) const override;

private:
  std::int32_t operation_;
  std::int32_t argumentCount_;
  const TInterfaceDescription* receiverInterface_ = nullptr;  // for an empty receiver; none: IOCLAny's
};

// An empty top stays empty; the null identity casts nothing. When the property is typed with a
// collection type and holds no value, the result is an empty collection of that type.
class T_PROPERTY_GET final : public TGelloInstruction {
public:
  // `propertyType` (may be null) is only used for the empty-collection rule.
  T_PROPERTY_GET(std::int32_t slot, const util::Guid& interfaceID, IRTTIClass* propertyType = nullptr);
  std::int32_t Slot() const { return slot_; }
  const util::Guid& InterfaceID() const { return interfaceID_; }
  // "PROPERTY_GET " slot, the identity as GUID text and the registry's name of that interface.
  std::string ListingText() const override;
  void Perform(TMachine& machine) const override;
  std::string TraceText(const TMachine& machine) const override;

private:
  // The property at position `slot_` of a tuple's class, looked up in the class's member list
  // once per class: the same few classes come by again and again in an iteration.
  IRTTIProperty* PropertyOfClass(IRTTIClass* type) const;

  std::int32_t slot_;
  util::Guid interfaceID_;
  util::Ref<IRTTIClass> collectionType_;
  const TOCLAnyClass* collectionClass_ = nullptr;
  // The last class looked up (held, so that its address is not reused by another), its number of
  // own members then (a class that gained or lost a member is looked up anew) and the answer.
  mutable util::Ref<IRTTIClass> lookedUpClass_;
  mutable std::int32_t lookedUpMembers_ = -1;
  mutable util::Ref<IRTTIProperty> lookedUpProperty_;
};

// Setting a property of an empty entry raises a run-time error.
class T_PROPERTY_SET final : public TGelloInstruction {
public:
  explicit T_PROPERTY_SET(std::int32_t slot) : TGelloInstruction(TOpcode::T_PROPERTY_SET), slot_(slot) {}
  std::int32_t Slot() const { return slot_; }
  std::string ListingText() const override;
  void Perform(TMachine& machine) const override;
  std::string TraceText(const TMachine& machine) const override;

private:
  std::int32_t slot_;
};

// The implementing class and the interface the new instance is cast to are found in the class
// registry when the instruction is made.
class T_CONSTRUCTOR final : public TGelloInstruction {
public:
  explicit T_CONSTRUCTOR(IRTTIClass* type);
  IRTTIClass* Type() const { return type_.get(); }
  const TOCLAnyClass& ImplementingClass() const { return *implClass_; }
  const util::Guid& InterfaceID() const { return interfaceID_; }
  // "CONSTRUCTOR " class name, " ", implementing class name.
  std::string ListingText() const override;
  void Perform(TMachine& machine) const override;
  std::string TraceText(const TMachine& machine) const override;

private:
  util::Ref<IRTTIClass> type_;
  const TOCLAnyClass* implClass_;
  util::Guid interfaceID_;
};

// Adding to an empty entry or to a value that is no collection raises a run-time error.
class T_ADD_ELEMENT final : public TGelloInstruction {
public:
  T_ADD_ELEMENT() : TGelloInstruction(TOpcode::T_ADD_ELEMENT) {}
  std::string ListingText() const override;
  void Perform(TMachine& machine) const override;
};

// The range item "first .. last" of a collection literal: nothing when last is below first; bounds
// that are no Integers, a range too long to hold and a target that is no collection raise a
// run-time error.
class T_ADD_RANGE final : public TGelloInstruction {
public:
  T_ADD_RANGE() : TGelloInstruction(TOpcode::T_ADD_RANGE) {}
  std::string ListingText() const override;
  void Perform(TMachine& machine) const override;
};

// The built-in today(): the date the run was started with (TMachine::Today).
class T_TODAY final : public TGelloInstruction {
public:
  T_TODAY() : TGelloInstruction(TOpcode::T_TODAY) {}
  std::string ListingText() const override;
  void Perform(TMachine& machine) const override;
};

class T_LOCALVAR final : public TGelloInstruction {
public:
  explicit T_LOCALVAR(std::string name) : TGelloInstruction(TOpcode::T_LOCALVAR), name_(std::move(name)) {}
  const std::string& Name() const { return name_; }
  std::string ListingText() const override;
  void Perform(TMachine& machine) const override;

private:
  std::string name_;
};

// A condition that is null or no Boolean behaves like unknown.
class T_BRFL final : public TGelloInstruction {
public:
  T_BRFL() : TGelloInstruction(TOpcode::T_BRFL) {}
  std::int32_t FalseTarget() const { return falseTarget_; }
  std::int32_t EndTarget() const { return endTarget_; }
  void SetFalseTarget(std::int32_t target) { falseTarget_ = target; }
  void SetEndTarget(std::int32_t target) { endTarget_ = target; }
  std::string ListingText() const override;
  void Perform(TMachine& machine) const override;

private:
  std::int32_t falseTarget_ = -1;
  std::int32_t endTarget_ = -1;
};

class T_BRUN final : public TGelloInstruction {
public:
  T_BRUN() : TGelloInstruction(TOpcode::T_BRUN) {}
  std::int32_t Target() const { return target_; }
  void SetTarget(std::int32_t target) { target_ = target; }
  std::string ListingText() const override;
  void Perform(TMachine& machine) const override;

private:
  std::int32_t target_ = -1;
};

// While its method is not translated, the address is a link in the chain of calls that the code
// generator patches (−1 ends the chain).
class T_CALL final : public TGelloInstruction {
public:
  explicit T_CALL(std::int32_t address) : TGelloInstruction(TOpcode::T_CALL), address_(address) {}
  std::int32_t Address() const { return address_; }
  void SetAddress(std::int32_t address) { address_ = address; }
  std::string ListingText() const override;
  void Perform(TMachine& machine) const override;

private:
  std::int32_t address_;
};

class T_ENTER final : public TGelloInstruction {
public:
  explicit T_ENTER(std::int32_t frameSize = 0) : TGelloInstruction(TOpcode::T_ENTER), frameSize_(frameSize) {}
  std::int32_t FrameSize() const { return frameSize_; }
  void SetFrameSize(std::int32_t frameSize) { frameSize_ = frameSize; }
  std::string ListingText() const override;
  void Perform(TMachine& machine) const override;

private:
  std::int32_t frameSize_;
};

// Its text form shows no operand: "LEAVE".
class T_EXIT final : public TGelloInstruction {
public:
  explicit T_EXIT(std::int32_t dropCount) : TGelloInstruction(TOpcode::T_EXIT), dropCount_(dropCount) {}
  std::int32_t DropCount() const { return dropCount_; }
  std::string ListingText() const override;
  void Perform(TMachine& machine) const override;

private:
  std::int32_t dropCount_;
};

class T_RETURN final : public TGelloInstruction {
public:
  explicit T_RETURN(std::int32_t dropCount) : TGelloInstruction(TOpcode::T_RETURN), dropCount_(dropCount) {}
  std::int32_t DropCount() const { return dropCount_; }
  std::string ListingText() const override;
  void Perform(TMachine& machine) const override;

private:
  std::int32_t dropCount_;
};

// ---- iteration ----------------------------------------------------------------------------------
// Each iteration instruction runs the body code from its start to the body's RETURN once per
// element of the collection at top (re-entering the machine), with the element in the iterator
// slot. A top that is null or no collection becomes null. Texts: keyword and body start.
class TIterationInstruction : public TGelloInstruction {
public:
  std::int32_t BodyStart() const { return bodyStart_; }
  std::int32_t IteratorSlot() const { return iteratorSlot_; }
  // The interface each element is cast to (the null GUID: no cast).
  const util::Guid& ElementInterfaceID() const { return elementInterfaceID_; }
  std::string ListingText() const override;

protected:
  // The fast iterator over the collection at top; when top is null or no collection, top is
  // replaced by null and the answer is null.
  util::Ref<IFastIterator> BeginIteration(TMachine& machine) const;

  TIterationInstruction(TOpcode opcode, std::int32_t bodyStart, std::int32_t iteratorSlot,
                        const util::Guid& elementInterfaceID)
      : TGelloInstruction(opcode),
        bodyStart_(bodyStart),
        iteratorSlot_(iteratorSlot),
        elementInterfaceID_(elementInterfaceID) {}

  std::int32_t bodyStart_;
  std::int32_t iteratorSlot_;
  util::Guid elementInterfaceID_;
};

// select and reject: a new collection of the target's type with the elements whose body result
// is true (select) or false (reject); elements that cast to nothing and body results that are no
// Boolean are passed over; an unknown body result ends the run with the Boolean conversion error.
class TFilterInstruction : public TIterationInstruction {
public:
  IRTTIClass* ResultType() const { return resultType_.get(); }
  const TOCLAnyClass& ResultClass() const { return *resultClass_; }
  void Perform(TMachine& machine) const override;

protected:
  TFilterInstruction(TOpcode opcode, bool keep, std::int32_t bodyStart, std::int32_t iteratorSlot,
                     IRTTIClass* targetType);

private:
  bool keep_;
  util::Ref<IRTTIClass> resultType_;
  const TOCLAnyClass* resultClass_;
};

class T_SELECT final : public TFilterInstruction {
public:
  T_SELECT(std::int32_t bodyStart, std::int32_t iteratorSlot, IRTTIClass* targetType)
      : TFilterInstruction(TOpcode::T_SELECT, true, bodyStart, iteratorSlot, targetType) {}
};

class T_REJECT final : public TFilterInstruction {
public:
  T_REJECT(std::int32_t bodyStart, std::int32_t iteratorSlot, IRTTIClass* targetType)
      : TFilterInstruction(TOpcode::T_REJECT, false, bodyStart, iteratorSlot, targetType) {}
};

// exists and forAll, in three-valued logic: the walk stops at the first body result equal to
// `decisive` (true for exists, false for forAll), which becomes the result; otherwise the result
// is unknown when a body answered unknown (or no value), else the opposite of `decisive`.
class TQuantifierInstruction : public TIterationInstruction {
public:
  void Perform(TMachine& machine) const override;

protected:
  TQuantifierInstruction(TOpcode opcode, bool decisive, std::int32_t bodyStart, std::int32_t iteratorSlot,
                         IRTTIClass* targetType);

private:
  bool decisive_;
};

class T_EXISTS final : public TQuantifierInstruction {
public:
  T_EXISTS(std::int32_t bodyStart, std::int32_t iteratorSlot, IRTTIClass* targetType)
      : TQuantifierInstruction(TOpcode::T_EXISTS, true, bodyStart, iteratorSlot, targetType) {}
};

class T_FORALL final : public TQuantifierInstruction {
public:
  T_FORALL(std::int32_t bodyStart, std::int32_t iteratorSlot, IRTTIClass* targetType)
      : TQuantifierInstruction(TOpcode::T_FORALL, false, bodyStart, iteratorSlot, targetType) {}
};

// A new collection of the node's type with the bodies' results flattened one level: a result that
// is a collection adds its elements, any other result (null included) itself. The elements go
// into the iterator slot uncast.
class T_COLLECT final : public TIterationInstruction {
public:
  T_COLLECT(std::int32_t bodyStart, std::int32_t iteratorSlot, IRTTIClass* targetType, IRTTIClass* resultType);
  IRTTIClass* ResultType() const { return resultType_.get(); }
  const TOCLAnyClass& ResultClass() const { return *resultClass_; }
  void Perform(TMachine& machine) const override;

private:
  util::Ref<IRTTIClass> resultType_;
  const TOCLAnyClass* resultClass_;
};

// The accumulator slot takes each body result; the result is the accumulator's final value (its
// initial value for an empty collection).
class T_ITERATE final : public TIterationInstruction {
public:
  T_ITERATE(std::int32_t bodyStart, std::int32_t elementSlot, std::int32_t accumulatorSlot,
            const util::Guid& elementInterfaceID)
      : TIterationInstruction(TOpcode::T_ITERATE, bodyStart, elementSlot, elementInterfaceID),
        accumulatorSlot_(accumulatorSlot) {}
  std::int32_t AccumulatorSlot() const { return accumulatorSlot_; }
  void Perform(TMachine& machine) const override;

private:
  std::int32_t accumulatorSlot_;
};

util::Guid ElementInterfaceIdentityFor(IRTTIClass* collectionType);

// ---- the iterators of the OCL library -------------------------------------------------------------
// any, one and closure pass over elements that cast to nothing (no value among them), as select
// does; isUnique and sortedBy run their body for every element, so no element is lost.

// any: the first element whose body is true, else no value. one: exactly one body is true.
// A body that is unknown ends the run with the Boolean conversion error; one that is no Boolean
// counts as false.
class TPickInstruction : public TIterationInstruction {
public:
  void Perform(TMachine& machine) const override;

protected:
  TPickInstruction(TOpcode opcode, bool countsAll, std::int32_t bodyStart, std::int32_t iteratorSlot,
                   IRTTIClass* targetType)
      : TIterationInstruction(opcode, bodyStart, iteratorSlot, ElementInterfaceIdentityFor(targetType)),
        countsAll_(countsAll) {}

private:
  bool countsAll_;  // one: every element is tried; any: the walk stops at the first true body
};

class T_ANY final : public TPickInstruction {
public:
  T_ANY(std::int32_t bodyStart, std::int32_t iteratorSlot, IRTTIClass* targetType)
      : TPickInstruction(TOpcode::T_ANY, false, bodyStart, iteratorSlot, targetType) {}
};

class T_ONE final : public TPickInstruction {
public:
  T_ONE(std::int32_t bodyStart, std::int32_t iteratorSlot, IRTTIClass* targetType)
      : TPickInstruction(TOpcode::T_ONE, true, bodyStart, iteratorSlot, targetType) {}
};

// isUnique: no two body results are equal (`=` of values; two results without a value are equal).
class T_ISUNIQUE final : public TIterationInstruction {
public:
  T_ISUNIQUE(std::int32_t bodyStart, std::int32_t iteratorSlot, IRTTIClass* targetType)
      : TIterationInstruction(TOpcode::T_ISUNIQUE, bodyStart, iteratorSlot, ElementInterfaceIdentityFor(targetType)) {}
  void Perform(TMachine& machine) const override;
};

// The iterators that build a collection of the result type the compiler gave the operation.
class TBuildingInstruction : public TIterationInstruction {
public:
  IRTTIClass* ResultType() const { return resultType_.get(); }

protected:
  TBuildingInstruction(TOpcode opcode, std::int32_t bodyStart, std::int32_t iteratorSlot,
                       const util::Guid& elementInterfaceID, IRTTIClass* resultType);
  // A new, empty collection of the result type.
  util::Ref<IOCLAny> NewResult() const;

private:
  util::Ref<IRTTIClass> resultType_;
  const TOCLAnyClass* resultClass_;
};

// sortedBy: the elements in the order of their bodies' results by `<` (numbers, or Strings by code
// point), elements with equal results in their order in the collection (a stable sort). Results
// that cannot be ordered (no value among them) raise EOCLException.
class T_SORTEDBY final : public TBuildingInstruction {
public:
  T_SORTEDBY(std::int32_t bodyStart, std::int32_t iteratorSlot, IRTTIClass* targetType, IRTTIClass* resultType)
      : TBuildingInstruction(TOpcode::T_SORTEDBY, bodyStart, iteratorSlot, ElementInterfaceIdentityFor(targetType),
                             resultType) {}
  void Perform(TMachine& machine) const override;
};

// collectNested: one entry per element (as collect, elements uncast, none passed over), the body's
// result as it is (a collection stays one entry).
class T_COLLECTNESTED final : public TBuildingInstruction {
public:
  T_COLLECTNESTED(std::int32_t bodyStart, std::int32_t iteratorSlot, IRTTIClass* targetType, IRTTIClass* resultType)
      : TBuildingInstruction(TOpcode::T_COLLECTNESTED, bodyStart, iteratorSlot, util::Guid{}, resultType) {}
  void Perform(TMachine& machine) const override;
};

// closure: the elements, and what the body gives for each element reached (one value, or the
// elements of a collection), depth first, each element once: an element met again is not
// followed again, so cycles end. Results without a value are passed over.
class T_CLOSURE final : public TBuildingInstruction {
public:
  T_CLOSURE(std::int32_t bodyStart, std::int32_t iteratorSlot, IRTTIClass* targetType, IRTTIClass* resultType)
      : TBuildingInstruction(TOpcode::T_CLOSURE, bodyStart, iteratorSlot, ElementInterfaceIdentityFor(targetType),
                             resultType) {}
  void Perform(TMachine& machine) const override;
};

// ---- operands computed from the class registry --------------------------------------------------
// The interface identity of a class: its own, else that of its nearest ancestor that has one
// (the null GUID when none has; also for no class).
util::Guid InterfaceIdentityFor(IRTTIClass* type);
// The identity iteration instructions cast the elements of a collection of `collectionType` to:
// that of the element type (own or nearest ancestor's); otherwise IOCLCollection for a collection
// element type, else by the element type's primitive kind (none: IOCLTuple, String, Integer, Real,
// Boolean). No element type, or the type parameter T: the null GUID (no cast).
util::Guid ElementInterfaceIdentityFor(IRTTIClass* collectionType);

}  // namespace gello
