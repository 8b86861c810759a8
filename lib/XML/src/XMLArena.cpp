// XMLArena: chunked memory of a document's tree, and the placement of tree objects and list arrays.
#include "XMLArena.h"

#include <algorithm>
#include <new>

#if defined(__SANITIZE_ADDRESS__)
#define GELLO_ARENA_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define GELLO_ARENA_ASAN 1
#endif
#endif

#ifdef GELLO_ARENA_ASAN
#include <sanitizer/asan_interface.h>
#endif

namespace xml {

namespace {

// Every tree object is preceded by the arena it lives in (null: the heap), so delete knows
// whether to free it. The tree's classes need no more than pointer alignment, which the tag keeps.
constexpr std::size_t kTagSize = sizeof(TXMLArena*);
static_assert(alignof(TXMLDoc) <= kTagSize && alignof(TXMLNode) <= kTagSize && alignof(TXMLTextNode) <= kTagSize &&
                  alignof(TXMLCommentNode) <= kTagSize && alignof(TXMLAttribute) <= kTagSize &&
                  alignof(TXMLAttributeList) <= kTagSize && alignof(TXMLNodeList) <= kTagSize,
              "tree objects fit the alignment the tag leaves them");

TXMLArena*& TagOf(void* object) {
  return *reinterpret_cast<TXMLArena**>(static_cast<unsigned char*>(object) - kTagSize);
}

void* Tagged(void* block, TXMLArena* arena) {
  void* object = static_cast<unsigned char*>(block) + kTagSize;
  TagOf(object) = arena;
  return object;
}

}  // namespace

// ---- TXMLArena ---------------------------------------------------------------------------------

TXMLArena::~TXMLArena() {
#ifdef GELLO_ARENA_ASAN
  for (const Chunk& chunk : chunks_) ASAN_UNPOISON_MEMORY_REGION(chunk.bytes.get(), chunk.size);
#endif
}

void* TXMLArena::Allocate(std::size_t bytes) {
  bytes = (std::max<std::size_t>(bytes, 1) + kAlignment - 1) & ~(kAlignment - 1);
  if (std::size_t(end_ - next_) < bytes) AddChunk(bytes);
  void* p = next_;
  next_ += bytes;
#ifdef GELLO_ARENA_ASAN
  ASAN_UNPOISON_MEMORY_REGION(p, bytes);  // it may have been handed out and retired before a rewind
#endif
  return p;
}

// The next chunk after the one in use when it is large enough, otherwise a new one put there.
void TXMLArena::AddChunk(std::size_t atLeast) {
  if (chunksInUse_ == chunks_.size() || chunks_[chunksInUse_].size < atLeast) {
    std::size_t size = std::max(kChunkSize, atLeast);
    // Not value-initialised: the memory is written before it is read.
    Chunk chunk{std::unique_ptr<unsigned char[]>(new unsigned char[size]), size};
#ifdef GELLO_ARENA_ASAN
    ASAN_POISON_MEMORY_REGION(chunk.bytes.get(), size);
#endif
    chunks_.insert(chunks_.begin() + std::ptrdiff_t(chunksInUse_), std::move(chunk));
  }
  const Chunk& chunk = chunks_[chunksInUse_++];
  next_ = chunk.bytes.get();
  end_ = next_ + chunk.size;
}

void TXMLArena::Rewind(TPosition position) {
#ifdef GELLO_ARENA_ASAN
  for (std::size_t i = position.chunksInUse; i < chunksInUse_; ++i)
    ASAN_POISON_MEMORY_REGION(chunks_[i].bytes.get(), chunks_[i].size);
  if (position.next) ASAN_POISON_MEMORY_REGION(position.next, std::size_t(ChunkEnd(position.chunksInUse) - position.next));
#endif
  chunksInUse_ = position.chunksInUse;
  next_ = position.next;
  end_ = position.next ? ChunkEnd(chunksInUse_) : nullptr;
}

unsigned char* TXMLArena::ChunkEnd(std::size_t chunksInUse) const {
  const Chunk& chunk = chunks_[chunksInUse - 1];
  return chunk.bytes.get() + chunk.size;
}

void TXMLArena::Retire([[maybe_unused]] void* p, [[maybe_unused]] std::size_t bytes) {
#ifdef GELLO_ARENA_ASAN
  ASAN_POISON_MEMORY_REGION(p, bytes);
#endif
}

// ---- list arrays -------------------------------------------------------------------------------

void* detail::ArenaAllocate(TXMLArena* arena, std::size_t bytes) {
  return arena ? arena->Allocate(bytes) : ::operator new(bytes);
}

void detail::ArenaFree(TXMLArena* arena, void* p, std::size_t bytes) {
  if (arena) TXMLArena::Retire(p, bytes);
  else ::operator delete(p);
}

// ---- tree objects ------------------------------------------------------------------------------

void* TXMLObj::operator new(std::size_t size) { return Tagged(::operator new(size + kTagSize), nullptr); }

void* TXMLObj::operator new(std::size_t size, TXMLArena& arena) {
  return Tagged(arena.Allocate(size + kTagSize), &arena);
}

void TXMLObj::operator delete(void* p, std::size_t size) {
  if (!p) return;
  if (TagOf(p)) TXMLArena::Retire(static_cast<unsigned char*>(p) - kTagSize, size + kTagSize);
  else ::operator delete(static_cast<unsigned char*>(p) - kTagSize);
}

void TXMLObj::operator delete(void* p, TXMLArena&) { TXMLObj::operator delete(p, std::size_t(0)); }

}  // namespace xml
