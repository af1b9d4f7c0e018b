// The simulated breakout-team service of the meeting group: teams with their
// settings, assignments, invitations, team chat and generated team splits.
//
// Every operation is recorded in the call log under "TeamService" and its result can
// be scripted. State changes raise the matching listener notifications on the UI
// thread after the call has returned; every notification can also be emitted through
// the control API, and a few of those keep the state in step (see Emit).
//
// The client is the local user kLocalUserId, who also hosts the main meeting, and the
// known participants carry the names the meeting's user service gives them; other
// users are made up on first mention.
//
// Threads: UI thread only (the thread that created the meeting group).
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <rapidjson/document.h>

#include "vesk/engine/IOvTeamService.h"
#include "vesk/engine/IOvUserService.h"

namespace vesksim {

class SimTeamMember;

class SimTeamService : public OvRoomCore::IOvTeamService {
 public:
  static constexpr uint32_t kLocalUserId = 10001;
  // Codes of the failures the service reports by notification.
  static constexpr uint32_t kNoSuchTeam = 1;
  static constexpr uint32_t kNotInTeam = 2;
  // Values of TeamsStatus::status.
  static constexpr int32_t kStatusStopped = 0;
  static constexpr int32_t kStatusStarted = 1;
  static constexpr int32_t kStatusWaitingStop = 2;

  SimTeamService();
  ~SimTeamService();
  SimTeamService(const SimTeamService&) = delete;
  SimTeamService& operator=(const SimTeamService&) = delete;

  void SetServerInfo(const char* server, uint32_t first, uint32_t second) override;
  void SetEventHandler(OvRoomCore::IOvTeamServiceEvent* listener) override;
  void Reserved2() override {}
  bool StartTeams(int32_t teamType, int32_t allowNotJoinGroupMeeting, int32_t allowReturnToMainMeeting,
                  int32_t groupMeetingduration, int32_t groupMeetingdurationOpen, int32_t notifyTimeOfEnd,
                  int32_t notifyTimeOfEndOpen, int32_t custdownOfEnd, int32_t custdownOfEndOpen,
                  const std::vector<OvRoomCore::TeamInfo>& teams) override;
  bool StopTeams() override;
  bool UpdateTeamsInfo(const std::vector<OvRoomCore::TeamInfo>& teams) override;
  bool GetTeamList(std::vector<OvRoomCore::TeamInfo>& teams) override;
  bool GetTeamsSetting(OvRoomCore::TeamsSetting& setting) override;
  bool GetCurrentTeamInfo(OvRoomCore::TeamInfo& team) override;
  bool IsTeamsStart() override;
  bool SetTeamsWaittingStop() override;
  bool GetTeamsStatus(OvRoomCore::TeamsStatus& status) override;
  bool UpdateTeamName(const char* teamId, const char* name) override;
  bool AddTeam(const char* teamId, const char* name) override;
  bool RemoveTeam(const char* teamId) override;
  bool AssignUserToTeam(uint32_t userId, const char* teamId) override;
  bool RemoveUserFromTeam(uint32_t userId, const char* teamId) override;
  bool SwitchAssignedUserToTeam(uint32_t userId, uint32_t partnerId, const char* srcTeamId,
                                const char* dstTeamId) override;
  bool JoinTeam(const char* teamId) override;
  bool LeaveTeam() override;
  bool IgnoreUserInvite(uint32_t inviterId) override;
  bool AcceptUserInvite(uint32_t inviterId) override;
  bool TeamChatMessage(const uint32_t* receiverIds, uint32_t count, const char* text) override;
  std::string GetTeamName(const char* teamId) override;
  bool InviteUserToTeam(uint32_t userId, const char* teamId) override;
  bool RandomGenerateTeam(const std::vector<uint32_t>& userIds, uint32_t teamCount,
                          std::vector<std::vector<uint32_t>>& teams) override;
  bool GetTeamMembers(std::vector<OvRoomCore::IOvUser*>& users) override;
  uint32_t GetHostUserID() override;
  bool GetHostCurrentTeamId(std::string& teamId) override;
  bool GetSelfPresetTeamId(std::string& teamId) override;
  OvRoomCore::IOvUser* GetMainMeetingSelf() override;
  bool UpdateUserRawData(uint32_t userId, const char* data) override;
  const char* GetMainMeetingSetting() override;
  bool UpdateMainMeetingSetting(const char* first, const char* second) override;
  bool SetMainMeetingConfigDataItem(int32_t index, const char* text) override;
  OvRoomCore::IOvUser* GetMainMeetingHost() override;
  bool TeamSendCustomMessage(const uint32_t* receiverIds, uint32_t count, const char* text) override;

 private:
  using Notification = std::function<void(OvRoomCore::IOvTeamServiceEvent&)>;

  // Delivers `notification` to the listener of that moment, after the current call.
  void Raise(Notification notification);
  void RaiseTeamsInfoChanged();
  void Emit(const std::string& event, const rapidjson::Value& args);
  void EmitTeamsInfoChanged(const rapidjson::Value& args);

  OvRoomCore::TeamInfo* FindTeam(const std::string& teamId);
  SimTeamMember& Member(uint32_t userId);
  void SetStatus(int32_t status);
  // Puts the client into a team it was not assigned to, or back into its own.
  void EnterTeam(const std::string& teamId);
  void NoteUserJoined(uint32_t userId, const std::string& teamId);
  void NoteUserLeft(uint32_t userId, const std::string& teamId);

  OvRoomCore::IOvTeamServiceEvent* listener_ = nullptr;
  bool started_ = false;
  bool hasStatus_ = false;
  OvRoomCore::TeamsSetting setting_;
  std::vector<OvRoomCore::TeamInfo> teams_;
  OvRoomCore::TeamsStatus status_;
  uint32_t statusChanges_ = 0;       // the simulated status time stamp
  std::string currentTeamId_;        // the team the client is in
    std::map<uint32_t, std::string> invitationsReceived_;  // inviter -> team
  std::map<uint32_t, std::string> invitationsSent_;      // invitee -> team
  std::map<uint32_t, std::unique_ptr<SimTeamMember>> members_;
  std::string lastText_;  // backs texts handed out by pointer
  // Tells posted notifications that the service is gone.
  std::shared_ptr<bool> alive_;
};

}  // namespace vesksim
