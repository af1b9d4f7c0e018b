/*
 * Relays the engine's team-service callbacks to the page as named events through the
 * N2JCallbackHandler singleton. Success notifications fire their event with true, and failures
 * fire with the engine's code, except OnStopTeamsFailed, which also sends true. Notifications
 * about a user and a team send a {userID, teamID} dictionary built by FireUserTeam. Richer
 * payloads reuse the user and team record builders.
 */
#include "Vesk4CEFSDK/Room/TeamEventRelay.h"

#include "Vesk4CEFSDK/BridgeValues.h"
#include "Vesk4CEFSDK/EngineList.h"
#include "Vesk4CEFSDK/N2JCallbackHandler.h"
#include "Vesk4CEFSDK/Room/TeamRecords.h"
#include "Vesk4CEFSDK/Room/UserRecord.h"

namespace OvRoom4CEF {
namespace {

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

// Payload keys.
const char kUserID[] = "userID";
const char kTeamID[] = "teamID";
const char kSrcTeamID[] = "srcTeamID";
const char kDstTeamID[] = "dstTeamID";
const char kUser[] = "user";
const char kUpdate[] = "update";
const char kUserInfo[] = "userInfo";
const char kMsg[] = "msg";

// Every event goes through this one handler instance, so the events reach the page in the order
// the engine calls these methods.
N2JCallbackHandler* Events() { return N2JCallbackHandler::Instance(); }

// userID goes through SetUserId, so ids up to INT_MAX arrive as integers and larger ones as
// doubles.
void FireUserTeam(const char* event, uint32_t userId, const std::string& teamId) {
  CefRefPtr<CefDictionaryValue> payload = CefDictionaryValue::Create();
  SetUserId(*payload, kUserID, userId);
  payload->SetString(kTeamID, teamId);
  Events()->FireEvent(event, payload);
}

}  // namespace

void TeamEventRelay::OnStartTeamsSucceed() { Events()->FireEvent(kOnStartTeamsSucceed, true); }
void TeamEventRelay::OnStartTeamsFailed(uint32_t code) { Events()->FireEvent(kOnStartTeamsFailed, code); }
void TeamEventRelay::OnTeamsStatusChanged(uint32_t status) {
  Events()->FireEvent(kOnTeamsStatusChanged, status);
}
void TeamEventRelay::OnStopTeamsSucceed() { Events()->FireEvent(kOnStopTeamsSucceed, true); }
// The engine gives no code for this failure, so the page gets true just as for a success; the
// event name alone tells them apart.
void TeamEventRelay::OnStopTeamsFailed() { Events()->FireEvent(kOnStopTeamsFailed, true); }

void TeamEventRelay::OnAssignUserToTeamReceived(uint32_t userId, std::string teamId) {
  FireUserTeam(kOnAssignUserToTeamReceived, userId, teamId);
}

void TeamEventRelay::OnRemoveUserFromTeamReceived(uint32_t userId, std::string teamId) {
  FireUserTeam(kOnRemoveUserFromTeamReceived, userId, teamId);
}

void TeamEventRelay::OnSwitchAssignedUserToTeamReceived(uint32_t userId, std::string srcTeamId,
                                                              std::string dstTeamId) {
  CefRefPtr<CefDictionaryValue> payload = CefDictionaryValue::Create();
  SetUserId(*payload, kUserID, userId);
  payload->SetString(kSrcTeamID, srcTeamId);
  payload->SetString(kDstTeamID, dstTeamId);
  Events()->FireEvent(kOnSwitchAssignedUserToTeamReceived, payload);
}

// Nothing to tell when nothing changed.
void TeamEventRelay::OnMainUserPropertiesChanged(uint32_t userId, OvRoomCore::IOvPropertyChangeList* changes) {
  // A null change list counts as zero changes, so neither a null list nor an empty one fires an
  // event.
  const uint32_t count = changes ? changes->GetCount() : 0;
  if (count == 0) return;
  CefRefPtr<CefListValue> update = CefListValue::Create();
  // Each change becomes one dictionary appended in engine index order. The lambda answers false
  // when the engine cannot give the change at that index, and how the loop treats that is up to
  // ForEachEngineEntry.
  vesksdk::ForEachEngineEntry("property changes", count, [&](uint32_t index) {
    std::string name;
    vesksdk::Variant oldValue;
    vesksdk::Variant newValue;
    if (!changes->GetChange(index, name, oldValue, newValue)) return false;
    update->SetDictionary(update->GetSize(), vesksdk::MakePropertyChange(name.c_str(), oldValue, newValue));
    return true;
  });
  CefRefPtr<CefDictionaryValue> payload = CefDictionaryValue::Create();
  // Unlike the userID keys filled by SetUserId, "user" is always written as a double, whatever the
  // size of the id.
  payload->SetDouble(kUser, userId);
  payload->SetList(kUpdate, update);
  Events()->FireEvent(kOnMainUserPropertiesChanged, payload);
}

void TeamEventRelay::OnJoinTeamSucceed() { Events()->FireEvent(kOnJoinTeamSucceed, true); }
void TeamEventRelay::OnJoinTeamFailed(uint32_t code) { Events()->FireEvent(kOnJoinTeamFailed, code); }
void TeamEventRelay::OnLeaveTeamSucceed() { Events()->FireEvent(kOnLeaveTeamSucceed, true); }
void TeamEventRelay::OnLeaveTeamFailed(uint32_t code) { Events()->FireEvent(kOnLeaveTeamFailed, code); }

void TeamEventRelay::OnInviteUserToTeamReceived(uint32_t userId, std::string teamId) {
  FireUserTeam(kOnInviteUserToTeamReceived, userId, teamId);
}

void TeamEventRelay::OnIgnoreUserInviteReceived(uint32_t userId) {
  Events()->FireEvent(kOnIgnoreUserInviteReceived, userId);
}

void TeamEventRelay::OnAcceptUserInviteReceived(uint32_t userId) {
  Events()->FireEvent(kOnAcceptUserInviteReceived, userId);
}

// A missing user object still tells the page which team changed, with an empty record.
void TeamEventRelay::OnUserJoinedTeam(OvRoomCore::IOvUser* user, std::string teamId) {
  // MakeUserRecord may return null; an empty dictionary then stands in, so "userInfo" is always a
  // dictionary.
  CefRefPtr<CefDictionaryValue> record = MakeUserRecord(user);
  CefRefPtr<CefDictionaryValue> payload = CefDictionaryValue::Create();
  payload->SetDictionary(kUserInfo, record ? record : CefDictionaryValue::Create());
  payload->SetString(kTeamID, teamId);
  Events()->FireEvent(kOnUserJoinedTeam, payload);
}

void TeamEventRelay::OnUserLeftTeam(uint32_t userId, std::string teamId) {
  FireUserTeam(kOnUserLeftTeam, userId, teamId);
}

void TeamEventRelay::OnUserLeaveMeeting(uint32_t userId) { Events()->FireEvent(kOnUserLeaveMeeting, userId); }

void TeamEventRelay::OnTeamChatMessageReceived(uint32_t userId, const char* message) {
  CefRefPtr<CefDictionaryValue> payload = CefDictionaryValue::Create();
  SetUserId(*payload, kUserID, userId);
  // A null message is sent as the empty string, so "msg" is always a string.
  payload->SetString(kMsg, message ? message : "");
  Events()->FireEvent(kOnTeamChatMessageReceived, payload);
}

void TeamEventRelay::OnTeamsInfoChanged(const OvRoomCore::TeamsInfo& teams) {
  // The payload has the same shape TeamsDictionary produces for the team service's queries, with
  // teamNumber, teamType, teamList and setting.
  Events()->FireEvent(kOnTeamsInfoChanged, TeamsDictionary(teams.setting, teams.teams));
}

}  // namespace OvRoom4CEF
