// ValueInterfaces: the run-time value interfaces with their fixed identities and operation positions.
//
// Every value GELLO code computes is a reference-counted object reached through these interfaces.
// Each interface carries its identity (IID) and its description (Description, see
// InterfaceDescription.h): the table of its operations in declaration order, from which the class
// registry builds the System classes and through which the VM invokes an operation by its position.
// The comment beside each operation gives that position.
//
// C++ names. An operation's C++ method has the operation's name, except where one object has to
// implement two operations of the same name with different results: the Integer forms of the Real
// operations carry the prefix "Integer" (`Integer_abs` is IOCLInteger.abs at 47, `abs` is
// IOCLReal.abs at 27), and the operations of the collection kinds carry "Set", "Bag" or
// "Sequence" (`Set_including` is IOCLSet.including), because one collection object answers the
// interface of whichever kind its type has. The descriptions keep the operations' own names.
//
// Conventions: interface arguments are borrowed pointers (null = no value); results are new
// references (null = no value). Operations never change their receiver or their arguments; the
// setters and the collection operations marked "host side" exist for loading and editing data.
// An argument without a value: `_EQ_` answers false and `_NE_` true, the Boolean logic reads it
// as unknown, `oclIsKindOf` answers false, the collection operations take it as an empty entry
// where they expect an element, and every other operation answers no value.
#pragma once

#include "gello/model/Interfaces.h"
#include "json/JSONIntf.h"
#include "util/Exception.h"
#include "util/Guid.h"
#include "util/RefCounted.h"

#include <cstdint>
#include <string>

namespace gello {

struct TInterfaceDescription;

class IRTTIData;
class IRTTIClassInstance;
class IOCLAny;
class IOCLBoolean;
class IOCLReal;
class IOCLInteger;
class IOCLString;
class IOCLCollection;
class IOCLSet;
class IOCLBag;
class IOCLSequence;
class IOCLTuple;
class IOCLIterator;
class IFastIterator;
class IOCLCollectionData;

// The runtime's own errors (and the arithmetic and conversion errors of its values).
class EOCLException : public util::Exception {
public:
  using util::Exception::Exception;
  const char* ClassName() const noexcept override { return "EOCLException"; }
};

// The code that `iterate` runs for each element: the virtual machine, executing from an address
// and answering the value the code leaves.
class IOCLExecutor {
public:
  virtual util::Ref<IOCLAny> Execute(std::int32_t startPC) = 0;

protected:
  virtual ~IOCLExecutor() = default;
};

// Objects that can name their implementing class (every value; native objects may implement it).
class IImplementingObject : public virtual util::IInterface {
public:
  static constexpr util::Guid IID = util::MakeGuid("{91900B27-DE5E-4422-953B-C43D35E6C90E}");
  virtual std::string ObjectClassName() = 0;
};

// Data view shared by run-time values and model instances: text, token and JSON forms and the type.
class IRTTIData : public virtual util::IInterface {
public:
  static constexpr util::Guid IID = util::MakeGuid("{49A5405C-22C8-45E3-B415-EDB6758852FF}");
  static const TInterfaceDescription Description;

  virtual util::Ref<json::IJSONValue> GetasCompactJSON() = 0;  // 3
  virtual util::Ref<json::IJSONObject> GetasJSON() = 0;        // 4
  virtual std::string GetasString() = 0;                       // 5
  virtual std::string GetasToken() = 0;                        // 6
  virtual util::Ref<IRTTIClass> GetInstanceType() = 0;         // 7
  virtual void SetasCompactJSON(json::IJSONValue* value) = 0;  // 8
  virtual void SetasJSON(json::IJSONObject* value) = 0;        // 9
  virtual void SetasString(const std::string& value) = 0;      // 10
  virtual void SetasToken(const std::string& value) = 0;       // 11
  virtual void SetInstanceType(IRTTIClass* value) = 0;         // 12
};

// Property access by name or by index (inherited properties first).
class IRTTIClassInstance : public virtual IRTTIData {
public:
  static constexpr util::Guid IID = util::MakeGuid("{0D3A4A0A-3F06-43A8-A84C-4B662DAC55A8}");
  static const TInterfaceDescription Description;

  virtual util::Ref<IRTTIData> CreateProperty(const std::string& name) = 0;               // 13
  virtual util::Ref<IRTTIData> GetPropertyByName(const std::string& name) = 0;            // 14
  virtual std::string GetPropertyName(std::int32_t index) = 0;                            // 15
  virtual util::Ref<IRTTIData> GetPropertyValue(std::int32_t index) = 0;                  // 16
  virtual void SetPropertyByName(const std::string& name, IRTTIData* value) = 0;          // 17
  virtual void SetPropertyValue(std::int32_t index, IRTTIData* value) = 0;                // 18
};

class IOCLAny : public virtual IRTTIClassInstance {
public:
  static constexpr util::Guid IID = util::MakeGuid("{B5E1C99E-08A7-4812-9229-EC4170B75A10}");
  static const TInterfaceDescription Description;

  virtual util::Ref<IOCLSet> allInstances() = 0;                          // 19
  virtual std::string Display() = 0;                                      // 20
  virtual bool GetunDefined() = 0;                                        // 21
  virtual util::Ref<IOCLBoolean> oclIsDefined() = 0;                      // 22
  virtual util::Ref<IOCLBoolean> oclIsInState(IOCLString* statename) = 0; // 23
  virtual util::Ref<IOCLBoolean> oclIsKindOf(IOCLString* typeName) = 0;   // 24
  // Object identity: true exactly when o is this object.
  virtual util::Ref<IOCLBoolean> _EQ_(IOCLAny* o) = 0;  // 25
  virtual util::Ref<IOCLBoolean> _NE_(IOCLAny* o) = 0;  // 26
  // Added later: at the positions of kLaterPositionBase (InterfaceDescription.h) in every value
  // interface. The instance type's own name is `typeName`; a value that is a `typeName` (itself or
  // by an ancestor), else no value; an undefined instance (the value of an unknown condition).
  virtual util::Ref<IOCLBoolean> oclIsTypeOf(IOCLString* typeName) = 0;  // 128
  virtual util::Ref<IOCLAny> oclAsType(IOCLString* typeName) = 0;        // 129
  virtual util::Ref<IOCLBoolean> oclIsInvalid() = 0;                     // 130
};

class IOCLBoolean : public virtual IOCLAny {
public:
  static constexpr util::Guid IID = util::MakeGuid("{263CF0CD-7B93-4516-AF0D-281CF98DE623}");
  static const TInterfaceDescription Description;
  // The identity comparison of IOCLAny stays reachable beside the typed one.
  using IOCLAny::_EQ_;
  using IOCLAny::_NE_;

  // Unknown raises "unable to convert extended boolean "unknown" value".
  virtual bool GetasBoolean() = 0;                                   // 27
  virtual TRTTIExtendedBoolean GetasExtendedBoolean() = 0;           // 28
  virtual util::Ref<IOCLBoolean> implies(IOCLBoolean* rhs) = 0;     // 29
  virtual void SetasBoolean(bool value) = 0;                         // 30
  virtual void SetasExtendedBoolean(TRTTIExtendedBoolean value) = 0; // 31
  virtual util::Ref<IOCLBoolean> _AND_(IOCLBoolean* rhs) = 0;        // 32
  virtual util::Ref<IOCLBoolean> _EQ_(IOCLBoolean* rhs) = 0;         // 33
  virtual util::Ref<IOCLBoolean> _NE_(IOCLBoolean* rhs) = 0;         // 34
  virtual util::Ref<IOCLBoolean> _NOT_() = 0;                        // 35
  virtual util::Ref<IOCLBoolean> _OR_(IOCLBoolean* rhs) = 0;         // 36
  virtual util::Ref<IOCLBoolean> _XOR_(IOCLBoolean* rhs) = 0;        // 37
};

class IOCLReal : public virtual IOCLAny {
public:
  static constexpr util::Guid IID = util::MakeGuid("{2C40B6D1-3FDE-480F-AD7B-DE1758E006FC}");
  static const TInterfaceDescription Description;
  // The identity comparison of IOCLAny stays reachable beside the typed one.
  using IOCLAny::_EQ_;
  using IOCLAny::_NE_;

  virtual util::Ref<IOCLReal> abs() = 0;                             // 27
  virtual util::Ref<IOCLReal> floor() = 0;                           // 28
  virtual long double GetasExtended() = 0;                           // 29
  virtual util::Ref<IOCLReal> max(IOCLReal* rhs) = 0;                // 30
  virtual util::Ref<IOCLReal> min(IOCLReal* rhs) = 0;                // 31
  virtual util::Ref<IOCLReal> round() = 0;                           // 32
  virtual void SetasExtended(long double value) = 0;                 // 33
  virtual util::Ref<IOCLString> toChar() = 0;                        // 34
  virtual util::Ref<IOCLString> toCharFormat(IOCLInteger* decimalPlaces) = 0;  // 35
  virtual util::Ref<IOCLReal> _ADD_(IOCLReal* rhs) = 0;              // 36
  virtual util::Ref<IOCLReal> _DIVIDE_(IOCLReal* rhs) = 0;           // 37
  virtual util::Ref<IOCLBoolean> _EQ_(IOCLReal* rhs) = 0;            // 38
  virtual util::Ref<IOCLBoolean> _GE_(IOCLReal* rhs) = 0;            // 39
  virtual util::Ref<IOCLBoolean> _GT_(IOCLReal* rhs) = 0;            // 40
  virtual util::Ref<IOCLBoolean> _LE_(IOCLReal* rhs) = 0;            // 41
  virtual util::Ref<IOCLBoolean> _LT_(IOCLReal* rhs) = 0;            // 42
  virtual util::Ref<IOCLReal> _MULTIPLY_(IOCLReal* rhs) = 0;         // 43
  virtual util::Ref<IOCLReal> _NEGATE_() = 0;                        // 44
  virtual util::Ref<IOCLBoolean> _NE_(IOCLReal* rhs) = 0;            // 45
  virtual util::Ref<IOCLReal> _SUBTRACT_(IOCLReal* rhs) = 0;         // 46
};

class IOCLInteger : public virtual IOCLReal {
public:
  static constexpr util::Guid IID = util::MakeGuid("{7BA8AA21-21C8-44A8-B1FA-E708342353CD}");
  static const TInterfaceDescription Description;

  virtual util::Ref<IOCLInteger> Integer_abs() = 0;                        // 47 abs
  // The held value rounded to the nearest integer, ties to even.
  virtual std::int64_t GetasInt64() = 0;                                   // 48
  virtual util::Ref<IOCLInteger> Integer_max(IOCLInteger* rhs) = 0;        // 49 max
  virtual util::Ref<IOCLInteger> Integer_min(IOCLInteger* rhs) = 0;        // 50 min
  virtual void SetasInt64(std::int64_t value) = 0;                         // 51
  virtual util::Ref<IOCLString> Integer_toChar() = 0;                      // 52 toChar
  virtual util::Ref<IOCLInteger> Integer_ADD_(IOCLInteger* rhs) = 0;       // 53 _ADD_
  virtual util::Ref<IOCLInteger> _DIV_(IOCLInteger* rhs) = 0;              // 54
  virtual util::Ref<IOCLInteger> _MOD_(IOCLInteger* rhs) = 0;              // 55
  virtual util::Ref<IOCLInteger> Integer_MULTIPLY_(IOCLInteger* rhs) = 0;  // 56 _MULTIPLY_
  virtual util::Ref<IOCLInteger> Integer_NEGATE_() = 0;                    // 57 _NEGATE_
  virtual util::Ref<IOCLInteger> Integer_SUBTRACT_(IOCLInteger* rhs) = 0;  // 58 _SUBTRACT_
};

class IOCLString : public virtual IOCLAny {
public:
  static constexpr util::Guid IID = util::MakeGuid("{A668974E-1CF9-4049-B99A-F0D64C532425}");
  static const TInterfaceDescription Description;
  // The identity comparison of IOCLAny stays reachable beside the typed one.
  using IOCLAny::_EQ_;
  using IOCLAny::_NE_;

  virtual util::Ref<IOCLString> concat(IOCLString* rhs) = 0;                             // 27
  std::string GetasString() override = 0;                                                // 28
  virtual util::Ref<IOCLString> lpad(IOCLInteger* size, IOCLString* padChar) = 0;        // 29
  virtual util::Ref<IOCLString> ltrim(IOCLString* trimChars) = 0;                        // 30
  virtual util::Ref<IOCLString> replace(IOCLString* replaceThis, IOCLString* withThis) = 0;  // 31
  virtual util::Ref<IOCLString> rpad(IOCLInteger* size, IOCLString* padChar) = 0;        // 32
  virtual util::Ref<IOCLString> rtrim(IOCLString* trimChars) = 0;                        // 33
  void SetasString(const std::string& value) override = 0;                               // 34
  virtual util::Ref<IOCLInteger> size() = 0;                                             // 35
  virtual util::Ref<IOCLString> substring(IOCLInteger* lower, IOCLInteger* upper) = 0;   // 36
  virtual util::Ref<IOCLInteger> toInteger() = 0;                                        // 37
  virtual util::Ref<IOCLString> toLower() = 0;                                           // 38
  virtual util::Ref<IOCLReal> toReal() = 0;                                              // 39
  virtual util::Ref<IOCLString> toUpper() = 0;                                           // 40
  virtual util::Ref<IOCLBoolean> _EQ_(IOCLString* rhs) = 0;                              // 41
  virtual util::Ref<IOCLBoolean> _NE_(IOCLString* rhs) = 0;                              // 42
  // Comparisons by code point (the bytes as unsigned numbers), a shorter text first on a tie.
  virtual util::Ref<IOCLBoolean> _LT_(IOCLString* rhs) = 0;                              // 43
  virtual util::Ref<IOCLBoolean> _LE_(IOCLString* rhs) = 0;                              // 44
  virtual util::Ref<IOCLBoolean> _GT_(IOCLString* rhs) = 0;                              // 45
  virtual util::Ref<IOCLBoolean> _GE_(IOCLString* rhs) = 0;                              // 46
  virtual util::Ref<IOCLString> _ADD_(IOCLString* rhs) = 0;                              // 47 concat
  // The 1-based position of the first occurrence of s, 0 when there is none (1 for "").
  virtual util::Ref<IOCLInteger> indexOf(IOCLString* s) = 0;                             // 48
  // The character at 1-based i; no value outside 1 .. size.
  virtual util::Ref<IOCLString> at(IOCLInteger* i) = 0;                                  // 49
  virtual util::Ref<IOCLSequence> characters() = 0;                                      // 50
  virtual util::Ref<IOCLBoolean> startsWith(IOCLString* s) = 0;                          // 51
  virtual util::Ref<IOCLBoolean> endsWith(IOCLString* s) = 0;                            // 52
  // Without the blanks and control characters at both ends.
  virtual util::Ref<IOCLString> trim() = 0;                                              // 53
  // Equal after mapping A-Z to a-z.
  virtual util::Ref<IOCLBoolean> equalsIgnoreCase(IOCLString* s) = 0;                    // 54
};

class IOCLCollection : public virtual IOCLAny {
public:
  static constexpr util::Guid IID = util::MakeGuid("{B0A38DD6-FFC9-47DD-A621-86B2810AA01F}");
  static const TInterfaceDescription Description;
  // The identity comparison of IOCLAny stays reachable beside the typed one.
  using IOCLAny::_EQ_;
  using IOCLAny::_NE_;

  virtual void Add(IOCLAny* value) = 0;                                        // 27 host side
  virtual util::Ref<IOCLBoolean> excludes(IOCLAny* o) = 0;                     // 28
  virtual util::Ref<IOCLBoolean> excludesAll(IOCLCollection* o) = 0;           // 29
  virtual util::Ref<IFastIterator> FastIterator() = 0;                         // 30 host side
  virtual util::Ref<IOCLBoolean> includes(IOCLAny* o) = 0;                     // 31
  virtual util::Ref<IOCLBoolean> includesAll(IOCLCollection* o) = 0;          // 32
  // Executed by the VM; called directly they answer false.
  virtual util::Ref<IOCLBoolean> _COLLECTOP_exists(IOCLAny* e) = 0;            // 33
  virtual util::Ref<IOCLBoolean> _COLLECTOP_forAll(IOCLAny* e) = 0;            // 34
  virtual std::int32_t GetCount() = 0;                                         // 35 host side
  // The element at 0-based `index`; no value for an empty entry or beyond the end.
  virtual util::Ref<IOCLAny> GetItems(std::int32_t index) = 0;                 // 36 host side
  virtual util::Ref<IOCLBoolean> isEmpty() = 0;                                // 37
  // For each element: element := it, accumulator := vm->Execute(thunkAddr); afterwards element
  // holds no value.
  virtual void iterate(util::Ref<IOCLAny>& element, util::Ref<IOCLAny>& accumulator, std::int32_t thunkAddr,
                       IOCLExecutor* vm) = 0;                                  // 38 host side
  virtual util::Ref<IOCLIterator> Iterator(bool stable) = 0;                   // 39
  virtual util::Ref<IOCLBoolean> notEmpty() = 0;                               // 40
  virtual void SetCount(std::int32_t value) = 0;                               // 41 host side
  virtual void SetItems(std::int32_t index, IOCLAny* value) = 0;               // 42 host side
  virtual util::Ref<IOCLInteger> size() = 0;                                   // 43
  virtual util::Ref<IOCLReal> sum() = 0;                                       // 44
  virtual util::Ref<IOCLInteger> _count_(IOCLAny* o) = 0;                      // 45
  virtual util::Ref<IOCLBoolean> _EQ_(IOCLCollection* o) = 0;                  // 46
  virtual util::Ref<IOCLBoolean> _NE_(IOCLCollection* o) = 0;                  // 47
  // Added later: at the same positions in Set, Bag and Sequence (kLaterPositionBase,
  // InterfaceDescription.h), after IOCLAny's. The iterators any, one, isUnique, sortedBy,
  // collectNested and closure follow (137-142); the VM runs them.
  virtual util::Ref<IOCLInteger> count(IOCLAny* o) = 0;                        // 131
  virtual util::Ref<IOCLSet> asSet() = 0;                                      // 132
  virtual util::Ref<IOCLBag> asBag() = 0;                                      // 133
  // A Set's or Bag's elements in the order they were added.
  virtual util::Ref<IOCLSequence> asSequence() = 0;                            // 134
  // The largest (smallest) element by `<` of numbers, or of texts by code point, the first of
  // equal ones; no value for an empty collection. Elements without a value are passed over;
  // elements that are neither all numbers nor all texts raise EOCLException.
  virtual util::Ref<IOCLAny> max() = 0;                                        // 135
  virtual util::Ref<IOCLAny> min() = 0;                                        // 136
  // (137-142: the iterators the machine runs inline)
  // The Set of Tuples (first, second) of every element with every element of c2; no value
  // without c2.
  virtual util::Ref<IOCLSet> product(IOCLCollection* c2) = 0;                   // 143
};

// The binary operations (union, intersection, symmetricDifference, -) take the argument as the
// collection it is, whichever overload names its kind: the result follows the kinds of both
// operands (TOCLCollection::Union, Intersection), so their results are declared as collections
// here.
class IOCLSet : public virtual IOCLCollection {
public:
  static constexpr util::Guid IID = util::MakeGuid("{78E7E08A-2156-448F-AA3F-1372AED0585B}");
  static const TInterfaceDescription Description;

  virtual util::Ref<IOCLSet> Set_COLLECTOP_select(IOCLAny* e) = 0;                     // 48
  virtual util::Ref<IOCLSet> Set_COLLECTOP_reject(IOCLAny* e) = 0;                     // 49
  virtual util::Ref<IOCLSet> Set_including(IOCLAny* e) = 0;                            // 50
  virtual util::Ref<IOCLSet> Set_excluding(IOCLAny* e) = 0;                            // 51
  virtual util::Ref<IOCLSet> Set_flatten() = 0;                                        // 52
  virtual util::Ref<IOCLCollection> Set_unionBag(IOCLCollection* b) = 0;               // 53 union
  virtual util::Ref<IOCLCollection> Set_unionSet(IOCLCollection* s) = 0;               // 54 union
  virtual util::Ref<IOCLCollection> Set_intersectionBag(IOCLCollection* b) = 0;        // 55 intersection
  virtual util::Ref<IOCLCollection> Set_intersectionSet(IOCLCollection* s) = 0;        // 56 intersection
  virtual util::Ref<IOCLCollection> Set_symmetricDifference(IOCLCollection* s) = 0;    // 57
  virtual util::Ref<IOCLBag> Set_COLLECTOP_collect(IOCLAny* e) = 0;                    // 58
  virtual util::Ref<IOCLCollection> Set_SUBTRACT_(IOCLCollection* s) = 0;              // 59 _SUBTRACT_
};

class IOCLBag : public virtual IOCLCollection {
public:
  static constexpr util::Guid IID = util::MakeGuid("{C9ACF637-AE06-4CD8-8F7B-D70A8DEE6294}");
  static const TInterfaceDescription Description;

  virtual util::Ref<IOCLBag> Bag_excluding(IOCLAny* e) = 0;                            // 48
  virtual util::Ref<IOCLBag> Bag_flatten() = 0;                                        // 49
  virtual util::Ref<IOCLBag> Bag_including(IOCLAny* e) = 0;                            // 50
  virtual util::Ref<IOCLBag> Bag_insertAt(IOCLInteger* i, IOCLAny* o) = 0;             // 51
  virtual util::Ref<IOCLCollection> Bag_intersectionSet(IOCLCollection* s) = 0;        // 52 intersection
  virtual util::Ref<IOCLCollection> Bag_intersectionBag(IOCLCollection* b) = 0;        // 53 intersection
  virtual util::Ref<IOCLCollection> Bag_unionSet(IOCLCollection* s) = 0;               // 54 union
  virtual util::Ref<IOCLCollection> Bag_unionBag(IOCLCollection* b) = 0;               // 55 union
  virtual util::Ref<IOCLBag> Bag_COLLECTOP_reject(IOCLAny* e) = 0;                     // 56
  virtual util::Ref<IOCLBag> Bag_COLLECTOP_select(IOCLAny* e) = 0;                     // 57
  virtual util::Ref<IOCLBag> Bag_COLLECTOP_collect(IOCLAny* e) = 0;                    // 58
};

class IOCLSequence : public virtual IOCLCollection {
public:
  static constexpr util::Guid IID = util::MakeGuid("{B4C3D057-B29D-44FD-AE3F-CF325F253C2A}");
  static const TInterfaceDescription Description;

  virtual util::Ref<IOCLSequence> Sequence_append(IOCLAny* o) = 0;                          // 48
  virtual util::Ref<IOCLSequence> Sequence_prepend(IOCLAny* o) = 0;                         // 49
  virtual util::Ref<IOCLAny> Sequence_at(IOCLInteger* i) = 0;                               // 50
  virtual util::Ref<IOCLSequence> Sequence_subSequence(IOCLInteger* lower, IOCLInteger* upper) = 0;  // 51
  virtual util::Ref<IOCLSequence> Sequence_excluding(IOCLAny* e) = 0;                       // 52
  virtual util::Ref<IOCLAny> Sequence_first() = 0;                                          // 53
  virtual util::Ref<IOCLAny> Sequence_last() = 0;                                           // 54
  virtual util::Ref<IOCLSequence> Sequence_flatten() = 0;                                   // 55
  virtual util::Ref<IOCLSequence> Sequence_including(IOCLAny* e) = 0;                       // 56
  virtual util::Ref<IOCLInteger> Sequence_indexOf(IOCLAny* o) = 0;                          // 57
  virtual util::Ref<IOCLCollection> Sequence_union(IOCLCollection* b) = 0;                  // 58
  virtual util::Ref<IOCLSequence> Sequence_COLLECTOP_collect(IOCLAny* e) = 0;               // 59
  virtual util::Ref<IOCLSequence> Sequence_COLLECTOP_reject(IOCLAny* e) = 0;                // 60
  virtual util::Ref<IOCLSequence> Sequence_COLLECTOP_select(IOCLAny* e) = 0;                // 61
  virtual util::Ref<IOCLSequence> Sequence_reverse() = 0;                                   // 62
  // o inserted at 1-based i (1 .. size + 1); no value for another position.
  virtual util::Ref<IOCLSequence> Sequence_insertAt(IOCLInteger* i, IOCLAny* o) = 0;        // 63
};

// A tuple, and the storage of every model instance without a native implementation.
class IOCLTuple : public virtual IOCLAny {
public:
  static constexpr util::Guid IID = util::MakeGuid("{02CE128E-DD30-4993-873F-3415D36AAB7F}");
  static const TInterfaceDescription Description;
};

class IOCLIterator : public virtual IOCLAny {
public:
  static constexpr util::Guid IID = util::MakeGuid("{AB4A9121-B62A-490D-836F-0624E038C387}");
  static const TInterfaceDescription Description;

  virtual bool at_end() = 0;                                          // 27 host side
  virtual util::Ref<IOCLAny> get_element() = 0;                       // 28
  // At the end: theElement := no value, answers true; otherwise theElement := the element at
  // the position, the position advances, answers false.
  virtual bool get_next_element(util::Ref<IOCLAny>& theElement) = 0;  // 29 host side
  virtual util::Ref<IOCLBoolean> is_stable() = 0;                     // 30
  virtual void next_position() = 0;                                   // 31 host side
  virtual void replace_element(IOCLAny* element) = 0;                 // 32 host side
  virtual void reset() = 0;                                           // 33 host side
};

// The VM's iterator: one call fetches and advances.
class IFastIterator : public virtual util::IInterface {
public:
  static constexpr util::Guid IID = util::MakeGuid("{9CB21584-9C7E-4B76-A466-8157C46A3DBB}");
  static const TInterfaceDescription Description;

  virtual util::Ref<IOCLAny> Current() = 0;  // 3 the element fetched last
  // Fetches the next element into Current; true exactly when nothing was left to fetch.
  virtual bool Next() = 0;                   // 4
};

// The data view of a collection for the instance loader and the explorers.
class IOCLCollectionData : public virtual IRTTIData {
public:
  static constexpr util::Guid IID = util::MakeGuid("{371DBF6C-F5AA-40FF-93D9-612DA9ECEBAD}");
  static const TInterfaceDescription Description;

  virtual void AddDataItem(IRTTIData* value) = 0;                          // 13
  // A new default value of the element type, appended; answers it.
  virtual util::Ref<IRTTIData> AddNewMember() = 0;                         // 14
  virtual std::int32_t GetCount() = 0;                                     // 15
  virtual util::Ref<IRTTIData> GetDataItem(std::int32_t index) = 0;        // 16
  virtual void SetCount(std::int32_t value) = 0;                           // 17
  virtual void SetDataItem(std::int32_t index, IRTTIData* value) = 0;      // 18
};

}  // namespace gello
