// The bridge forms of the breakout-team structures, both ways: the dictionaries
// pages receive and the reading of what pages send (ids, teams, settings).
//
//   SetResult(result, true, TeamsDictionary(setting, teams));
//   const TeamsRequest request = ReadTeamsRequest(ParamReader(params).Dictionary(0));
//
// Pages are untrusted: wrong types and missing keys read as 0, "" or empty.
// Stateless; any thread.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "include/cef_values.h"
#include "vesk/engine/IOvTeamService.h"

namespace OvRoom4CEF {

// User ids are unsigned; ids beyond the signed range stay exact as doubles.
void SetUserId(CefDictionaryValue& dictionary, const char* key, uint32_t userId);
void AppendUserId(CefListValue& list, uint32_t userId);

template <class Ids>
CefRefPtr<CefListValue> IdList(const Ids& ids) {
  CefRefPtr<CefListValue> list = CefListValue::Create();
  for (uint32_t id : ids) AppendUserId(*list, id);
  return list;
}

CefRefPtr<CefDictionaryValue> SettingDictionary(const OvRoomCore::TeamsSetting& setting);
CefRefPtr<CefDictionaryValue> TeamDictionary(const OvRoomCore::TeamInfo& team);
// {"teamNumber", "teamType", "teamList", "setting"}
CefRefPtr<CefDictionaryValue> TeamsDictionary(const OvRoomCore::TeamsSetting& setting,
                                              const std::vector<OvRoomCore::TeamInfo>& teams);
CefRefPtr<CefDictionaryValue> StatusDictionary(int32_t status, const std::string& timeStamp,
                                               const std::string& operatorId);

// The numbers of a list as user ids; other elements are skipped.
std::vector<uint32_t> ReadIds(CefRefPtr<CefListValue> list);
// One team per element that is a dictionary; members only when asked for.
std::vector<OvRoomCore::TeamInfo> ReadTeams(const CefRefPtr<CefListValue>& list, bool withMembers);

// What a page sends to start teams: {"teamType", "setting", "teamList"}.
struct TeamsRequest {
  int32_t teamType;
  OvRoomCore::TeamsSetting setting;
  std::vector<OvRoomCore::TeamInfo> teams;
};
TeamsRequest ReadTeamsRequest(CefRefPtr<CefDictionaryValue> dictionary);

}  // namespace OvRoom4CEF
