#include "include/cef_values.h"

#include <algorithm>
#include <cstring>

#include "CefStringAccess.h"
#include "CefValueAccess.h"
#include "RecycledBlocks.h"

namespace {

// The recycler for objects of T, by size rounded up to 16 bytes, so that classes of
// one size share their blocks. The value classes have private constructors and no
// subclasses, so every object of T has exactly sizeof(T) bytes.
template <class T>
using BlocksOf = RecycledBlocks<(sizeof(T) + 15) / 16 * 16>;

static_assert(sizeof(CefValue) <= 80, "a value fits the 80-byte blocks");


}  // namespace

// ---- CefValue ----

CefRefPtr<CefValue> CefValue::Create() { return CefValueAccess::New<CefValue>(); }

void* CefValue::operator new(size_t) { return BlocksOf<CefValue>::Allocate(); }
void CefValue::operator delete(void* memory) { BlocksOf<CefValue>::Free(memory); }

void CefValue::Reset(CefValueType type) {
  if (type_ == VTYPE_STRING) string_.clear();
  container_ = nullptr;
  type_ = type;
  double_ = 0;  // clears the whole scalar
}

double CefValue::GetDouble() const {
  if (type_ == VTYPE_DOUBLE) return double_;
  if (type_ == VTYPE_INT) return int_;
  return 0;
}

CefRefPtr<CefBinaryValue> CefValue::GetBinary() const {
  return type_ == VTYPE_BINARY ? static_cast<CefBinaryValue*>(container_.get()) : nullptr;
}

CefRefPtr<CefDictionaryValue> CefValue::GetDictionary() const {
  return type_ == VTYPE_DICTIONARY ? static_cast<CefDictionaryValue*>(container_.get()) : nullptr;
}

CefRefPtr<CefListValue> CefValue::GetList() const {
  return type_ == VTYPE_LIST ? static_cast<CefListValue*>(container_.get()) : nullptr;
}

bool CefValue::SetNull() {
  Reset(VTYPE_NULL);
  return true;
}

bool CefValue::SetBool(bool value) {
  Reset(VTYPE_BOOL);
  bool_ = value;
  return true;
}

bool CefValue::SetInt(int value) {
  Reset(VTYPE_INT);
  int_ = value;
  return true;
}

bool CefValue::SetDouble(double value) {
  Reset(VTYPE_DOUBLE);
  double_ = value;
  return true;
}

bool CefValue::SetString(const CefString& value) {
  Reset(VTYPE_STRING);
  string_ = value;
  return true;
}

bool CefValue::SetString(CefString&& value) {
  Reset(VTYPE_STRING);
  string_ = std::move(value);
  return true;
}

bool CefValue::SetBinary(CefRefPtr<CefBinaryValue> value) {
  if (!value) return false;
  Reset(VTYPE_BINARY);
  container_ = CefRefPtr<CefBaseRefCounted>(std::move(value));
  return true;
}

bool CefValue::SetDictionary(CefRefPtr<CefDictionaryValue> value) {
  if (!value) return false;
  Reset(VTYPE_DICTIONARY);
  container_ = CefRefPtr<CefBaseRefCounted>(std::move(value));
  return true;
}

bool CefValue::SetList(CefRefPtr<CefListValue> value) {
  if (!value) return false;
  Reset(VTYPE_LIST);
  container_ = CefRefPtr<CefBaseRefCounted>(std::move(value));
  return true;
}

bool CefValue::IsEqual(CefRefPtr<CefValue> that) const {
  if (!that || that->type_ != type_) return false;
  switch (type_) {
    case VTYPE_BOOL: return bool_ == that->bool_;
    case VTYPE_INT: return int_ == that->int_;
    case VTYPE_DOUBLE: return double_ == that->double_;
    case VTYPE_STRING: return string_ == that->string_;
    case VTYPE_BINARY: return GetBinary()->IsEqual(that->GetBinary());
    case VTYPE_DICTIONARY: return GetDictionary()->IsEqual(that->GetDictionary());
    case VTYPE_LIST: return GetList()->IsEqual(that->GetList());
    default: return true;
  }
}

CefRefPtr<CefValue> CefValue::Copy() const {
  CefRefPtr<CefValue> copy = Create();
  switch (type_) {
    case VTYPE_BOOL: copy->SetBool(bool_); break;
    case VTYPE_INT: copy->SetInt(int_); break;
    case VTYPE_DOUBLE: copy->SetDouble(double_); break;
    case VTYPE_STRING: copy->SetString(string_); break;
    case VTYPE_BINARY: copy->SetBinary(GetBinary()->Copy()); break;
    case VTYPE_DICTIONARY: copy->SetDictionary(GetDictionary()->Copy(false)); break;
    case VTYPE_LIST: copy->SetList(GetList()->Copy()); break;
    default: break;
  }
  return copy;
}

// ---- CefBinaryValue ----

CefRefPtr<CefBinaryValue> CefBinaryValue::Create(const void* data, size_t data_size) {
  if (!data && data_size) return nullptr;
  CefRefPtr<CefBinaryValue> value = new CefBinaryValue();
  const auto* bytes = static_cast<const unsigned char*>(data);
  if (data_size) value->bytes_.assign(bytes, bytes + data_size);
  return value;
}

size_t CefBinaryValue::GetData(void* buffer, size_t buffer_size, size_t data_offset) const {
  if (!buffer || data_offset >= bytes_.size()) return 0;
  size_t count = std::min(buffer_size, bytes_.size() - data_offset);
  std::memcpy(buffer, bytes_.data() + data_offset, count);
  return count;
}

// ---- CefDictionaryValue ----

CefRefPtr<CefDictionaryValue> CefDictionaryValue::Create() { return CefValueAccess::New<CefDictionaryValue>(); }

void* CefDictionaryValue::operator new(size_t) { return BlocksOf<CefDictionaryValue>::Allocate(); }
void CefDictionaryValue::operator delete(void* memory) { BlocksOf<CefDictionaryValue>::Free(memory); }

namespace {

// a < b in UTF-8 byte order. Keys are short and often share a prefix ("extra1",
// "extra2"): a byte loop settles them sooner than a call of memcmp.
bool KeyLess(std::string_view a, std::string_view b) {
  const size_t common = std::min(a.size(), b.size());
  for (size_t i = 0; i < common; ++i) {
    if (a[i] != b[i]) return static_cast<unsigned char>(a[i]) < static_cast<unsigned char>(b[i]);
  }
  return a.size() < b.size();
}

}  // namespace

size_t CefDictionaryValue::LowerBound(std::string_view key) const {
  // Keys often come in key order: a key beyond the last needs no search.
  const size_t count = entries_.size();
  if (count == 0 || KeyLess(EntryByKey(count - 1).key, key)) return count;
  size_t low = 0;
  size_t high = count - 1;  // the key at `high` is not below `key`
  while (low < high) {
    const size_t middle = low + (high - low) / 2;
    if (KeyLess(EntryByKey(middle).key, key)) {
      low = middle + 1;
    } else {
      high = middle;
    }
  }
  return low;
}

const CefDictionaryValue::Entry* CefDictionaryValue::FindEntry(std::string_view key) const {
  const size_t rank = LowerBound(key);
  if (rank == entries_.size()) return nullptr;
  const Entry& entry = EntryByKey(rank);
  return entry.key == key ? &entry : nullptr;
}

CefValue* CefDictionaryValue::Find(const CefString& key) const {
  const Entry* entry = FindEntry(CefStringAccess::Utf8(key));
  return entry ? entry->value.get() : nullptr;
}

CefValue& CefDictionaryValue::Put(std::string_view key, CefRefPtr<CefValue> value) {
  // Room for a small answer from the start, rather than growing through 1 and 2. A
  // dictionary that outgrows that is a record: a participant's runs to 20 keys or more,
  // and a thousand of them come in one answer. It takes room for 32 at once (1.5 KB,
  // for the life of a call) instead of moving its entries twice on the way.
  constexpr size_t kInitialCapacity = 4;
  constexpr size_t kSecondCapacity = 32;
  const size_t rank = LowerBound(key);
  const size_t count = entries_.size();
  if (rank < count) {
    Entry& entry = entries_[entries_[rank].byKey];
    if (entry.key == key) {
      entry.value = std::move(value);
      return *entry.value;
    }
  }
  if (count == 0) {
    entries_.reserve(kInitialCapacity);
  } else if (count == kInitialCapacity && entries_.capacity() == kInitialCapacity) {
    entries_.reserve(kSecondCapacity);
  }
  entries_.emplace_back(key, std::move(value));
  for (size_t i = count; i > rank; --i) entries_[i].byKey = entries_[i - 1].byKey;
  entries_[rank].byKey = static_cast<uint32_t>(count);
  return *entries_[count].value;
}

CefValue& CefDictionaryValue::Slot(const CefString& key) {
  return Put(CefStringAccess::Utf8(key), CefValue::Create());
}

bool CefDictionaryValue::IsEqual(CefRefPtr<CefDictionaryValue> that) const {
  if (!that || that->entries_.size() != entries_.size()) return false;
  for (size_t rank = 0; rank < entries_.size(); ++rank) {
    const Entry& mine = EntryByKey(rank);
    const Entry& theirs = that->EntryByKey(rank);
    if (mine.key != theirs.key || !mine.value->IsEqual(theirs.value)) return false;
  }
  return true;
}

CefRefPtr<CefDictionaryValue> CefDictionaryValue::Copy(bool exclude_empty_children) const {
  CefRefPtr<CefDictionaryValue> copy = Create();
  for (size_t rank = 0; rank < entries_.size(); ++rank) {
    const auto& [key, value, byKey] = EntryByKey(rank);
    if (exclude_empty_children) {
      if (value->GetType() == VTYPE_DICTIONARY && value->GetDictionary()->GetSize() == 0) continue;
      if (value->GetType() == VTYPE_LIST && value->GetList()->GetSize() == 0) continue;
    }
    copy->Put(key, value->Copy());
  }
  return copy;
}

bool CefDictionaryValue::Clear() {
  entries_.clear();
  return true;
}

bool CefDictionaryValue::HasKey(const CefString& key) const { return Find(key) != nullptr; }

bool CefDictionaryValue::GetKeys(KeyList& keys) const {
  for (size_t rank = 0; rank < entries_.size(); ++rank) {
    keys.push_back(CefStringAccess::FromValidUtf8(EntryByKey(rank).key));
  }
  return true;
}

bool CefDictionaryValue::Remove(const CefString& key) {
  const std::string& k = CefStringAccess::Utf8(key);
  const size_t rank = LowerBound(k);
  if (rank == entries_.size() || EntryByKey(rank).key != k) return false;
  // Erasing an entry moves the ranks stored beside the later entries: take the order
  // out, drop the rank and renumber, erase, then store the order back.
  const uint32_t removed = entries_[rank].byKey;
  std::vector<uint32_t> order;
  order.reserve(entries_.size() - 1);
  for (size_t i = 0; i < entries_.size(); ++i) {
    if (i == rank) continue;
    const uint32_t index = entries_[i].byKey;
    order.push_back(index > removed ? index - 1 : index);
  }
  entries_.erase(entries_.begin() + removed);
  for (size_t i = 0; i < order.size(); ++i) entries_[i].byKey = order[i];
  return true;
}

CefValueType CefDictionaryValue::GetType(const CefString& key) const {
  const CefValue* value = Find(key);
  return value ? value->GetType() : VTYPE_INVALID;
}

CefRefPtr<CefValue> CefDictionaryValue::GetValue(const CefString& key) const { return Find(key); }

bool CefDictionaryValue::GetBool(const CefString& key) const {
  const CefValue* value = Find(key);
  return value && value->GetBool();
}

int CefDictionaryValue::GetInt(const CefString& key) const {
  const CefValue* value = Find(key);
  return value ? value->GetInt() : 0;
}

double CefDictionaryValue::GetDouble(const CefString& key) const {
  const CefValue* value = Find(key);
  return value ? value->GetDouble() : 0;
}

CefString CefDictionaryValue::GetString(const CefString& key) const {
  const CefValue* value = Find(key);
  return value ? value->GetString() : CefString();
}

CefRefPtr<CefBinaryValue> CefDictionaryValue::GetBinary(const CefString& key) const {
  const CefValue* value = Find(key);
  return value ? value->GetBinary() : nullptr;
}

CefRefPtr<CefDictionaryValue> CefDictionaryValue::GetDictionary(const CefString& key) const {
  const CefValue* value = Find(key);
  return value ? value->GetDictionary() : nullptr;
}

CefRefPtr<CefListValue> CefDictionaryValue::GetList(const CefString& key) const {
  const CefValue* value = Find(key);
  return value ? value->GetList() : nullptr;
}

bool CefDictionaryValue::SetValue(const CefString& key, CefRefPtr<CefValue> value) {
  if (!value) return false;
  Put(CefStringAccess::Utf8(key), std::move(value));
  return true;
}

bool CefDictionaryValue::SetNull(const CefString& key) { return Slot(key).SetNull(); }
bool CefDictionaryValue::SetBool(const CefString& key, bool value) { return Slot(key).SetBool(value); }
bool CefDictionaryValue::SetInt(const CefString& key, int value) { return Slot(key).SetInt(value); }
bool CefDictionaryValue::SetDouble(const CefString& key, double value) { return Slot(key).SetDouble(value); }
bool CefDictionaryValue::SetString(const CefString& key, const CefString& value) {
  return Slot(key).SetString(value);
}
bool CefDictionaryValue::SetString(const CefString& key, CefString&& value) {
  return Slot(key).SetString(std::move(value));
}
bool CefDictionaryValue::SetBinary(const CefString& key, CefRefPtr<CefBinaryValue> value) {
  return value && Slot(key).SetBinary(value);
}
bool CefDictionaryValue::SetDictionary(const CefString& key, CefRefPtr<CefDictionaryValue> value) {
  return value && Slot(key).SetDictionary(value);
}
bool CefDictionaryValue::SetList(const CefString& key, CefRefPtr<CefListValue> value) {
  return value && Slot(key).SetList(value);
}

// ---- CefListValue ----

CefRefPtr<CefListValue> CefListValue::Create() { return CefValueAccess::New<CefListValue>(); }

void* CefListValue::operator new(size_t) { return BlocksOf<CefListValue>::Allocate(); }
void CefListValue::operator delete(void* memory) { BlocksOf<CefListValue>::Free(memory); }

bool CefListValue::IsEqual(CefRefPtr<CefListValue> that) const {
  if (!that || that->items_.size() != items_.size()) return false;
  for (size_t i = 0; i < items_.size(); ++i) {
    if (!items_[i]->IsEqual(that->items_[i])) return false;
  }
  return true;
}

CefRefPtr<CefListValue> CefListValue::Copy() const {
  CefRefPtr<CefListValue> copy = Create();
  copy->items_.reserve(items_.size());
  for (const auto& item : items_) copy->items_.push_back(item->Copy());
  return copy;
}

bool CefListValue::SetSize(size_t size) {
  size_t old = items_.size();
  items_.resize(size);
  for (size_t i = old; i < size; ++i) items_[i] = CefValue::Create();
  return true;
}

bool CefListValue::Clear() {
  items_.clear();
  return true;
}

bool CefListValue::Remove(size_t index) {
  if (index >= items_.size()) return false;
  items_.erase(items_.begin() + static_cast<std::ptrdiff_t>(index));
  return true;
}

CefValueType CefListValue::GetType(size_t index) const {
  return index < items_.size() ? items_[index]->GetType() : VTYPE_INVALID;
}

CefRefPtr<CefValue> CefListValue::GetValue(size_t index) const {
  return index < items_.size() ? items_[index] : nullptr;
}

bool CefListValue::GetBool(size_t index) const { return index < items_.size() && items_[index]->GetBool(); }
int CefListValue::GetInt(size_t index) const { return index < items_.size() ? items_[index]->GetInt() : 0; }
double CefListValue::GetDouble(size_t index) const {
  return index < items_.size() ? items_[index]->GetDouble() : 0;
}
CefString CefListValue::GetString(size_t index) const {
  return index < items_.size() ? items_[index]->GetString() : CefString();
}
CefRefPtr<CefBinaryValue> CefListValue::GetBinary(size_t index) const {
  return index < items_.size() ? items_[index]->GetBinary() : nullptr;
}
CefRefPtr<CefDictionaryValue> CefListValue::GetDictionary(size_t index) const {
  return index < items_.size() ? items_[index]->GetDictionary() : nullptr;
}
CefRefPtr<CefListValue> CefListValue::GetList(size_t index) const {
  return index < items_.size() ? items_[index]->GetList() : nullptr;
}

CefRefPtr<CefValue>& CefListValue::Place(size_t index) {
  if (index < items_.size()) return items_[index];
  // Null values fill any gap; the new last item is the caller's to set.
  SetSize(index);
  return items_.emplace_back();
}

CefValue& CefListValue::Slot(size_t index) {
  CefRefPtr<CefValue>& slot = Place(index);
  slot = CefValue::Create();
  return *slot;
}

bool CefListValue::SetValue(size_t index, CefRefPtr<CefValue> value) {
  if (!value) return false;
  Place(index) = std::move(value);
  return true;
}

bool CefListValue::SetNull(size_t index) { return Slot(index).SetNull(); }
bool CefListValue::SetBool(size_t index, bool value) { return Slot(index).SetBool(value); }
bool CefListValue::SetInt(size_t index, int value) { return Slot(index).SetInt(value); }
bool CefListValue::SetDouble(size_t index, double value) { return Slot(index).SetDouble(value); }
bool CefListValue::SetString(size_t index, const CefString& value) { return Slot(index).SetString(value); }
bool CefListValue::SetString(size_t index, CefString&& value) { return Slot(index).SetString(std::move(value)); }
bool CefListValue::SetBinary(size_t index, CefRefPtr<CefBinaryValue> value) {
  return value && Slot(index).SetBinary(value);
}
bool CefListValue::SetDictionary(size_t index, CefRefPtr<CefDictionaryValue> value) {
  return value && Slot(index).SetDictionary(value);
}
bool CefListValue::SetList(size_t index, CefRefPtr<CefListValue> value) {
  return value && Slot(index).SetList(value);
}
