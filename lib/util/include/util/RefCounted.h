// RefCounted: the root interface, the intrusive reference-counting base and the Ref<T> smart pointer.
//
// Every shared object of the model, the run-time values, the JSON values and the virtual machine
// derives (virtually) from IInterface, whose three operations are the reference-management
// positions 0 to 2 of every interface's operation table. Rules:
//  - an object starts with one reference, owned by whoever called `new`; MakeRef/Adopt hand that
//    reference to a Ref without adding another, so `Ref<T> r = MakeRef<T>(...)` leaves the count at 1;
//  - Ref<T>(raw) adds a reference (for `this` and borrowed pointers);
//  - "supports interface X" is one virtual query by identity: QueryInterface(X::IID, &p), which
//    does not add a reference; Query<X>(obj) wraps it in a Ref.
#pragma once

#include <cstddef>
#include <utility>

#include "util/Guid.h"

namespace util {

class IInterface {
public:
  static constexpr Guid IID = MakeGuid("{00000000-0000-0000-C000-000000000046}");
  // Answers whether the object implements the interface `iid`; on success stores the interface
  // pointer (no reference added) in *object.
  virtual bool QueryInterface(const Guid& iid, void** object) = 0;
  virtual int AddRef() = 0;
  virtual int Release() = 0;

protected:
  virtual ~IInterface() = default;
};

// Implements the reference count. Classes that implement interfaces derive from RefCounted and
// from their interfaces (each of which derives virtually from IInterface).
class RefCounted : public virtual IInterface {
public:
  RefCounted() = default;
  RefCounted(const RefCounted&) = delete;
  RefCounted& operator=(const RefCounted&) = delete;

  int AddRef() override { return ++count_; }
  int Release() override {
    int c = --count_;
    if (c == 0) delete this;
    return c;
  }
  // The base answers IInterface only; classes extend it for their own interfaces.
  bool QueryInterface(const Guid& iid, void** object) override {
    if (iid == IInterface::IID) {
      *object = static_cast<IInterface*>(this);
      return true;
    }
    return false;
  }
  int RefCount() const { return count_; }

protected:
  ~RefCounted() override = default;

private:
  int count_ = 1;
};

template <class T>
class Ref {
public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  // Shares a borrowed pointer: adds a reference.
  explicit Ref(T* p) : p_(p) {
    if (p_) p_->AddRef();
  }
  Ref(const Ref& o) : Ref(o.p_) {}
  Ref(Ref&& o) noexcept : p_(std::exchange(o.p_, nullptr)) {}
  template <class U>
  Ref(const Ref<U>& o) : Ref(static_cast<T*>(o.get())) {}
  template <class U>
  Ref(Ref<U>&& o) noexcept : p_(o.leak()) {}
  ~Ref() { reset(); }

  Ref& operator=(const Ref& o) {
    Ref(o).swap(*this);
    return *this;
  }
  Ref& operator=(Ref&& o) noexcept {
    Ref(std::move(o)).swap(*this);
    return *this;
  }
  Ref& operator=(std::nullptr_t) {
    reset();
    return *this;
  }

  void reset() {
    if (T* p = std::exchange(p_, nullptr)) p->Release();
  }
  void swap(Ref& o) noexcept { std::swap(p_, o.p_); }
  // Gives up ownership of the reference without releasing it.
  T* leak() { return std::exchange(p_, nullptr); }

  T* get() const { return p_; }
  T* operator->() const { return p_; }
  T& operator*() const { return *p_; }
  explicit operator bool() const { return p_ != nullptr; }

  template <class U>
  friend bool operator==(const Ref& a, const Ref<U>& b) {
    return static_cast<const IInterface*>(a.get()) == static_cast<const IInterface*>(b.get());
  }
  friend bool operator==(const Ref& a, std::nullptr_t) { return a.p_ == nullptr; }

  // Takes over the reference a caller already owns (a fresh `new`).
  static Ref Adopt(T* p) {
    Ref r;
    r.p_ = p;
    return r;
  }

private:
  T* p_ = nullptr;
};

template <class T, class... Args>
Ref<T> MakeRef(Args&&... args) {
  return Ref<T>::Adopt(new T(std::forward<Args>(args)...));
}

// "Supports interface I": a typed view of `obj` as I, or null.
template <class I>
Ref<I> Query(IInterface* obj) {
  void* p = nullptr;
  if (obj && obj->QueryInterface(I::IID, &p)) return Ref<I>(static_cast<I*>(p));
  return Ref<I>();
}
template <class I, class T>
Ref<I> Query(const Ref<T>& obj) {
  return Query<I>(static_cast<IInterface*>(obj.get()));
}
template <class I>
bool Supports(IInterface* obj) {
  void* p = nullptr;
  return obj && obj->QueryInterface(I::IID, &p);
}
template <class I, class T>
bool Supports(const Ref<T>& obj) {
  return Supports<I>(static_cast<IInterface*>(obj.get()));
}

}  // namespace util
