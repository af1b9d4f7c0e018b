/*
 * Builds phone participant lists from page values, skipping elements that are not dictionaries or
 * strings. The engine's indexed lookups are then answered from the stored entries.
 */
#include "Vesk4CEFSDK/Room/PhoneInfoList.h"

#include <limits>

#include "Vesk4CEFSDK/ParamReader.h"

namespace OvRoom4CEF {
namespace {

const char kUserID[] = "userID";
const char kPhoneNum[] = "phoneNum";
const char kUserName[] = "userName";

std::string TextOf(const CefDictionaryValue& member, const char* key) {
  // A missing key or a value that is not text reads as "" instead of failing.
  return member.GetType(key) == VTYPE_STRING ? member.GetString(key).ToString() : std::string();
}

uint32_t UserIdOf(const CefDictionaryValue& member) {
  const CefValueType type = member.GetType(kUserID);
  // Integers and doubles are both read through GetDouble, and any other type gives id 0; 3.9
  // truncates to 3 and -5 clamps to 0.
  if (type != VTYPE_INT && type != VTYPE_DOUBLE) return 0;
  return static_cast<uint32_t>(
      vesksdk::TruncateToRange(member.GetDouble(kUserID), 0, std::numeric_limits<uint32_t>::max()));
}

}  // namespace

PhoneInfoList PhoneInfoList::FromCallMembers(CefRefPtr<CefListValue> members) {
  PhoneInfoList list;
  for (size_t i = 0; members && i < members->GetSize(); ++i) {
    CefRefPtr<CefDictionaryValue> member = members->GetType(i) == VTYPE_DICTIONARY ? members->GetDictionary(i) : nullptr;
    if (!member) continue;
    list.entries_.push_back({UserIdOf(*member), TextOf(*member, kPhoneNum), TextOf(*member, kUserName)});
  }
  return list;
}

PhoneInfoList PhoneInfoList::FromHangupNumbers(CefRefPtr<CefListValue> numbers) {
  PhoneInfoList list;
  for (size_t i = 0; numbers && i < numbers->GetSize(); ++i) {
    if (numbers->GetType(i) != VTYPE_STRING) continue;
    list.entries_.push_back({0, numbers->GetString(i).ToString(), std::string()});
  }
  return list;
}

uint32_t PhoneInfoList::GetCount() const { return static_cast<uint32_t>(entries_.size()); }

// Indices past the end answer 0 or null. The returned text pointers stay valid only while the list
// lives unchanged.
uint32_t PhoneInfoList::GetUserId(uint32_t index) const { return index < entries_.size() ? entries_[index].userID : 0; }

const char* PhoneInfoList::GetPhoneNum(uint32_t index) const {
  return index < entries_.size() ? entries_[index].phoneNum.c_str() : nullptr;
}

const char* PhoneInfoList::GetUserName(uint32_t index) const {
  return index < entries_.size() ? entries_[index].userName.c_str() : nullptr;
}

}  // namespace OvRoom4CEF
