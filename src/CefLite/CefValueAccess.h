// The JSON reader's and writer's way into the value classes: builds and reads values
// without the copies, key conversions and null-filled slots of the public setters and
// getters. Internal to this library.
#pragma once

#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "include/cef_values.h"

class CefValueAccess {
 public:
  static CefRefPtr<CefValue> MakeString(CefString text) {
    CefRefPtr<CefValue> value = CefValue::Create();
    value->type_ = VTYPE_STRING;
    value->string_ = std::move(text);
    return value;
  }

  // The string a VTYPE_STRING value holds, without a copy.
  static const CefString& StringOf(const CefValue& value) { return value.string_; }
  // The container a VTYPE_DICTIONARY or VTYPE_LIST value holds.
  static const CefDictionaryValue& DictionaryOf(const CefValue& value) {
    return *static_cast<const CefDictionaryValue*>(value.container_.get());
  }
  static const CefListValue& ListOf(const CefValue& value) {
    return *static_cast<const CefListValue*>(value.container_.get());
  }

  static const std::vector<CefRefPtr<CefValue>>& Items(const CefListValue& list) { return list.items_; }
  // Moves [first, last) to the end of the list, leaving moved-from entries behind.
  template <class Iterator>
  static void MoveItemsIn(CefListValue& list, Iterator first, Iterator last) {
    list.items_.insert(list.items_.end(), std::make_move_iterator(first), std::make_move_iterator(last));
  }

  // Stores under a key already in the dictionary's key form: the UTF-8 that
  // CefString(key).ToString() gives. A later value under the same key replaces it.
  static void Set(CefDictionaryValue& dictionary, std::string key, CefRefPtr<CefValue> value) {
    dictionary.entries_.insert_or_assign(std::move(key), std::move(value));
  }
};
