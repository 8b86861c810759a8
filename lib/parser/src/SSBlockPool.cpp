// SSBlockPool: size classes, slabs and free lists of the engine's block pool.
#include "parser/SSBlockPool.h"

#include <new>

#if defined(__SANITIZE_ADDRESS__)
#define GELLO_POOL_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define GELLO_POOL_ASAN 1
#endif
#endif

#ifdef GELLO_POOL_ASAN
#include <sanitizer/asan_interface.h>
#endif

namespace parser {

// In use, a block's header names its pool (null: a heap block); on a free list it links the
// next free block of the same size class.
struct SSBlockPool::Header {
  union {
    SSBlockPool* pool;
    Header* next;
  };
  std::uint32_t sizeClass;
};

namespace {

// The address sanitizer sees a block on a free list as freed memory, so a use after release is
// still caught although the block is not given back to the heap.
void PoisonPayload([[maybe_unused]] void* payload, [[maybe_unused]] std::size_t size) {
#ifdef GELLO_POOL_ASAN
  ASAN_POISON_MEMORY_REGION(payload, size);
#endif
}

void UnpoisonPayload([[maybe_unused]] void* payload, [[maybe_unused]] std::size_t size) {
#ifdef GELLO_POOL_ASAN
  ASAN_UNPOISON_MEMORY_REGION(payload, size);
#endif
}

}  // namespace

SSBlockPool::~SSBlockPool() {
  // The slabs go back to the heap whole; their blocks must not look freed to the sanitizer then.
  for (auto& slab : slabs_) UnpoisonPayload(slab.get(), kSlabSize);
}

void SSBlockPool::Close() {
  closed_ = true;
  if (inUse_ == 0) delete this;
}

void* SSBlockPool::Allocate(std::size_t size) {
  std::size_t total = size + kHeaderSize;
  if (total > kMaxPooledBlock) return AllocateUnpooled(size);
  std::size_t sizeClass = (total - 1) / kSizeStep;
  Header* header = freeLists_[sizeClass];
  if (header) freeLists_[sizeClass] = header->next;
  else header = Carve(sizeClass);
  header->pool = this;
  header->sizeClass = std::uint32_t(sizeClass);
  ++inUse_;
  void* payload = reinterpret_cast<unsigned char*>(header) + kHeaderSize;
  UnpoisonPayload(payload, (sizeClass + 1) * kSizeStep - kHeaderSize);
  return payload;
}

SSBlockPool::Header* SSBlockPool::Carve(std::size_t sizeClass) {
  std::size_t blockSize = (sizeClass + 1) * kSizeStep;
  if (std::size_t(slabEnd_ - slabNext_) < blockSize) {
    // Every block is built by whoever takes it: the slab needs no zeroing.
    slabs_.push_back(std::make_unique_for_overwrite<unsigned char[]>(kSlabSize));
    slabNext_ = slabs_.back().get();
    slabEnd_ = slabNext_ + kSlabSize;
  }
  auto* header = reinterpret_cast<Header*>(slabNext_);
  slabNext_ += blockSize;
  return header;
}

void SSBlockPool::Return(Header* header) {
  std::size_t sizeClass = header->sizeClass;
  PoisonPayload(reinterpret_cast<unsigned char*>(header) + kHeaderSize, (sizeClass + 1) * kSizeStep - kHeaderSize);
  header->next = freeLists_[sizeClass];
  freeLists_[sizeClass] = header;
  if (--inUse_ == 0 && closed_) delete this;
}

void* SSBlockPool::AllocateUnpooled(std::size_t size) {
  static_assert(sizeof(Header) <= kHeaderSize, "the header keeps the payload aligned");
  auto* header = static_cast<Header*>(::operator new(size + kHeaderSize));
  header->pool = nullptr;
  header->sizeClass = 0;
  return reinterpret_cast<unsigned char*>(header) + kHeaderSize;
}

void SSBlockPool::Free(void* block) {
  if (!block) return;
  auto* header = reinterpret_cast<Header*>(static_cast<unsigned char*>(block) - kHeaderSize);
  if (SSBlockPool* pool = header->pool) pool->Return(header);
  else ::operator delete(header);
}

}  // namespace parser
