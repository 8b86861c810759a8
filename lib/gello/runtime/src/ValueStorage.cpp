// ValueStorage: growth and release of TValueArray's blocks; TCompactText's two places for a text.
#include "gello/runtime/ValueStorage.h"

#include <algorithm>
#include <memory>
#include <new>
#include <stdexcept>
#include <utility>

namespace gello {

namespace {

// The smallest own block: a collection that receives elements one by one reallocates less often.
constexpr std::size_t kFirstOwnCapacity = 4;
// What the 31 bits of the capacity count.
constexpr std::size_t kMaxCapacity = (std::size_t(1) << 31) - 1;

}  // namespace

TValueArray::TValueArray(void* block, std::size_t capacity)
    : data_(static_cast<TEntry*>(block)), capacity_(static_cast<std::uint32_t>(capacity)) {}

TValueArray::~TValueArray() {
  std::destroy(data_, data_ + size_);
  if (OwnsBlock()) ::operator delete(data_);
}

void TValueArray::Grow(std::size_t capacity) {
  if (capacity > kMaxCapacity) throw std::length_error("value array too long");
  capacity = std::min(std::max({capacity, std::size_t(capacity_) * 2, kFirstOwnCapacity}), kMaxCapacity);
  auto* block = static_cast<TEntry*>(::operator new(capacity * sizeof(TEntry)));
  std::uninitialized_move(data_, data_ + size_, block);
  std::destroy(data_, data_ + size_);
  if (OwnsBlock()) ::operator delete(data_);
  data_ = block;
  capacity_ = static_cast<std::uint32_t>(capacity);
  ownsBlock_ = 1;
}

void TValueArray::resize(std::size_t count) {
  if (count > capacity_) Grow(count);
  if (count > size_)
    std::uninitialized_value_construct(data_ + size_, data_ + count);
  else
    std::destroy(data_ + count, data_ + size_);
  size_ = static_cast<std::uint32_t>(count);
}

void TValueArray::push_back(TEntry entry) {
  if (size_ == capacity_) Grow(size_ + 1);
  new (data_ + size_) TEntry(std::move(entry));
  ++size_;
}

// ---- TCompactText -----------------------------------------------------------------------------

void TCompactText::ReleaseHeap() {
  if (OnHeap()) ::operator delete(Heap().data);
}

// The text may be a view of this one's own storage: it is copied before that storage goes.
void TCompactText::assign(std::string_view text) {
  if (text.size() <= kLocalCapacity) {
    char local[kLocalCapacity];
    if (!text.empty()) std::memcpy(local, text.data(), text.size());
    ReleaseHeap();
    if (!text.empty()) std::memcpy(bytes_, local, text.size());
    SetLocalSize(text.size());
    return;
  }
  THeapText heap{static_cast<char*>(::operator new(text.size())), text.size()};
  std::memcpy(heap.data, text.data(), text.size());
  ReleaseHeap();
  std::memcpy(bytes_, &heap, sizeof heap);
  bytes_[kTagByte] = static_cast<char>(kOnHeap);
}

std::string_view TCompactText::view() const {
  if (!OnHeap()) return std::string_view(bytes_, static_cast<unsigned char>(bytes_[kTagByte]));
  THeapText heap = Heap();
  return std::string_view(heap.data, heap.size);
}

}  // namespace gello
