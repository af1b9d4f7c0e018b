// Intrusive reference-counted pointer, as CEF's CefRefPtr.
#pragma once

#include <cstddef>
#include <utility>

namespace base {
namespace subtle {
// Marks a pointer whose first reference the new CefRefPtr takes over, rather than adds.
enum AdoptRefTag { kAdoptRefTag };
}  // namespace subtle
}  // namespace base

template <class T>
class CefRefPtr {
 public:
  CefRefPtr() = default;
  CefRefPtr(std::nullptr_t) {}
  CefRefPtr(T* p) : ptr_(p) {
    if (ptr_) ptr_->AddRef();
  }
  // Takes over a reference that `p` already counts, such as a new object's first.
  CefRefPtr(T* p, base::subtle::AdoptRefTag) : ptr_(p) {}
  CefRefPtr(const CefRefPtr& other) : CefRefPtr(other.ptr_) {}
  template <class U>
  CefRefPtr(const CefRefPtr<U>& other) : CefRefPtr(other.get()) {}
  CefRefPtr(CefRefPtr&& other) noexcept : ptr_(other.ptr_) { other.ptr_ = nullptr; }
  template <class U>
  CefRefPtr(CefRefPtr<U>&& other) noexcept : ptr_(other.ptr_) {
    other.ptr_ = nullptr;
  }
  ~CefRefPtr() {
    if (ptr_) ptr_->Release();
  }

  CefRefPtr& operator=(T* p) {
    if (p) p->AddRef();
    T* old = ptr_;
    ptr_ = p;
    if (old) old->Release();
    return *this;
  }
  CefRefPtr& operator=(const CefRefPtr& other) { return *this = other.ptr_; }
  CefRefPtr& operator=(CefRefPtr&& other) noexcept {
    std::swap(ptr_, other.ptr_);
    return *this;
  }

  T* get() const { return ptr_; }
  T* operator->() const { return ptr_; }
  T& operator*() const { return *ptr_; }
  operator T*() const { return ptr_; }

 private:
  template <class U>
  friend class CefRefPtr;

  T* ptr_ = nullptr;
};
