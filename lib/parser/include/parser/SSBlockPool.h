// SSBlockPool: free lists of small blocks for the engine's short-lived objects (lexemes, stack elements).
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace parser {

// A scan or a parse makes and drops a lexeme per token and a stack element per shift and per
// reduction; taking those blocks from a free list instead of the heap is most of the engine's
// speed. Every block, pooled or not, starts with a small header that names its pool (none for a
// heap block), so SSBlockPool::Free releases any block wherever it came from.
//
// A pool belongs to one owner (a scanner, a parser) but can be outlived by its blocks: a lexeme
// held by a parse-tree element may be released after its scanner is gone. The pool counts the
// blocks it has handed out; once its owner has closed it, it deletes itself (and its memory)
// when the last of them comes back. Not thread-safe: the engine runs on one thread.
class SSBlockPool {
public:
  // Blocks up to this size (header included) are pooled; larger ones come from the heap.
  static constexpr std::size_t kMaxPooledBlock = 512;

  // A pool for one owner; close it with Close (SSBlockPoolHandle does).
  static SSBlockPool* Open() { return new SSBlockPool; }
  // The owner lets go: the pool goes as soon as no block of it is in use.
  void Close();

  // `size` bytes aligned for any object, from the pool's free lists.
  void* Allocate(std::size_t size);
  // `size` bytes from the heap, with the header that Free expects.
  static void* AllocateUnpooled(std::size_t size);
  // Releases a block of Allocate or AllocateUnpooled; null is ignored.
  static void Free(void* block);

  std::size_t BlocksInUse() const { return inUse_; }

  SSBlockPool(const SSBlockPool&) = delete;
  SSBlockPool& operator=(const SSBlockPool&) = delete;

private:
  struct Header;
  static constexpr std::size_t kHeaderSize = 16;
  static constexpr std::size_t kSizeStep = 16;
  static constexpr std::size_t kClassCount = kMaxPooledBlock / kSizeStep;
  static constexpr std::size_t kSlabSize = 64 * 1024;

  SSBlockPool() = default;
  ~SSBlockPool();
  // A fresh block of size class `sizeClass`, carved from the current slab.
  Header* Carve(std::size_t sizeClass);
  void Return(Header* header);

  Header* freeLists_[kClassCount] = {};
  std::vector<std::unique_ptr<unsigned char[]>> slabs_;
  unsigned char* slabNext_ = nullptr;
  unsigned char* slabEnd_ = nullptr;
  std::size_t inUse_ = 0;
  bool closed_ = false;
};

// The owner's hold on a pool: opens it on construction and closes it on destruction.
class SSBlockPoolHandle {
public:
  SSBlockPoolHandle() : pool_(SSBlockPool::Open()) {}
  ~SSBlockPoolHandle() { pool_->Close(); }
  SSBlockPoolHandle(const SSBlockPoolHandle&) = delete;
  SSBlockPoolHandle& operator=(const SSBlockPoolHandle&) = delete;

  SSBlockPool& operator*() const { return *pool_; }
  SSBlockPool* operator->() const { return pool_; }
  SSBlockPool* get() const { return pool_; }

private:
  SSBlockPool* pool_;
};

}  // namespace parser
