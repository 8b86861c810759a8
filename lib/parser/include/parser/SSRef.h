// SSRef: a holder of one use-count reference to a lexeme or a parse-stack element.
#pragma once

#include <utility>

namespace parser {

// Lexemes and stack elements count their users by hand (RefInc/RefDec, count 0 at creation). A
// new object is "floating": whoever made it owns it until the first holder takes a reference.
// SSRef takes a reference on construction and, on release, frees the object when its count
// returns to 0. Detach hands the reference back without freeing, so a function can protect a
// fresh object against exceptions and still return it floating.
template <class T>
class SSRef {
public:
  SSRef() = default;
  explicit SSRef(T* p) : p_(p) {
    if (p_) p_->RefInc();
  }
  SSRef(const SSRef& o) : SSRef(o.p_) {}
  SSRef(SSRef&& o) noexcept : p_(std::exchange(o.p_, nullptr)) {}
  ~SSRef() { reset(); }

  SSRef& operator=(const SSRef& o) {
    SSRef(o).swap(*this);
    return *this;
  }
  SSRef& operator=(SSRef&& o) noexcept {
    SSRef(std::move(o)).swap(*this);
    return *this;
  }
  // Takes a reference to `p` first, then releases the old object (safe when they are the same).
  SSRef& operator=(T* p) {
    SSRef(p).swap(*this);
    return *this;
  }

  void reset() {
    if (T* p = std::exchange(p_, nullptr))
      if (p->RefDec()) delete p;
  }
  // Drops this holder's reference without freeing; the object is floating again when no other
  // holder is left, and the caller owns it.
  T* Detach() {
    T* p = std::exchange(p_, nullptr);
    if (p) p->RefDec();
    return p;
  }
  void swap(SSRef& o) noexcept { std::swap(p_, o.p_); }

  T* get() const { return p_; }
  T* operator->() const { return p_; }
  T& operator*() const { return *p_; }
  explicit operator bool() const { return p_ != nullptr; }

private:
  T* p_ = nullptr;
};

}  // namespace parser
