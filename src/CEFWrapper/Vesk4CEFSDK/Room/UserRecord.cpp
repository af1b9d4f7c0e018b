#include "Vesk4CEFSDK/Room/UserRecord.h"

#include <cstring>
#include <utility>

#include "Vesk4CEFSDK/BridgeValues.h"

namespace OvRoom4CEF {
namespace {

const char kId[] = "id";

// The page's key for an engine property name. Asked for every property of every user:
// the first letter rules out most names before a full comparison.
const char* RecordKey(const char* propertyName) {
  if (propertyName[0] == 'i' && std::strcmp(propertyName, "index") == 0) return "rowIndex";
  if (propertyName[0] == 'u' && std::strcmp(propertyName, "userName") == 0) return "name";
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

}  // namespace

CefRefPtr<CefDictionaryValue> MakeUserRecord(OvRoomCore::IOvUser* user) {
  if (!user) return nullptr;
  CefRefPtr<CefDictionaryValue> record = CefDictionaryValue::Create();
  OvRoomCore::IOvNameList* names = user->GetPropertyNames();
  if (!names) return record;
  NameListGuard release(names);
  record->SetDouble(kId, user->GetId());
  vesksdk::Variant value;
  const uint32_t count = names->GetCount();
  for (uint32_t i = 0; i < count; ++i) {
    const char* name = names->GetName(i);
    if (!name) continue;
    // Emptied first, so a property the engine cannot read shows as null instead of
    // repeating the previous property's value.
    value.Clear();
    user->GetProperty(name, value);
    record->SetValue(RecordKey(name), vesksdk::VariantToCefValue(value));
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
