// CEF value types: CefValue, CefBinaryValue, CefDictionaryValue, CefListValue.
//
// Typed getters answer CEF's defaults (0, false, empty, null) for a missing entry or
// another type; GetDouble also reads an integer. Containers hold their children by
// reference: a dictionary or list obtained from a container is the one it holds, so
// changing it changes the container. A dictionary holds its simple values (null,
// bool, int, double, string) in place: GetValue gives a copy, and SetValue takes over
// a value that nobody else holds or copies one held elsewhere, as CEF permits. A list
// holds values of their own and gives them out. Dictionary keys are kept in UTF-8
// byte order, which is also the order in which they are written as JSON. Not
// thread-safe. The classes are final, so that calls through CefRefPtr need no virtual
// dispatch.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "include/cef_base.h"
#include "include/internal/cef_export.h"
#include "include/internal/cef_value_data.h"

class CefBinaryValue;
class CefDictionaryValue;
class CefListValue;
class CefValueAccess;  // the JSON reader's and writer's way in, see CefValueAccess.h

// What the value holds is its CefValueData base, private: the base's tail padding then
// takes the reference count, and a value fits an 80-byte block.
class CEF_EXPORT CefValue final : public CefBaseRefCounted, private CefValueData {
 public:
  static CefRefPtr<CefValue> Create();

  bool IsValid() const { return true; }
  bool IsOwned() const { return false; }
  bool IsReadOnly() const { return false; }
  bool IsSame(CefRefPtr<CefValue> that) const { return that.get() == this; }
  bool IsEqual(CefRefPtr<CefValue> that) const;
  CefRefPtr<CefValue> Copy() const;

  CefValueType GetType() const { return Data().type(); }
  bool GetBool() const { return Data().GetBool(); }
  int GetInt() const { return Data().GetInt(); }
  double GetDouble() const { return Data().GetDouble(); }
  CefString GetString() const { return Data().string(); }
  CefRefPtr<CefBinaryValue> GetBinary() const;
  CefRefPtr<CefDictionaryValue> GetDictionary() const;
  CefRefPtr<CefListValue> GetList() const;

  bool SetNull();
  bool SetBool(bool value);
  bool SetInt(int value);
  bool SetDouble(double value);
  bool SetString(const CefString& value);
  // Takes a temporary's text over instead of copying it.
  bool SetString(CefString&& value);
  bool SetBinary(CefRefPtr<CefBinaryValue> value);
  bool SetDictionary(CefRefPtr<CefDictionaryValue> value);
  bool SetList(CefRefPtr<CefListValue> value);

 private:
  CefValue() {}  // user-provided, so that `new CefValue()` does not zero the object first
  // Values are made and dropped by the thousand: their memory is recycled.
  static void* operator new(size_t size);
  static void operator delete(void* memory);
  CefValueData& Data() { return *this; }
  const CefValueData& Data() const { return *this; }

  friend class CefValueAccess;
  IMPLEMENT_REFCOUNTING(CefValue);
};

class CEF_EXPORT CefBinaryValue final : public CefBaseRefCounted {
 public:
  static CefRefPtr<CefBinaryValue> Create(const void* data, size_t data_size);

  bool IsValid() const { return true; }
  bool IsOwned() const { return false; }
  bool IsEqual(CefRefPtr<CefBinaryValue> that) const { return that && that->bytes_ == bytes_; }
  CefRefPtr<CefBinaryValue> Copy() const { return Create(bytes_.data(), bytes_.size()); }
  const void* GetRawData() const { return bytes_.data(); }
  size_t GetSize() const { return bytes_.size(); }
  // Copies up to `buffer_size` bytes starting at `data_offset`; returns how many.
  size_t GetData(void* buffer, size_t buffer_size, size_t data_offset) const;

 private:
  CefBinaryValue() {}
  std::vector<unsigned char> bytes_;

  IMPLEMENT_REFCOUNTING(CefBinaryValue);
};

class CEF_EXPORT CefDictionaryValue final : public CefBaseRefCounted {
 public:
  typedef std::vector<CefString> KeyList;

  static CefRefPtr<CefDictionaryValue> Create();

  bool IsValid() const { return true; }
  bool IsOwned() const { return false; }
  bool IsReadOnly() const { return false; }
  bool IsEqual(CefRefPtr<CefDictionaryValue> that) const;
  CefRefPtr<CefDictionaryValue> Copy(bool exclude_empty_children) const;

  size_t GetSize() const { return Ranked().size(); }
  // CefLite's own addition to the runtime's API, for builders of large records: makes
  // room for `size` entries in all, so that filling up to that many moves no entry.
  // Keys set in ascending byte order (of their UTF-8) are taken without a search;
  // any other order gives the same dictionary at a higher cost.
  //
  //   record->Reserve(keys.size());
  //   for (const CefString& key : keysInByteOrder) record->SetInt(key, ...);
  void Reserve(size_t size);
  bool Clear();
  bool HasKey(const CefString& key) const;
  bool GetKeys(KeyList& keys) const;
  bool Remove(const CefString& key);
  CefValueType GetType(const CefString& key) const;
  CefRefPtr<CefValue> GetValue(const CefString& key) const;
  bool GetBool(const CefString& key) const;
  int GetInt(const CefString& key) const;
  double GetDouble(const CefString& key) const;
  CefString GetString(const CefString& key) const;
  CefRefPtr<CefBinaryValue> GetBinary(const CefString& key) const;
  CefRefPtr<CefDictionaryValue> GetDictionary(const CefString& key) const;
  CefRefPtr<CefListValue> GetList(const CefString& key) const;

  bool SetValue(const CefString& key, CefRefPtr<CefValue> value);
  bool SetNull(const CefString& key);
  bool SetBool(const CefString& key, bool value);
  bool SetInt(const CefString& key, int value);
  bool SetDouble(const CefString& key, double value);
  bool SetString(const CefString& key, const CefString& value);
  bool SetString(const CefString& key, CefString&& value);
  bool SetBinary(const CefString& key, CefRefPtr<CefBinaryValue> value);
  bool SetDictionary(const CefString& key, CefRefPtr<CefDictionaryValue> value);
  bool SetList(const CefString& key, CefRefPtr<CefListValue> value);

 private:
  // The entries are kept in the order they were added, with their key order beside
  // them: `byKey` of the entry at position p is the index of the entry whose key ranks
  // p-th. The dictionaries that cross the bridge are small and often filled out of key
  // order: a new key is appended and only its rank moves into place, which beats both
  // a tree node per entry and shifting whole entries, and the order needs no
  // allocation of its own.
  //
  // Moving ranks costs up to the number of entries for each key, which a large
  // dictionary filled out of key order (a page's object with 100,000 keys in
  // descending order) cannot afford. Beyond kRankOnInsertLimit entries a key that
  // does not come last is only appended: the entries from `ranked_` on wait, unranked,
  // until the next read, which ranks them all at once with one sort and one merge
  // (RankAdded), so any order of keys costs O(n log n). Until then a key added twice
  // may be held twice; the ranking keeps its last value.
  struct Entry {
    // Built in place, so that the key is copied once; the value starts out null.
    explicit Entry(std::string_view entryKey) : key(entryKey) {}
    std::string key;  // UTF-8
    CefValueData data;
    uint32_t byKey = 0;
  };
  static constexpr size_t kRankOnInsertLimit = 64;

  CefDictionaryValue() {}
  ~CefDictionaryValue();
  static void* operator new(size_t size);
  static void operator delete(void* memory);
  // The entry whose key ranks `rank`-th among the ranked entries.
  const Entry& EntryByKey(size_t rank) const { return entries_[entries_[rank].byKey]; }
  // The rank of the first ranked key not below `key`.
  size_t LowerBound(std::string_view key) const;
  // The entries, every one of them ranked: what every read goes through.
  const std::vector<Entry>& Ranked() const {
    if (ranked_ != entries_.size()) RankAdded();
    return entries_;
  }
  // Ranks the entries added unranked and drops the older values of keys added twice.
  void RankAdded() const;
  const CefValueData* Find(const CefString& key) const;
  // The value under `key`, made null, or a new null one: for the caller to set.
  CefValueData& Slot(std::string_view key);
  CefValueData& Slot(const CefString& key);

  // Mutable: a read ranks what was added unranked before it reads.
  mutable std::vector<Entry> entries_;
  mutable uint32_t ranked_ = 0;  // the entries before this position are ranked

  friend class CefValueAccess;
  IMPLEMENT_REFCOUNTING(CefDictionaryValue);
};

class CEF_EXPORT CefListValue final : public CefBaseRefCounted {
 public:
  static CefRefPtr<CefListValue> Create();

  bool IsValid() const { return true; }
  bool IsOwned() const { return false; }
  bool IsReadOnly() const { return false; }
  bool IsEqual(CefRefPtr<CefListValue> that) const;
  CefRefPtr<CefListValue> Copy() const;

  // Growing fills with null values.
  bool SetSize(size_t size);
  size_t GetSize() const { return items_.size(); }
  bool Clear();
  bool Remove(size_t index);
  CefValueType GetType(size_t index) const;
  CefRefPtr<CefValue> GetValue(size_t index) const;
  bool GetBool(size_t index) const;
  int GetInt(size_t index) const;
  double GetDouble(size_t index) const;
  CefString GetString(size_t index) const;
  CefRefPtr<CefBinaryValue> GetBinary(size_t index) const;
  CefRefPtr<CefDictionaryValue> GetDictionary(size_t index) const;
  CefRefPtr<CefListValue> GetList(size_t index) const;

  // Setting past the end grows the list.
  bool SetValue(size_t index, CefRefPtr<CefValue> value);
  bool SetNull(size_t index);
  bool SetBool(size_t index, bool value);
  bool SetInt(size_t index, int value);
  bool SetDouble(size_t index, double value);
  bool SetString(size_t index, const CefString& value);
  bool SetString(size_t index, CefString&& value);
  bool SetBinary(size_t index, CefRefPtr<CefBinaryValue> value);
  bool SetDictionary(size_t index, CefRefPtr<CefDictionaryValue> value);
  bool SetList(size_t index, CefRefPtr<CefListValue> value);

 private:
  CefListValue() {}
  ~CefListValue();
  static void* operator new(size_t size);
  static void operator delete(void* memory);
  // The entry at `index`, growing the list when needed.
  CefRefPtr<CefValue>& Place(size_t index);
  // A fresh value stored at `index`, growing the list when needed.
  CefValue& Slot(size_t index);

  std::vector<CefRefPtr<CefValue>> items_;

  friend class CefValueAccess;
  IMPLEMENT_REFCOUNTING(CefListValue);
};
