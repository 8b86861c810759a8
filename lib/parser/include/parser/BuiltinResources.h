// BuiltinResources: the parser tables compiled into the program as named byte blocks.
//
// The table generator (tools/tablegen) writes one source file that defines kBuiltinResources;
// the table loaders find a block by name and type ("BIN"), as the original program found its
// module resources.
#pragma once

#include <cstddef>

namespace parser {

struct BuiltinResource {
  const char* name;            // e.g. "GELLO_REV2A_NORW_LEX"
  const char* type;            // "BIN"
  const unsigned char* data;
  std::size_t size;
};

extern const BuiltinResource kBuiltinResources[];
extern const std::size_t kBuiltinResourceCount;

// The block with exactly this name and type (names compare case-insensitively, as resource
// names do), or null.
const BuiltinResource* FindBuiltinResource(const char* name, const char* type);

}  // namespace parser
