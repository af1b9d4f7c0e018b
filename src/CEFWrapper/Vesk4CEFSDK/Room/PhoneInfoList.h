// The phone participants of a voice "call" or "hangup", handed to the engine's audio
// stream, which reads them during that call only.
//
//   PhoneInfoList members = PhoneInfoList::FromCallMembers(reader.List(0));
//   audio->Call(&members);
//
// Pages are untrusted: list elements of the wrong type are skipped, missing texts read
// as "", and lookups beyond the count answer 0 or null as the interface says.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "include/cef_values.h"
#include "vesk/engine/IOvStream.h"

namespace OvRoom4CEF {

class PhoneInfoList final : public vesksdk::IPhoneInfoList {
 public:
  struct Entry {
    uint32_t userID = 0;
    std::string phoneNum;  // UTF-8
    std::string userName;  // UTF-8
  };

  // One entry per dictionary of `members`: "userID" (number, truncated and clamped to
  // unsigned 32 bits), "phoneNum" and "userName" (texts).
  static PhoneInfoList FromCallMembers(CefRefPtr<CefListValue> members);
  // One entry per string of `numbers`: user id 0, that phone number, no user name.
  static PhoneInfoList FromHangupNumbers(CefRefPtr<CefListValue> numbers);

  uint32_t GetCount() const override;
  uint32_t GetUserId(uint32_t index) const override;
  const char* GetPhoneNum(uint32_t index) const override;
  const char* GetUserName(uint32_t index) const override;

 private:
  std::vector<Entry> entries_;
};

}  // namespace OvRoom4CEF
