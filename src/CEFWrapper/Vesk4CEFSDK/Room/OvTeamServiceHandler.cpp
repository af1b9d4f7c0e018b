#include "Vesk4CEFSDK/Room/OvTeamServiceHandler.h"

#include <cstdint>
#include <limits>
#include <set>
#include <vector>

#include <glog/logging.h>

#include "Vesk4CEFSDK/BridgeValues.h"
#include "Vesk4CEFSDK/EngineList.h"
#include "Vesk4CEFSDK/N2JCallbackHandler.h"
#include "Vesk4CEFSDK/ParamReader.h"
#include "Vesk4CEFSDK/ResultWriter.h"
#include "Vesk4CEFSDK/Room/UserRecord.h"

using OvRoomCore::TeamInfo;
using OvRoomCore::TeamsSetting;
using OvRoomCore::TeamsStatus;
using vesksdk::ParamReader;
using vesksdk::SetResult;

namespace OvRoom4CEF {
namespace {

const char kService[] = "OvRoom4CEF.TeamService";

// Events, in the order of the engine's notifications.
const char kOnStartTeamsSucceed[] = "onStartTeamsSucceed";
const char kOnStartTeamsFailed[] = "onStartTeamsFailed";
const char kOnTeamsStatusChanged[] = "onTeamsStatusChanged";
const char kOnStopTeamsSucceed[] = "onStopTeamsSucceed";
const char kOnStopTeamsFailed[] = "onStopTeamsFailed";
const char kOnAssignUserToTeamReceived[] = "onAssignUserToTeamReceived";
const char kOnRemoveUserFromTeamReceived[] = "onRemoveUserFromTeamReceived";
const char kOnSwitchAssignedUserToTeamReceived[] = "onSwitchAssignedUserToTeamReceived";
const char kOnMainUserPropertiesChanged[] = "onMainUserPropertiesChanged";
const char kOnJoinTeamSucceed[] = "onJoinTeamSucceed";
const char kOnJoinTeamFailed[] = "onJoinTeamFailed";
const char kOnLeaveTeamSucceed[] = "onLeaveTeamSucceed";
const char kOnLeaveTeamFailed[] = "onLeaveTeamFailed";
const char kOnInviteUserToTeamReceived[] = "onInviteUserToTeamReceived";
const char kOnIgnoreUserInviteReceived[] = "onIgnoreUserInviteReceived";
const char kOnAcceptUserInviteReceived[] = "onAcceptUserInviteReceived";
const char kOnUserJoinedTeam[] = "onUserJoinedTeam";
const char kOnUserLeftTeam[] = "onUserLeftTeam";
const char kOnUserLeaveMeeting[] = "onUserLeaveMeeting";
const char kOnTeamChatMessageReceived[] = "onTeamChatMessageReceived";
const char kOnTeamsInfoChanged[] = "onTeamsInfoChanged";

// Keys of the bridge forms of the team structures and of the event payloads.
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
const char kUserID[] = "userID";
const char kTeamID[] = "teamID";
const char kSrcTeamID[] = "srcTeamID";
const char kDstTeamID[] = "dstTeamID";
const char kUser[] = "user";
const char kUpdate[] = "update";
const char kUserInfo[] = "userInfo";
const char kMsg[] = "msg";

// What getTeamsStatus reports when the engine has no status.
const char kNoStatusText[] = "0";

N2JCallbackHandler* Events() { return N2JCallbackHandler::Instance(); }

// ---- answers ----

// The engine's bool as data of a successful call.
void AnswerOutcome(CefRefPtr<CefValue> result, bool succeeded) { SetResult(result, true, succeeded); }
// The engine's bool as the status itself.
void AnswerFlag(CefRefPtr<CefValue> result, bool succeeded) { SetResult(result, succeeded, succeeded); }
void AnswerFailure(CefRefPtr<CefValue> result) { SetResult(result, false, false); }

// ---- bridge forms of the team structures ----

// User ids are unsigned; ids beyond the signed range stay exact as doubles.
void SetUserId(CefDictionaryValue& dictionary, const char* key, uint32_t userId) {
  if (userId <= static_cast<uint32_t>(std::numeric_limits<int>::max())) {
    dictionary.SetInt(key, static_cast<int>(userId));
  } else {
    dictionary.SetDouble(key, userId);
  }
}

void AppendUserId(CefListValue& list, uint32_t userId) {
  const size_t index = list.GetSize();
  if (userId <= static_cast<uint32_t>(std::numeric_limits<int>::max())) {
    list.SetInt(index, static_cast<int>(userId));
  } else {
    list.SetDouble(index, userId);
  }
}

template <class Ids>
CefRefPtr<CefListValue> IdList(const Ids& ids) {
  CefRefPtr<CefListValue> list = CefListValue::Create();
  for (uint32_t id : ids) AppendUserId(*list, id);
  return list;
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
  dictionary->SetList(kUsers, IdList(team.users));
  dictionary->SetList(kTempUsers, IdList(team.tempUsers));
  return dictionary;
}

CefRefPtr<CefDictionaryValue> TeamsDictionary(const TeamsSetting& setting, const std::vector<TeamInfo>& teams) {
  CefRefPtr<CefListValue> list = CefListValue::Create();
  for (size_t i = 0; i < teams.size(); ++i) list->SetDictionary(i, TeamDictionary(teams[i]));
  CefRefPtr<CefDictionaryValue> dictionary = CefDictionaryValue::Create();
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

// ---- reading the team structures from a page ----

// An integer entry; pages may send it as a double, which is truncated. Anything else
// reads as 0.
int32_t ReadInt(const CefRefPtr<CefDictionaryValue>& dictionary, const char* key) {
  if (!dictionary) return 0;
  switch (dictionary->GetType(key)) {
    case VTYPE_INT: return dictionary->GetInt(key);
    case VTYPE_DOUBLE:
      return static_cast<int32_t>(vesksdk::TruncateToRange(dictionary->GetDouble(key),
                                                           std::numeric_limits<int32_t>::min(),
                                                           std::numeric_limits<int32_t>::max()));
    default: return 0;
  }
}

std::string ReadText(const CefRefPtr<CefDictionaryValue>& dictionary, const char* key) {
  return dictionary ? dictionary->GetString(key).ToString() : std::string();
}

// The numbers of a list as user ids; other elements are skipped.
std::vector<uint32_t> ReadIds(CefRefPtr<CefListValue> list) {
  const ParamReader reader(list);
  std::vector<uint32_t> ids;
  for (size_t i = 0; i < reader.Count(); ++i) {
    if (reader.IsNumber(i)) ids.push_back(reader.UInt(i));
  }
  return ids;
}

std::set<uint32_t> ReadIdSet(const CefRefPtr<CefDictionaryValue>& dictionary, const char* key) {
  const std::vector<uint32_t> ids = ReadIds(dictionary ? dictionary->GetList(key) : nullptr);
  return std::set<uint32_t>(ids.begin(), ids.end());
}

// One team dictionary per element that is a dictionary; members only when asked for.
std::vector<TeamInfo> ReadTeams(const CefRefPtr<CefListValue>& list, bool withMembers) {
  std::vector<TeamInfo> teams;
  for (size_t i = 0; list && i < list->GetSize(); ++i) {
    CefRefPtr<CefDictionaryValue> team = list->GetDictionary(i);
    if (!team) continue;
    teams.push_back(TeamInfo{ReadText(team, kId), ReadText(team, kName),
                             withMembers ? ReadIdSet(team, kUsers) : std::set<uint32_t>(),
                             withMembers ? ReadIdSet(team, kTempUsers) : std::set<uint32_t>()});
  }
  return teams;
}

// The eight setting integers, all 0 without a "setting" dictionary.
TeamsSetting ReadSetting(const CefRefPtr<CefDictionaryValue>& teams) {
  TeamsSetting setting;
  CefRefPtr<CefDictionaryValue> source = teams ? teams->GetDictionary(kSetting) : nullptr;
  if (!source) return setting;
  setting.allowNotJoinGroupMeeting = ReadInt(source, kAllowNotJoinGroupMeeting);
  setting.allowReturnToMainMeeting = ReadInt(source, kAllowReturnToMainMeeting);
  setting.groupMeetingduration = ReadInt(source, kGroupMeetingduration);
  setting.groupMeetingdurationOpen = ReadInt(source, kGroupMeetingdurationOpen);
  setting.notifyTimeOfEnd = ReadInt(source, kNotifyTimeOfEnd);
  setting.notifyTimeOfEndOpen = ReadInt(source, kNotifyTimeOfEndOpen);
  setting.custdownOfEnd = ReadInt(source, kCustdownOfEnd);
  setting.custdownOfEndOpen = ReadInt(source, kCustdownOfEndOpen);
  return setting;
}

void FireUserTeam(const char* event, uint32_t userId, const std::string& teamId) {
  CefRefPtr<CefDictionaryValue> payload = CefDictionaryValue::Create();
  SetUserId(*payload, kUserID, userId);
  payload->SetString(kTeamID, teamId);
  Events()->FireEvent(event, payload);
}

}  // namespace

// The team service must be present: the handler listens to it from the start.
OvTeamServiceHandler::OvTeamServiceHandler(OvRoomCore::IOvTeamService* teamService) : teamService_(teamService) {
  teamService_->SetEventHandler(this);
  LOG(INFO) << "new OvTeamServiceHandler:" << this;
  RegisterPageEventFunctions(kService, 2);
  RegisterMember(kService, "setServerInfo", this, &OvTeamServiceHandler::SetServerInfo, 3);
  RegisterMember(kService, "startTeams", this, &OvTeamServiceHandler::StartTeams, 1);
  RegisterMember(kService, "stopTeams", this, &OvTeamServiceHandler::StopTeams, 0);
  RegisterMember(kService, "updateTeamsInfo", this, &OvTeamServiceHandler::UpdateTeamsInfo, 1);
  RegisterMember(kService, "getTeamsInfo", this, &OvTeamServiceHandler::GetTeamsInfo, 0);
  RegisterMember(kService, "getTeamsType", this, &OvTeamServiceHandler::GetTeamsType, 0);
  RegisterMember(kService, "getTeamsSetting", this, &OvTeamServiceHandler::GetTeamsSetting, 0);
  RegisterMember(kService, "getCurrentTeamInfo", this, &OvTeamServiceHandler::GetCurrentTeamInfo, 0);
  RegisterMember(kService, "isTeamsStart", this, &OvTeamServiceHandler::IsTeamsStart, 0);
  RegisterMember(kService, "setTeamsWaittingStop", this, &OvTeamServiceHandler::SetTeamsWaittingStop, 0);
  RegisterMember(kService, "getTeamsStatus", this, &OvTeamServiceHandler::GetTeamsStatus, 0);
  RegisterMember(kService, "updateTeamName", this, &OvTeamServiceHandler::UpdateTeamName, 2);
  RegisterMember(kService, "addTeam", this, &OvTeamServiceHandler::AddTeam, 2);
  RegisterMember(kService, "removeTeam", this, &OvTeamServiceHandler::RemoveTeam, 1);
  RegisterMember(kService, "assignUserToTeam", this, &OvTeamServiceHandler::AssignUserToTeam, 2);
  RegisterMember(kService, "removeUserFromTeam", this, &OvTeamServiceHandler::RemoveUserFromTeam, 2);
  RegisterMember(kService, "switchAssignedUserToTeam", this, &OvTeamServiceHandler::SwitchAssignedUserToTeam, 4);
  RegisterMember(kService, "joinTeam", this, &OvTeamServiceHandler::JoinTeam, 1);
  RegisterMember(kService, "leaveTeam", this, &OvTeamServiceHandler::LeaveTeam, 0);
  RegisterMember(kService, "ignoreUserInvite", this, &OvTeamServiceHandler::IgnoreUserInvite, 1);
  RegisterMember(kService, "acceptUserInvite", this, &OvTeamServiceHandler::AcceptUserInvite, 1);
  RegisterMember(kService, "teamChatMessage", this, &OvTeamServiceHandler::TeamChatMessage, 2);
  RegisterMember(kService, "getTeamName", this, &OvTeamServiceHandler::GetTeamName, 1);
  RegisterMember(kService, "inviteUserToTeam", this, &OvTeamServiceHandler::InviteUserToTeam, 2);
  RegisterMember(kService, "randomGenerateTeam", this, &OvTeamServiceHandler::RandomGenerateTeam, 2);
  RegisterMember(kService, "getTeamMembers", this, &OvTeamServiceHandler::GetTeamMembers, 0);
  RegisterMember(kService, "getHostUserID", this, &OvTeamServiceHandler::GetHostUserID, 0);
  RegisterMember(kService, "getHostCurrentTeamId", this, &OvTeamServiceHandler::GetHostCurrentTeamId, 0);
  RegisterMember(kService, "getSelfPresetTeamId", this, &OvTeamServiceHandler::GetSelfPresetTeamId, 0);
  RegisterMember(kService, "getMainMeetingSelf", this, &OvTeamServiceHandler::GetMainMeetingSelf, 0);
  RegisterMember(kService, "updateUserRawData", this, &OvTeamServiceHandler::UpdateUserRawData, 2);
  RegisterMember(kService, "getMainMeetingSetting", this, &OvTeamServiceHandler::GetMainMeetingSetting, 0);
  RegisterMember(kService, "updateMainMeetingSetting", this, &OvTeamServiceHandler::UpdateMainMeetingSetting, 2);
  RegisterMember(kService, "setMainMeetingConfigDataItem", this,
                 &OvTeamServiceHandler::SetMainMeetingConfigDataItem, 2);
  RegisterMember(kService, "getMainMeetingHost", this, &OvTeamServiceHandler::GetMainMeetingHost, 0);
  RegisterMember(kService, "teamSendCustomMessage", this, &OvTeamServiceHandler::TeamSendCustomMessage, 2);
}

// Detaches so that the engine, which outlives the handler, never reports to it again;
// the base class then takes the functions out of the router.
OvTeamServiceHandler::~OvTeamServiceHandler() { teamService_->SetEventHandler(nullptr); }

// ---- page functions ----

PAGE_FUNCTION(OvTeamServiceHandler::SetServerInfo) {
  const ParamReader reader(params);
  if (reader.Count() != 3) {
    AnswerFailure(result);
    return;
  }
  teamService_->SetServerInfo(reader.String(0).c_str(), reader.UInt(1), reader.UInt(2));
  SetResult(result, true, true);
}

PAGE_FUNCTION(OvTeamServiceHandler::StartTeams) {
  CefRefPtr<CefDictionaryValue> teams = ParamReader(params).Dictionary(0);
  const TeamsSetting s = ReadSetting(teams);
  const bool started = teamService_->StartTeams(
      ReadInt(teams, kTeamType), s.allowNotJoinGroupMeeting, s.allowReturnToMainMeeting, s.groupMeetingduration,
      s.groupMeetingdurationOpen, s.notifyTimeOfEnd, s.notifyTimeOfEndOpen, s.custdownOfEnd, s.custdownOfEndOpen,
      ReadTeams(teams ? teams->GetList(kTeamList) : nullptr, true));
  AnswerOutcome(result, started);
}

PAGE_FUNCTION(OvTeamServiceHandler::StopTeams) { AnswerOutcome(result, teamService_->StopTeams()); }

PAGE_FUNCTION(OvTeamServiceHandler::UpdateTeamsInfo) {
  AnswerOutcome(result, teamService_->UpdateTeamsInfo(ReadTeams(ParamReader(params).List(0), false)));
}

// Succeeds when either part could be read; the other part then reads as empty.
PAGE_FUNCTION(OvTeamServiceHandler::GetTeamsInfo) {
  TeamsSetting setting;
  std::vector<TeamInfo> teams;
  const bool haveSetting = teamService_->GetTeamsSetting(setting);
  const bool haveTeams = teamService_->GetTeamList(teams);
  if (!haveSetting && !haveTeams) {
    AnswerFailure(result);
    return;
  }
  SetResult(result, true, TeamsDictionary(setting, teams));
}

PAGE_FUNCTION(OvTeamServiceHandler::GetTeamsType) {
  TeamsSetting setting;
  if (!teamService_->GetTeamsSetting(setting)) {
    AnswerFailure(result);
    return;
  }
  SetResult(result, true, static_cast<int>(setting.teamType));
}

PAGE_FUNCTION(OvTeamServiceHandler::GetTeamsSetting) {
  TeamsSetting setting;
  if (!teamService_->GetTeamsSetting(setting)) {
    AnswerFailure(result);
    return;
  }
  SetResult(result, true, SettingDictionary(setting));
}

PAGE_FUNCTION(OvTeamServiceHandler::GetCurrentTeamInfo) {
  TeamInfo team;
  if (!teamService_->GetCurrentTeamInfo(team)) {
    AnswerFailure(result);
    return;
  }
  SetResult(result, true, TeamDictionary(team));
}

PAGE_FUNCTION(OvTeamServiceHandler::IsTeamsStart) { AnswerOutcome(result, teamService_->IsTeamsStart()); }

PAGE_FUNCTION(OvTeamServiceHandler::SetTeamsWaittingStop) {
  AnswerOutcome(result, teamService_->SetTeamsWaittingStop());
}

// Always a status: without one from the engine, status 0 and texts "0".
PAGE_FUNCTION(OvTeamServiceHandler::GetTeamsStatus) {
  TeamsStatus status;
  if (!teamService_->GetTeamsStatus(status)) {
    SetResult(result, true, StatusDictionary(0, kNoStatusText, kNoStatusText));
    return;
  }
  SetResult(result, true, StatusDictionary(status.status, status.timeStamp, std::to_string(status.operatorId)));
}

PAGE_FUNCTION(OvTeamServiceHandler::UpdateTeamName) {
  const ParamReader reader(params);
  AnswerOutcome(result, teamService_->UpdateTeamName(reader.String(0).c_str(), reader.String(1).c_str()));
}

PAGE_FUNCTION(OvTeamServiceHandler::AddTeam) {
  const ParamReader reader(params);
  AnswerOutcome(result, teamService_->AddTeam(reader.String(0).c_str(), reader.String(1).c_str()));
}

PAGE_FUNCTION(OvTeamServiceHandler::RemoveTeam) {
  AnswerOutcome(result, teamService_->RemoveTeam(ParamReader(params).String(0).c_str()));
}

PAGE_FUNCTION(OvTeamServiceHandler::AssignUserToTeam) {
  const ParamReader reader(params);
  AnswerOutcome(result, teamService_->AssignUserToTeam(reader.UInt(0), reader.String(1).c_str()));
}

PAGE_FUNCTION(OvTeamServiceHandler::RemoveUserFromTeam) {
  const ParamReader reader(params);
  AnswerOutcome(result, teamService_->RemoveUserFromTeam(reader.UInt(0), reader.String(1).c_str()));
}

PAGE_FUNCTION(OvTeamServiceHandler::SwitchAssignedUserToTeam) {
  const ParamReader reader(params);
  AnswerOutcome(result, teamService_->SwitchAssignedUserToTeam(reader.UInt(0), reader.UInt(1),
                                                               reader.String(2).c_str(), reader.String(3).c_str()));
}

PAGE_FUNCTION(OvTeamServiceHandler::JoinTeam) {
  AnswerOutcome(result, teamService_->JoinTeam(ParamReader(params).String(0).c_str()));
}

PAGE_FUNCTION(OvTeamServiceHandler::LeaveTeam) { AnswerOutcome(result, teamService_->LeaveTeam()); }

PAGE_FUNCTION(OvTeamServiceHandler::IgnoreUserInvite) {
  AnswerOutcome(result, teamService_->IgnoreUserInvite(ParamReader(params).UInt(0)));
}

PAGE_FUNCTION(OvTeamServiceHandler::AcceptUserInvite) {
  AnswerOutcome(result, teamService_->AcceptUserInvite(ParamReader(params).UInt(0)));
}

// The receiver must be an integer value: a fraction or a number beyond the integer
// range (both arrive as doubles) is refused. Any integer, negative ones included, goes
// to the engine as the bits of its unsigned id.
PAGE_FUNCTION(OvTeamServiceHandler::TeamChatMessage) {
  const ParamReader reader(params);
  if (reader.TypeAt(0) != VTYPE_INT) {
    AnswerFailure(result);
    return;
  }
  const uint32_t receiver = static_cast<uint32_t>(reader.Int(0));
  AnswerOutcome(result, teamService_->TeamChatMessage(&receiver, 1, reader.String(1).c_str()));
}

PAGE_FUNCTION(OvTeamServiceHandler::GetTeamName) {
  const std::string name = teamService_->GetTeamName(ParamReader(params).String(0).c_str());
  if (name.empty()) {
    AnswerFailure(result);
    return;
  }
  vesksdk::SetStringResult(result, true, name);
}

PAGE_FUNCTION(OvTeamServiceHandler::InviteUserToTeam) {
  const ParamReader reader(params);
  AnswerOutcome(result, teamService_->InviteUserToTeam(reader.UInt(0), reader.String(1).c_str()));
}

PAGE_FUNCTION(OvTeamServiceHandler::RandomGenerateTeam) {
  const ParamReader reader(params);
  std::vector<std::vector<uint32_t>> teams;
  if (!teamService_->RandomGenerateTeam(ReadIds(reader.List(0)), reader.UInt(1), teams) || teams.empty()) {
    AnswerFailure(result);
    return;
  }
  CefRefPtr<CefListValue> list = CefListValue::Create();
  for (size_t i = 0; i < teams.size(); ++i) list->SetList(i, IdList(teams[i]));
  SetResult(result, true, list);
}

PAGE_FUNCTION(OvTeamServiceHandler::GetTeamMembers) {
  std::vector<OvRoomCore::IOvUser*> users;
  if (!teamService_->GetTeamMembers(users) || users.empty()) {
    AnswerFailure(result);
    return;
  }
  SetResult(result, true, MakeUserRecordList(users));
}

PAGE_FUNCTION(OvTeamServiceHandler::GetHostUserID) { SetResult(result, true, teamService_->GetHostUserID()); }

PAGE_FUNCTION(OvTeamServiceHandler::GetHostCurrentTeamId) {
  std::string teamId;
  if (!teamService_->GetHostCurrentTeamId(teamId)) {
    AnswerFailure(result);
    return;
  }
  vesksdk::SetStringResult(result, true, teamId);
}

PAGE_FUNCTION(OvTeamServiceHandler::GetSelfPresetTeamId) {
  std::string teamId;
  if (!teamService_->GetSelfPresetTeamId(teamId)) {
    AnswerFailure(result);
    return;
  }
  vesksdk::SetStringResult(result, true, teamId);
}

PAGE_FUNCTION(OvTeamServiceHandler::GetMainMeetingSelf) {
  OvRoomCore::IOvUser* self = teamService_->GetMainMeetingSelf();
  if (!self) {
    AnswerFailure(result);
    return;
  }
  SetResult(result, true, MakeUserRecord(self));
}

PAGE_FUNCTION(OvTeamServiceHandler::UpdateUserRawData) {
  const ParamReader reader(params);
  AnswerOutcome(result, teamService_->UpdateUserRawData(reader.UInt(0), reader.String(1).c_str()));
}

PAGE_FUNCTION(OvTeamServiceHandler::GetMainMeetingSetting) {
  const char* setting = teamService_->GetMainMeetingSetting();
  vesksdk::SetStringResult(result, true, setting ? setting : "");
}

PAGE_FUNCTION(OvTeamServiceHandler::UpdateMainMeetingSetting) {
  const ParamReader reader(params);
  AnswerFlag(result, teamService_->UpdateMainMeetingSetting(reader.String(0).c_str(), reader.String(1).c_str()));
}

PAGE_FUNCTION(OvTeamServiceHandler::SetMainMeetingConfigDataItem) {
  const ParamReader reader(params);
  AnswerFlag(result, teamService_->SetMainMeetingConfigDataItem(reader.Int(0), reader.String(1).c_str()));
}

PAGE_FUNCTION(OvTeamServiceHandler::GetMainMeetingHost) {
  OvRoomCore::IOvUser* host = teamService_->GetMainMeetingHost();
  if (!host) {
    AnswerFailure(result);
    return;
  }
  SetResult(result, true, MakeUserRecord(host));
}

PAGE_FUNCTION(OvTeamServiceHandler::TeamSendCustomMessage) {
  const ParamReader reader(params);
  const uint32_t receiver = reader.UInt(0);
  AnswerOutcome(result, teamService_->TeamSendCustomMessage(&receiver, 1, reader.String(1).c_str()));
}

// ---- IOvTeamServiceEvent ----

void OvTeamServiceHandler::OnStartTeamsSucceed() { Events()->FireEvent(kOnStartTeamsSucceed, true); }
void OvTeamServiceHandler::OnStartTeamsFailed(uint32_t code) { Events()->FireEvent(kOnStartTeamsFailed, code); }
void OvTeamServiceHandler::OnTeamsStatusChanged(uint32_t status) {
  Events()->FireEvent(kOnTeamsStatusChanged, status);
}
void OvTeamServiceHandler::OnStopTeamsSucceed() { Events()->FireEvent(kOnStopTeamsSucceed, true); }
void OvTeamServiceHandler::OnStopTeamsFailed() { Events()->FireEvent(kOnStopTeamsFailed, true); }

void OvTeamServiceHandler::OnAssignUserToTeamReceived(uint32_t userId, std::string teamId) {
  FireUserTeam(kOnAssignUserToTeamReceived, userId, teamId);
}

void OvTeamServiceHandler::OnRemoveUserFromTeamReceived(uint32_t userId, std::string teamId) {
  FireUserTeam(kOnRemoveUserFromTeamReceived, userId, teamId);
}

void OvTeamServiceHandler::OnSwitchAssignedUserToTeamReceived(uint32_t userId, std::string srcTeamId,
                                                              std::string dstTeamId) {
  CefRefPtr<CefDictionaryValue> payload = CefDictionaryValue::Create();
  SetUserId(*payload, kUserID, userId);
  payload->SetString(kSrcTeamID, srcTeamId);
  payload->SetString(kDstTeamID, dstTeamId);
  Events()->FireEvent(kOnSwitchAssignedUserToTeamReceived, payload);
}

// Nothing to tell when nothing changed.
void OvTeamServiceHandler::OnMainUserPropertiesChanged(uint32_t userId, OvRoomCore::IOvPropertyChangeList* changes) {
  const uint32_t count = changes ? changes->GetCount() : 0;
  if (count == 0) return;
  CefRefPtr<CefListValue> update = CefListValue::Create();
  vesksdk::ForEachEngineEntry("property changes", count, [&](uint32_t index) {
    std::string name;
    vesksdk::Variant oldValue;
    vesksdk::Variant newValue;
    if (!changes->GetChange(index, name, oldValue, newValue)) return false;
    update->SetDictionary(update->GetSize(), vesksdk::MakePropertyChange(name.c_str(), oldValue, newValue));
    return true;
  });
  CefRefPtr<CefDictionaryValue> payload = CefDictionaryValue::Create();
  payload->SetDouble(kUser, userId);
  payload->SetList(kUpdate, update);
  Events()->FireEvent(kOnMainUserPropertiesChanged, payload);
}

void OvTeamServiceHandler::OnJoinTeamSucceed() { Events()->FireEvent(kOnJoinTeamSucceed, true); }
void OvTeamServiceHandler::OnJoinTeamFailed(uint32_t code) { Events()->FireEvent(kOnJoinTeamFailed, code); }
void OvTeamServiceHandler::OnLeaveTeamSucceed() { Events()->FireEvent(kOnLeaveTeamSucceed, true); }
void OvTeamServiceHandler::OnLeaveTeamFailed(uint32_t code) { Events()->FireEvent(kOnLeaveTeamFailed, code); }

void OvTeamServiceHandler::OnInviteUserToTeamReceived(uint32_t userId, std::string teamId) {
  FireUserTeam(kOnInviteUserToTeamReceived, userId, teamId);
}

void OvTeamServiceHandler::OnIgnoreUserInviteReceived(uint32_t userId) {
  Events()->FireEvent(kOnIgnoreUserInviteReceived, userId);
}

void OvTeamServiceHandler::OnAcceptUserInviteReceived(uint32_t userId) {
  Events()->FireEvent(kOnAcceptUserInviteReceived, userId);
}

// A missing user object still tells the page which team changed, with an empty record.
void OvTeamServiceHandler::OnUserJoinedTeam(OvRoomCore::IOvUser* user, std::string teamId) {
  CefRefPtr<CefDictionaryValue> record = MakeUserRecord(user);
  CefRefPtr<CefDictionaryValue> payload = CefDictionaryValue::Create();
  payload->SetDictionary(kUserInfo, record ? record : CefDictionaryValue::Create());
  payload->SetString(kTeamID, teamId);
  Events()->FireEvent(kOnUserJoinedTeam, payload);
}

void OvTeamServiceHandler::OnUserLeftTeam(uint32_t userId, std::string teamId) {
  FireUserTeam(kOnUserLeftTeam, userId, teamId);
}

void OvTeamServiceHandler::OnUserLeaveMeeting(uint32_t userId) { Events()->FireEvent(kOnUserLeaveMeeting, userId); }

void OvTeamServiceHandler::OnTeamChatMessageReceived(uint32_t userId, const char* message) {
  CefRefPtr<CefDictionaryValue> payload = CefDictionaryValue::Create();
  SetUserId(*payload, kUserID, userId);
  payload->SetString(kMsg, message ? message : "");
  Events()->FireEvent(kOnTeamChatMessageReceived, payload);
}

void OvTeamServiceHandler::OnTeamsInfoChanged(const OvRoomCore::TeamsInfo& teams) {
  Events()->FireEvent(kOnTeamsInfoChanged, TeamsDictionary(teams.setting, teams.teams));
}

}  // namespace OvRoom4CEF
