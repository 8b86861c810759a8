// XMLArena: the memory a document's tree is built in, given back in chunks with the document.
#pragma once

#include "XML/XMLLite.h"

#include <cstddef>
#include <memory>
#include <vector>

namespace xml {

// Hands out memory by moving a pointer through chunks. Memory goes back to the heap only with the
// arena itself; within it, rewinding to a position taken earlier hands out again everything
// allocated since. The chunks are of one modest size, so the heap serves them from memory freed
// by earlier documents instead of mapping fresh pages for every document.
class TXMLArena {
public:
  using TPosition = TXMLArenaPosition;

  TXMLArena() = default;
  ~TXMLArena();
  TXMLArena(const TXMLArena&) = delete;
  TXMLArena& operator=(const TXMLArena&) = delete;

  // `bytes` bytes, aligned for pointers.
  void* Allocate(std::size_t bytes);
  // Marks memory no longer in use (for the address sanitizer: a use after it is caught).
  static void Retire(void* p, std::size_t bytes);

  TPosition Position() const { return {chunksInUse_, next_}; }
  // Everything allocated since `position` is free for the next allocations; the caller has
  // destroyed the objects that lived there. The chunks stay for reuse.
  void Rewind(TPosition position);

private:
  static constexpr std::size_t kAlignment = alignof(void*);
  static constexpr std::size_t kChunkSize = 64 * 1024 - 64;  // leaves room for the heap's header

  void AddChunk(std::size_t atLeast);
  // The end of the last of the first `chunksInUse` chunks.
  unsigned char* ChunkEnd(std::size_t chunksInUse) const;

  struct Chunk {
    std::unique_ptr<unsigned char[]> bytes;
    std::size_t size;
  };
  std::vector<Chunk> chunks_;
  // chunks_[chunksInUse_ - 1] is the one allocations come from; those after it wait for reuse.
  std::size_t chunksInUse_ = 0;
  unsigned char* next_ = nullptr;
  unsigned char* end_ = nullptr;
};

}  // namespace xml
