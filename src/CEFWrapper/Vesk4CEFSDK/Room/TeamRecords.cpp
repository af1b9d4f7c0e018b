/*
 * Converts breakout-team data both ways between engine structs and CEF values. On the way out,
 * settings, teams and statuses become dictionaries whose keys match those the reading side
 * expects. User ids are written as integers or doubles depending on their size. On the way in,
 * lists and dictionaries from the page are read leniently: entries of the wrong type are skipped
 * and missing keys read as zero or empty. ReadTeamsRequest joins these readers into one request.
 */
#include "Vesk4CEFSDK/Room/TeamRecords.h"

#include <limits>
#include <set>
#include <utility>

#include "Vesk4CEFSDK/DictionaryReader.h"
#include "Vesk4CEFSDK/ParamReader.h"

using OvRoomCore::TeamInfo;
using OvRoomCore::TeamsSetting;
using vesksdk::DictionaryReader;
using vesksdk::ParamReader;

namespace OvRoom4CEF {
namespace {

const char kTeamNumber[] = "teamNumber";
const char kTeamType[] = "teamType";
const char kTeamList[] = "teamList";
const char kSetting[] = "setting";
const char kAllowNotJoinGroupMeeting[] = "allowNotJoinGroupMeeting";
const char kAllowReturnToMainMeeting[] = "allowReturnToMainMeeting";
const char kGroupMeetingduration[] = "groupMeetingduration";
const char kGroupMeetingdurationOpen[] = "groupMeetingdurationOpen";
const char kNotifyTimeOfEnd[] = "notifyTimeOfEnd";
const char kNotifyTimeOfEndOpen[] = "notifyTimeOfEndOpen";
const char kCustdownOfEnd[] = "custdownOfEnd";
const char kCustdownOfEndOpen[] = "custdownOfEndOpen";
const char kId[] = "id";
const char kName[] = "name";
const char kUsers[] = "users";
const char kTempUsers[] = "tempUsers";
const char kStatus[] = "status";
const char kTimeStamp[] = "timeStamp";
const char kOperatorId[] = "operatorId";

// Going through a set drops duplicate ids and sorts them: [7, 3, 7] becomes {3, 7}. Non-number
// entries are already dropped by ReadIds.
std::set<uint32_t> ReadIdSet(const DictionaryReader& dictionary, const char* key) {
  const std::vector<uint32_t> ids = ReadIds(dictionary.List(key));
  return std::set<uint32_t>(ids.begin(), ids.end());
}

// The eight setting integers, all 0 without a "setting" dictionary.
TeamsSetting ReadSetting(const DictionaryReader& teams) {
  TeamsSetting setting;
  // Only the eight timing and permission fields are read here; teamNumber and teamType in the
  // setting are left at their defaults, and ReadTeamsRequest reads teamType separately.
  const DictionaryReader source(teams.Dictionary(kSetting));
  setting.allowNotJoinGroupMeeting = source.Int(kAllowNotJoinGroupMeeting);
  setting.allowReturnToMainMeeting = source.Int(kAllowReturnToMainMeeting);
  setting.groupMeetingduration = source.Int(kGroupMeetingduration);
  setting.groupMeetingdurationOpen = source.Int(kGroupMeetingdurationOpen);
  setting.notifyTimeOfEnd = source.Int(kNotifyTimeOfEnd);
  setting.notifyTimeOfEndOpen = source.Int(kNotifyTimeOfEndOpen);
  setting.custdownOfEnd = source.Int(kCustdownOfEnd);
  setting.custdownOfEndOpen = source.Int(kCustdownOfEndOpen);
  return setting;
}

}  // namespace

// User ids are unsigned; ids beyond the signed range stay exact as doubles.
void SetUserId(CefDictionaryValue& dictionary, const char* key, uint32_t userId) {
  // Example: 5 is stored as the integer 5. 3000000000 is larger than 2147483647, so it is stored
  // as the double 3000000000.0, which represents it exactly.
  if (userId <= static_cast<uint32_t>(std::numeric_limits<int>::max())) {
    dictionary.SetInt(key, static_cast<int>(userId));
  } else {
    dictionary.SetDouble(key, userId);
  }
}

// Same size rule as SetUserId, applied to a new entry at the end of the list.
void AppendUserId(CefListValue& list, uint32_t userId) {
  const size_t index = list.GetSize();
  if (userId <= static_cast<uint32_t>(std::numeric_limits<int>::max())) {
    list.SetInt(index, static_cast<int>(userId));
  } else {
    list.SetDouble(index, userId);
  }
}

CefRefPtr<CefDictionaryValue> SettingDictionary(const TeamsSetting& setting) {
  CefRefPtr<CefDictionaryValue> dictionary = CefDictionaryValue::Create();
  dictionary->SetInt(kAllowNotJoinGroupMeeting, setting.allowNotJoinGroupMeeting);
  dictionary->SetInt(kAllowReturnToMainMeeting, setting.allowReturnToMainMeeting);
  dictionary->SetInt(kGroupMeetingduration, setting.groupMeetingduration);
  dictionary->SetInt(kGroupMeetingdurationOpen, setting.groupMeetingdurationOpen);
  dictionary->SetInt(kNotifyTimeOfEnd, setting.notifyTimeOfEnd);
  dictionary->SetInt(kNotifyTimeOfEndOpen, setting.notifyTimeOfEndOpen);
  dictionary->SetInt(kCustdownOfEnd, setting.custdownOfEnd);
  dictionary->SetInt(kCustdownOfEndOpen, setting.custdownOfEndOpen);
  return dictionary;
}

CefRefPtr<CefDictionaryValue> TeamDictionary(const TeamInfo& team) {
  CefRefPtr<CefDictionaryValue> dictionary = CefDictionaryValue::Create();
  dictionary->SetString(kId, team.id);
  dictionary->SetString(kName, team.name);
  // IdList is used for both member sets, so "users" and "tempUsers" come out in the same form.
  dictionary->SetList(kUsers, IdList(team.users));
  dictionary->SetList(kTempUsers, IdList(team.tempUsers));
  return dictionary;
}

CefRefPtr<CefDictionaryValue> TeamsDictionary(const TeamsSetting& setting, const std::vector<TeamInfo>& teams) {
  CefRefPtr<CefListValue> list = CefListValue::Create();
  // Entry i of teamList is teams[i]; an empty vector still gives an empty list, never a missing
  // key.
  for (size_t i = 0; i < teams.size(); ++i) list->SetDictionary(i, TeamDictionary(teams[i]));
  CefRefPtr<CefDictionaryValue> dictionary = CefDictionaryValue::Create();
  // teamNumber and teamType come from the setting struct, while the nested "setting" dictionary
  // carries only the eight fields that ReadSetting reads back.
  dictionary->SetInt(kTeamNumber, setting.teamNumber);
  dictionary->SetInt(kTeamType, setting.teamType);
  dictionary->SetList(kTeamList, list);
  dictionary->SetDictionary(kSetting, SettingDictionary(setting));
  return dictionary;
}

CefRefPtr<CefDictionaryValue> StatusDictionary(int32_t status, const std::string& timeStamp,
                                               const std::string& operatorId) {
  CefRefPtr<CefDictionaryValue> dictionary = CefDictionaryValue::Create();
  dictionary->SetInt(kStatus, status);
  dictionary->SetString(kTimeStamp, timeStamp);
  dictionary->SetString(kOperatorId, operatorId);
  return dictionary;
}

std::vector<uint32_t> ReadIds(CefRefPtr<CefListValue> list) {
  const ParamReader reader(list);
  std::vector<uint32_t> ids;
  // Only numeric entries are kept, so ["12", 5, null] yields {5}; each number is converted by
  // ParamReader::UInt.
  for (size_t i = 0; i < reader.Count(); ++i) {
    if (reader.IsNumber(i)) ids.push_back(reader.UInt(i));
  }
  return ids;
}

std::vector<TeamInfo> ReadTeams(const CefRefPtr<CefListValue>& list, bool withMembers) {
  std::vector<TeamInfo> teams;
  const ParamReader elements(list);
  for (size_t i = 0; i < elements.Count(); ++i) {
    // Entries that are not dictionaries are skipped, so a team's position in the result can differ
    // from its index in the page's list.
    if (elements.TypeAt(i) != VTYPE_DICTIONARY) continue;
    const DictionaryReader team(elements.Dictionary(i));
    // Without withMembers both member sets are empty, whatever the page sent under "users" and
    // "tempUsers".
    teams.push_back(TeamInfo{team.String(kId), team.String(kName),
                             withMembers ? ReadIdSet(team, kUsers) : std::set<uint32_t>(),
                             withMembers ? ReadIdSet(team, kTempUsers) : std::set<uint32_t>()});
  }
  return teams;
}

TeamsRequest ReadTeamsRequest(CefRefPtr<CefDictionaryValue> dictionary) {
  const DictionaryReader teams(std::move(dictionary));
  // Teams are always read with their members here; a missing "teamList" gives no teams, and a
  // missing "teamType" reads as 0.
  return TeamsRequest{teams.Int(kTeamType), ReadSetting(teams), ReadTeams(teams.List(kTeamList), true)};
}

}  // namespace OvRoom4CEF
