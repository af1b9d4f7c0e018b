// Turns the engine's breakout-team notifications into "OvRoom4CEF.TeamService" page
// events.
//
// Owned by the team service handler, which attaches it to the engine's team service
// for its whole life. UI thread only.
#pragma once

#include <cstdint>
#include <string>

#include "vesk/engine/IOvTeamService.h"

namespace OvRoom4CEF {

class TeamEventRelay final : public OvRoomCore::IOvTeamServiceEvent {
 public:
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
};

}  // namespace OvRoom4CEF
