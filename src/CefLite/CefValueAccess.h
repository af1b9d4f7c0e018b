// The JSON reader's and writer's way into the value classes: builds and reads values
// without the copies, key conversions and null-filled slots of the public setters and
// getters. Internal to this library.
#pragma once

#include <cstdint>
#include <iterator>
#include <string>
#include <string_view>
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
  static void Set(CefDictionaryValue& dictionary, std::string_view key, CefRefPtr<CefValue> value) {
    dictionary.Put(key, std::move(value));
  }

  // Calls visit(key, value) with each UTF-8 key and its value in key order, until a
  // call returns false; returns false then.
  template <class Visit>
  static bool ForEachEntry(const CefDictionaryValue& dictionary, Visit visit) {
    for (uint32_t index : dictionary.order_) {
      const CefDictionaryValue::Entry& entry = dictionary.entries_[index];
      if (!visit(entry.key, *entry.value)) return false;
    }
    return true;
  }
};
