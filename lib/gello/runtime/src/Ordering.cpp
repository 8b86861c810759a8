// Ordering: numbers by value and Strings by code point; any other pair is refused.
#include "gello/runtime/Ordering.h"

#include "gello/runtime/Values.h"

#include <string>

namespace gello {

namespace {

// Formats one operand for the error message as its token form followed by its class name in
// parentheses; a null pointer prints as "null".
std::string Described(IOCLAny* value) {
  return value ? value->GetasToken() + " (" + ValueClassName(value) + ")" : std::string("null");
}

}  // namespace

int CompareOCLValues(IOCLAny* a, IOCLAny* b) {
  // Both operands must answer IOCLReal for this branch to apply; they are compared as long double,
  // so 2 against 3 gives -1.
  if (auto x = util::Query<IOCLReal>(a), y = util::Query<IOCLReal>(b); x && y) {
    long double u = x->GetasExtended(), v = y->GetasExtended();
    return u < v ? -1 : v < u ? 1 : 0;
  }
  if (auto x = util::Query<IOCLString>(a), y = util::Query<IOCLString>(b); x && y) {
    int order = x->GetasString().compare(y->GetasString());
    // std::string::compare may return any negative or positive number, so the result is folded to
    // -1, 0 or 1.
    return order < 0 ? -1 : order > 0 ? 1 : 0;
  }
  throw EOCLException("the values " + Described(a) + " and " + Described(b) +
                      " cannot be ordered: only numbers or only Strings can");
}

}  // namespace gello
