// Ordering: the order `<` gives run-time values where an operation picks or sorts by it (max, min,
// sortedBy): numbers by value, an Integer and a Real compared as numbers, and Strings by code point.
#pragma once

#include "gello/runtime/ValueInterfaces.h"

namespace gello {

// -1, 0 or 1 as `a` sorts before, with or after `b`. Two values that are not both numbers or both
// Strings (no value among them) raise EOCLException naming both: an order the values do not have
// is never made up.
int CompareOCLValues(IOCLAny* a, IOCLAny* b);

}  // namespace gello
