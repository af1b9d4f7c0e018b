#include "include/cef_values.h"

#include <algorithm>
#include <cstring>

#include "CefStringAccess.h"
#include "CefValueAccess.h"
#include "RecycledBlocks.h"

namespace {

// Drops a container's elements last first. A container is mostly dropped right after
// it was written out front to back: its last elements are then still in the cache,
// and the ones visited after them are the next most recent. A list's values go back
// to the recycled blocks in an order that hands the first items' memory out first
// again.
template <class Elements>
void DropBackToFront(Elements& elements) {
  while (!elements.empty()) elements.pop_back();
}

// The recycler for objects of T, by size rounded up to 16 bytes, so that classes of
// one size share their blocks. The value classes have private constructors and no
// subclasses, so every object of T has exactly sizeof(T) bytes.
template <class T>
using BlocksOf = RecycledBlocks<(sizeof(T) + 15) / 16 * 16>;

static_assert(sizeof(CefValue) <= 80, "a value fits the 80-byte blocks");


}  // namespace

// ---- CefValueData ----

namespace {

bool IsEqualData(const CefValueData& a, const CefValueData& b) {
  if (a.type() != b.type()) return false;
  switch (a.type()) {
    case VTYPE_BOOL: return a.GetBool() == b.GetBool();
    case VTYPE_INT: return a.GetInt() == b.GetInt();
    case VTYPE_DOUBLE: return a.GetDouble() == b.GetDouble();
    case VTYPE_STRING: return a.string() == b.string();
    case VTYPE_BINARY:
      return a.ContainerOf<CefBinaryValue>(VTYPE_BINARY)->IsEqual(b.ContainerOf<CefBinaryValue>(VTYPE_BINARY));
    case VTYPE_DICTIONARY:
      return a.ContainerOf<CefDictionaryValue>(VTYPE_DICTIONARY)
          ->IsEqual(b.ContainerOf<CefDictionaryValue>(VTYPE_DICTIONARY));
    case VTYPE_LIST: return a.ContainerOf<CefListValue>(VTYPE_LIST)->IsEqual(b.ContainerOf<CefListValue>(VTYPE_LIST));
    default: return true;
  }
}

// A copy that holds copies of the containers too.
CefValueData DeepCopy(const CefValueData& data) {
  CefValueData copy;
  switch (data.type()) {
    case VTYPE_BINARY:
      copy.SetContainer(VTYPE_BINARY, data.ContainerOf<CefBinaryValue>(VTYPE_BINARY)->Copy());
      break;
    case VTYPE_DICTIONARY:
      copy.SetContainer(VTYPE_DICTIONARY, data.ContainerOf<CefDictionaryValue>(VTYPE_DICTIONARY)->Copy(false));
      break;
    case VTYPE_LIST: copy.SetContainer(VTYPE_LIST, data.ContainerOf<CefListValue>(VTYPE_LIST)->Copy()); break;
    default: copy = data; break;
  }
  return copy;
}

}  // namespace

// ---- CefValue ----

CefRefPtr<CefValue> CefValue::Create() { return CefValueAccess::New<CefValue>(); }

void* CefValue::operator new(size_t) { return BlocksOf<CefValue>::Allocate(); }
void CefValue::operator delete(void* memory) { BlocksOf<CefValue>::Free(memory); }

CefRefPtr<CefBinaryValue> CefValue::GetBinary() const { return Data().ContainerOf<CefBinaryValue>(VTYPE_BINARY); }

CefRefPtr<CefDictionaryValue> CefValue::GetDictionary() const {
  return Data().ContainerOf<CefDictionaryValue>(VTYPE_DICTIONARY);
}

CefRefPtr<CefListValue> CefValue::GetList() const { return Data().ContainerOf<CefListValue>(VTYPE_LIST); }

bool CefValue::SetNull() {
  Data().SetNull();
  return true;
}

bool CefValue::SetBool(bool value) {
  Data().SetBool(value);
  return true;
}

bool CefValue::SetInt(int value) {
  Data().SetInt(value);
  return true;
}

bool CefValue::SetDouble(double value) {
  Data().SetDouble(value);
  return true;
}

bool CefValue::SetString(const CefString& value) {
  Data().SetString() = value;
  return true;
}

bool CefValue::SetString(CefString&& value) {
  Data().SetString() = std::move(value);
  return true;
}

bool CefValue::SetBinary(CefRefPtr<CefBinaryValue> value) {
  if (!value) return false;
  Data().SetContainer(VTYPE_BINARY, std::move(value));
  return true;
}

bool CefValue::SetDictionary(CefRefPtr<CefDictionaryValue> value) {
  if (!value) return false;
  Data().SetContainer(VTYPE_DICTIONARY, std::move(value));
  return true;
}

bool CefValue::SetList(CefRefPtr<CefListValue> value) {
  if (!value) return false;
  Data().SetContainer(VTYPE_LIST, std::move(value));
  return true;
}

bool CefValue::IsEqual(CefRefPtr<CefValue> that) const { return that && IsEqualData(Data(), that->Data()); }

CefRefPtr<CefValue> CefValue::Copy() const { return CefValueAccess::Wrap(DeepCopy(Data())); }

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

CefDictionaryValue::~CefDictionaryValue() { DropBackToFront(entries_); }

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
  const size_t count = ranked_;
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

const CefValueData* CefDictionaryValue::Find(const CefString& key) const {
  const std::string& k = CefStringAccess::Utf8(key);
  const size_t count = Ranked().size();
  const size_t rank = LowerBound(k);
  if (rank == count) return nullptr;
  const Entry& entry = EntryByKey(rank);
  return entry.key == k ? &entry.data : nullptr;
}

void CefDictionaryValue::Reserve(size_t size) {
  if (size > entries_.capacity()) entries_.reserve(size);
}

CefValueData& CefDictionaryValue::Slot(std::string_view key) {
  // Room for a small answer from the start, rather than growing through 1 and 2. A
  // dictionary that outgrows that is a record: a participant's runs to 20 keys or more,
  // and a thousand of them come in one answer. It takes room for 32 at once (3.5 KB,
  // for the life of a call) instead of moving its entries twice on the way.
  constexpr size_t kInitialCapacity = 4;
  constexpr size_t kSecondCapacity = 32;
  const size_t rank = LowerBound(key);
  const size_t count = entries_.size();
  if (rank < ranked_) {
    Entry& entry = entries_[entries_[rank].byKey];
    if (entry.key == key) {
      entry.data.SetNull();
      return entry.data;
    }
  }
  if (count == 0) {
    entries_.reserve(kInitialCapacity);
  } else if (count == kInitialCapacity && entries_.capacity() == kInitialCapacity) {
    entries_.reserve(kSecondCapacity);
  }
  entries_.emplace_back(key);
  const bool allRanked = ranked_ == count;
  if (allRanked && (rank == count || count < kRankOnInsertLimit)) {
    for (size_t i = count; i > rank; --i) entries_[i].byKey = entries_[i - 1].byKey;
    entries_[rank].byKey = static_cast<uint32_t>(count);
    ranked_ = static_cast<uint32_t>(count + 1);
  }
  return entries_[count].data;
}

void CefDictionaryValue::RankAdded() const {
  const size_t ranked = ranked_;
  const size_t total = entries_.size();
  const auto keyOf = [this](uint32_t index) -> const std::string& { return entries_[index].key; };

  // The added entries in key order; of the entries of one key, the last added comes last
  // and is the one kept. Each carries its key's first 8 bytes as a big-endian number,
  // which settles most comparisons without reading the entry.
  struct SortKey {
    uint64_t prefix;
    uint32_t index;
  };
  std::vector<SortKey> byPrefix(total - ranked);
  for (size_t i = 0; i < byPrefix.size(); ++i) {
    const std::string& key = keyOf(static_cast<uint32_t>(ranked + i));
    uint64_t prefix = 0;
    for (size_t b = 0; b < 8; ++b) prefix = prefix << 8 | (b < key.size() ? static_cast<unsigned char>(key[b]) : 0);
    byPrefix[i] = {prefix, static_cast<uint32_t>(ranked + i)};
  }
  std::sort(byPrefix.begin(), byPrefix.end(), [&](const SortKey& a, const SortKey& b) {
    if (a.prefix != b.prefix) return a.prefix < b.prefix;
    const std::string& x = keyOf(a.index);
    const std::string& y = keyOf(b.index);
    if (x != y) return KeyLess(x, y);
    return a.index < b.index;
  });
  std::vector<uint32_t> added(byPrefix.size());
  for (size_t i = 0; i < added.size(); ++i) added[i] = byPrefix[i].index;
  std::vector<bool> replaced(total - ranked, false);
  size_t kept = 0;
  for (size_t i = 0; i < added.size(); ++i) {
    if (i + 1 < added.size() && keyOf(added[i]) == keyOf(added[i + 1])) {
      replaced[added[i] - ranked] = true;
    } else {
      added[kept++] = added[i];
    }
  }
  added.resize(kept);

  // Close the gaps of the replaced entries; `movedTo` gives each added entry's new index.
  std::vector<uint32_t> movedTo(total - ranked);
  size_t write = ranked;
  for (size_t read = ranked; read < total; ++read) {
    if (replaced[read - ranked]) continue;
    if (write != read) entries_[write] = std::move(entries_[read]);
    movedTo[read - ranked] = static_cast<uint32_t>(write++);
  }
  entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(write), entries_.end());
  for (uint32_t& index : added) index = movedTo[index - ranked];

  // Merge the two key orders; no key is in both, as an added key was looked for first.
  std::vector<uint32_t> order;
  order.reserve(write);
  size_t fromRanked = 0;
  size_t fromAdded = 0;
  while (fromRanked < ranked || fromAdded < added.size()) {
    const bool takeRanked =
        fromAdded == added.size() ||
        (fromRanked < ranked && KeyLess(EntryByKey(fromRanked).key, keyOf(added[fromAdded])));
    order.push_back(takeRanked ? entries_[fromRanked++].byKey : added[fromAdded++]);
  }
  for (size_t i = 0; i < order.size(); ++i) entries_[i].byKey = order[i];
  ranked_ = static_cast<uint32_t>(write);
}

CefValueData& CefDictionaryValue::Slot(const CefString& key) {
  return Slot(std::string_view(CefStringAccess::Utf8(key)));
}

bool CefDictionaryValue::IsEqual(CefRefPtr<CefDictionaryValue> that) const {
  if (!that || that->Ranked().size() != Ranked().size()) return false;
  for (size_t rank = 0; rank < entries_.size(); ++rank) {
    const Entry& mine = EntryByKey(rank);
    const Entry& theirs = that->EntryByKey(rank);
    if (mine.key != theirs.key || !IsEqualData(mine.data, theirs.data)) return false;
  }
  return true;
}

CefRefPtr<CefDictionaryValue> CefDictionaryValue::Copy(bool exclude_empty_children) const {
  CefRefPtr<CefDictionaryValue> copy = Create();
  for (size_t rank = 0; rank < Ranked().size(); ++rank) {
    const Entry& entry = EntryByKey(rank);
    if (exclude_empty_children) {
      const auto* dictionary = entry.data.ContainerOf<CefDictionaryValue>(VTYPE_DICTIONARY);
      const auto* list = entry.data.ContainerOf<CefListValue>(VTYPE_LIST);
      if ((dictionary && dictionary->GetSize() == 0) || (list && list->GetSize() == 0)) continue;
    }
    copy->Slot(std::string_view(entry.key)) = DeepCopy(entry.data);
  }
  return copy;
}

bool CefDictionaryValue::Clear() {
  entries_.clear();
  ranked_ = 0;
  return true;
}

bool CefDictionaryValue::HasKey(const CefString& key) const { return Find(key) != nullptr; }

bool CefDictionaryValue::GetKeys(KeyList& keys) const {
  for (size_t rank = 0; rank < Ranked().size(); ++rank) {
    keys.push_back(CefStringAccess::FromValidUtf8(EntryByKey(rank).key));
  }
  return true;
}

bool CefDictionaryValue::Remove(const CefString& key) {
  const std::string& k = CefStringAccess::Utf8(key);
  const size_t count = Ranked().size();
  const size_t rank = LowerBound(k);
  if (rank == count || EntryByKey(rank).key != k) return false;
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
  ranked_ = static_cast<uint32_t>(entries_.size());
  return true;
}

CefValueType CefDictionaryValue::GetType(const CefString& key) const {
  const CefValueData* data = Find(key);
  return data ? data->type() : VTYPE_INVALID;
}

// A value of its own holding what the entry holds: a simple value is copied out, a
// container is the one the dictionary holds.
CefRefPtr<CefValue> CefDictionaryValue::GetValue(const CefString& key) const {
  const CefValueData* data = Find(key);
  return data ? CefValueAccess::Wrap(CefValueData(*data)) : nullptr;
}

bool CefDictionaryValue::GetBool(const CefString& key) const {
  const CefValueData* data = Find(key);
  return data && data->GetBool();
}

int CefDictionaryValue::GetInt(const CefString& key) const {
  const CefValueData* data = Find(key);
  return data ? data->GetInt() : 0;
}

double CefDictionaryValue::GetDouble(const CefString& key) const {
  const CefValueData* data = Find(key);
  return data ? data->GetDouble() : 0;
}

CefString CefDictionaryValue::GetString(const CefString& key) const {
  const CefValueData* data = Find(key);
  return data ? data->string() : CefString();
}

CefRefPtr<CefBinaryValue> CefDictionaryValue::GetBinary(const CefString& key) const {
  const CefValueData* data = Find(key);
  return data ? data->ContainerOf<CefBinaryValue>(VTYPE_BINARY) : nullptr;
}

CefRefPtr<CefDictionaryValue> CefDictionaryValue::GetDictionary(const CefString& key) const {
  const CefValueData* data = Find(key);
  return data ? data->ContainerOf<CefDictionaryValue>(VTYPE_DICTIONARY) : nullptr;
}

CefRefPtr<CefListValue> CefDictionaryValue::GetList(const CefString& key) const {
  const CefValueData* data = Find(key);
  return data ? data->ContainerOf<CefListValue>(VTYPE_LIST) : nullptr;
}

// The dictionary keeps what the value holds. A value nobody else holds gives it up; one
// held elsewhere too is copied, so that the two go their own ways from here.
bool CefDictionaryValue::SetValue(const CefString& key, CefRefPtr<CefValue> value) {
  if (!value) return false;
  CefValueData& data = CefValueAccess::DataOf(*value);
  CefValueData& slot = Slot(key);
  if (value->HasOneRef()) {
    slot = std::move(data);
    data.SetNull();  // the value goes with its last reference: leave it whole meanwhile
  } else {
    slot = data;
  }
  return true;
}

bool CefDictionaryValue::SetNull(const CefString& key) {
  Slot(key);
  return true;
}
bool CefDictionaryValue::SetBool(const CefString& key, bool value) {
  Slot(key).SetBool(value);
  return true;
}
bool CefDictionaryValue::SetInt(const CefString& key, int value) {
  Slot(key).SetInt(value);
  return true;
}
bool CefDictionaryValue::SetDouble(const CefString& key, double value) {
  Slot(key).SetDouble(value);
  return true;
}
bool CefDictionaryValue::SetString(const CefString& key, const CefString& value) {
  Slot(key).SetString() = value;
  return true;
}
bool CefDictionaryValue::SetString(const CefString& key, CefString&& value) {
  Slot(key).SetString() = std::move(value);
  return true;
}
bool CefDictionaryValue::SetBinary(const CefString& key, CefRefPtr<CefBinaryValue> value) {
  if (!value) return false;
  Slot(key).SetContainer(VTYPE_BINARY, std::move(value));
  return true;
}
bool CefDictionaryValue::SetDictionary(const CefString& key, CefRefPtr<CefDictionaryValue> value) {
  if (!value) return false;
  Slot(key).SetContainer(VTYPE_DICTIONARY, std::move(value));
  return true;
}
bool CefDictionaryValue::SetList(const CefString& key, CefRefPtr<CefListValue> value) {
  if (!value) return false;
  Slot(key).SetContainer(VTYPE_LIST, std::move(value));
  return true;
}

// ---- CefListValue ----

CefRefPtr<CefListValue> CefListValue::Create() { return CefValueAccess::New<CefListValue>(); }

CefListValue::~CefListValue() { DropBackToFront(items_); }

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
