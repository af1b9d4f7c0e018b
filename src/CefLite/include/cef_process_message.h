// A message sent between the browser and a render process.
#pragma once

#include "include/cef_values.h"
#include "include/internal/cef_export.h"

class CEF_EXPORT CefProcessMessage : public CefBaseRefCounted {
 public:
  static CefRefPtr<CefProcessMessage> Create(const CefString& name);

  bool IsValid() const { return true; }
  bool IsReadOnly() const { return false; }
  CefRefPtr<CefProcessMessage> Copy() const;
  CefString GetName() const { return name_; }
  // Hands out the held list itself, so filling the returned list fills this message's arguments.
  CefRefPtr<CefListValue> GetArgumentList() const { return arguments_; }

 private:
  // Private: messages are made only through Create, and each starts with its own empty argument
  // list.
  explicit CefProcessMessage(const CefString& name) : name_(name), arguments_(CefListValue::Create()) {}

  CefString name_;
  CefRefPtr<CefListValue> arguments_;

  IMPLEMENT_REFCOUNTING(CefProcessMessage);
};
