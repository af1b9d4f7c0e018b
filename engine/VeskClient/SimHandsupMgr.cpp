/*
 * A simulated hands-up manager that keeps a list of members with raised hands, seeded with three
 * members at construction. Each API call is logged in the engine journal, and a scripted false
 * result returns before anything changes. Successful calls update the list and deliver the
 * listener's callback later through NotificationHub::Post. A liveness token keeps those callbacks
 * from running after the manager is destroyed. The hub can also inject any of the registered
 * events by name with JSON arguments; Emit parses them, updates the list for notify and cancel
 * events, and forwards them to the listener. Members are held by shared_ptr, so pending callbacks
 * can keep them alive after they leave the list.
 */
#include "SimHandsupMgr.h"

#include <algorithm>

#include "EngineJournal.h"
#include "NotificationArgs.h"
#include "NotificationHub.h"

namespace vesksim {
namespace {

const char kObject[] = "HandsupMgr";

// Member kinds.
constexpr uint32_t kClientUser = 1;
constexpr uint32_t kLiveViewer = 2;
constexpr uint32_t kPhoneParticipant = 3;

// Hands-up stamps are milliseconds since the epoch; the simulation counts on from a
// fixed moment so that runs repeat exactly.
constexpr uint64_t kFirstStamp = 1700000000000;

EngineJournal& Journal() { return EngineJournal::Instance(); }

// A missing key or a value of another type gives 0, as do the 64-bit and text variants below with
// 0 and an empty string.
uint32_t UIntMember(const rapidjson::Value& json, const char* key) {
  auto it = json.FindMember(key);
  return it != json.MemberEnd() && it->value.IsUint() ? it->value.GetUint() : 0;
}

uint64_t UInt64Member(const rapidjson::Value& json, const char* key) {
  auto it = json.FindMember(key);
  return it != json.MemberEnd() && it->value.IsUint64() ? it->value.GetUint64() : 0;
}

std::string TextMember(const rapidjson::Value& json, const char* key) {
  auto it = json.FindMember(key);
  return it != json.MemberEnd() && it->value.IsString() ? it->value.GetString() : std::string();
}

// These helpers fill only the kind and the identifying field. Everything else keeps its default,
// which is enough for Find.
SimHandsupMember::Fields ClientUser(uint32_t userId) {
  SimHandsupMember::Fields fields;
  fields.type = kClientUser;
  fields.userID = userId;
  return fields;
}

// Null is treated as an empty number.
SimHandsupMember::Fields PhoneParticipant(const char* phoneNum) {
  SimHandsupMember::Fields fields;
  fields.type = kPhoneParticipant;
  fields.phoneNum = phoneNum ? phoneNum : "";
  return fields;
}

SimHandsupMember::Fields LiveViewer(const char* liveId) {
  SimHandsupMember::Fields fields;
  fields.type = kLiveViewer;
  fields.liveID = liveId ? liveId : "";
  return fields;
}

// Only these three kinds are stored by Upsert. Other kinds can still appear in event payloads.
bool IsKnownKind(uint32_t type) { return type == kClientUser || type == kLiveViewer || type == kPhoneParticipant; }

// The members of a JSON array; anything else gives none.
std::vector<std::shared_ptr<SimHandsupMember>> MembersFromJson(const rapidjson::Value& json) {
  std::vector<std::shared_ptr<SimHandsupMember>> members;
  if (!json.IsArray()) return members;
  // Entries that are not objects become members with default fields. Those have kind 0 and never
  // match a stored member.
  for (const auto& member : json.GetArray()) {
    members.push_back(std::make_shared<SimHandsupMember>(SimHandsupMember::FromJson(member)));
  }
  return members;
}

// Non-owning pointers, valid only while the passed shared_ptrs live. Each caller keeps them alive
// for the duration of the listener call.
std::vector<vesksdk::IHandsupMember*> RawPointers(const std::vector<std::shared_ptr<SimHandsupMember>>& members) {
  std::vector<vesksdk::IHandsupMember*> pointers;
  for (const auto& member : members) pointers.push_back(member.get());
  return pointers;
}

}  // namespace

// A non-object gives default Fields, and each missing or mistyped key keeps 0 or empty text.
SimHandsupMember::Fields SimHandsupMember::FromJson(const rapidjson::Value& json) {
  Fields fields;
  if (!json.IsObject()) return fields;
  fields.type = UIntMember(json, "type");
  fields.operType = UIntMember(json, "operType");
  fields.userID = UIntMember(json, "userID");
  fields.status = UIntMember(json, "status");
  fields.phoneNum = TextMember(json, "phoneNum");
  fields.name = TextMember(json, "name");
  fields.liveID = TextMember(json, "liveID");
  fields.faceURL = TextMember(json, "faceURL");
  fields.email = TextMember(json, "email");
  fields.extend = TextMember(json, "extend");
  fields.handsupStamp = UInt64Member(json, "handsupStamp");
  fields.allowSpeakStamp = UInt64Member(json, "allowSpeakStamp");
  fields.content = TextMember(json, "content");
  return fields;
}

// Identity depends on the kind only: userID for client users, liveID for live viewers, and
// phoneNum for phone participants. Two client users with userID 10003 but different names are the
// same member. An unknown kind matches nothing, not even itself.
bool SimHandsupMember::SameMemberAs(const Fields& other) const {
  if (fields_.type != other.type) return false;
  switch (fields_.type) {
    case kClientUser: return fields_.userID == other.userID;
    case kLiveViewer: return fields_.liveID == other.liveID;
    case kPhoneParticipant: return fields_.phoneNum == other.phoneNum;
    default: return false;
  }
}

// Stamps are given in the order user, phone, viewer: kFirstStamp, kFirstStamp+1 and kFirstStamp+2.
// The next stamp handed out is kFirstStamp+3.
SimHandsupMgr::SimHandsupMgr() : nextStamp_(kFirstStamp) {
  // The users are those of the simulated user service: Bob raises his hand, Carol
  // dialled in by phone.
  SimHandsupMember::Fields user = ClientUser(10003);
  user.name = "Bob";
  user.content = "May I speak?";
  SimHandsupMember::Fields phone = PhoneParticipant("+15550100");
  phone.name = "Carol";
  SimHandsupMember::Fields viewer = LiveViewer("live-viewer-1");
  viewer.name = "Live viewer";
  for (SimHandsupMember::Fields* fields : {&user, &phone, &viewer}) {
    fields->status = kStatusRaised;
    fields->handsupStamp = nextStamp_++;
    members_.push_back(std::make_shared<SimHandsupMember>(*fields));
  }
  // The hub calls Emit for these ten event names. The destructor removes the registration so that
  // Emit is never called on a destroyed manager.
  NotificationHub::Instance().Add(
      kObject, this,
      {"OnHandsupUserListSucceed", "OnHandsupUserListFailed", "OnRequestHandsupNotify", "OnRequestHandsupErr",
       "OnCancelHandsup", "OnCancelHandsupErr", "OnAllowToSpeakNotify", "OnAllowToSpeakErr", "OnInviteToSpeakNotify",
       "OnInviteToSpeakErr"},
      [this](const std::string& event, const rapidjson::Value& args) { Emit(event, args); });
}

SimHandsupMgr::~SimHandsupMgr() { NotificationHub::Instance().Remove(kObject, this); }

void SimHandsupMgr::NotifyLater(Notification notification) {
  // Only a weak copy of the token is captured. Once the manager is destroyed the lock fails and
  // the callback is skipped.
  std::weak_ptr<bool> alive = alive_;
  NotificationHub::Instance().Post([this, alive, notification = std::move(notification)] {
    // listener_ is read when the callback runs, not when it is posted. A handler set or cleared in
    // between receives the callback, or the callback is dropped.
    if (alive.lock() && listener_) notification(*listener_);
  });
}

// Returns the first stored member with the same identity, or null when none matches.
SimHandsupMgr::MemberPtr SimHandsupMgr::Find(const SimHandsupMember::Fields& who) const {
  auto it = std::find_if(members_.begin(), members_.end(), [&who](const MemberPtr& m) { return m->SameMemberAs(who); });
  return it == members_.end() ? nullptr : *it;
}

SimHandsupMgr::MemberPtr SimHandsupMgr::Upsert(const SimHandsupMember::Fields& fields) {
  if (MemberPtr existing = Find(fields)) {
    // Every field is replaced, but the object stays the same, so pointers already handed to the
    // listener or returned by GetHandsupMember stay valid.
    existing->fields() = fields;
    return existing;
  }
  auto member = std::make_shared<SimHandsupMember>(fields);
  // A new member of an unknown kind is returned for the callback but is not added to the list.
  if (IsKnownKind(fields.type)) members_.push_back(member);
  return member;
}

void SimHandsupMgr::Emit(const std::string& event, const rapidjson::Value& json) {
  // Without a listener the event is dropped entirely, and the list is not updated either.
  if (!listener_) return;
  const NotificationArgs args(json);
  // The member payload is the first array element, or the whole value when it is not an array or
  // is empty. Other arguments are read by position: for example, OnRequestHandsupNotify takes
  // [member, bool].
  const rapidjson::Value& first = json.IsArray() && !json.Empty() ? json[0] : json;
  vesksdk::IHandsupMgrEvent& l = *listener_;
  if (event == "OnHandsupUserListSucceed") {
    l.OnHandsupUserListSucceed();
  } else if (event == "OnHandsupUserListFailed") {
    l.OnHandsupUserListFailed(args.UInt(0));
  } else if (event == "OnRequestHandsupNotify") {
    MemberPtr member = Upsert(SimHandsupMember::FromJson(first));
    l.OnRequestHandsupNotify(member.get(), args.Bool(1));
  } else if (event == "OnRequestHandsupErr") {
    // A member built only for this call. The pointer the listener receives is valid only during
    // the callback.
    SimHandsupMember member(SimHandsupMember::FromJson(first));
    l.OnRequestHandsupErr(&member, args.UInt(1));
  } else if (event == "OnCancelHandsup") {
    // Stored members matching the payload are removed, but the listener is given the parsed
    // members, not the removed ones.
    const std::vector<MemberPtr> lowered = MembersFromJson(first);
    for (const MemberPtr& gone : lowered) {
      if (MemberPtr member = Find(gone->fields())) members_.erase(std::find(members_.begin(), members_.end(), member));
    }
    l.OnCancelHandsup(RawPointers(lowered));
  } else if (event == "OnCancelHandsupErr") {
    l.OnCancelHandsupErr(RawPointers(MembersFromJson(first)), args.UInt(1));
  } else if (event == "OnAllowToSpeakNotify") {
    MemberPtr member = Upsert(SimHandsupMember::FromJson(first));
    l.OnAllowToSpeakNotify(member.get());
  } else if (event == "OnAllowToSpeakErr") {
    SimHandsupMember member(SimHandsupMember::FromJson(first));
    l.OnAllowToSpeakErr(&member, args.UInt(1));
  } else if (event == "OnInviteToSpeakNotify") {
    l.OnInviteToSpeakNotify(args.UInt(0), args.UInt(1));
  } else if (event == "OnInviteToSpeakErr") {
    l.OnInviteToSpeakErr(args.UInt(0), args.UInt(1));
  }
}

void SimHandsupMgr::SetEventHandler(vesksdk::IHandsupMgrEvent* listener) {
  // Only whether a handler was set is logged, not its address.
  Journal().Record(kObject, "SetEventHandler", listener != nullptr);
  listener_ = listener;
}

uint32_t SimHandsupMgr::GetHandsupMemberCount() {
  // The count can be scripted. The default is the real list size.
  return Journal().Record(kObject, "GetHandsupMemberCount").UInt(static_cast<uint32_t>(members_.size()));
}

vesksdk::IHandsupMember* SimHandsupMgr::GetHandsupMember(uint32_t index) {
  Journal().Record(kObject, "GetHandsupMember", index);
  // Logged but not scripted. Indexes follow insertion order and shift down after a removal, and an
  // out-of-range index gives null.
  return index < members_.size() ? members_[index].get() : nullptr;
}

bool SimHandsupMgr::RequestHandsup(const char* text) {
  if (!Journal().Record(kObject, "RequestHandsup", text).Bool(true)) return false;
  // A local user already in the list, whether raised or already allowed to speak, gets an
  // already-raised error carrying the existing member. The call itself still succeeds.
  if (MemberPtr raised = Find(ClientUser(kLocalUserId))) {
    NotifyLater([raised](vesksdk::IHandsupMgrEvent& l) { l.OnRequestHandsupErr(raised.get(), kErrorAlreadyRaised); });
    return true;
  }
  SimHandsupMember::Fields fields = ClientUser(kLocalUserId);
  fields.name = "Local User";
  fields.status = kStatusRaised;
  fields.handsupStamp = nextStamp_++;
  fields.content = text ? text : "";
  MemberPtr member = Upsert(fields);
  // The false argument is passed for hands raised through this call, and the member is captured so
  // it outlives its possible removal.
  NotifyLater([member](vesksdk::IHandsupMgrEvent& l) { l.OnRequestHandsupNotify(member.get(), false); });
  return true;
}

bool SimHandsupMgr::CancelHandsup(const std::vector<uint32_t>& userIds, const std::vector<std::string>& phoneNums,
                                  const std::vector<std::string>& liveIds) {
  if (!Journal().Record(kObject, "CancelHandsup", userIds, phoneNums, liveIds).Bool(true)) return false;
  // Identities are looked up in this order: user ids, then phone numbers, then live ids. A
  // duplicate in the request finds nothing the second time, because the first match was already
  // removed.
  std::vector<SimHandsupMember::Fields> asked;
  for (uint32_t id : userIds) asked.push_back(ClientUser(id));
  for (const std::string& phone : phoneNums) asked.push_back(PhoneParticipant(phone.c_str()));
  for (const std::string& live : liveIds) asked.push_back(LiveViewer(live.c_str()));

  std::vector<MemberPtr> lowered;
  for (const auto& who : asked) {
    if (MemberPtr member = Find(who)) {
      members_.erase(std::find(members_.begin(), members_.end(), member));
      lowered.push_back(member);
    }
  }
  // When nothing matched, the listener gets a not-found error with an empty list, yet the call
  // still returns true.
  if (lowered.empty()) {
    NotifyLater([](vesksdk::IHandsupMgrEvent& l) { l.OnCancelHandsupErr({}, kErrorNotFound); });
  } else {
    NotifyLater([lowered](vesksdk::IHandsupMgrEvent& l) { l.OnCancelHandsup(RawPointers(lowered)); });
  }
  return true;
}

void SimHandsupMgr::Allow(const SimHandsupMember::Fields& who) {
  MemberPtr member = Find(who);
  if (!member) {
    // An unknown member is reported through a temporary copy that the lambda keeps alive until the
    // callback runs.
    auto unknown = std::make_shared<SimHandsupMember>(who);
    NotifyLater([unknown](vesksdk::IHandsupMgrEvent& l) { l.OnAllowToSpeakErr(unknown.get(), kErrorNotFound); });
    return;
  }
  // The member stays in the list with its new status and the next stamp. Allowing the same member
  // again gives it a later stamp.
  member->fields().status = kStatusAllowedToSpeak;
  member->fields().allowSpeakStamp = nextStamp_++;
  NotifyLater([member](vesksdk::IHandsupMgrEvent& l) { l.OnAllowToSpeakNotify(member.get()); });
}

bool SimHandsupMgr::AllowClientMemberSpeak(uint32_t userId) {
  if (!Journal().Record(kObject, "AllowClientMemberSpeak", userId).Bool(true)) return false;
  Allow(ClientUser(userId));
  return true;
}

bool SimHandsupMgr::AllowPhoneMemberSpeak(const char* phoneNum) {
  if (!Journal().Record(kObject, "AllowPhoneMemberSpeak", phoneNum).Bool(true)) return false;
  Allow(PhoneParticipant(phoneNum));
  return true;
}

bool SimHandsupMgr::AllowLiveMemberSpeak(const char* liveId) {
  if (!Journal().Record(kObject, "AllowLiveMemberSpeak", liveId).Bool(true)) return false;
  Allow(LiveViewer(liveId));
  return true;
}

bool SimHandsupMgr::InviteMemberToSpeak(uint32_t userId) {
  if (!Journal().Record(kObject, "InviteMemberToSpeak", userId).Bool(true)) return false;
  // Only user id 0 is rejected. Any other id is invited without checking that such a user exists,
  // and the notify names the local user as the inviter.
  if (userId == 0) {
    NotifyLater([](vesksdk::IHandsupMgrEvent& l) { l.OnInviteToSpeakErr(0, kErrorNotFound); });
  } else {
    NotifyLater([userId](vesksdk::IHandsupMgrEvent& l) { l.OnInviteToSpeakNotify(kLocalUserId, userId); });
  }
  return true;
}

}  // namespace vesksim
