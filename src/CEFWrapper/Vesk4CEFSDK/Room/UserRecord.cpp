#include "Vesk4CEFSDK/Room/UserRecord.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <utility>

#include "Vesk4CEFSDK/BridgeValues.h"
#include "Vesk4CEFSDK/EngineList.h"

namespace OvRoom4CEF {
namespace {

const char kId[] = "id";

// The page's key for an engine property name.
const char* RecordKey(const char* propertyName) {
  if (std::strcmp(propertyName, "index") == 0) return "rowIndex";
  if (std::strcmp(propertyName, "userName") == 0) return "name";
  return propertyName;
}

// Releases the engine's name list on every path out of the record builder.
class NameListGuard {
 public:
  explicit NameListGuard(OvRoomCore::IOvNameList* names) : names_(names) {}
  ~NameListGuard() {
    if (names_) names_->Release();
  }
  NameListGuard(const NameListGuard&) = delete;
  NameListGuard& operator=(const NameListGuard&) = delete;

 private:
  OvRoomCore::IOvNameList* names_;
};

// The keys of a record in byte order, worked out from one user's property names and
// kept for the next: the users of a meeting share their names, and a dictionary given
// room for all of them takes keys in that order without a search or a move. Keys that fall together ("userName" and
// a property named "name") keep the names' order, so the later one wins.
class RecordLayout {
 public:
  static constexpr int32_t kUserId = -1;

  struct Field {
    CefString key;
    int32_t name;  // the index in the name list, or kUserId
  };

  // Reads the names of `list` into names() and makes fields() fit them.
  void Read(OvRoomCore::IOvNameList& list) {
    // A null name is a gap, not the end: only the cap bounds the list.
    current_.clear();
    vesksdk::ForEachEngineEntry("property names", list.GetCount(), [&](uint32_t index) {
      current_.push_back(list.GetName(index));
      return true;
    });
    if (!SameAsKept()) Rebuild();
  }

  // The names of the list read last; null where the engine gave none.
  const std::vector<const char*>& names() const { return current_; }
  const std::vector<Field>& fields() const { return fields_; }

 private:
  bool SameAsKept() const {
    if (current_.size() != kept_.size()) return false;
    for (size_t i = 0; i < current_.size(); ++i) {
      const bool present = current_[i] != nullptr;
      if (present != kept_[i].has_value() || (present && std::strcmp(kept_[i]->c_str(), current_[i]) != 0)) {
        return false;
      }
    }
    return true;
  }

  void Rebuild() {
    kept_.assign(current_.size(), std::nullopt);
    std::vector<std::pair<std::string, int32_t>> keys{{kId, kUserId}};
    for (size_t i = 0; i < current_.size(); ++i) {
      if (!current_[i]) continue;
      kept_[i] = current_[i];
      keys.emplace_back(RecordKey(current_[i]), static_cast<int32_t>(i));
    }
    // Byte order, the order a dictionary takes its keys fastest in.
    std::stable_sort(keys.begin(), keys.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    fields_.clear();
    for (const auto& [key, name] : keys) fields_.push_back({CefString(key), name});
  }

  std::vector<const char*> current_;
  std::vector<std::optional<std::string>> kept_;
  std::vector<Field> fields_;
};

// What the record builder keeps between users on one thread.
struct RecordScratch {
  RecordLayout layout;
  std::vector<vesksdk::Variant> values;  // by name index, until they go into the record
};

}  // namespace

CefRefPtr<CefDictionaryValue> MakeUserRecord(OvRoomCore::IOvUser* user) {
  if (!user) return nullptr;
  CefRefPtr<CefDictionaryValue> record = CefDictionaryValue::Create();
  OvRoomCore::IOvNameList* names = user->GetPropertyNames();
  if (!names) return record;
  NameListGuard release(names);
  static thread_local RecordScratch scratch;
  scratch.layout.Read(*names);
  // The engine is asked in the order of its own list, which an engine that keeps its
  // properties in a list answers without a search; the record takes them in key order.
  const std::vector<const char*>& propertyNames = scratch.layout.names();
  scratch.values.resize(propertyNames.size());
  for (size_t i = 0; i < propertyNames.size(); ++i) {
    // Emptied first, so that a property the engine cannot read shows as null instead
    // of the previous user's value.
    scratch.values[i].Clear();
    if (propertyNames[i]) user->GetProperty(propertyNames[i], scratch.values[i]);
  }
  record->Reserve(scratch.layout.fields().size());
  for (const RecordLayout::Field& field : scratch.layout.fields()) {
    if (field.name == RecordLayout::kUserId) {
      record->SetDouble(field.key, user->GetId());
    } else {
      vesksdk::SetVariant(*record, field.key, scratch.values[static_cast<size_t>(field.name)]);
    }
  }
  return record;
}

bool AppendUserRecord(CefListValue& list, OvRoomCore::IOvUser* user) {
  CefRefPtr<CefDictionaryValue> record = MakeUserRecord(user);
  if (!record) return false;
  list.SetDictionary(list.GetSize(), std::move(record));  // moved: no reference-count traffic
  return true;
}

CefRefPtr<CefListValue> MakeUserRecordList(const std::vector<OvRoomCore::IOvUser*>& users) {
  CefRefPtr<CefListValue> list = CefListValue::Create();
  for (OvRoomCore::IOvUser* user : users) AppendUserRecord(*list, user);
  return list;
}

}  // namespace OvRoom4CEF
