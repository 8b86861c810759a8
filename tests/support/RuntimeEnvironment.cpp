// RuntimeEnvironment: starts the runtime before the first test of a program and stops it after
// the last, so leak checking sees the registry, the shared Booleans and every loaded value released.
// Linked as object code (a static library would drop it: nothing refers to it by name).
#include "gello/runtime/Registry.h"

#include <gtest/gtest.h>

namespace {

class RuntimeEnvironment : public ::testing::Environment {
public:
  void SetUp() override { gello::StartRuntime(); }
  void TearDown() override { gello::StopRuntime(); }
};

[[maybe_unused]] const ::testing::Environment* const kRuntime =
    ::testing::AddGlobalTestEnvironment(new RuntimeEnvironment);

}  // namespace
