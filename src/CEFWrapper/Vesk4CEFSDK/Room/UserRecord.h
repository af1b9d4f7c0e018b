// The page's picture of one meeting participant (a "user record"), shared by the user
// and team services.
//
// A record is a dictionary of "id" (the user id as a number) and every property the
// engine keeps for the user, each converted with VariantToCefValue; two properties are
// renamed for the page: "index" becomes "rowIndex" and "userName" becomes "name".
// A user without a property list gives the empty dictionary.
#pragma once

#include <vector>

#include "include/cef_values.h"
#include "vesk/engine/IOvUserService.h"

namespace OvRoom4CEF {

// The record of `user`; null for a null user.
CefRefPtr<CefDictionaryValue> MakeUserRecord(OvRoomCore::IOvUser* user);

// One record per user, in order; null users are left out.
CefRefPtr<CefListValue> MakeUserRecordList(const std::vector<OvRoomCore::IOvUser*>& users);

// Appends the record of `user` to `list`; returns false (and appends nothing) for a
// null user.
bool AppendUserRecord(CefListValue& list, OvRoomCore::IOvUser* user);

}  // namespace OvRoom4CEF
