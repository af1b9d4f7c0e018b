/*
 * Simulates the meeting's user service: a list of meeting users and a separate waiting-room list,
 * where each user is a SimUser holding named Variant properties in a fixed order. Construction
 * seeds four users and registers with the NotificationHub under "UserService". Control-API
 * notifications then reach Emit, which adds, removes or edits users before calling the listener.
 * Each interface call is recorded in the engine journal, and the value read back from that record,
 * given the computed value, becomes the result. Power edits and kick-outs are posted through
 * Later, so they run after the call returns, and they are dropped if the service is destroyed
 * first.
 */
#include "SimUserService.h"

#include <algorithm>

#include "EngineJournal.h"
#include "NotificationArgs.h"
#include "NotificationHub.h"

namespace vesksim {
namespace {

using vesksdk::Variant;

// The name under which calls are journaled and notifications are registered with the hub.
const char kObject[] = "UserService";

const char kIndex[] = "index";
const char kUserName[] = "userName";
const char kPowers[] = "powers";
const char kIsOnline[] = "isOnline";
const char kIsPhoneUser[] = "isPhoneUser";

EngineJournal& Journal() { return EngineJournal::Instance(); }

// A null pointer gives an empty vector whatever `count` says.
std::vector<uint32_t> ToVector(const uint32_t* values, uint32_t count) {
  return values ? std::vector<uint32_t>(values, values + count) : std::vector<uint32_t>();
}

Variant PowerSet(const std::vector<uint32_t>& powers) {
  Variant set = Variant::EmptySet(vesksdk::VT_UINT);
  for (uint32_t power : powers) set.InsertElement(Variant::FromUInt(power));
  return set;
}

// The seed values that a user's default properties are built from.
struct UserSketch {
  const char* name;
  const char* role;
  std::vector<uint32_t> powers;
  int32_t audioState;
  int32_t videoState;
  bool phone;
  const char* terminalType;
};

// Every user carries the same properties, in this order; "index" is kept in step
// with the user's row.
SimUser::Properties DefaultProperties(uint32_t id, const UserSketch& sketch) {
  SimUser::Properties properties;
  properties.emplace_back(kIndex, Variant::FromInt(0));
  properties.emplace_back(kUserName, Variant::FromString(sketch.name));
  properties.emplace_back("role", Variant::FromString(sketch.role));
  properties.emplace_back(kPowers, PowerSet(sketch.powers));
  properties.emplace_back("audioState", Variant::FromInt(sketch.audioState));
  properties.emplace_back("videoState", Variant::FromInt(sketch.videoState));
  properties.emplace_back(kIsOnline, Variant::FromBool(true));
  properties.emplace_back(kIsPhoneUser, Variant::FromBool(sketch.phone));
  properties.emplace_back("terminalType", Variant::FromString(sketch.terminalType));
  properties.emplace_back("isHandsUp", Variant::FromBool(false));
  // Only the user whose id equals kSelfId is marked as self.
  properties.emplace_back("isSelf", Variant::FromBool(id == SimUserService::kSelfId));
  // The join time grows with the id, so 10002 gives 1700000010002 and later ids appear to have
  // joined later.
  properties.emplace_back("joinTime", Variant::FromInt64(1700000000000LL + id));
  return properties;
}

std::unique_ptr<SimUser> MakeUser(uint32_t id, const UserSketch& sketch) {
  return std::make_unique<SimUser>(id, DefaultProperties(id, sketch));
}

// A user first mentioned by a notification: an attendee named after its id.
std::unique_ptr<SimUser> MakeGuest(uint32_t id) {
  // `name` stays alive until MakeUser returns, and that is where the sketch's pointer to it is
  // read.
  const std::string name = "User " + std::to_string(id);
  // A guest is an attendee with no powers, audio and video state 0, not a phone user, on a "pc"
  // terminal.
  return MakeUser(id, UserSketch{name.c_str(), "attendee", {}, 0, 0, false, "pc"});
}

// Id arrays of notifications: a JSON array, or null for "no array".
class IdArray {
 public:
  // Elements may be bare unsigned ids or objects with an unsigned "id". Any other element is
  // skipped without error.
  explicit IdArray(const rapidjson::Value* json) : present_(json && json->IsArray()) {
    if (!present_) return;
    for (const auto& element : json->GetArray()) {
      if (element.IsUint()) values_.push_back(element.GetUint());
      if (element.IsObject() && element.HasMember("id") && element["id"].IsUint()) {
        values_.push_back(element["id"].GetUint());
      }
    }
  }

  // Non-null for a present array, also an empty one.
  const uint32_t* data() const { return present_ ? (values_.empty() ? &empty_ : values_.data()) : nullptr; }
  // This is zero for both an absent and an empty array, so only data() tells the two apart.
  uint32_t count() const { return static_cast<uint32_t>(values_.size()); }
  const std::vector<uint32_t>& values() const { return values_; }

 private:
  bool present_;
  std::vector<uint32_t> values_;
  uint32_t empty_ = 0;
};

// Returns null when `args` is not an array or is too short, so a missing argument reads as absent.
const rapidjson::Value* ArgAt(const rapidjson::Value& args, rapidjson::SizeType index) {
  return args.IsArray() && index < args.Size() ? &args[index] : nullptr;
}

// The property changes handed to the listener, valid during the notification.
class ChangeList final : public OvRoomCore::IOvPropertyChangeList {
 public:
  struct Change {
    std::string name;
    Variant oldValue;
    Variant newValue;
  };

  void Add(const std::string& name, const Variant& oldValue, const Variant& newValue) {
    changes_.push_back({name, oldValue, newValue});
  }
  uint32_t GetCount() override { return static_cast<uint32_t>(changes_.size()); }
  // An out-of-range index returns false and leaves the outputs untouched.
  bool GetChange(uint32_t index, std::string& name, Variant& oldValue, Variant& newValue) override {
    if (index >= changes_.size()) return false;
    name = changes_[index].name;
    oldValue = changes_[index].oldValue;
    newValue = changes_[index].newValue;
    return true;
  }

 private:
  std::vector<Change> changes_;
};

}  // namespace

// ---- SimUser ----

// A view of the user's property names; the user outlives every call that holds one.
class SimUser::NameList final : public OvRoomCore::IOvNameList {
 public:
  // Holds a reference to the user's properties and copies no names. GetName hands out pointers
  // into the user's own strings.
  explicit NameList(const Properties& properties) : properties_(properties) {}
  uint32_t GetCount() override { return static_cast<uint32_t>(properties_.size()); }
  void Reserved1() override {}
  const char* GetName(uint32_t index) override {
    return index < properties_.size() ? properties_[index].first.c_str() : nullptr;
  }
  void Reserved3() override {}
  // GetPropertyNames allocates with new, so the caller must call Release to free the list.
  void Release() override { delete this; }

 private:
  const Properties& properties_;
};

bool SimUser::GetProperty(const char* name, Variant& value) {
  if (!name) return false;
  // Callers mostly ask with the names this user's name list handed out: those match
  // by address, without comparing texts. A caller walking the list in its order finds
  // each name where the previous look-up left off.
  if (nextLookup_ < properties_.size() && properties_[nextLookup_].first.c_str() == name) {
    // For example, after "index" is read from the list, nextLookup_ is 1, so a following request
    // for "userName" hits this first check.
    value = properties_[nextLookup_++].second;
    return true;
  }
  for (size_t i = 0; i < properties_.size(); ++i) {
    if (properties_[i].first.c_str() == name) {
      value = properties_[i].second;
      nextLookup_ = i + 1;
      return true;
    }
  }
  // This last pass compares texts, for names that did not come from the name list. A hit here
  // leaves nextLookup_ unchanged.
  for (const auto& [key, stored] : properties_) {
    if (key == name) {
      value = stored;
      return true;
    }
  }
  return false;
}

// The caller owns the returned list. A user with no properties yields null.
OvRoomCore::IOvNameList* SimUser::GetPropertyNames() {
  return properties_.empty() ? nullptr : new NameList(properties_);
}

// A missing property comes back as a default-constructed Variant.
Variant SimUser::Get(const std::string& name) const {
  for (const auto& [key, stored] : properties_) {
    if (key == name) return stored;
  }
  return Variant();
}

// An existing property is replaced in place so the order is kept. A new one is appended at the
// end.
void SimUser::Set(const std::string& name, const Variant& value) {
  for (auto& [key, stored] : properties_) {
    if (key == name) {
      stored = value;
      return;
    }
  }
  properties_.emplace_back(name, value);
}

// True only for a bool property set to true. A missing or non-bool value counts as false.
bool SimUser::Flag(const std::string& name) const {
  const Variant value = Get(name);
  return value.vt == vesksdk::VT_BOOL && value.value.boolVal;
}

// ---- SimUserService ----

SimUserService::SimUserService() : alive_(std::make_shared<bool>(true)) {
  users_.push_back(MakeUser(kSelfId, {"Local User", "host", {1, 2, 3, 4}, 1, 1, false, "pc"}));
  users_.push_back(MakeUser(10002, {"Alice", "presenter", {2}, 1, 1, false, "pc"}));
  users_.push_back(MakeUser(10003, {"Bob", "attendee", {}, 0, 0, false, "mobile"}));
  users_.push_back(MakeUser(10004, {"Carol", "attendee", {}, 1, 0, true, "phone"}));
  // Gives the four seed users index 0 to 3.
  Reindex();
  // The handler captures `this`, and the destructor's Remove takes that registration away again.
  NotificationHub::Instance().Add(
      kObject, this,
      {"OnUserAdded", "OnUserRemoved", "OnWaitingRoomUserAdded", "OnWaitingRoomUserRemoved",
       "OnUserPropertiesChanged", "OnRoleLost", "OnSwitchRoleFailed", "OnRecoverRoleFailed"},
      [this](const std::string& event, const rapidjson::Value& args) { Emit(event, args); });
}

SimUserService::~SimUserService() { NotificationHub::Instance().Remove(kObject, this); }

// Notifications asked for through the control API. Arguments:
//   OnUserAdded, OnWaitingRoomUserAdded   [[user, ...]]  user: an id, or {"id": N, property: value, ...}
//   OnUserRemoved, OnWaitingRoomUserRemoved [[id, ...]]
//   OnUserPropertiesChanged              [id, {property: new value, ...}] (old values from the state)
//   OnRoleLost                           [operator, roles]
//   OnSwitchRoleFailed                   [error, from, to, roles]
//   OnRecoverRoleFailed                  [error, from, roles]       roles: an array, or null for none
void SimUserService::Emit(const std::string& event, const rapidjson::Value& json) {
  const NotificationArgs args(json);
  const rapidjson::Value* first = ArgAt(json, 0);
  if (event == "OnUserAdded" || event == "OnWaitingRoomUserAdded") {
    const bool waiting = event == "OnWaitingRoomUserAdded";
    // Used when the first argument is missing, so AddUsers sees an empty array and returns no ids.
    static const rapidjson::Value kNone(rapidjson::kArrayType);
    const std::vector<uint32_t> ids = AddUsers(waiting ? waitingRoom_ : users_, first ? *first : kNone);
    if (!listener_) return;
    // An empty id list reaches the listener as null with count 0. Removals instead pass a non-null
    // pointer for a present but empty array.
    const uint32_t* data = ids.empty() ? nullptr : ids.data();
    const auto count = static_cast<uint32_t>(ids.size());
    waiting ? listener_->OnWaitingRoomUserAdded(data, count) : listener_->OnUserAdded(data, count);
  } else if (event == "OnUserRemoved" || event == "OnWaitingRoomUserRemoved") {
    const bool waiting = event == "OnWaitingRoomUserRemoved";
    const IdArray ids(first);
    // The state is changed even when no listener is set. Ids that are not in the list are ignored.
    RemoveUsers(waiting ? waitingRoom_ : users_, ids.values());
    if (!listener_) return;
    waiting ? listener_->OnWaitingRoomUserRemoved(ids.data(), ids.count())
            : listener_->OnUserRemoved(ids.data(), ids.count());
  } else if (event == "OnUserPropertiesChanged") {
    PropertyUpdate update;
    const rapidjson::Value* values = ArgAt(json, 1);
    if (values && values->IsObject()) {
      for (const auto& member : values->GetObject()) {
        update.emplace_back(member.name.GetString(), JsonToVariant(member.value));
      }
    }
    // Called even without a listener so that the state is still updated. An unknown user id
    // produces changes with empty old values and stores nothing.
    ChangeProperties(args.UInt(0), update);
  } else if (!listener_) {
    return;
  } else if (event == "OnRoleLost") {
    const IdArray roles(ArgAt(json, 1));
    listener_->OnRoleLost(args.UInt(0), roles.data(), roles.count());
  } else if (event == "OnSwitchRoleFailed") {
    const IdArray roles(ArgAt(json, 3));
    listener_->OnSwitchRoleFailed(args.UInt(0), args.UInt(1), args.UInt(2), roles.data(), roles.count());
  } else if (event == "OnRecoverRoleFailed") {
    const IdArray roles(ArgAt(json, 2));
    listener_->OnRecoverRoleFailed(args.UInt(0), args.UInt(1), roles.data(), roles.count());
  }
}

// A description is either a bare unsigned id or an object with an unsigned "id"; other
// descriptions are skipped. A known id updates the existing user, and an unknown id appends a
// guest. The returned ids include repeats and users who were already present.
std::vector<uint32_t> SimUserService::AddUsers(UserList& list, const rapidjson::Value& descriptions) {
  std::vector<uint32_t> ids;
  if (!descriptions.IsArray()) return ids;
  for (const auto& description : descriptions.GetArray()) {
    const bool detailed = description.IsObject();
    const rapidjson::Value* idValue =
        detailed ? (description.HasMember("id") ? &description["id"] : nullptr) : &description;
    if (!idValue || !idValue->IsUint()) continue;
    const uint32_t id = idValue->GetUint();
    SimUser* user = Find(list, id);
    if (!user) {
      list.push_back(MakeGuest(id));
      user = list.back().get();
    }
    if (detailed) {
      for (const auto& member : description.GetObject()) {
        const std::string name = member.name.GetString();
        // "index" is skipped because Reindex derives it from the row.
        if (name != "id" && name != kIndex) user->Set(name, JsonToVariant(member.value));
      }
    }
    ids.push_back(id);
  }
  Reindex();
  return ids;
}

// Removes every user whose id is listed, then renumbers what remains.
void SimUserService::RemoveUsers(UserList& list, const std::vector<uint32_t>& ids) {
  list.erase(std::remove_if(list.begin(), list.end(),
                            [&ids](const std::unique_ptr<SimUser>& user) {
                              return std::find(ids.begin(), ids.end(), user->GetId()) != ids.end();
                            }),
             list.end());
  Reindex();
}

void SimUserService::ChangeProperties(uint32_t userId, const PropertyUpdate& update) {
  ChangeList changes;
  SimUser* user = Find(users_, userId);
  for (const auto& [name, newValue] : update) {
    // The old value is read before Set. Bob's {"audioState": 1} is reported as 0 to 1, and a
    // property the user lacks is reported with an empty old value and then appended.
    changes.Add(name, user ? user->Get(name) : Variant(), newValue);
    if (user) user->Set(name, newValue);
  }
  // `changes` lives on this stack frame, so the list is valid only during the callback.
  if (listener_) listener_->OnUserPropertiesChanged(userId, &changes);
}

void SimUserService::Later(std::function<void()> change) {
  // Only a weak reference travels with the task. Once the service is destroyed the lock fails and
  // the change, along with the `this` it captured, is never touched.
  std::weak_ptr<bool> alive = alive_;
  NotificationHub::Instance().Post([alive, change = std::move(change)] {
    if (alive.lock()) change();
  });
}

void SimUserService::ChangePowersLater(uint32_t userId, std::function<void(Variant&)> edit) {
  Later([this, userId, edit = std::move(edit)] {
    SimUser* user = Find(users_, userId);
    if (!user) return;
    // The powers are read when the task runs, not when the change was requested.
    Variant powers = user->Get(kPowers);
    // A missing or non-set value is replaced by an empty unsigned set before the edit.
    if (!powers.IsSet()) powers = Variant::EmptySet(vesksdk::VT_UINT);
    edit(powers);
    ChangeProperties(userId, {{kPowers, powers}});
  });
}

// Each list is numbered from 0 on its own.
void SimUserService::Reindex() {
  for (size_t i = 0; i < users_.size(); ++i) users_[i]->Set(kIndex, Variant::FromInt(static_cast<int32_t>(i)));
  for (size_t i = 0; i < waitingRoom_.size(); ++i) {
    waitingRoom_[i]->Set(kIndex, Variant::FromInt(static_cast<int32_t>(i)));
  }
}

// Linear search that returns the first user with the id, or null.
SimUser* SimUserService::Find(const UserList& list, uint32_t userId) {
  for (const auto& user : list) {
    if (user->GetId() == userId) return user.get();
  }
  return nullptr;
}

// ---- IOvUserService ----

void SimUserService::SetEventHandler(OvRoomCore::IOvUserServiceEvent* listener) {
  // Only whether a listener was passed is recorded.
  Journal().Record(kObject, "SetEventHandler", listener != nullptr);
  listener_ = listener;
}

uint32_t SimUserService::GetUserCount() {
  // Counts only the meeting list; the waiting room is not included.
  return Journal().Record(kObject, "GetUserCount").UInt(static_cast<uint32_t>(users_.size()));
}

uint32_t SimUserService::GetOnlineUserCount() {
  const auto online = std::count_if(users_.begin(), users_.end(), [](const auto& u) { return u->Flag(kIsOnline); });
  return Journal().Record(kObject, "GetOnlineUserCount").UInt(static_cast<uint32_t>(online));
}

void SimUserService::GetOnlineUsers(std::vector<OvRoomCore::IOvUser*>& users) {
  // Appends to the caller's vector without clearing it first.
  Journal().Record(kObject, "GetOnlineUsers");
  for (const auto& user : users_) {
    if (user->Flag(kIsOnline)) users.push_back(user.get());
  }
}

uint32_t SimUserService::GetPhoneUserCount() {
  const auto phones = std::count_if(users_.begin(), users_.end(), [](const auto& u) { return u->Flag(kIsPhoneUser); });
  return Journal().Record(kObject, "GetPhoneUserCount").UInt(static_cast<uint32_t>(phones));
}

OvRoomCore::IOvUser* SimUserService::GetUserByIndex(uint32_t index) {
  // A null value read back from the record makes the call return null. Otherwise an out-of-range
  // index also gives null.
  if (Journal().Record(kObject, "GetUserByIndex", index).IsNull()) return nullptr;
  return index < users_.size() ? users_[index].get() : nullptr;
}

OvRoomCore::IOvUser* SimUserService::GetSelf() {
  if (Journal().Record(kObject, "GetSelf").IsNull()) return nullptr;
  return Find(users_, kSelfId);
}

OvRoomCore::IOvUser* SimUserService::GetUserByID(uint32_t userId) {
  if (Journal().Record(kObject, "GetUserByID", userId).IsNull()) return nullptr;
  return Find(users_, userId);
}

OvRoomCore::IOvUser* SimUserService::GetWaitingRoomUserByID(uint32_t userId) {
  if (Journal().Record(kObject, "GetWaitingRoomUserByID", userId).IsNull()) return nullptr;
  return Find(waitingRoom_, userId);
}

bool SimUserService::SetPowers(uint32_t userId, const uint32_t* powers, uint32_t count) {
  const std::vector<uint32_t> granted = ToVector(powers, count);
  const bool ok = Journal().Record(kObject, "SetPowers", userId, granted).Bool(true);
  // Replaces the whole set later; a null `powers` pointer leaves the user with an empty set.
  if (ok) ChangePowersLater(userId, [granted](Variant& set) { set = PowerSet(granted); });
  return ok;
}

bool SimUserService::AddPowers(const std::vector<uint32_t>& userIds, const uint32_t* powers, uint32_t count) {
  const std::vector<uint32_t> added = ToVector(powers, count);
  const bool ok = Journal().Record(kObject, "AddPowers", userIds, added).Bool(true);
  // On failure the loop runs over an empty vector, so nothing is scheduled.
  for (uint32_t userId : ok ? userIds : std::vector<uint32_t>()) {
    ChangePowersLater(userId, [added](Variant& set) {
      for (uint32_t power : added) set.InsertElement(Variant::FromUInt(power));
    });
  }
  return ok;
}

bool SimUserService::RemovePowers(const std::vector<uint32_t>& userIds, const uint32_t* powers, uint32_t count) {
  const std::vector<uint32_t> removed = ToVector(powers, count);
  const bool ok = Journal().Record(kObject, "RemovePowers", userIds, removed).Bool(true);
  for (uint32_t userId : ok ? userIds : std::vector<uint32_t>()) {
    ChangePowersLater(userId, [removed](Variant& set) {
      // Rebuilds the set from the elements that are not in `removed`, reading each element as an
      // unsigned value.
      Variant kept = Variant::EmptySet(vesksdk::VT_UINT);
      Variant element;
      for (size_t i = 0; set.ElementAt(i, element); ++i) {
        if (std::find(removed.begin(), removed.end(), element.value.uintVal) == removed.end()) {
          kept.InsertElement(element);
        }
      }
      set = kept;
    });
  }
  return ok;
}

bool SimUserService::SwitchPower(uint32_t first, uint32_t second, int32_t third) {
  // Only recorded; no state changes and no notification follows.
  return Journal().Record(kObject, "SwitchPower", first, second, third).Bool(true);
}

bool SimUserService::RecoverPower(uint32_t first, int32_t second) {
  return Journal().Record(kObject, "RecoverPower", first, second).Bool(true);
}

bool SimUserService::KickoutUserByID(uint32_t userId) {
  const bool known = Find(users_, userId) != nullptr;
  // An unknown user makes false the default result. Even if the record then reads back true,
  // nothing is scheduled, because `known` is checked as well.
  const bool ok = Journal().Record(kObject, "KickoutUserByID", userId).Bool(known);
  if (ok && known) {
    Later([this, userId] {
      RemoveUsers(users_, {userId});
      // Passes the address of the task's own copy of `userId`, which lives for the length of the
      // call.
      if (listener_) listener_->OnUserRemoved(&userId, 1);
    });
  }
  return ok;
}

bool SimUserService::UpdateUserRawData(uint32_t userId, const std::string& data) {
  // Only recorded; the user's properties are not changed.
  return Journal().Record(kObject, "UpdateUserRawData", userId, data).Bool(true);
}

bool SimUserService::UpdateUserCustomStr(const char* text, uint32_t userId) {
  return Journal().Record(kObject, "UpdateUserCustomStr", text, userId).Bool(true);
}

bool SimUserService::UpdateUserStoreAttribute(uint32_t userId, const char* first, const char* second) {
  return Journal().Record(kObject, "UpdateUserStoreAttribute", userId, first, second).Bool(true);
}

}  // namespace vesksim
