// SSStack: the engine's stack of object references (expression lists, parse-stack elements).
#pragma once

#include <cstddef>
#include <vector>

namespace parser {

namespace detail {
[[noreturn]] void RaiseStackNoTop();
[[noreturn]] void RaiseStackEmptyPop();
}  // namespace detail

// Holds references it does not own. Room for 32 references is allocated at creation and a push
// beyond the capacity doubles the array, so a stack a million entries deep (a million nested
// parentheses) costs linear time, not a copy of the whole array every 32 pushes.
template <class T>
class SSStack {
public:
  static constexpr std::size_t kCapacity = 32;

  SSStack() { items_.reserve(kCapacity); }

  void Push(T* item) {
    if (items_.size() == items_.capacity()) items_.reserve(2 * items_.capacity());
    items_.push_back(item);
  }
  // Removes and answers the top; "SSLifo0004e: Cannot pop empty stack" when empty.
  T* Pop() {
    if (items_.empty()) detail::RaiseStackEmptyPop();
    T* top = items_.back();
    items_.pop_back();
    return top;
  }
  // "SSLifo0002e: No top, stack empty" when empty.
  T* Top() const {
    if (items_.empty()) detail::RaiseStackNoTop();
    return items_.back();
  }
  // Bottom first: At(0) is the oldest entry.
  T* At(std::size_t index) const { return items_[index]; }
  std::size_t Size() const { return items_.size(); }
  bool Empty() const { return items_.empty(); }
  std::size_t Capacity() const { return items_.capacity(); }

private:
  std::vector<T*> items_;
};

}  // namespace parser
