// XMLArena: the memory a document's tree is built in, given back in chunks with the document.
#pragma once

#include "XML/XMLLite.h"

#include <cstddef>
#include <memory>
#include <vector>

namespace xml {

// Hands out memory by moving a pointer through chunks; nothing is given back before the arena
// itself goes. The chunks are of one modest size, so the heap serves them from memory freed by
// earlier documents instead of mapping fresh pages for every document.
class TXMLArena {
public:
  TXMLArena() = default;
  ~TXMLArena();
  TXMLArena(const TXMLArena&) = delete;
  TXMLArena& operator=(const TXMLArena&) = delete;

  // `bytes` bytes, aligned for pointers.
  void* Allocate(std::size_t bytes);
  // Marks memory no longer in use (for the address sanitizer: a use after it is caught).
  static void Retire(void* p, std::size_t bytes);

private:
  static constexpr std::size_t kAlignment = alignof(void*);
  static constexpr std::size_t kChunkSize = 64 * 1024 - 64;  // leaves room for the heap's header

  void AddChunk(std::size_t atLeast);

  struct Chunk {
    std::unique_ptr<unsigned char[]> bytes;
    std::size_t size;
  };
  std::vector<Chunk> chunks_;
  unsigned char* next_ = nullptr;
  unsigned char* end_ = nullptr;
};

}  // namespace xml
