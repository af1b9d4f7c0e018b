// Breakout teams: the team service of the meeting group, its value structures and
// its listener.
//
// Threads: `IOvTeamServiceEvent` is called on the thread that created the meeting
// group (the browser UI thread).
#pragma once

#include <cstdint>
#include <set>
#include <string>
#include <vector>

namespace OvRoomCore {

// Declared only, because this header passes IOvUser by pointer (OnUserJoinedTeam, GetTeamMembers,
// GetMainMeetingSelf, GetMainMeetingHost).
class IOvUser;
// Declared only, because it appears just as the pointer argument of OnMainUserPropertiesChanged.
class IOvPropertyChangeList;

// All fields except teamNumber match StartTeams's integer parameters one for one, in the same
// order and with the same names, so a setting read with GetTeamsSetting lines up field by field
// with a new StartTeams call.
struct TeamsSetting {
  // This field has no StartTeams parameter; StartTeams takes the teams as a vector instead.
  int32_t teamNumber = 0;
  int32_t teamType = 0;
  int32_t allowNotJoinGroupMeeting = 0;
  int32_t allowReturnToMainMeeting = 0;
  int32_t groupMeetingduration = 0;
  int32_t groupMeetingdurationOpen = 0;
  int32_t notifyTimeOfEnd = 0;
  int32_t notifyTimeOfEndOpen = 0;
  int32_t custdownOfEnd = 0;
  int32_t custdownOfEndOpen = 0;
};

// Both id collections are std::set, so an id appears at most once and iteration runs in ascending
// order; inserting an id that is already there changes nothing.
struct TeamInfo {
  std::string id;
  std::string name;
  std::set<uint32_t> users;
  std::set<uint32_t> tempUsers;
};

// The form OnTeamsInfoChanged hands over, by const reference; a listener that needs the data after
// returning has to copy it.
struct TeamsInfo {
  TeamsSetting setting;
  std::vector<TeamInfo> teams;
};

// Filled by GetTeamsStatus; the time stamp is kept as text rather than as a number.
struct TeamsStatus {
  int32_t status = 0;
  std::string timeStamp;
  uint32_t operatorId = 0;
};

// Team notifications; no destructor in the interface. Team ids arrive as owned
// strings passed by value.
class IOvTeamServiceEvent {
 public:
  virtual void OnStartTeamsSucceed() = 0;                                                          // 0
  virtual void OnStartTeamsFailed(uint32_t code) = 0;                                              // 1
  virtual void OnTeamsStatusChanged(uint32_t status) = 0;                                          // 2
  virtual void OnStopTeamsSucceed() = 0;                                                           // 3
  virtual void OnStopTeamsFailed() = 0;                                                            // 4
  // The same by-value team-id form is used by every notification here that names a team.
  virtual void OnAssignUserToTeamReceived(uint32_t userId, std::string teamId) = 0;                // 5
  virtual void OnRemoveUserFromTeamReceived(uint32_t userId, std::string teamId) = 0;              // 6
  // Carries both the team the user leaves and the team the user moves to.
  virtual void OnSwitchAssignedUserToTeamReceived(uint32_t userId, std::string srcTeamId,
                                                  std::string dstTeamId) = 0;                      // 7
  // The change list is passed as a raw pointer; read it with GetCount and GetChange from
  // IOvUserService.h.
  virtual void OnMainUserPropertiesChanged(uint32_t userId, IOvPropertyChangeList* changes) = 0;   // 8
  virtual void OnJoinTeamSucceed() = 0;                                                            // 9
  virtual void OnJoinTeamFailed(uint32_t code) = 0;                                                // 10
  virtual void OnLeaveTeamSucceed() = 0;                                                           // 11
  virtual void OnLeaveTeamFailed(uint32_t code) = 0;                                               // 12
  virtual void OnInviteUserToTeamReceived(uint32_t userId, std::string teamId) = 0;                // 13
  virtual void OnIgnoreUserInviteReceived(uint32_t userId) = 0;                                    // 14
  virtual void OnAcceptUserInviteReceived(uint32_t userId) = 0;                                    // 15
  virtual void OnUserJoinedTeam(IOvUser* user, std::string teamId) = 0;                            // 16
  virtual void OnUserLeftTeam(uint32_t userId, std::string teamId) = 0;                            // 17
  virtual void OnUserLeaveMeeting(uint32_t userId) = 0;                                            // 18
  // The text arrives as a plain char pointer, not an owned string like the team ids.
  virtual void OnTeamChatMessageReceived(uint32_t userId, const char* message) = 0;                // 19
  // Carries the whole setting and team list in one call, not a difference.
  virtual void OnTeamsInfoChanged(const TeamsInfo& teams) = 0;                                     // 20

 protected:
  // A protected, non-virtual destructor forbids deleting a listener through this interface, so the
  // implementing class decides its lifetime.
  ~IOvTeamServiceEvent() = default;
};

// The meeting group's breakout-team service; owned by the engine. Texts are
// NUL-terminated UTF-8; output parameters are filled only on success.
class IOvTeamService {
 public:
  virtual void SetServerInfo(const char* server, uint32_t first, uint32_t second) = 0;             // 0
  // Takes a single listener pointer; passing another one goes through the same call.
  virtual void SetEventHandler(IOvTeamServiceEvent* listener) = 0;                                 // 1
  virtual void Reserved2() = 0;                                                                    // 2
  // The setting is passed as separate integers in TeamsSetting's field order, with the team list
  // last.
  virtual bool StartTeams(int32_t teamType, int32_t allowNotJoinGroupMeeting, int32_t allowReturnToMainMeeting,
                          int32_t groupMeetingduration, int32_t groupMeetingdurationOpen, int32_t notifyTimeOfEnd,
                          int32_t notifyTimeOfEndOpen, int32_t custdownOfEnd, int32_t custdownOfEndOpen,
                          const std::vector<TeamInfo>& teams) = 0;                                 // 3
  virtual bool StopTeams() = 0;                                                                    // 4
  // Takes the complete team list, the same TeamInfo form GetTeamList returns.
  virtual bool UpdateTeamsInfo(const std::vector<TeamInfo>& teams) = 0;                            // 5
  virtual bool GetTeamList(std::vector<TeamInfo>& teams) = 0;                                      // 6
  virtual bool GetTeamsSetting(TeamsSetting& setting) = 0;                                         // 7
  virtual bool GetCurrentTeamInfo(TeamInfo& team) = 0;                                             // 8
  virtual bool IsTeamsStart() = 0;                                                                 // 9
  virtual bool SetTeamsWaittingStop() = 0;                                                         // 10
  virtual bool GetTeamsStatus(TeamsStatus& status) = 0;                                            // 11
  virtual bool UpdateTeamName(const char* first, const char* second) = 0;                          // 12
  virtual bool AddTeam(const char* first, const char* second) = 0;                                 // 13
  virtual bool RemoveTeam(const char* teamId) = 0;                                                 // 14
  virtual bool AssignUserToTeam(uint32_t userId, const char* teamId) = 0;                          // 15
  virtual bool RemoveUserFromTeam(uint32_t userId, const char* teamId) = 0;                        // 16
  virtual bool SwitchAssignedUserToTeam(uint32_t first, uint32_t second, const char* third,
                                        const char* fourth) = 0;                                   // 17
  virtual bool JoinTeam(const char* teamId) = 0;                                                   // 18
  virtual bool LeaveTeam() = 0;                                                                    // 19
  virtual bool IgnoreUserInvite(uint32_t userId) = 0;                                              // 20
  virtual bool AcceptUserInvite(uint32_t userId) = 0;                                              // 21
  // receiverIds points to count contiguous ids, the same array form as the user service's
  // notifications.
  virtual bool TeamChatMessage(const uint32_t* receiverIds, uint32_t count, const char* text) = 0; // 22
  // Empty when the team has no name.
  virtual std::string GetTeamName(const char* teamId) = 0;                                         // 23
  virtual bool InviteUserToTeam(uint32_t userId, const char* teamId) = 0;                          // 24
  // userIds and teamCount are inputs; teams is the output, one id vector per entry.
  virtual bool RandomGenerateTeam(const std::vector<uint32_t>& userIds, uint32_t teamCount,
                                  std::vector<std::vector<uint32_t>>& teams) = 0;                  // 25
  // The user pointers are the engine's, since IOvUser is engine-owned.
  virtual bool GetTeamMembers(std::vector<IOvUser*>& users) = 0;                                   // 26
  virtual uint32_t GetHostUserID() = 0;                                                            // 27
  virtual bool GetHostCurrentTeamId(std::string& teamId) = 0;                                      // 28
  virtual bool GetSelfPresetTeamId(std::string& teamId) = 0;                                       // 29
  virtual IOvUser* GetMainMeetingSelf() = 0;                                                       // 30 (null: none)
  virtual bool UpdateUserRawData(uint32_t userId, const char* data) = 0;                           // 31
  // Unlike GetTeamName, this returns a raw pointer; check for null before use.
  virtual const char* GetMainMeetingSetting() = 0;                                                 // 32 (may be null)
  virtual bool UpdateMainMeetingSetting(const char* first, const char* second) = 0;                // 33
  virtual bool SetMainMeetingConfigDataItem(int32_t index, const char* text) = 0;                  // 34
  virtual IOvUser* GetMainMeetingHost() = 0;                                                       // 35 (null: none)
  // Takes its receivers in the same way as TeamChatMessage.
  virtual bool TeamSendCustomMessage(const uint32_t* receiverIds, uint32_t count, const char* text) = 0;  // 36

 protected:
  // The protected destructor keeps a holder of an IOvTeamService pointer from deleting the
  // engine-owned service.
  ~IOvTeamService() = default;
};

}  // namespace OvRoomCore
