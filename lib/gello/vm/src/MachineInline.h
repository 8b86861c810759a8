// MachineInline: the stack operations the instructions perform, inline for the run loop.
//
// Invariants: entries above sp are empty (no value, raw 0); a value entry has raw 0. Entries are
// addressed by index, never held by reference across a push or a nested Execute, which may move
// the stack when it grows.
#pragma once

#include "gello/vm/GelloVM.h"

#include <utility>

namespace gello {

inline util::Ref<IOCLAny>& TGelloVM::Entry(std::int32_t index) { return values_[static_cast<std::size_t>(index)]; }

inline util::Ref<IOCLAny>& TGelloVM::Local(std::int32_t slot) { return Entry(fp_ + slot); }

inline util::Ref<IOCLAny>& TGelloVM::Top() { return Entry(sp_); }

inline void TGelloVM::PushValue(util::Ref<IOCLAny> value) {
  if (sp_ + 2 >= static_cast<std::int32_t>(values_.size())) [[unlikely]]
    Grow(sp_ + 3);
  Entry(++sp_) = std::move(value);
}

inline util::Ref<IOCLAny> TGelloVM::PopValue() { return std::move(Entry(sp_--)); }

inline void TGelloVM::PushRaw(std::int64_t value) {
  if (sp_ + 2 >= static_cast<std::int32_t>(values_.size())) [[unlikely]]
    Grow(sp_ + 3);
  raws_[static_cast<std::size_t>(++sp_)] = value;
}

inline std::int64_t TGelloVM::PopRaw() {
  std::int64_t value = std::exchange(raws_[static_cast<std::size_t>(sp_)], 0);
  Entry(sp_--) = nullptr;
  return value;
}

inline void TGelloVM::Drop(std::int32_t count) {
  for (; count > 0; --count) {
    raws_[static_cast<std::size_t>(sp_)] = 0;
    Entry(sp_--) = nullptr;
  }
}

// The reserved entries are empty already (nothing lives above the top).
inline void TGelloVM::Reserve(std::int32_t count) {
  if (sp_ + count + 1 >= static_cast<std::int32_t>(values_.size())) [[unlikely]]
    Grow(sp_ + count + 2);
  sp_ += count;
}

}  // namespace gello
