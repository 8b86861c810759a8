// ValueStorage: the compact storage inside run-time values: TValueArray (the items of collections
// and tuples), TCompactText (the text of Strings) and TPackedExtended (the number of Reals and
// Integers).
//
// Instance data makes millions of small values, so their layout counts: a TValueArray takes 16
// bytes (a std::vector takes 24) and can start on a block the owner allocated together with
// itself (a tuple's slots live in the tuple's own allocation); a TCompactText takes 24 bytes (a
// std::string takes 32) and holds texts of up to 22 characters without an allocation of their
// own (a std::string up to 15); a TPackedExtended takes the 10 bytes of the x87 value with byte
// alignment, so it fits into the padding after the base class.
#pragma once

#include "gello/runtime/ValueInterfaces.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

namespace gello {

// An ordered array of value references; entries may be empty.
class TValueArray {
public:
  using TEntry = util::Ref<IOCLAny>;

  TValueArray() = default;
  // Starts on `block`, room for `capacity` entries that the owner keeps allocated for the life of
  // the array and frees itself; the array constructs and destroys the entries in it. Growing
  // beyond it moves the entries to a block of the array's own.
  TValueArray(void* block, std::size_t capacity);
  TValueArray(const TValueArray&) = delete;
  TValueArray& operator=(const TValueArray&) = delete;
  ~TValueArray();

  std::size_t size() const { return size_; }
  bool empty() const { return size_ == 0; }
  TEntry& operator[](std::size_t index) { return data_[index]; }
  const TEntry& operator[](std::size_t index) const { return data_[index]; }
  const TEntry* begin() const { return data_; }
  const TEntry* end() const { return data_ + size_; }

  // New entries are empty.
  void resize(std::size_t count);
  void push_back(TEntry entry);
  std::vector<TEntry> ToVector() const { return std::vector<TEntry>(begin(), end()); }

private:
  // Moves the entries to an own block of at least `capacity` entries.
  void Grow(std::size_t capacity);
  bool OwnsBlock() const { return ownsBlock_; }

  TEntry* data_ = nullptr;
  std::uint32_t size_ = 0;
  std::uint32_t capacity_ : 31 = 0;
  std::uint32_t ownsBlock_ : 1 = 0;
};

// A text of 8-bit characters; texts of up to kLocalCapacity characters are kept in place.
class TCompactText {
public:
  static constexpr std::size_t kLocalCapacity = 22;

  TCompactText() { SetLocalSize(0); }
  explicit TCompactText(std::string_view text) : TCompactText() { assign(text); }
  TCompactText(const TCompactText&) = delete;
  TCompactText& operator=(const TCompactText&) = delete;
  ~TCompactText() { ReleaseHeap(); }

  void assign(std::string_view text);
  std::string_view view() const;
  std::size_t size() const { return view().size(); }
  std::string str() const { return std::string(view()); }
  operator std::string_view() const { return view(); }

private:
  // Bytes 0 to 21 hold a local text and byte 23 its length; a longer text lives in an allocation
  // whose address and length take bytes 0 to 15, and byte 23 holds kOnHeap.
  static constexpr unsigned char kOnHeap = 0xFF;
  static constexpr std::size_t kTagByte = 23;
  struct THeapText {
    char* data;
    std::size_t size;
  };

  bool OnHeap() const { return static_cast<unsigned char>(bytes_[kTagByte]) == kOnHeap; }
  THeapText Heap() const {
    THeapText heap;
    std::memcpy(&heap, bytes_, sizeof heap);
    return heap;
  }
  void SetLocalSize(std::size_t size) { bytes_[kTagByte] = static_cast<char>(size); }
  void ReleaseHeap();

  alignas(8) char bytes_[24];
};

// An extended-precision number stored in its significant bytes only (10 for the x87 format).
class TPackedExtended {
public:
  explicit TPackedExtended(long double value = 0) { *this = value; }
  TPackedExtended& operator=(long double value) {
    std::memcpy(bytes_, &value, kBytes);
    return *this;
  }
  operator long double() const {
    long double value = 0;
    std::memcpy(&value, bytes_, kBytes);
    return value;
  }

private:
  static constexpr std::size_t kBytes =
      std::numeric_limits<long double>::digits == 64 ? 10 : sizeof(long double);
  unsigned char bytes_[kBytes];
};

}  // namespace gello
