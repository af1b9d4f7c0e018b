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

  // A new value holding `data`.
  static CefRefPtr<CefValue> Wrap(CefValueData&& data) {
    CefRefPtr<CefValue> value = New<CefValue>();
    value->Data() = std::move(data);
    return value;
  }
  static CefValueData& DataOf(CefValue& value) { return value.Data(); }
  static const CefValueData& DataOf(const CefValue& value) { return value.Data(); }

  // Sets `data` to UTF-8 text, malformed sequences replaced as CefString does; `valid`
  // skips the check for text known to be valid.
  static void SetString(CefValueData& data, std::string_view utf8, bool valid) {
    CefString& text = data.SetString();
    if (valid) {
      CefStringAccess::AssignValidUtf8(text, utf8);
    } else {
      CefStringAccess::AssignUtf8(text, utf8);
    }
  }
  // Sets `data` to a new, empty dictionary or list, which `container` points to.
  template <class Container>
  static void SetNewContainer(CefValueData& data, Container*& container) {
    static_assert(std::is_same_v<Container, CefDictionaryValue> || std::is_same_v<Container, CefListValue>);
    container = NewCounted<Container>();
    data.SetContainer(std::is_same_v<Container, CefListValue> ? VTYPE_LIST : VTYPE_DICTIONARY,
                      CefRefPtr<CefBaseRefCounted>(container, base::subtle::kAdoptRefTag));
  }

  // The container a VTYPE_DICTIONARY or VTYPE_LIST value holds.
  static const CefDictionaryValue& DictionaryOf(const CefValueData& data) {
    return *data.ContainerOf<CefDictionaryValue>(VTYPE_DICTIONARY);
  }
  static const CefListValue& ListOf(const CefValueData& data) { return *data.ContainerOf<CefListValue>(VTYPE_LIST); }

  static const std::vector<CefRefPtr<CefValue>>& Items(const CefListValue& list) { return list.items_; }
  // Moves [first, last) to the end of the list, leaving moved-from entries behind.
  template <class Iterator>
  static void MoveItemsIn(CefListValue& list, Iterator first, Iterator last) {
    list.items_.insert(list.items_.end(), std::make_move_iterator(first), std::make_move_iterator(last));
  }

  // The null value under a key already in the dictionary's key form (the UTF-8 that
  // CefString(key).ToString() gives), for the caller to set. A later value under the
  // same key replaces it.
  static CefValueData& Slot(CefDictionaryValue& dictionary, std::string_view key) { return dictionary.Slot(key); }

  // Calls visit(key, data) with each UTF-8 key and what its value holds, in key order,
  // until a call returns false; returns false then.
  template <class Visit>
  static bool ForEachEntry(const CefDictionaryValue& dictionary, Visit visit) {
    for (size_t rank = 0; rank < dictionary.Ranked().size(); ++rank) {
      const CefDictionaryValue::Entry& entry = dictionary.EntryByKey(rank);
      if (!visit(entry.key, entry.data)) return false;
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
