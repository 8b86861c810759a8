// BuiltinResources: the registry of the parser tables compiled into the program as named byte blocks.
//
// The table generator (tools/tablegen) embeds each language's scanner and parser tables as byte
// blocks; the language's own library registers them here before its front loads them, and the
// table loaders find a block by name and type ("BIN"), as the original program found its module
// resources. Registration is an explicit call made by the language's front, not a static
// initializer: the linker drops the objects of a static library that nothing references, and an
// initializer in them would never run.
#pragma once

#include <cstddef>
#include <span>

namespace parser {

struct BuiltinResource {
  const char* name;  // e.g. "GELLO_REV2A_NORW_LEX"
  const char* type;  // "BIN"
  const unsigned char* data;
  std::size_t size;
};

// The type of every table block.
inline constexpr const char* kResourceType = "BIN";

// Adds the blocks to the registry; registering the same blocks again changes nothing. The blocks
// must live as long as the program (the generated ones are static data).
void RegisterBuiltinResources(std::span<const BuiltinResource> blocks);

// The registered block with exactly this name and type (names compare case-insensitively, as
// resource names do; the first registered wins), or null.
const BuiltinResource* FindBuiltinResource(const char* name, const char* type);

}  // namespace parser
