// BuiltinResources: finding a parser table compiled into the program by its name and type.
#include "parser/BuiltinResources.h"

#include <strings.h>

namespace parser {

const BuiltinResource* FindBuiltinResource(const char* name, const char* type) {
  if (!name || !type) return nullptr;
  for (std::size_t i = 0; i < kBuiltinResourceCount; ++i) {
    const BuiltinResource& r = kBuiltinResources[i];
    if (::strcasecmp(r.name, name) == 0 && ::strcasecmp(r.type, type) == 0) return &r;
  }
  return nullptr;
}

}  // namespace parser
