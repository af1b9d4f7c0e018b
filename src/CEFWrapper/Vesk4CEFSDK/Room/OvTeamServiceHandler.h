// The "OvRoom4CEF.TeamService" service: breakout teams. Pages start, fill and stop
// teams, join and leave them, answer invitations and chat inside a team; the engine's
// team notifications become page events.
//
// Created by the endpoint with the meeting group's team service and destroyed with it,
// so it spans several meetings. UI thread only: page calls, engine notifications,
// construction and destruction.
#pragma once

#include <string>

#include "Vesk4CEFSDK/ServiceHandler.h"
#include "vesk/engine/IOvTeamService.h"

namespace OvRoom4CEF {

class OvTeamServiceHandler : public OvRoomCore::IOvTeamServiceEvent, public ServiceHandler {
 public:
  explicit OvTeamServiceHandler(OvRoomCore::IOvTeamService* teamService);
  ~OvTeamServiceHandler();

  // IOvTeamServiceEvent
  void OnStartTeamsSucceed() override;
  void OnStartTeamsFailed(uint32_t code) override;
  void OnTeamsStatusChanged(uint32_t status) override;
  void OnStopTeamsSucceed() override;
  void OnStopTeamsFailed() override;
  void OnAssignUserToTeamReceived(uint32_t userId, std::string teamId) override;
  void OnRemoveUserFromTeamReceived(uint32_t userId, std::string teamId) override;
  void OnSwitchAssignedUserToTeamReceived(uint32_t userId, std::string srcTeamId, std::string dstTeamId) override;
  void OnMainUserPropertiesChanged(uint32_t userId, OvRoomCore::IOvPropertyChangeList* changes) override;
  void OnJoinTeamSucceed() override;
  void OnJoinTeamFailed(uint32_t code) override;
  void OnLeaveTeamSucceed() override;
  void OnLeaveTeamFailed(uint32_t code) override;
  void OnInviteUserToTeamReceived(uint32_t userId, std::string teamId) override;
  void OnIgnoreUserInviteReceived(uint32_t userId) override;
  void OnAcceptUserInviteReceived(uint32_t userId) override;
  void OnUserJoinedTeam(OvRoomCore::IOvUser* user, std::string teamId) override;
  void OnUserLeftTeam(uint32_t userId, std::string teamId) override;
  void OnUserLeaveMeeting(uint32_t userId) override;
  void OnTeamChatMessageReceived(uint32_t userId, const char* message) override;
  void OnTeamsInfoChanged(const OvRoomCore::TeamsInfo& teams) override;

 private:
  // Page functions, in the order they are registered.
  PAGE_FUNCTION(SetServerInfo);
  PAGE_FUNCTION(StartTeams);
  PAGE_FUNCTION(StopTeams);
  PAGE_FUNCTION(UpdateTeamsInfo);
  PAGE_FUNCTION(GetTeamsInfo);
  PAGE_FUNCTION(GetTeamsType);
  PAGE_FUNCTION(GetTeamsSetting);
  PAGE_FUNCTION(GetCurrentTeamInfo);
  PAGE_FUNCTION(IsTeamsStart);
  PAGE_FUNCTION(SetTeamsWaittingStop);
  PAGE_FUNCTION(GetTeamsStatus);
  PAGE_FUNCTION(UpdateTeamName);
  PAGE_FUNCTION(AddTeam);
  PAGE_FUNCTION(RemoveTeam);
  PAGE_FUNCTION(AssignUserToTeam);
  PAGE_FUNCTION(RemoveUserFromTeam);
  PAGE_FUNCTION(SwitchAssignedUserToTeam);
  PAGE_FUNCTION(JoinTeam);
  PAGE_FUNCTION(LeaveTeam);
  PAGE_FUNCTION(IgnoreUserInvite);
  PAGE_FUNCTION(AcceptUserInvite);
  PAGE_FUNCTION(TeamChatMessage);
  PAGE_FUNCTION(GetTeamName);
  PAGE_FUNCTION(InviteUserToTeam);
  PAGE_FUNCTION(RandomGenerateTeam);
  PAGE_FUNCTION(GetTeamMembers);
  PAGE_FUNCTION(GetHostUserID);
  PAGE_FUNCTION(GetHostCurrentTeamId);
  PAGE_FUNCTION(GetSelfPresetTeamId);
  PAGE_FUNCTION(GetMainMeetingSelf);
  PAGE_FUNCTION(UpdateUserRawData);
  PAGE_FUNCTION(GetMainMeetingSetting);
  PAGE_FUNCTION(UpdateMainMeetingSetting);
  PAGE_FUNCTION(SetMainMeetingConfigDataItem);
  PAGE_FUNCTION(GetMainMeetingHost);
  PAGE_FUNCTION(TeamSendCustomMessage);

  OvRoomCore::IOvTeamService* teamService_;  // the meeting group's, not owned
};

}  // namespace OvRoom4CEF
