// What a value holds: its type and the data of that type. A CefValue holds one, and a
// dictionary holds one per entry in place, so that its simple values need no object of
// their own. A copy holds the same container (binary, dictionary or list), not a copy
// of it. Not thread-safe.
#pragma once

#include <utility>

#include "include/cef_base.h"
#include "include/internal/cef_export.h"

class CEF_EXPORT CefValueData {
 public:
  CefValueData() {}

  CefValueType type() const { return type_; }
  bool GetBool() const { return type_ == VTYPE_BOOL && bool_; }
  int GetInt() const { return type_ == VTYPE_INT ? int_ : 0; }
  double GetDouble() const {
    if (type_ == VTYPE_DOUBLE) return double_;
    return type_ == VTYPE_INT ? int_ : 0;
  }
  // The text of a VTYPE_STRING value; empty for other types.
  const CefString& string() const { return string_; }
  // The container of a value of `type`, or null.
  template <class Container>
  Container* ContainerOf(CefValueType type) const {
    return type_ == type ? static_cast<Container*>(container_.get()) : nullptr;
  }

  void SetNull() { Reset(VTYPE_NULL); }
  void SetBool(bool value) {
    Reset(VTYPE_BOOL);
    bool_ = value;
  }
  void SetInt(int value) {
    Reset(VTYPE_INT);
    int_ = value;
  }
  void SetDouble(double value) {
    Reset(VTYPE_DOUBLE);
    double_ = value;
  }
  // The text, left empty for the caller to fill.
  CefString& SetString() {
    Reset(VTYPE_STRING);
    return string_;
  }
  void SetContainer(CefValueType type, CefRefPtr<CefBaseRefCounted> container) {
    Reset(type);
    container_ = std::move(container);
  }

 private:
  void Reset(CefValueType type) {
    if (type_ == VTYPE_STRING) string_.clear();
    container_ = nullptr;
    type_ = type;
    double_ = 0;  // clears the whole scalar
  }

  // The scalar of a VTYPE_BOOL, VTYPE_INT or VTYPE_DOUBLE value, as type_ says.
  union {
    double double_ = 0;
    int int_;
    bool bool_;
  };
  CefString string_;
  CefRefPtr<CefBaseRefCounted> container_;  // binary, dictionary or list
  CefValueType type_ = VTYPE_NULL;
};
