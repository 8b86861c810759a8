// BuiltinFunctions: the functions any script calls by name alone, without a receiver, which the
// machine answers itself (the compiler declares them in each compile's Main package, the code
// generator translates their calls).
#pragma once

#include <string_view>

namespace gello {

struct TBuiltinFunction {
  const char* name;
  const char* resultClass;  // the name of a System class
};

// today(): the date of the run as HL7 timestamp text "YYYYMMDD" (fixed for tests by the runner).
inline constexpr TBuiltinFunction kBuiltinFunctions[] = {
    {"today", "String"},
};

// The built-in function called `name`, or nullptr.
inline const TBuiltinFunction* FindBuiltinFunction(std::string_view name) {
  for (const TBuiltinFunction& function : kBuiltinFunctions)
    if (name == function.name) return &function;
  return nullptr;
}

}  // namespace gello
