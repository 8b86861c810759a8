// RuntimeEnvironment: starts the runtime before the first test and stops it after the last, so
// leak checking sees the registry and the shared Booleans released.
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
