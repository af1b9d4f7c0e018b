/*
 * Simulates one joined meeting. Each operation is recorded in the engine journal, and its return
 * value is whatever the journal has scripted, falling back to the default passed in (usually
 * true). Notifications routed through the hub under the object name "Meeting" reach Emit, which
 * keeps the property map in step and forwards each event to the listener. OnQuit, LeaveConf and
 * EndConf are handed to the owning group, which removes the meeting and reports OnQuit to its
 * listener after the current call has returned. The chat, hands-up, user, STT and stream services
 * are members, so the pointers handed out live as long as the meeting.
 */
#include "SimMeeting.h"

#include <vector>

#include "EngineJournal.h"
#include "NotificationArgs.h"
#include "NotificationHub.h"
#include "SimMeetingGroup.h"

namespace vesksim {
namespace {

const char kObject[] = "Meeting";

// A null array yields an empty vector whatever count says; otherwise exactly count ids are copied,
// so the caller must supply at least that many.
std::vector<uint32_t> ToVector(const uint32_t* ids, uint32_t count) {
  return ids ? std::vector<uint32_t>(ids, ids + count) : std::vector<uint32_t>();
}

EngineJournal& Journal() { return EngineJournal::Instance(); }

}  // namespace

SimMeeting::SimMeeting(SimMeetingGroup* group, uint32_t id) : group_(group), id_(id) {
  // These seeded values are what GetPropertyValue returns until an OnPropertyChanged notification
  // overwrites them.
  properties_["status"] = vesksdk::Variant::FromInt(1);
  properties_["id"] = vesksdk::Variant::FromUInt(id);
  properties_["subject"] = vesksdk::Variant::FromString("Simulated meeting");
  properties_["locked"] = vesksdk::Variant::FromBool(false);
  // Registers this meeting with the hub under "Meeting" and the names below; the hub hands
  // matching notifications to Emit, and the destructor unregisters the same key.
  NotificationHub::Instance().Add(
      kObject, this,
      {"OnPropertyChanged", "OnReciveCustomMessage", "OnConfigDataChanged", "OnStartRecordResult",
       "OnStopRecordResult", "OnCallMCUResult", "OnHungupMCUResult", "OnUpdateLayoutMCUResult",
       "OnQueryConferenceContinued", "OnNetWorkWarning", "OnBeforeQuit", "OnQuit", "OnReserved13", "OnReserved14",
       "OnSettingChanged", "OnLiveOperationFailed", "OnSetWaitingRoomStatusChanged", "OnQueryWaitingStatus",
       "OnReciveSTTStatusMessage"},
      [this](const std::string& event, const rapidjson::Value& args) { Emit(event, args); });
}

SimMeeting::~SimMeeting() { NotificationHub::Instance().Remove(kObject, this); }

// Maps a notification name to the listener callback and reads its arguments by position from the
// JSON array; unknown names fall through and do nothing.
void SimMeeting::Emit(const std::string& event, const rapidjson::Value& json) {
  if (event == "OnPropertyChanged") {
    // Keeps the property in step with what the listener is told.
    const NotificationArgs args(json);
    // Argument 0 is the property name and argument 2 the new value, so with [\"locked\", false,
    // true] the map ends up holding true. This happens even with no listener set.
    properties_[args.Text(0)] = args.VariantAt(2);
  }
  if (event == "OnQuit") {
    // OnQuit never reaches the listener from here; the group removes the meeting first and then
    // calls OnQuit with argument 0 as the reason.
    QuitLater(NotificationArgs(json).UInt(0));
    return;
  }
  // Every event except the two above is dropped while no listener is set.
  if (!listener_) return;
  const NotificationArgs args(json);
  vesksdk::IMeetingEvent& l = *listener_;
  if (event == "OnPropertyChanged") {
    l.OnPropertyChanged(args.Text(0), args.VariantAt(1), args.VariantAt(2));
  } else if (event == "OnReciveCustomMessage") {
    l.OnReciveCustomMessage(args.UInt(0), args.Text(1));
  } else if (event == "OnConfigDataChanged") {
    l.OnConfigDataChanged(args.Int(0), args.Text(1), args.Text(2));
  } else if (event == "OnStartRecordResult") {
    l.OnStartRecordResult(args.UInt(0));
  } else if (event == "OnStopRecordResult") {
    l.OnStopRecordResult(args.UInt(0));
  } else if (event == "OnCallMCUResult") {
    l.OnCallMCUResult(args.Int(0), args.Text(1), args.Text(2));
  } else if (event == "OnHungupMCUResult") {
    l.OnHungupMCUResult(args.Int(0), args.Text(1), args.Text(2));
  } else if (event == "OnUpdateLayoutMCUResult") {
    l.OnUpdateLayoutMCUResult(args.Int(0));
  } else if (event == "OnQueryConferenceContinued") {
    l.OnQueryConferenceContinued();
  } else if (event == "OnNetWorkWarning") {
    l.OnNetWorkWarning();
  } else if (event == "OnBeforeQuit") {
    l.OnBeforeQuit();
  } else if (event == "OnReserved13") {
    l.OnReserved13(args.UInt(0), args.UInt(1), args.UInt(2));
  } else if (event == "OnReserved14") {
    l.OnReserved14(args.UInt(0), args.UInt(1), args.UInt(2));
  } else if (event == "OnSettingChanged") {
    l.OnSettingChanged(args.UInt(0), args.Text(1));
  } else if (event == "OnLiveOperationFailed") {
    l.OnLiveOperationFailed(args.Int(0), args.Int(1));
  } else if (event == "OnSetWaitingRoomStatusChanged") {
    l.OnSetWaitingRoomStatusChanged(args.Bool(0), args.UInt(1));
  } else if (event == "OnQueryWaitingStatus") {
    l.OnQueryWaitingStatus(args.Bool(0));
  } else if (event == "OnReciveSTTStatusMessage") {
    l.OnReciveSTTStatusMessage(args.Int(0));
  }
}

void SimMeeting::QuitLater(uint32_t reason) { group_->QuitLater(id_, reason); }

void SimMeeting::SetEventHandler(vesksdk::IMeetingEvent* listener) {
  // Only whether a listener was given is logged, not the pointer.
  Journal().Record(kObject, "SetEventHandler", listener != nullptr);
  listener_ = listener;
}

uint32_t SimMeeting::GetId() { return Journal().Record(kObject, "GetId").UInt(id_); }
bool SimMeeting::Lock() { return Journal().Record(kObject, "Lock").Bool(true); }
bool SimMeeting::Unlock() { return Journal().Record(kObject, "Unlock").Bool(true); }

bool SimMeeting::SendCustomMessage(const uint32_t* receiverIds, uint32_t count, const char* text) {
  return Journal().Record(kObject, "SendCustomMessage", ToVector(receiverIds, count), text).Bool(true);
}

bool SimMeeting::SetConfigDataItem(int32_t index, const char* text) {
  const bool ok = Journal().Record(kObject, "SetConfigDataItem", index, text).Bool(true);
  // The item is stored only when the scripted result is true; a null text is stored as an empty
  // string.
  if (ok) configItems_[index] = text ? text : "";
  return ok;
}

const char* SimMeeting::GetConfigDataItem(int32_t index) {
  // There are three outcomes. A scripted null returns null. Any other scripted value returns its
  // text. When nothing is scripted, the value comes from SetConfigDataItem: after
  // SetConfigDataItem(3, "a"), index 3 gives "a" and an index never set gives null.
  const ScriptedValue scripted = Journal().Record(kObject, "GetConfigDataItem", index);
  if (scripted.IsNull()) return nullptr;
  if (scripted.present()) {
    // Shares lastText_ with GetSetting, so the pointer stays valid only until the next call to
    // either method.
    lastText_ = scripted.Text("");
    return lastText_.c_str();
  }
  auto it = configItems_.find(index);
  return it == configItems_.end() ? nullptr : it->second.c_str();
}

bool SimMeeting::StartRecord(int32_t value) { return Journal().Record(kObject, "StartRecord", value).Bool(true); }
bool SimMeeting::StopRecord(int32_t value) { return Journal().Record(kObject, "StopRecord", value).Bool(true); }
bool SimMeeting::QueryRecordTime() { return Journal().Record(kObject, "QueryRecordTime").Bool(true); }

bool SimMeeting::SetRecordPassword(const char* password) {
  // The password itself is a secret: the call log notes only whether one was given.
  const bool given = password && *password;
  return Journal().Record(kObject, "SetRecordPassword", given ? "[set]" : "").Bool(true);
}

bool SimMeeting::StartLive(const char* first, const char* second) {
  return Journal().Record(kObject, "StartLive", first, second).Bool(true);
}
bool SimMeeting::StopLive() { return Journal().Record(kObject, "StopLive").Bool(true); }
bool SimMeeting::GetLiveStatus() { return Journal().Record(kObject, "GetLiveStatus").Bool(true); }
bool SimMeeting::ChangeLiveLayout(const char* layout) {
  return Journal().Record(kObject, "ChangeLiveLayout", layout).Bool(true);
}
bool SimMeeting::PauseLive() { return Journal().Record(kObject, "PauseLive").Bool(true); }
bool SimMeeting::ResumeLive() { return Journal().Record(kObject, "ResumeLive").Bool(true); }
bool SimMeeting::ChangeLiveUser() { return Journal().Record(kObject, "ChangeLiveUser").Bool(true); }
bool SimMeeting::CallMCU(const char* text) { return Journal().Record(kObject, "CallMCU", text).Bool(true); }
bool SimMeeting::HungupMCU(const char* text) { return Journal().Record(kObject, "HungupMCU", text).Bool(true); }
bool SimMeeting::UpdateMCULayout(const char* layout, const char* extra) {
  return Journal().Record(kObject, "UpdateMCULayout", layout, extra).Bool(true);
}
bool SimMeeting::SetConferenceContinued(bool continued) {
  return Journal().Record(kObject, "SetConferenceContinued", continued).Bool(true);
}
void SimMeeting::SetIsCommentConfigOpen(bool open) { Journal().Record(kObject, "SetIsCommentConfigOpen", open); }

bool SimMeeting::GetPropertyValue(const char* name, vesksdk::Variant& value) {
  // A null name is looked up as the empty key. On a miss the caller's value is left untouched and
  // false is returned.
  const std::string key = name ? name : "";
  Journal().Record(kObject, "GetPropertyValue", key);
  auto it = properties_.find(key);
  if (it == properties_.end()) return false;
  value = it->second;
  return true;
}

// A scripted null stands for a meeting without that service.
OvRoomCore::IOvUserService* SimMeeting::GetUserService() {
  return Journal().Record(kObject, "GetUserService").IsNull() ? nullptr : &userService_;
}
vesksdk::IChatMgr* SimMeeting::GetChatMgr() {
  return Journal().Record(kObject, "GetChatMgr").IsNull() ? nullptr : &chatMgr_;
}
vesksdk::IHandsupMgr* SimMeeting::GetHandsupMgr() {
  return Journal().Record(kObject, "GetHandsupMgr").IsNull() ? nullptr : &handsupMgr_;
}

bool SimMeeting::Reconnect() { return Journal().Record(kObject, "Reconnect").Bool(true); }

void SimMeeting::LeaveConf() {
  Journal().Record(kObject, "LeaveConf");
  // Leaving and ending both quit with reason 0. The meeting object is destroyed by the group only
  // after this call has returned.
  QuitLater(0);
}

void SimMeeting::EndConf() {
  Journal().Record(kObject, "EndConf");
  QuitLater(0);
}

const char* SimMeeting::GetSetting() {
  // Returns the scripted text when there is one, otherwise setting_. The result lives in lastText_
  // until the next GetSetting or GetConfigDataItem.
  lastText_ = Journal().Record(kObject, "GetSetting").Text(setting_);
  return lastText_.c_str();
}

bool SimMeeting::UpdateSetting(const char* first, const char* second) {
  return Journal().Record(kObject, "UpdateSetting", first, second).Bool(true);
}
bool SimMeeting::SetWaitingRoomStatus(bool open) {
  return Journal().Record(kObject, "SetWaitingRoomStatus", open).Bool(true);
}
bool SimMeeting::QueryWaitingRoomUserList() { return Journal().Record(kObject, "QueryWaitingRoomUserList").Bool(true); }
bool SimMeeting::MoveWaitingRoomUsers(const uint32_t* userIds, uint32_t count, int32_t direction) {
  return Journal().Record(kObject, "MoveWaitingRoomUsers", ToVector(userIds, count), direction).Bool(true);
}
bool SimMeeting::InteractiveDataToBMS(const char* text) {
  return Journal().Record(kObject, "InteractiveDataToBMS", text).Bool(true);
}
bool SimMeeting::QuerySTTStatusMessage() { return Journal().Record(kObject, "QuerySTTStatusMessage").Bool(true); }
OvRoomCore::IOvSttService* SimMeeting::GetSttService() {
  return Journal().Record(kObject, "GetSttService").IsNull() ? nullptr : &sttService_;
}
bool SimMeeting::SetFollowMuteForMcu(bool follow) {
  return Journal().Record(kObject, "SetFollowMuteForMcu", follow).Bool(true);
}
OvRoomCore::IOvStreamService* SimMeeting::GetStreamService() {
  return Journal().Record(kObject, "GetStreamService").IsNull() ? nullptr : &streamService_;
}

}  // namespace vesksim
