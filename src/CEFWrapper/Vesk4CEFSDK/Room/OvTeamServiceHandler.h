// The "OvRoom4CEF.TeamService" service: breakout teams. Pages start, fill and stop
// teams, join and leave them, answer invitations and chat inside a team; the engine's
// team notifications become page events through the handler's TeamEventRelay.
//
// Created by the endpoint with the meeting group's team service and destroyed with it,
// so it spans several meetings. UI thread only: page calls, engine notifications,
// construction and destruction.
#pragma once

#include "Vesk4CEFSDK/Room/TeamEventRelay.h"
#include "Vesk4CEFSDK/ServiceHandler.h"
#include "vesk/engine/IOvTeamService.h"

namespace OvRoom4CEF {

class OvTeamServiceHandler : public ServiceHandler {
 public:
  explicit OvTeamServiceHandler(OvRoomCore::IOvTeamService* teamService);
  ~OvTeamServiceHandler();

 private:
  // Page functions, in the order they are registered.
  PAGE_FUNCTION(SetServerInfo);
  PAGE_FUNCTION(StartTeams);
  PAGE_FUNCTION(UpdateTeamsInfo);
  PAGE_FUNCTION(GetTeamsInfo);
  PAGE_FUNCTION(GetTeamsType);
  PAGE_FUNCTION(GetTeamsSetting);
  PAGE_FUNCTION(GetCurrentTeamInfo);
  PAGE_FUNCTION(GetTeamsStatus);
  PAGE_FUNCTION(TeamChatMessage);
  PAGE_FUNCTION(GetTeamName);
  PAGE_FUNCTION(RandomGenerateTeam);
  PAGE_FUNCTION(GetTeamMembers);
  PAGE_FUNCTION(GetHostUserID);
  PAGE_FUNCTION(GetHostCurrentTeamId);
  PAGE_FUNCTION(GetSelfPresetTeamId);
  PAGE_FUNCTION(GetMainMeetingSelf);
  PAGE_FUNCTION(GetMainMeetingSetting);
  PAGE_FUNCTION(GetMainMeetingHost);
  PAGE_FUNCTION(TeamSendCustomMessage);

  OvRoomCore::IOvTeamService* teamService_;  // the meeting group's, not owned
  TeamEventRelay events_;
};

}  // namespace OvRoom4CEF
