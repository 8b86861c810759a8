// BuiltinResources: registering the built-in tables and finding one by its name and type.
#include "parser/BuiltinResources.h"

#include <algorithm>
#include <mutex>
#include <vector>

#include <strings.h>

namespace parser {
namespace {

// The blocks registered so far, in registration order. The fronts of different documents may be
// created from more than one thread, so the list is guarded.
struct Registry {
  std::mutex mutex;
  std::vector<std::span<const BuiltinResource>> blockSets;
};

Registry& TheRegistry() {
  static Registry registry;
  return registry;
}

}  // namespace

void RegisterBuiltinResources(std::span<const BuiltinResource> blocks) {
  Registry& registry = TheRegistry();
  std::lock_guard<std::mutex> lock(registry.mutex);
  auto same = [&](std::span<const BuiltinResource> set) { return set.data() == blocks.data(); };
  if (std::none_of(registry.blockSets.begin(), registry.blockSets.end(), same)) registry.blockSets.push_back(blocks);
}

const BuiltinResource* FindBuiltinResource(const char* name, const char* type) {
  if (!name || !type) return nullptr;
  Registry& registry = TheRegistry();
  std::lock_guard<std::mutex> lock(registry.mutex);
  for (std::span<const BuiltinResource> set : registry.blockSets)
    for (const BuiltinResource& r : set)
      if (::strcasecmp(r.name, name) == 0 && ::strcasecmp(r.type, type) == 0) return &r;
  return nullptr;
}

}  // namespace parser
