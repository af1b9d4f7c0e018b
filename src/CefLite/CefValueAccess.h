// The JSON reader's and writer's way into the value classes: builds and reads values
// without the copies, key conversions and null-filled slots of the public setters and
// getters. Internal to this library.
#pragma once

#include <cstdint>
#include <iterator>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "CefStringAccess.h"
#include "include/cef_values.h"

class CefValueAccess {
 public:
  // A new object with its first reference adopted: values are made by the thousand,
  // and no other thread can see one before it is returned.
  template <class T>
  static CefRefPtr<T> New() {
    return CefRefPtr<T>(NewCounted<T>(), base::subtle::kAdoptRefTag);
  }

  static CefRefPtr<CefValue> MakeBool(bool flag) {
    CefRefPtr<CefValue> value = New<CefValue>();
    value->type_ = VTYPE_BOOL;
    value->bool_ = flag;
    return value;
  }
  static CefRefPtr<CefValue> MakeInt(int number) {
    CefRefPtr<CefValue> value = New<CefValue>();
    value->type_ = VTYPE_INT;
    value->int_ = number;
    return value;
  }
  static CefRefPtr<CefValue> MakeDouble(double number) {
    CefRefPtr<CefValue> value = New<CefValue>();
    value->type_ = VTYPE_DOUBLE;
    value->double_ = number;
    return value;
  }
  // From UTF-8 text, malformed sequences replaced as CefString does; `valid` skips the
  // check for text known to be valid.
  static CefRefPtr<CefValue> MakeString(std::string_view utf8, bool valid) {
    CefRefPtr<CefValue> value = New<CefValue>();
    value->type_ = VTYPE_STRING;
    if (valid) {
      CefStringAccess::AssignValidUtf8(value->string_, utf8);
    } else {
      CefStringAccess::AssignUtf8(value->string_, utf8);
    }
    return value;
  }
  // A value holding a new, empty dictionary or list, which `container` points to.
  template <class Container>
  static CefRefPtr<CefValue> MakeHolding(Container*& container) {
    static_assert(std::is_same_v<Container, CefDictionaryValue> || std::is_same_v<Container, CefListValue>);
    container = NewCounted<Container>();
    CefRefPtr<CefValue> value = New<CefValue>();
    value->type_ = std::is_same_v<Container, CefListValue> ? VTYPE_LIST : VTYPE_DICTIONARY;
    value->container_ = CefRefPtr<CefBaseRefCounted>(container, base::subtle::kAdoptRefTag);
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
    for (size_t rank = 0; rank < dictionary.entries_.size(); ++rank) {
      const CefDictionaryValue::Entry& entry = dictionary.EntryByKey(rank);
      if (!visit(entry.key, *entry.value)) return false;
    }
    return true;
  }

 private:
  template <class T>
  static T* NewCounted() {
    T* object = new T();
    object->ref_count_.AddFirstRef();
    return object;
  }
};
