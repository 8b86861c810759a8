// BlockPoolTest: the engine's block pool (size classes, reuse, heap blocks, blocks that outlive the pool's owner).
#include "parser/SSBlockPool.h"
#include "parser/SSYaccStackElement.h"

#include <gtest/gtest.h>

#include <cstring>
#include <set>

namespace parser::testing {
namespace {

TEST(SSBlockPoolTest, FreedBlocksAreReusedWithinTheirSizeClass) {
  SSBlockPoolHandle pool;
  void* small = pool->Allocate(24);
  void* other = pool->Allocate(100);
  EXPECT_EQ(pool->BlocksInUse(), 2u);
  std::memset(small, 0xAB, 24);
  std::memset(other, 0xCD, 100);
  SSBlockPool::Free(small);
  EXPECT_EQ(pool->BlocksInUse(), 1u);
  // The freed block comes back for a request of its class, not for a larger one.
  void* large = pool->Allocate(200);
  EXPECT_NE(large, small);
  EXPECT_EQ(pool->Allocate(20), small);
  EXPECT_EQ(reinterpret_cast<std::uintptr_t>(large) % 16, 0u);
  for (void* p : {small, other, large}) SSBlockPool::Free(p);
  EXPECT_EQ(pool->BlocksInUse(), 0u);
}

TEST(SSBlockPoolTest, LargeAndUnpooledBlocksComeFromTheHeap) {
  SSBlockPoolHandle pool;
  void* large = pool->Allocate(SSBlockPool::kMaxPooledBlock);
  void* unpooled = SSBlockPool::AllocateUnpooled(40);
  EXPECT_EQ(pool->BlocksInUse(), 0u);
  std::memset(large, 1, SSBlockPool::kMaxPooledBlock);
  std::memset(unpooled, 2, 40);
  SSBlockPool::Free(large);
  SSBlockPool::Free(unpooled);
  SSBlockPool::Free(nullptr);
}

TEST(SSBlockPoolTest, BlocksOutliveTheOwnersHandle) {
  std::set<void*> blocks;
  {
    SSBlockPoolHandle pool;
    for (int i = 0; i < 5000; ++i) blocks.insert(pool->Allocate(std::size_t(8 + i % 300)));
  }
  EXPECT_EQ(blocks.size(), 5000u);
  // The pool goes with its last block; the sanitizer build checks that nothing is lost or reused.
  for (void* p : blocks) SSBlockPool::Free(p);
}

TEST(SSBlockPoolTest, StackElementsGoBackToThePoolTheyCameFrom) {
  SSBlockPoolHandle pool;
  auto* pooled = new (*pool) SSYaccStackElement;
  auto* heap = new SSYaccStackElement;
  EXPECT_EQ(pool->BlocksInUse(), 1u);
  delete heap;
  delete pooled;
  EXPECT_EQ(pool->BlocksInUse(), 0u);
}

}  // namespace
}  // namespace parser::testing
