// Typed readers of the entries of a dictionary a page sent, by key.
//
//   const DictionaryReader member(ParamReader(params).Dictionary(0));
//   const uint32_t userId = member.UInt("userID");
//
// The same rules as ParamReader: a null dictionary, a missing key and a value of
// another type read as the reader's default; integer readers truncate doubles toward
// zero and clamp values outside the target range (NaN reads as 0).
#pragma once

#include <cstdint>
#include <string>

#include "include/cef_values.h"

namespace vesksdk {

class DictionaryReader {
 public:
  explicit DictionaryReader(CefRefPtr<CefDictionaryValue> dictionary) : dictionary_(std::move(dictionary)) {}

  CefValueType TypeAt(const char* key) const { return dictionary_ ? dictionary_->GetType(key) : VTYPE_INVALID; }
  bool IsNumber(const char* key) const { return TypeAt(key) == VTYPE_INT || TypeAt(key) == VTYPE_DOUBLE; }

  // UTF-8 text of a string entry; "" otherwise.
  std::string String(const char* key) const;
  double Double(const char* key) const;
  int32_t Int(const char* key) const;
  uint32_t UInt(const char* key) const;
  CefRefPtr<CefDictionaryValue> Dictionary(const char* key) const;
  CefRefPtr<CefListValue> List(const char* key) const;

 private:
  CefRefPtr<CefDictionaryValue> dictionary_;
};

}  // namespace vesksdk
