// Reference counting base of CEF objects.
#pragma once

#include <atomic>

#include "include/internal/cef_export.h"
#include "include/internal/cef_ptr.h"
#include "include/internal/cef_string.h"
#include "include/internal/cef_types.h"

class CEF_EXPORT CefBaseRefCounted {
 public:
  virtual void AddRef() const = 0;
  virtual bool Release() const = 0;
  virtual bool HasOneRef() const = 0;
  virtual bool HasAtLeastOneRef() const = 0;

 protected:
  virtual ~CefBaseRefCounted() = default;
};

// Thread-safe reference count used by IMPLEMENT_REFCOUNTING.
class CEF_EXPORT CefRefCount {
 public:
  void AddRef() const { count_.fetch_add(1, std::memory_order_relaxed); }
  // The sole owner needs no atomic step: no other thread holds a reference that could
  // take another one concurrently.
  bool Release() const {
    return count_.load(std::memory_order_acquire) == 1 || count_.fetch_sub(1, std::memory_order_acq_rel) == 1;
  }
  bool HasOneRef() const { return count_.load(std::memory_order_acquire) == 1; }
  bool HasAtLeastOneRef() const { return count_.load(std::memory_order_acquire) >= 1; }
  // Counts the first reference of an object no other thread can see yet, without the
  // locked instruction of AddRef; the creator adopts it (base::subtle::kAdoptRefTag).
  void AddFirstRef() const { count_.store(1, std::memory_order_relaxed); }

 private:
  mutable std::atomic<int> count_{0};
};

#define IMPLEMENT_REFCOUNTING(ClassName)                                \
 public:                                                                \
  void AddRef() const override { ref_count_.AddRef(); }                 \
  bool Release() const override {                                       \
    if (ref_count_.Release()) {                                         \
      delete static_cast<const ClassName*>(this);                       \
      return true;                                                      \
    }                                                                   \
    return false;                                                       \
  }                                                                     \
  bool HasOneRef() const override { return ref_count_.HasOneRef(); }    \
  bool HasAtLeastOneRef() const override { return ref_count_.HasAtLeastOneRef(); } \
                                                                        \
 private:                                                               \
  CefRefCount ref_count_

#define DISALLOW_COPY_AND_ASSIGN(TypeName) \
  TypeName(const TypeName&) = delete;      \
  TypeName& operator=(const TypeName&) = delete
