// Equality: what `=` means between run-time values, whatever static types the compiler saw.
//
// Strings compare by text, numbers by value (an Integer equals the Real of the same value, 1 = 1.0),
// Booleans by state. Collections compare by kind and elements: Sequences element by element in
// order, Bags as multisets, Sets as sets; collections of different kinds are unequal, except that
// a collection of the generic kind (its kind lost, as the code of a literal built with the type
// Collection(T) has it) is taken as being of the other's kind. Tuples of the Tuple type are equal
// when they have the same part names with equal values. Everything else (model instances above
// all, which are tuples of their model classes) is equal only to itself. No value equals no value.
#pragma once

#include "gello/runtime/ValueInterfaces.h"

#include <cstdint>
#include <string_view>

namespace gello {

class TOCLAny;

// The runtime's own value object behind an interface, or null (no value, another implementation).
TOCLAny* OCLValueObject(util::IInterface* value);

// The value is a collection in the OCL sense: a Set, Bag, Sequence or generic collection, not a
// tuple (tuples keep their parts in a collection's storage but are single values).
bool IsCollectionValue(IOCLAny* value);

bool OCLValuesEqual(IOCLAny* a, IOCLAny* b);

// One side of `=` prepared once and compared with many values (a Set's adding, includes,
// counting): what kind of equality it takes and the text or number it compares.
class TOCLEqualityProbe {
public:
  explicit TOCLEqualityProbe(IOCLAny* value);
  bool Matches(IOCLAny* other) const;

  enum class TKind : std::uint8_t { NoValue, Identity, Boolean, Number, String, Collection, Tuple };

private:
  IOCLAny* value_;
  TOCLAny* object_;
  TKind kind_;
  TRTTIExtendedBoolean state_ = rtti_unknown;
  long double number_ = 0;
  std::string_view text_;  // a String's text, valid while the String lives (the caller holds it)
};

}  // namespace gello
