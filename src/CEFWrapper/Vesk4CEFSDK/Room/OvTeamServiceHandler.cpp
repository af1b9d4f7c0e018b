/*
 * Exposes the engine's team service to pages as "OvRoom4CEF.TeamService". The constructor attaches
 * events_ as the engine listener and registers the functions in two kinds. RegisterForward
 * functions pass page parameters straight to one IOvTeamService method, mostly answered through
 * AnswerOutcome. Hand-written members read the parameters, call the engine and turn its structs
 * and users into page values with the TeamRecords and UserRecord helpers. teamService_ is used
 * without null checks for the handler's whole life, from attaching in the constructor to detaching
 * in the destructor.
 */
#include "Vesk4CEFSDK/Room/OvTeamServiceHandler.h"

#include <cstdint>
#include <vector>

#include <glog/logging.h>

#include "Vesk4CEFSDK/ParamReader.h"
#include "Vesk4CEFSDK/ResultWriter.h"
#include "Vesk4CEFSDK/Room/TeamRecords.h"
#include "Vesk4CEFSDK/Room/UserRecord.h"

using OvRoomCore::IOvTeamService;
using OvRoomCore::TeamInfo;
using OvRoomCore::TeamsSetting;
using OvRoomCore::TeamsStatus;
using vesksdk::AnswerFailure;
using vesksdk::AnswerOutcome;
using vesksdk::ParamReader;
using vesksdk::SetResult;

namespace OvRoom4CEF {
namespace {

const char kService[] = "OvRoom4CEF.TeamService";

// What getTeamsStatus reports when the engine has no status.
const char kNoStatusText[] = "0";

}  // namespace

// The team service must be present: the handler listens to it from the start.
OvTeamServiceHandler::OvTeamServiceHandler(OvRoomCore::IOvTeamService* teamService) : teamService_(teamService) {
  // Attaches before any page function is registered, so team events already reach events_ by the
  // time a page can call in.
  teamService_->SetEventHandler(&events_);
  LOG(INFO) << "new OvTeamServiceHandler:" << this;
  RegisterPageEventFunctions(kService, 2);
  RegisterMember(kService, "setServerInfo", this, &OvTeamServiceHandler::SetServerInfo, 3);
  RegisterMember(kService, "startTeams", this, &OvTeamServiceHandler::StartTeams, 1);
  // Forwarded functions hand their parameters directly to the engine method, and AnswerOutcome
  // turns its outcome into the page answer.
  RegisterForward<&IOvTeamService::StopTeams>(kService, "stopTeams", teamService_, 0, AnswerOutcome);
  RegisterMember(kService, "updateTeamsInfo", this, &OvTeamServiceHandler::UpdateTeamsInfo, 1);
  RegisterMember(kService, "getTeamsInfo", this, &OvTeamServiceHandler::GetTeamsInfo, 0);
  RegisterMember(kService, "getTeamsType", this, &OvTeamServiceHandler::GetTeamsType, 0);
  RegisterMember(kService, "getTeamsSetting", this, &OvTeamServiceHandler::GetTeamsSetting, 0);
  RegisterMember(kService, "getCurrentTeamInfo", this, &OvTeamServiceHandler::GetCurrentTeamInfo, 0);
  RegisterForward<&IOvTeamService::IsTeamsStart>(kService, "isTeamsStart", teamService_, 0, AnswerOutcome);
  RegisterForward<&IOvTeamService::SetTeamsWaittingStop>(kService, "setTeamsWaittingStop", teamService_, 0,
                                                         AnswerOutcome);
  RegisterMember(kService, "getTeamsStatus", this, &OvTeamServiceHandler::GetTeamsStatus, 0);
  RegisterForward<&IOvTeamService::UpdateTeamName>(kService, "updateTeamName", teamService_, 2, AnswerOutcome);
  RegisterForward<&IOvTeamService::AddTeam>(kService, "addTeam", teamService_, 2, AnswerOutcome);
  RegisterForward<&IOvTeamService::RemoveTeam>(kService, "removeTeam", teamService_, 1, AnswerOutcome);
  RegisterForward<&IOvTeamService::AssignUserToTeam>(kService, "assignUserToTeam", teamService_, 2, AnswerOutcome);
  RegisterForward<&IOvTeamService::RemoveUserFromTeam>(kService, "removeUserFromTeam", teamService_, 2, AnswerOutcome);
  RegisterForward<&IOvTeamService::SwitchAssignedUserToTeam>(kService, "switchAssignedUserToTeam", teamService_, 4,
                                                             AnswerOutcome);
  RegisterForward<&IOvTeamService::JoinTeam>(kService, "joinTeam", teamService_, 1, AnswerOutcome);
  RegisterForward<&IOvTeamService::LeaveTeam>(kService, "leaveTeam", teamService_, 0, AnswerOutcome);
  RegisterForward<&IOvTeamService::IgnoreUserInvite>(kService, "ignoreUserInvite", teamService_, 1, AnswerOutcome);
  RegisterForward<&IOvTeamService::AcceptUserInvite>(kService, "acceptUserInvite", teamService_, 1, AnswerOutcome);
  RegisterMember(kService, "teamChatMessage", this, &OvTeamServiceHandler::TeamChatMessage, 2);
  RegisterMember(kService, "getTeamName", this, &OvTeamServiceHandler::GetTeamName, 1);
  RegisterForward<&IOvTeamService::InviteUserToTeam>(kService, "inviteUserToTeam", teamService_, 2, AnswerOutcome);
  RegisterMember(kService, "randomGenerateTeam", this, &OvTeamServiceHandler::RandomGenerateTeam, 2);
  RegisterMember(kService, "getTeamMembers", this, &OvTeamServiceHandler::GetTeamMembers, 0);
  RegisterMember(kService, "getHostUserID", this, &OvTeamServiceHandler::GetHostUserID, 0);
  RegisterMember(kService, "getHostCurrentTeamId", this, &OvTeamServiceHandler::GetHostCurrentTeamId, 0);
  RegisterMember(kService, "getSelfPresetTeamId", this, &OvTeamServiceHandler::GetSelfPresetTeamId, 0);
  RegisterMember(kService, "getMainMeetingSelf", this, &OvTeamServiceHandler::GetMainMeetingSelf, 0);
  RegisterForward<&IOvTeamService::UpdateUserRawData>(kService, "updateUserRawData", teamService_, 2, AnswerOutcome);
  RegisterMember(kService, "getMainMeetingSetting", this, &OvTeamServiceHandler::GetMainMeetingSetting, 0);
  // These two are registered without AnswerOutcome, so their answer takes whatever default
  // RegisterForward uses.
  RegisterForward<&IOvTeamService::UpdateMainMeetingSetting>(kService, "updateMainMeetingSetting", teamService_, 2);
  RegisterForward<&IOvTeamService::SetMainMeetingConfigDataItem>(kService, "setMainMeetingConfigDataItem",
                                                                 teamService_, 2);
  RegisterMember(kService, "getMainMeetingHost", this, &OvTeamServiceHandler::GetMainMeetingHost, 0);
  RegisterMember(kService, "teamSendCustomMessage", this, &OvTeamServiceHandler::TeamSendCustomMessage, 2);
}

// Detaches so that the engine, which outlives the handler, never reports to it again;
// the base class then takes the functions out of the router.
OvTeamServiceHandler::~OvTeamServiceHandler() { teamService_->SetEventHandler(nullptr); }

// ---- page functions ----

PAGE_FUNCTION(OvTeamServiceHandler::SetServerInfo) {
  const ParamReader reader(params);
  // Exactly three parameters are required; two or four answer failure without calling the engine.
  if (reader.Count() != 3) {
    AnswerFailure(result);
    return;
  }
  // The engine's own result is not consulted, so any call that passes the count check answers
  // status true, data true.
  teamService_->SetServerInfo(reader.String(0).c_str(), reader.UInt(1), reader.UInt(2));
  SetResult(result, true, true);
}

PAGE_FUNCTION(OvTeamServiceHandler::StartTeams) {
  // The whole request comes from one dictionary parameter, and its setting fields are unpacked in
  // the order the engine's StartTeams takes them.
  const TeamsRequest request = ReadTeamsRequest(ParamReader(params).Dictionary(0));
  const TeamsSetting& s = request.setting;
  const bool started = teamService_->StartTeams(
      request.teamType, s.allowNotJoinGroupMeeting, s.allowReturnToMainMeeting, s.groupMeetingduration,
      s.groupMeetingdurationOpen, s.notifyTimeOfEnd, s.notifyTimeOfEndOpen, s.custdownOfEnd, s.custdownOfEndOpen,
      request.teams);
  AnswerOutcome(result, started);
}

PAGE_FUNCTION(OvTeamServiceHandler::UpdateTeamsInfo) {
  AnswerOutcome(result, teamService_->UpdateTeamsInfo(ReadTeams(ParamReader(params).List(0), false)));
}

// Succeeds when either part could be read; the other part then reads as empty.
PAGE_FUNCTION(OvTeamServiceHandler::GetTeamsInfo) {
  TeamsSetting setting;
  std::vector<TeamInfo> teams;
  const bool haveSetting = teamService_->GetTeamsSetting(setting);
  const bool haveTeams = teamService_->GetTeamList(teams);
  // For example, if the setting is read but the team list is not, the answer still succeeds, with
  // that setting and an empty team list.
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
  // The team type enum reaches the page as a plain integer.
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

// Always a status: without one from the engine, status 0 and texts "0".
PAGE_FUNCTION(OvTeamServiceHandler::GetTeamsStatus) {
  TeamsStatus status;
  if (!teamService_->GetTeamsStatus(status)) {
    SetResult(result, true, StatusDictionary(0, kNoStatusText, kNoStatusText));
    return;
  }
  // The operator id is sent as text, so operator 42 becomes "42". This matches the text form of
  // the no-status case above.
  SetResult(result, true, StatusDictionary(status.status, status.timeStamp, std::to_string(status.operatorId)));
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
  // Worked case: -1 passes the type check and is sent as receiver 4294967295.
  const uint32_t receiver = static_cast<uint32_t>(reader.Int(0));
  // The engine takes an array of receivers; here it always gets exactly one.
  AnswerOutcome(result, teamService_->TeamChatMessage(&receiver, 1, reader.String(1).c_str()));
}

PAGE_FUNCTION(OvTeamServiceHandler::GetTeamName) {
  const std::string name = teamService_->GetTeamName(ParamReader(params).String(0).c_str());
  // An empty name counts as failure, so a team whose name is empty cannot be told apart from a
  // failed lookup.
  if (name.empty()) {
    AnswerFailure(result);
    return;
  }
  vesksdk::SetStringResult(result, true, name);
}

PAGE_FUNCTION(OvTeamServiceHandler::RandomGenerateTeam) {
  const ParamReader reader(params);
  std::vector<std::vector<uint32_t>> teams;
  // An engine success that produces no teams still answers failure.
  if (!teamService_->RandomGenerateTeam(ReadIds(reader.List(0)), reader.UInt(1), teams) || teams.empty()) {
    AnswerFailure(result);
    return;
  }
  CefRefPtr<CefListValue> list = CefListValue::Create();
  // Each generated team becomes its own list of user ids at the same index; for example, two teams
  // give [[ids of team 0], [ids of team 1]].
  for (size_t i = 0; i < teams.size(); ++i) list->SetList(i, IdList(teams[i]));
  SetResult(result, true, list);
}

PAGE_FUNCTION(OvTeamServiceHandler::GetTeamMembers) {
  std::vector<OvRoomCore::IOvUser*> users;
  // An empty member list answers failure just as an engine failure does.
  if (!teamService_->GetTeamMembers(users) || users.empty()) {
    AnswerFailure(result);
    return;
  }
  SetResult(result, true, MakeUserRecordList(users));
}

// No failure case: whatever id the engine returns is answered with status true.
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

PAGE_FUNCTION(OvTeamServiceHandler::GetMainMeetingSetting) {
  const char* setting = teamService_->GetMainMeetingSetting();
  // A null setting from the engine answers an empty string with status true, not failure.
  vesksdk::SetStringResult(result, true, setting ? setting : "");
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
  // Unlike TeamChatMessage, the receiver is read with UInt and no type check.
  const uint32_t receiver = reader.UInt(0);
  AnswerOutcome(result, teamService_->TeamSendCustomMessage(&receiver, 1, reader.String(1).c_str()));
}

}  // namespace OvRoom4CEF
