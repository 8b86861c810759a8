// InstanceEnvironment: starts the runtime before the first test and stops it after the last, so
// leak checking sees every loaded instance released.
#include "gello/runtime/Registry.h"

#include <gtest/gtest.h>

namespace {

class InstanceEnvironment : public ::testing::Environment {
public:
  void SetUp() override { gello::StartRuntime(); }
  void TearDown() override { gello::StopRuntime(); }
};

[[maybe_unused]] const ::testing::Environment* const kRuntime =
    ::testing::AddGlobalTestEnvironment(new InstanceEnvironment);

}  // namespace
