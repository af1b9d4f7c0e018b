/*
 * Simulates the breakout-team service: every request is logged in the engine journal under one
 * object name and answers its scripted result, which by default is whatever the in-memory state
 * allows (teams started, team known, user assigned, invitation pending). The service keeps the
 * team list and setting, the local user's current team, received and sent invitations, and a
 * lazily created SimTeamMember per user id. It changes that state before queuing the matching
 * listener notifications through the hub with Raise. Notifications injected through the control
 * API arrive in Emit, which first updates the same state and then calls the listener directly.
 */
#include "SimTeamService.h"

#include <algorithm>
#include <set>
#include <tuple>
#include <utility>

#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include "EngineJournal.h"
#include "NotificationArgs.h"
#include "NotificationHub.h"

namespace vesksim {

using OvRoomCore::IOvTeamServiceEvent;
using OvRoomCore::TeamInfo;
using OvRoomCore::TeamsInfo;
using OvRoomCore::TeamsSetting;
using OvRoomCore::TeamsStatus;

// One participant as the team service hands it out. Properties: "index" (the order in
// which the service first met the user), "userName" and, once set, "rawData".
class SimTeamMember final : public OvRoomCore::IOvUser {
 public:
  SimTeamMember(uint32_t id, uint32_t index, const std::string& name) : id_(id) {
    Set("index", vesksdk::Variant::FromUInt(index));
    Set("userName", vesksdk::Variant::FromString(name.c_str()));
  }

  uint32_t GetId() override { return id_; }
  void Reserved1() override {}
  void Reserved2() override {}
  void Reserved3() override {}
  void Reserved4() override {}
  void Reserved5() override {}
  void Reserved6() override {}
  void Reserved7() override {}

  // A linear scan over the stored properties; a null name never matches, so it answers false and
  // leaves value untouched.
  bool GetProperty(const char* name, vesksdk::Variant& value) override {
    for (const auto& [key, stored] : properties_) {
      if (name && key == name) {
        value = stored;
        return true;
      }
    }
    return false;
  }

  // Returns a new list that the caller frees with Release; the names are copied, so later Set
  // calls don't change a list already handed out.
  OvRoomCore::IOvNameList* GetPropertyNames() override {
    std::vector<std::string> names;
    for (const auto& property : properties_) names.push_back(property.first);
    return new NameList(std::move(names));
  }

  // Stores a property and answers its previous value (empty when it is new).
  vesksdk::Variant Set(const std::string& name, const vesksdk::Variant& value) {
    // Overwriting keeps a property in its original position, so only new names extend the order.
    for (auto& [key, stored] : properties_) {
      if (key == name) {
        vesksdk::Variant old = stored;
        stored = value;
        return old;
      }
    }
    // A new name goes last; the empty Variant returned tells the caller there was no previous
    // value.
    properties_.emplace_back(name, value);
    return vesksdk::Variant();
  }

 private:
  // Deletes itself on Release, as the interface asks of its receiver.
  class NameList final : public OvRoomCore::IOvNameList {
   public:
    explicit NameList(std::vector<std::string> names) : names_(std::move(names)) {}
    uint32_t GetCount() override { return static_cast<uint32_t>(names_.size()); }
    void Reserved1() override {}
    // Out-of-range indexes answer null rather than reading past the vector.
    const char* GetName(uint32_t index) override { return index < names_.size() ? names_[index].c_str() : nullptr; }
    void Reserved3() override {}
    // The object deletes itself, so the caller's pointer must not be used after Release.
    void Release() override { delete this; }

   private:
    std::vector<std::string> names_;
  };

  const uint32_t id_;
  // In the order the properties were first set, which is the order pages see them in.
  std::vector<std::pair<std::string, vesksdk::Variant>> properties_;
};

namespace {

const char kObject[] = "TeamService";
// Property name under which UpdateUserRawData stores its data and reports the change.
const char kRawData[] = "rawData";
// Answer of GetMainMeetingSetting when the call log holds no scripted text.
const char kDefaultMainSetting[] = "{}";

using JsonWriter = rapidjson::Writer<rapidjson::StringBuffer>;

EngineJournal& Journal() { return EngineJournal::Instance(); }

// Turns a null C string into an empty one so ids can be looked up and compared.
std::string Text(const char* text) { return text ? text : ""; }

// A null array gives an empty vector whatever the count; otherwise count entries are copied, so
// count must not exceed the array's length.
std::vector<uint32_t> ToVector(const uint32_t* ids, uint32_t count) {
  return ids ? std::vector<uint32_t>(ids, ids + count) : std::vector<uint32_t>();
}

// The property changes of one notification.
class ChangeList final : public OvRoomCore::IOvPropertyChangeList {
 public:
  void Add(std::string name, vesksdk::Variant oldValue, vesksdk::Variant newValue) {
    changes_.emplace_back(std::move(name), std::move(oldValue), std::move(newValue));
  }
  uint32_t GetCount() override { return static_cast<uint32_t>(changes_.size()); }
  bool GetChange(uint32_t index, std::string& name, vesksdk::Variant& oldValue,
                 vesksdk::Variant& newValue) override {
    // An index past the end answers false, which is what ends the loop over the changes in Emit.
    if (index >= changes_.size()) return false;
    std::tie(name, oldValue, newValue) = changes_[index];
    return true;
  }

 private:
  std::vector<std::tuple<std::string, vesksdk::Variant, vesksdk::Variant>> changes_;
};

// ---- teams as JSON: call-log arguments and control-API input ----

void WriteIds(JsonWriter& writer, const std::set<uint32_t>& ids) {
  writer.StartArray();
  // Ids come out in ascending order because the set keeps them sorted.
  for (uint32_t id : ids) writer.Uint(id);
  writer.EndArray();
}

// Each team becomes an object with the keys id, name, users and tempUsers, the same keys
// TeamsFromJson reads back.
void WriteTeams(JsonWriter& writer, const std::vector<TeamInfo>& teams) {
  writer.StartArray();
  for (const TeamInfo& team : teams) {
    writer.StartObject();
    writer.Key("id");
    writer.String(team.id.c_str());
    writer.Key("name");
    writer.String(team.name.c_str());
    writer.Key("users");
    WriteIds(writer, team.users);
    writer.Key("tempUsers");
    WriteIds(writer, team.tempUsers);
    writer.EndObject();
  }
  writer.EndArray();
}

// [integers..., teams]
std::string TeamsArgs(const std::vector<int32_t>& integers, const std::vector<TeamInfo>& teams) {
  // Example: integers {1, 0} and one team give [1,0,[{"id":...}]]; UpdateTeamsInfo passes no
  // integers, so its log argument is just [[...]].
  rapidjson::StringBuffer buffer;
  JsonWriter writer(buffer);
  writer.StartArray();
  for (int32_t value : integers) writer.Int(value);
  WriteTeams(writer, teams);
  writer.EndArray();
  return std::string(buffer.GetString(), buffer.GetSize());
}

// Answers null when the value is not an object or lacks the key, so lookups on malformed input
// fall back quietly.
const rapidjson::Value* JsonMember(const rapidjson::Value& object, const char* key) {
  if (!object.IsObject()) return nullptr;
  auto it = object.FindMember(key);
  return it == object.MemberEnd() ? nullptr : &it->value;
}

// A missing or non-integer member reads as 0.
int32_t IntMember(const rapidjson::Value& object, const char* key) {
  const rapidjson::Value* value = JsonMember(object, key);
  return value && value->IsInt() ? value->GetInt() : 0;
}

std::string TextMember(const rapidjson::Value& object, const char* key) {
  const rapidjson::Value* value = JsonMember(object, key);
  return value && value->IsString() ? value->GetString() : "";
}

// Entries that are not unsigned integers are skipped, and duplicates collapse in the set.
std::set<uint32_t> IdsMember(const rapidjson::Value& object, const char* key) {
  std::set<uint32_t> ids;
  const rapidjson::Value* value = JsonMember(object, key);
  if (!value || !value->IsArray()) return ids;
  for (const auto& id : value->GetArray()) {
    if (id.IsUint()) ids.insert(id.GetUint());
  }
  return ids;
}

// {"teamType", "setting": {...}, "teamList": [{"id","name","users","tempUsers"}]}, the
// shape pages see; teamNumber is the length of the list.
TeamsInfo TeamsFromJson(const rapidjson::Value& json) {
  TeamsInfo info;
  // teamType sits at the top level of the object, not inside setting.
  info.setting.teamType = IntMember(json, "teamType");
  if (const rapidjson::Value* setting = JsonMember(json, "setting")) {
    TeamsSetting& s = info.setting;
    s.allowNotJoinGroupMeeting = IntMember(*setting, "allowNotJoinGroupMeeting");
    s.allowReturnToMainMeeting = IntMember(*setting, "allowReturnToMainMeeting");
    s.groupMeetingduration = IntMember(*setting, "groupMeetingduration");
    s.groupMeetingdurationOpen = IntMember(*setting, "groupMeetingdurationOpen");
    s.notifyTimeOfEnd = IntMember(*setting, "notifyTimeOfEnd");
    s.notifyTimeOfEndOpen = IntMember(*setting, "notifyTimeOfEndOpen");
    s.custdownOfEnd = IntMember(*setting, "custdownOfEnd");
    s.custdownOfEndOpen = IntMember(*setting, "custdownOfEndOpen");
  }
  const rapidjson::Value* list = JsonMember(json, "teamList");
  if (list && list->IsArray()) {
    for (const auto& element : list->GetArray()) {
      // Each element is read even when it is not an object; JsonMember then answers null, giving a
      // team with an empty id, an empty name and no users.
      info.teams.push_back(TeamInfo{TextMember(element, "id"), TextMember(element, "name"),
                                    IdsMember(element, "users"), IdsMember(element, "tempUsers")});
    }
  }
  // teamNumber is always derived from the list and never read from the input, so the two cannot
  // disagree.
  info.setting.teamNumber = static_cast<int32_t>(info.teams.size());
  return info;
}

// True only for an actual JSON null at that position; a missing argument is not null, so Emit
// treats an absent argument and a null one differently.
bool IsNullArg(const rapidjson::Value& args, rapidjson::SizeType index) {
  return args.IsArray() && index < args.Size() && args[index].IsNull();
}

// [[name, old, new], ...]
std::unique_ptr<ChangeList> ChangesFromJson(const rapidjson::Value& json) {
  auto changes = std::make_unique<ChangeList>();
  // A non-array input gives an empty list, never a null pointer.
  if (!json.IsArray()) return changes;
  for (const auto& entry : json.GetArray()) {
    const NotificationArgs parts(entry);
    // Each entry is read by position: property name, old value, new value.
    changes->Add(parts.Text(0), parts.VariantAt(1), parts.VariantAt(2));
  }
  return changes;
}

// A team id the caller may script as a text; otherwise the known one, if any.
bool AnswerTeamId(const ScriptedValue& scripted, const std::string& known, std::string& teamId) {
  // A scripted string wins outright, even an empty one; any other scripted value decides only the
  // boolean, and on success the known id is returned.
  if (scripted.present() && scripted.json().IsString()) {
    teamId = scripted.Text("");
    return true;
  }
  // With nothing scripted, the answer is true exactly when a known id exists; for example, with no
  // current team it answers false and leaves teamId untouched.
  if (!scripted.Bool(!known.empty())) return false;
  teamId = known;
  return true;
}

}  // namespace

// alive_ is shared with every notification queued by Raise as a weak reference, so those
// notifications can tell whether the service still exists.
SimTeamService::SimTeamService() : alive_(std::make_shared<bool>(true)) {
  // These are the event names Emit dispatches on.
  NotificationHub::Instance().Add(
      kObject, this,
      {"OnStartTeamsSucceed", "OnStartTeamsFailed", "OnTeamsStatusChanged", "OnStopTeamsSucceed",
       "OnStopTeamsFailed", "OnAssignUserToTeamReceived", "OnRemoveUserFromTeamReceived",
       "OnSwitchAssignedUserToTeamReceived", "OnMainUserPropertiesChanged", "OnJoinTeamSucceed", "OnJoinTeamFailed",
       "OnLeaveTeamSucceed", "OnLeaveTeamFailed", "OnInviteUserToTeamReceived", "OnIgnoreUserInviteReceived",
       "OnAcceptUserInviteReceived", "OnUserJoinedTeam", "OnUserLeftTeam", "OnUserLeaveMeeting",
       "OnTeamChatMessageReceived", "OnTeamsInfoChanged"},
      [this](const std::string& event, const rapidjson::Value& args) { Emit(event, args); });
}

// Notifications that Raise already queued are skipped once alive_ has been released along with
// this object.
SimTeamService::~SimTeamService() { NotificationHub::Instance().Remove(kObject, this); }

// ---- notifications ----

void SimTeamService::Raise(Notification notification) {
  std::weak_ptr<bool> alive = alive_;
  // The notification runs later from the hub; the weak pointer lets it detect that the service has
  // been destroyed meanwhile, and listener_ is read at run time, so a listener attached after the
  // call still receives it.
  NotificationHub::Instance().Post([this, alive, notification = std::move(notification)] {
    if (alive.lock() && listener_) notification(*listener_);
  });
}

void SimTeamService::RaiseTeamsInfoChanged() {
  // Captures a copy of the teams as they are now, so changes made before delivery don't alter what
  // this notification reports.
  Raise([info = TeamsInfo{setting_, teams_}](IOvTeamServiceEvent& l) { l.OnTeamsInfoChanged(info); });
}

void SimTeamService::Emit(const std::string& event, const rapidjson::Value& json) {
  const NotificationArgs args(json);
  // State first, so that what the listener reads back matches what it was told.
  if (event == "OnInviteUserToTeamReceived") {
    // A later AcceptUserInvite looks up this inviter id; a second invitation from the same inviter
    // replaces the team id.
    invitationsReceived_[args.UInt(0)] = args.Text(1);
  } else if (event == "OnAcceptUserInviteReceived") {
    // Only invitations this client sent with InviteUserToTeam count; an acceptance marks the
    // invited user as present in that team and consumes the invitation.
    auto it = invitationsSent_.find(args.UInt(0));
    if (it != invitationsSent_.end()) {
      NoteUserJoined(it->first, it->second);
      invitationsSent_.erase(it);
    }
  } else if (event == "OnIgnoreUserInviteReceived") {
    invitationsSent_.erase(args.UInt(0));
  } else if (event == "OnUserJoinedTeam" && !IsNullArg(json, 0)) {
    // A null user id skips this state update, matching the null user pointer passed to the
    // listener below.
    NoteUserJoined(args.UInt(0), args.Text(1));
  } else if (event == "OnUserLeftTeam") {
    NoteUserLeft(args.UInt(0), args.Text(1));
  } else if (event == "OnTeamsInfoChanged") {
    EmitTeamsInfoChanged(json);
    // Returns early because EmitTeamsInfoChanged notifies the listener itself.
    return;
  }
  // Without a listener, the state updates above still take effect.
  if (!listener_) return;
  IOvTeamServiceEvent& l = *listener_;
  if (event == "OnStartTeamsSucceed") {
    l.OnStartTeamsSucceed();
  } else if (event == "OnStartTeamsFailed") {
    l.OnStartTeamsFailed(args.UInt(0));
  } else if (event == "OnTeamsStatusChanged") {
    l.OnTeamsStatusChanged(args.UInt(0));
  } else if (event == "OnStopTeamsSucceed") {
    l.OnStopTeamsSucceed();
  } else if (event == "OnStopTeamsFailed") {
    l.OnStopTeamsFailed();
  } else if (event == "OnAssignUserToTeamReceived") {
    l.OnAssignUserToTeamReceived(args.UInt(0), args.Text(1));
  } else if (event == "OnRemoveUserFromTeamReceived") {
    l.OnRemoveUserFromTeamReceived(args.UInt(0), args.Text(1));
  } else if (event == "OnSwitchAssignedUserToTeamReceived") {
    l.OnSwitchAssignedUserToTeamReceived(args.UInt(0), args.Text(1), args.Text(2));
  } else if (event == "OnMainUserPropertiesChanged") {
    // A JSON null stands for a missing change list.
    if (IsNullArg(json, 1)) {
      l.OnMainUserPropertiesChanged(args.UInt(0), nullptr);
      return;
    }
    // Used when the argument is absent: a missing change list is reported as an empty list, unlike
    // a JSON null, which is passed as null.
    static const rapidjson::Value kNoChanges(rapidjson::kArrayType);
    const uint32_t userId = args.UInt(0);
    std::unique_ptr<ChangeList> changes = ChangesFromJson(json.IsArray() && json.Size() > 1 ? json[1] : kNoChanges);
    SimTeamMember& member = Member(userId);
    std::string name;
    vesksdk::Variant oldValue, newValue;
    // Applies each new value to the stored member before the listener is told, so GetProperty
    // calls made during the callback already see it.
    for (uint32_t i = 0; changes->GetChange(i, name, oldValue, newValue); ++i) member.Set(name, newValue);
    // The change list lives only for this call, so the listener must not keep the pointer.
    l.OnMainUserPropertiesChanged(userId, changes.get());
  } else if (event == "OnJoinTeamSucceed") {
    l.OnJoinTeamSucceed();
  } else if (event == "OnJoinTeamFailed") {
    l.OnJoinTeamFailed(args.UInt(0));
  } else if (event == "OnLeaveTeamSucceed") {
    l.OnLeaveTeamSucceed();
  } else if (event == "OnLeaveTeamFailed") {
    l.OnLeaveTeamFailed(args.UInt(0));
  } else if (event == "OnInviteUserToTeamReceived") {
    l.OnInviteUserToTeamReceived(args.UInt(0), args.Text(1));
  } else if (event == "OnIgnoreUserInviteReceived") {
    l.OnIgnoreUserInviteReceived(args.UInt(0));
  } else if (event == "OnAcceptUserInviteReceived") {
    l.OnAcceptUserInviteReceived(args.UInt(0));
  } else if (event == "OnUserJoinedTeam") {
    // A JSON null stands for a missing user object.
    l.OnUserJoinedTeam(IsNullArg(json, 0) ? nullptr : &Member(args.UInt(0)), args.Text(1));
  } else if (event == "OnUserLeftTeam") {
    l.OnUserLeftTeam(args.UInt(0), args.Text(1));
  } else if (event == "OnUserLeaveMeeting") {
    l.OnUserLeaveMeeting(args.UInt(0));
  } else if (event == "OnTeamChatMessageReceived") {
    // A JSON null stands for a missing message text.
    l.OnTeamChatMessageReceived(args.UInt(0), IsNullArg(json, 1) ? nullptr : args.Text(1));
  }
}

// With a teams object as argument the service takes it over; without, it reports its own.
void SimTeamService::EmitTeamsInfoChanged(const rapidjson::Value& args) {
  // Only an object as first argument replaces the state; anything else re-reports the current
  // teams. Because the object goes through TeamsFromJson, teamNumber is recomputed from the list.
  if (args.IsArray() && args.Size() > 0 && args[0].IsObject()) {
    const TeamsInfo info = TeamsFromJson(args[0]);
    setting_ = info.setting;
    teams_ = info.teams;
  }
  // The listener is called at once rather than queued with Raise.
  if (listener_) listener_->OnTeamsInfoChanged(TeamsInfo{setting_, teams_});
}

// ---- state helpers ----

TeamInfo* SimTeamService::FindTeam(const std::string& teamId) {
  // Linear search by id; the first match wins if ids repeat, and an empty id matches only a team
  // whose id is empty.
  auto it = std::find_if(teams_.begin(), teams_.end(), [&](const TeamInfo& team) { return team.id == teamId; });
  // The pointer points into teams_, so it is valid only until the vector is next reassigned or
  // resized.
  return it == teams_.end() ? nullptr : &*it;
}

SimTeamMember& SimTeamService::Member(uint32_t userId) {
  // operator[] inserts an empty entry for a new id, which is why the size used below already
  // counts the new member.
  std::unique_ptr<SimTeamMember>& member = members_[userId];
  if (!member) {
    static const std::map<uint32_t, std::string> kKnownNames = {
        {kLocalUserId, "Local User"}, {10002, "Alice"}, {10003, "Bob"}, {10004, "Carol"}};
    auto known = kKnownNames.find(userId);
    const std::string name = known != kKnownNames.end() ? known->second : "User " + std::to_string(userId);
    // The index is the number of members created before this one: the first user met gets 0, the
    // next 1. Each member is held by unique_ptr, so its address does not change as the map grows.
    member = std::make_unique<SimTeamMember>(userId, static_cast<uint32_t>(members_.size() - 1), name);
  }
  return *member;
}

void SimTeamService::SetStatus(int32_t status) {
  hasStatus_ = true;
  status_.status = status;
  // The counter doubles as the timestamp text, so the first change reports "1" and the second "2";
  // setting hasStatus_ lets GetTeamsStatus succeed from now on.
  status_.timeStamp = std::to_string(++statusChanges_);
  status_.operatorId = kLocalUserId;
  Raise([status](IOvTeamServiceEvent& l) { l.OnTeamsStatusChanged(static_cast<uint32_t>(status)); });
}

void SimTeamService::EnterTeam(const std::string& teamId) {
  // Leaving the previous team first removes the local user from its temporary users, so switching
  // teams doesn't leave the user listed as present in both.
  if (!currentTeamId_.empty()) NoteUserLeft(kLocalUserId, currentTeamId_);
  currentTeamId_ = teamId;
  NoteUserJoined(kLocalUserId, teamId);
  // Queued in this order, so the listener hears that the join succeeded before the user-joined
  // notice; the second notification looks the member up when it runs.
  Raise([](IOvTeamServiceEvent& l) { l.OnJoinTeamSucceed(); });
  Raise([this, teamId](IOvTeamServiceEvent& l) { l.OnUserJoinedTeam(&Member(kLocalUserId), teamId); });
}

// A user present in a team it was not assigned to is one of its temporary users.
void SimTeamService::NoteUserJoined(uint32_t userId, const std::string& teamId) {
  if (TeamInfo* team = FindTeam(teamId)) {
    // An assigned user stays only in users; an unknown team id is ignored.
    if (!team->users.count(userId)) team->tempUsers.insert(userId);
  }
}

void SimTeamService::NoteUserLeft(uint32_t userId, const std::string& teamId) {
  // Only temporary presence ends; an assigned user stays in users after leaving.
  if (TeamInfo* team = FindTeam(teamId)) team->tempUsers.erase(userId);
}

// ---- IOvTeamService ----

void SimTeamService::SetServerInfo(const char* server, uint32_t first, uint32_t second) {
  // Only logged; the server info has no effect on the simulation.
  Journal().Record(kObject, "SetServerInfo", server, first, second);
}

void SimTeamService::SetEventHandler(IOvTeamServiceEvent* listener) {
  // Queued notifications use whichever listener is set at the moment they run.
  Journal().Record(kObject, "SetEventHandler", listener != nullptr);
  listener_ = listener;
}

bool SimTeamService::StartTeams(int32_t teamType, int32_t allowNotJoinGroupMeeting, int32_t allowReturnToMainMeeting,
                                int32_t groupMeetingduration, int32_t groupMeetingdurationOpen,
                                int32_t notifyTimeOfEnd, int32_t notifyTimeOfEndOpen, int32_t custdownOfEnd,
                                int32_t custdownOfEndOpen, const std::vector<TeamInfo>& teams) {
  // The nine integers come first in the log argument, followed by the team list.
  const std::string args = TeamsArgs({teamType, allowNotJoinGroupMeeting, allowReturnToMainMeeting,
                                      groupMeetingduration, groupMeetingdurationOpen, notifyTimeOfEnd,
                                      notifyTimeOfEndOpen, custdownOfEnd, custdownOfEndOpen},
                                     teams);
  // By default fails while teams are already running, so a second start without StopTeams answers
  // false unless scripted otherwise.
  if (!Journal().RecordJson(kObject, "StartTeams", args).Bool(!started_)) return false;
  started_ = true;
  // teamNumber comes from the length of the list, not from an argument.
  setting_ = TeamsSetting{static_cast<int32_t>(teams.size()), teamType, allowNotJoinGroupMeeting,
                          allowReturnToMainMeeting, groupMeetingduration, groupMeetingdurationOpen,
                          notifyTimeOfEnd, notifyTimeOfEndOpen, custdownOfEnd, custdownOfEndOpen};
  teams_ = teams;
  // A fresh start forgets the previous current team and every invitation; members and their
  // properties persist.
  currentTeamId_.clear();
  invitationsReceived_.clear();
  invitationsSent_.clear();
  // The listener hears the start succeed, then the status change to started, then the teams info,
  // in that order.
  Raise([](IOvTeamServiceEvent& l) { l.OnStartTeamsSucceed(); });
  SetStatus(kStatusStarted);
  RaiseTeamsInfoChanged();
  return true;
}

bool SimTeamService::StopTeams() {
  if (!Journal().Record(kObject, "StopTeams").Bool(started_)) return false;
  started_ = false;
  // Invitations are not cleared here, unlike in StartTeams; hasStatus_ stays true, so
  // GetTeamsStatus then reports the stopped status.
  teams_.clear();
  setting_ = TeamsSetting();
  currentTeamId_.clear();
  Raise([](IOvTeamServiceEvent& l) { l.OnStopTeamsSucceed(); });
  SetStatus(kStatusStopped);
  return true;
}

bool SimTeamService::UpdateTeamsInfo(const std::vector<TeamInfo>& teams) {
  // With no integers, the log argument is just the team list.
  if (!Journal().RecordJson(kObject, "UpdateTeamsInfo", TeamsArgs({}, teams)).Bool(started_)) return false;
  // Teams that keep their id keep their members.
  std::vector<TeamInfo> updated;
  for (const TeamInfo& team : teams) {
    // A matching id keeps the stored users and tempUsers and ignores those in the argument; a new
    // id takes the argument's members.
    const TeamInfo* known = FindTeam(team.id);
    updated.push_back(TeamInfo{team.id, team.name, known ? known->users : team.users,
                               known ? known->tempUsers : team.tempUsers});
  }
  // teams_ is replaced only after the loop, because FindTeam inside the loop must still search the
  // old list.
  teams_ = std::move(updated);
  setting_.teamNumber = static_cast<int32_t>(teams_.size());
  RaiseTeamsInfoChanged();
  return true;
}

bool SimTeamService::GetTeamList(std::vector<TeamInfo>& teams) {
  if (!Journal().Record(kObject, "GetTeamList").Bool(started_)) return false;
  // Overwrites the caller's vector with a copy.
  teams = teams_;
  return true;
}

bool SimTeamService::GetTeamsSetting(TeamsSetting& setting) {
  if (!Journal().Record(kObject, "GetTeamsSetting").Bool(started_)) return false;
  setting = setting_;
  return true;
}

bool SimTeamService::GetCurrentTeamInfo(TeamInfo& team) {
  // With no current team the id is empty, so FindTeam finds nothing unless some team has an empty
  // id.
  const TeamInfo* current = FindTeam(currentTeamId_);
  if (!Journal().Record(kObject, "GetCurrentTeamInfo").Bool(current != nullptr)) return false;
  // A scripted true without a current team succeeds and leaves team untouched.
  if (current) team = *current;
  return true;
}

bool SimTeamService::IsTeamsStart() { return Journal().Record(kObject, "IsTeamsStart").Bool(started_); }

bool SimTeamService::SetTeamsWaittingStop() {
  if (!Journal().Record(kObject, "SetTeamsWaittingStop").Bool(started_)) return false;
  // Only the status changes; teams stay started until StopTeams.
  SetStatus(kStatusWaitingStop);
  return true;
}

bool SimTeamService::GetTeamsStatus(TeamsStatus& status) {
  // Fails until the first status change, because until then no status has been set.
  if (!Journal().Record(kObject, "GetTeamsStatus").Bool(hasStatus_)) return false;
  status = status_;
  return true;
}

bool SimTeamService::UpdateTeamName(const char* teamId, const char* name) {
  TeamInfo* team = FindTeam(Text(teamId));
  if (!Journal().Record(kObject, "UpdateTeamName", teamId, name).Bool(team != nullptr)) return false;
  // A scripted true for an unknown team succeeds without changing anything; the same holds for the
  // other team operations below.
  if (team) {
    team->name = Text(name);
    RaiseTeamsInfoChanged();
  }
  return true;
}

bool SimTeamService::AddTeam(const char* teamId, const char* name) {
  const std::string id = Text(teamId);
  // An empty or existing id fails by default, so ids added through AddTeam stay unique and
  // non-empty.
  const bool fresh = !id.empty() && !FindTeam(id);
  if (!Journal().Record(kObject, "AddTeam", teamId, name).Bool(fresh)) return false;
  if (fresh) {
    teams_.push_back(TeamInfo{id, Text(name), {}, {}});
    setting_.teamNumber = static_cast<int32_t>(teams_.size());
    RaiseTeamsInfoChanged();
  }
  return true;
}

bool SimTeamService::RemoveTeam(const char* teamId) {
  const std::string id = Text(teamId);
  const bool known = FindTeam(id) != nullptr;
  if (!Journal().Record(kObject, "RemoveTeam", teamId).Bool(known)) return false;
  if (known) {
    // Removes every team with that id, together with its users and temporary users.
    teams_.erase(std::remove_if(teams_.begin(), teams_.end(), [&](const TeamInfo& team) { return team.id == id; }),
                 teams_.end());
    setting_.teamNumber = static_cast<int32_t>(teams_.size());
    // If the local user was in that team, it is now in no team; no left notification is raised.
    if (currentTeamId_ == id) currentTeamId_.clear();
    RaiseTeamsInfoChanged();
  }
  return true;
}

bool SimTeamService::AssignUserToTeam(uint32_t userId, const char* teamId) {
  const std::string id = Text(teamId);
  TeamInfo* team = FindTeam(id);
  if (!Journal().Record(kObject, "AssignUserToTeam", userId, teamId).Bool(team != nullptr)) return false;
  if (team) {
    // A user is assigned to one team at a time.
    for (TeamInfo& other : teams_) other.users.erase(userId);
    team->users.insert(userId);
    // Assignment turns a temporary presence in the target team into a regular one, so the user is
    // not in both sets of that team.
    team->tempUsers.erase(userId);
    // Captures the user and the team id by value because the notification runs after this call
    // returns.
    Raise([userId, id](IOvTeamServiceEvent& l) { l.OnAssignUserToTeamReceived(userId, id); });
    RaiseTeamsInfoChanged();
  }
  return true;
}

bool SimTeamService::RemoveUserFromTeam(uint32_t userId, const char* teamId) {
  const std::string id = Text(teamId);
  TeamInfo* team = FindTeam(id);
  // Only regular members count; a user present only as temporary cannot be removed this way.
  const bool assigned = team && team->users.count(userId);
  if (!Journal().Record(kObject, "RemoveUserFromTeam", userId, teamId).Bool(assigned)) return false;
  if (assigned) {
    team->users.erase(userId);
    Raise([userId, id](IOvTeamServiceEvent& l) { l.OnRemoveUserFromTeamReceived(userId, id); });
    RaiseTeamsInfoChanged();
  }
  return true;
}

// Moves `userId` from the source team to the target team and, when `partnerId` is not
// 0, the partner the other way: a swap of two assigned users.
bool SimTeamService::SwitchAssignedUserToTeam(uint32_t userId, uint32_t partnerId, const char* srcTeamId,
                                              const char* dstTeamId) {
  const std::string srcId = Text(srcTeamId);
  const std::string dstId = Text(dstTeamId);
  TeamInfo* src = FindTeam(srcId);
  TeamInfo* dst = FindTeam(dstId);
  // Example: user 5 in A and partner 7 in B, with source A and target B, end up with 5 in B and 7
  // in A. A switch within one team, or with an unassigned user or partner, fails by default.
  const bool possible = src && dst && src != dst && src->users.count(userId) &&
                        (partnerId == 0 || dst->users.count(partnerId));
  if (!Journal()
           .Record(kObject, "SwitchAssignedUserToTeam", userId, partnerId, srcTeamId, dstTeamId)
           .Bool(possible)) {
    return false;
  }
  // A scripted true for an impossible switch succeeds without changes.
  if (!possible) return true;
  src->users.erase(userId);
  dst->users.insert(userId);
  Raise([userId, srcId, dstId](IOvTeamServiceEvent& l) { l.OnSwitchAssignedUserToTeamReceived(userId, srcId, dstId); });
  if (partnerId != 0) {
    dst->users.erase(partnerId);
    src->users.insert(partnerId);
    // The partner moves the other way, so its notification names the target team as its source.
    Raise([partnerId, srcId, dstId](IOvTeamServiceEvent& l) {
      l.OnSwitchAssignedUserToTeamReceived(partnerId, dstId, srcId);
    });
  }
  RaiseTeamsInfoChanged();
  return true;
}

// Accepted while teams run; the outcome follows as a notification.
bool SimTeamService::JoinTeam(const char* teamId) {
  // Succeeds whenever teams are running, even for an unknown team; that failure arrives only as
  // OnJoinTeamFailed with kNoSuchTeam.
  if (!Journal().Record(kObject, "JoinTeam", teamId).Bool(started_)) return false;
  const std::string id = Text(teamId);
  if (FindTeam(id)) {
    EnterTeam(id);
  } else {
    Raise([](IOvTeamServiceEvent& l) { l.OnJoinTeamFailed(kNoSuchTeam); });
  }
  return true;
}

// Accepted while teams run; the outcome follows as a notification.
bool SimTeamService::LeaveTeam() {
  if (!Journal().Record(kObject, "LeaveTeam").Bool(started_)) return false;
  // Not being in a team is reported through a notification, while the call itself answers true.
  if (currentTeamId_.empty()) {
    Raise([](IOvTeamServiceEvent& l) { l.OnLeaveTeamFailed(kNotInTeam); });
    return true;
  }
  // Copied before clearing so that the queued notification still names the team that was left.
  const std::string left = currentTeamId_;
  NoteUserLeft(kLocalUserId, left);
  currentTeamId_.clear();
  Raise([](IOvTeamServiceEvent& l) { l.OnLeaveTeamSucceed(); });
  // Queued after the success notice, in the same order EnterTeam uses.
  Raise([left](IOvTeamServiceEvent& l) { l.OnUserLeftTeam(kLocalUserId, left); });
  return true;
}

bool SimTeamService::IgnoreUserInvite(uint32_t inviterId) {
  // Only invitations received through the control API count.
  const bool invited = invitationsReceived_.count(inviterId) > 0;
  if (!Journal().Record(kObject, "IgnoreUserInvite", inviterId).Bool(invited)) return false;
  invitationsReceived_.erase(inviterId);
  return true;
}

bool SimTeamService::AcceptUserInvite(uint32_t inviterId) {
  auto invitation = invitationsReceived_.find(inviterId);
  const bool invited = invitation != invitationsReceived_.end();
  if (!Journal().Record(kObject, "AcceptUserInvite", inviterId).Bool(invited)) return false;
  if (!invited) return true;
  // Copied before the erase, which invalidates the iterator.
  const std::string teamId = invitation->second;
  invitationsReceived_.erase(invitation);
  // The team may have been removed since the invitation arrived; in that case the failure comes as
  // a notification.
  if (FindTeam(teamId)) {
    EnterTeam(teamId);
  } else {
    Raise([](IOvTeamServiceEvent& l) { l.OnJoinTeamFailed(kNoSuchTeam); });
  }
  return true;
}

bool SimTeamService::TeamChatMessage(const uint32_t* receiverIds, uint32_t count, const char* text) {
  // Only logged; no chat notification follows.
  return Journal().Record(kObject, "TeamChatMessage", ToVector(receiverIds, count), text).Bool(true);
}

std::string SimTeamService::GetTeamName(const char* teamId) {
  const TeamInfo* team = FindTeam(Text(teamId));
  // An unknown id defaults to an empty name; a scripted text replaces the answer in either case.
  return Journal().Record(kObject, "GetTeamName", teamId).Text(team ? team->name : "");
}

bool SimTeamService::InviteUserToTeam(uint32_t userId, const char* teamId) {
  const bool known = FindTeam(Text(teamId)) != nullptr;
  if (!Journal().Record(kObject, "InviteUserToTeam", userId, teamId).Bool(known)) return false;
  // Remembered so that a later OnAcceptUserInviteReceived for that user marks it present; a new
  // invitation to the same user replaces the team.
  if (known) invitationsSent_[userId] = Text(teamId);
  return true;
}

// Deals the users out in turn, so that the split is predictable; a scripted array of
// id arrays replaces the split.
bool SimTeamService::RandomGenerateTeam(const std::vector<uint32_t>& userIds, uint32_t teamCount,
                                        std::vector<std::vector<uint32_t>>& teams) {
  const ScriptedValue scripted = Journal().Record(kObject, "RandomGenerateTeam", userIds, teamCount);
  // A scripted array replaces the split: non-array entries become empty teams and non-unsigned ids
  // are dropped. These results are appended, because teams is not cleared on this path.
  if (scripted.present() && scripted.json().IsArray()) {
    for (const auto& team : scripted.json().GetArray()) {
      std::vector<uint32_t> ids;
      if (team.IsArray()) {
        for (const auto& id : team.GetArray()) {
          if (id.IsUint()) ids.push_back(id.GetUint());
        }
      }
      teams.push_back(std::move(ids));
    }
    return true;
  }
  const bool possible = teamCount > 0 && !userIds.empty();
  if (!scripted.Bool(possible)) return false;
  if (!possible) return true;
  // Never more teams than users, so no team is empty. Example: users 1 to 5 in 2 teams give
  // [1,3,5] and [2,4]; users 1 and 2 in 3 teams give [1] and [2].
  const size_t count = std::min<size_t>(teamCount, userIds.size());
  // assign discards whatever the caller's vector held.
  teams.assign(count, {});
  for (size_t i = 0; i < userIds.size(); ++i) teams[i % count].push_back(userIds[i]);
  return true;
}

// The people in the client's current team: its assigned and its temporary users.
bool SimTeamService::GetTeamMembers(std::vector<OvRoomCore::IOvUser*>& users) {
  const TeamInfo* team = FindTeam(currentTeamId_);
  if (!Journal().Record(kObject, "GetTeamMembers").Bool(team != nullptr)) return false;
  if (!team) return true;
  std::set<uint32_t> ids = team->users;
  // Merging into a set lists each person once, in ascending id order.
  ids.insert(team->tempUsers.begin(), team->tempUsers.end());
  // The pointers refer to members the service holds; the caller must not free them.
  for (uint32_t id : ids) users.push_back(&Member(id));
  return true;
}

// Defaults to the local user's id.
uint32_t SimTeamService::GetHostUserID() { return Journal().Record(kObject, "GetHostUserID").UInt(kLocalUserId); }

bool SimTeamService::GetHostCurrentTeamId(std::string& teamId) {
  // The local user hosts the main meeting, so its team is the host's.
  return AnswerTeamId(Journal().Record(kObject, "GetHostCurrentTeamId"), currentTeamId_, teamId);
}

bool SimTeamService::GetSelfPresetTeamId(std::string& teamId) {
  std::string preset;
  for (const TeamInfo& team : teams_) {
    // Scans every team and keeps the last one that lists the local user; AssignUserToTeam keeps a
    // user in at most one team's users.
    if (team.users.count(kLocalUserId)) preset = team.id;
  }
  return AnswerTeamId(Journal().Record(kObject, "GetSelfPresetTeamId"), preset, teamId);
}

OvRoomCore::IOvUser* SimTeamService::GetMainMeetingSelf() {
  // Only a scripted null yields null; otherwise the answer is the local user's member object.
  return Journal().Record(kObject, "GetMainMeetingSelf").IsNull() ? nullptr : &Member(kLocalUserId);
}

// Keeps the data as the user's "rawData" property and reports the change.
bool SimTeamService::UpdateUserRawData(uint32_t userId, const char* data) {
  if (!Journal().Record(kObject, "UpdateUserRawData", userId, data).Bool(true)) return false;
  const vesksdk::Variant newValue = vesksdk::Variant::FromString(data);
  // Set answers the previous value, which is empty the first time, so the change reports both old
  // and new.
  const vesksdk::Variant oldValue = Member(userId).Set(kRawData, newValue);
  Raise([userId, oldValue, newValue](IOvTeamServiceEvent& l) {
    // The change list is built when the notification runs and lives only during the callback.
    ChangeList changes;
    changes.Add(kRawData, oldValue, newValue);
    l.OnMainUserPropertiesChanged(userId, &changes);
  });
  return true;
}

const char* SimTeamService::GetMainMeetingSetting() {
  const ScriptedValue scripted = Journal().Record(kObject, "GetMainMeetingSetting");
  // A scripted null gives a null pointer; otherwise the scripted text, or "{}" when none is
  // scripted, is copied into lastText_.
  if (scripted.IsNull()) return nullptr;
  lastText_ = scripted.Text(kDefaultMainSetting);
  // The pointer stays valid only until the next call to GetMainMeetingSetting overwrites
  // lastText_.
  return lastText_.c_str();
}

bool SimTeamService::UpdateMainMeetingSetting(const char* first, const char* second) {
  // Only logged; answers true unless a result is scripted.
  return Journal().Record(kObject, "UpdateMainMeetingSetting", first, second).Bool(true);
}

bool SimTeamService::SetMainMeetingConfigDataItem(int32_t index, const char* text) {
  return Journal().Record(kObject, "SetMainMeetingConfigDataItem", index, text).Bool(true);
}

OvRoomCore::IOvUser* SimTeamService::GetMainMeetingHost() {
  // Answers the local user's member, the same object GetMainMeetingSelf returns, unless a null is
  // scripted.
  return Journal().Record(kObject, "GetMainMeetingHost").IsNull() ? nullptr : &Member(kLocalUserId);
}

bool SimTeamService::TeamSendCustomMessage(const uint32_t* receiverIds, uint32_t count, const char* text) {
  // Only logged; no message notification follows.
  return Journal().Record(kObject, "TeamSendCustomMessage", ToVector(receiverIds, count), text).Bool(true);
}

}  // namespace vesksim
