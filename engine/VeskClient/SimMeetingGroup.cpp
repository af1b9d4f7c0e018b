/*
 * Simulates the meeting group that creates, owns and ends meetings. Join reserves an id and posts
 * the outcome through the hub, so OnMeetingJoined or OnJoinFailed arrives after Join returns. A
 * hub notification can also create a meeting at once. Meetings live in meetings_ by id until
 * QuitLater, posted by Cancel or by the meeting itself, removes them and reports OnQuit. Every
 * posted task and timer tick checks a weak reference to alive_, so work queued before ShutDown
 * deletes the group does nothing afterwards.
 */
#include "SimMeetingGroup.h"

#include <atomic>

#include <glog/logging.h>

#include "EngineJournal.h"
#include "Foundation/Timer.h"
#include "NotificationArgs.h"
#include "NotificationHub.h"
#include "SimDeviceService.h"
#include "SimMeeting.h"
#include "SimTeamService.h"

namespace vesksim {
namespace {

const char kObject[] = "MeetingGroup";
const char kJoinFailed[] = "join failed";
constexpr int64_t kTickPeriodMs = 1000;

// Nonzero makes every join that is reported fail with this code. It is read when the posted report
// runs, not when Join is called, so scripting it right after Join still fails that join.
std::atomic<int32_t> g_joinFailureCode{0};

EngineJournal& Journal() { return EngineJournal::Instance(); }

}  // namespace

void ScriptJoinFailure(int32_t code) { g_joinFailureCode = code; }

SimMeetingGroup::SimMeetingGroup(vesksdk::IOvConfig* config, vesksdk::IMeetingGroupEvent* listener)
    : listener_(listener),
      version_("VeskClient simulated 1.0.0"),
      teamService_(std::make_unique<SimTeamService>()),
      deviceService_(std::make_unique<SimDeviceService>()),
      alive_(std::make_shared<bool>(true)) {
  Journal().Record(kObject, "Create", config ? config->GetFirstInitText() : "",
                   config ? config->GetSecondInitText() : "");
  NotificationHub::Instance().BindToCurrentThread();
  NotificationHub::Instance().Add(
      kObject, this, {"OnMeetingJoined", "OnJoinFailed", "OnPeriodicTick"},
      [this](const std::string& event, const rapidjson::Value& args) { EmitNotification(event, args); });
  std::weak_ptr<bool> alive = alive_;
  // The timer only posts; the listener is called from a task run through the hub. A tick that runs
  // after the group is gone sees the expired flag and is dropped.
  vesksdk::Timer::Instance()->Schedule(
      [this, alive](int32_t) {
        NotificationHub::Instance().Post([this, alive] {
          if (alive.lock()) listener_->OnPeriodicTick();
        });
      },
      kTickPeriodMs, kTickPeriodMs, &tickTimer_);
}

SimMeetingGroup::~SimMeetingGroup() {
  // The periodic timer is stopped first so that no new tick is posted while the group is being
  // torn down.
  vesksdk::Timer::Instance()->Cancel(tickTimer_);
  NotificationHub::Instance().Remove(kObject, this);
}

void SimMeetingGroup::EmitNotification(const std::string& event, const rapidjson::Value& json) {
  const NotificationArgs args(json);
  if (event == "OnMeetingJoined") {
    // Joins a fresh meeting and reports it with the given announce flag.
    const uint32_t id = nextMeetingId_++;
    meetings_[id] = std::make_unique<SimMeeting>(this, id);
    // Argument 0 is the announce flag. An empty or non-array payload announces with true.
    listener_->OnMeetingJoined(meetings_[id].get(), json.IsArray() && json.Size() > 0 ? args.Bool(0) : true);
  } else if (event == "OnJoinFailed") {
    listener_->OnJoinFailed(args.Text(0), args.Int(1), args.Text(2));
  } else if (event == "OnPeriodicTick") {
    listener_->OnPeriodicTick();
  }
}

OvRoomCore::IOvDeviceService* SimMeetingGroup::GetDeviceService() { return deviceService_.get(); }
OvRoomCore::IOvTeamService* SimMeetingGroup::GetTeamService() { return teamService_.get(); }

const char* SimMeetingGroup::GetVersion() {
  const ScriptedValue scripted = Journal().Record(kObject, "GetVersion");
  if (scripted.IsNull()) return nullptr;
  // A scripted text replaces version_ for good, so later unscripted calls return it too.
  if (scripted.present()) version_ = scripted.Text(version_);
  return version_.c_str();
}

uint32_t SimMeetingGroup::Join(const char* joinText) {
  const std::string text = joinText ? joinText : "";
  // Without a script, an empty or null text gives 0 and any other text gives 1. A result of 0
  // posts nothing and uses up no id.
  const uint32_t accepted = Journal().Record(kObject, "Join", text).UInt(text.empty() ? 0 : 1);
  if (accepted == 0) return 0;
  // The id is taken now, so a join that later fails still uses it up.
  const uint32_t meetingId = nextMeetingId_++;
  std::weak_ptr<bool> alive = alive_;
  // Reported after Join has returned, as the real engine does.
  NotificationHub::Instance().Post([this, alive, meetingId, text] {
    if (alive.lock()) ReportJoin(meetingId, text);
  });
  return accepted;
}

void SimMeetingGroup::ReportJoin(uint32_t meetingId, std::string joinText) {
  // Meetings created here are always announced with true, unlike the hub path.
  const int32_t failure = g_joinFailureCode.load();
  if (failure != 0) {
    listener_->OnJoinFailed(joinText.c_str(), failure, kJoinFailed);
    return;
  }
  meetings_[meetingId] = std::make_unique<SimMeeting>(this, meetingId);
  listener_->OnMeetingJoined(meetings_[meetingId].get(), true);
}

void SimMeetingGroup::QuitLater(uint32_t meetingId, uint32_t reason) {
  std::weak_ptr<bool> alive = alive_;
  NotificationHub::Instance().Post([this, alive, meetingId, reason] {
    if (!alive.lock()) return;
    // An id that is already gone is ignored. Cancel followed by LeaveConf on the same meeting
    // therefore reports OnQuit only once.
    auto it = meetings_.find(meetingId);
    if (it == meetings_.end()) return;
    // The listener may tear its meeting objects down inside OnQuit; the meeting itself
    // stays valid until it returns.
    std::unique_ptr<SimMeeting> meeting = std::move(it->second);
    meetings_.erase(it);
    // The meeting is destroyed when the task ends, after OnQuit has returned.
    if (vesksdk::IMeetingEvent* listener = meeting->listener()) listener->OnQuit(reason);
  });
}

void SimMeetingGroup::UpdateModuleConfig(const char* configText) {
  Journal().Record(kObject, "UpdateModuleConfig", configText);
}

uint32_t SimMeetingGroup::GetMeetingCount() {
  return Journal().Record(kObject, "GetMeetingCount").UInt(static_cast<uint32_t>(meetings_.size()));
}

void SimMeetingGroup::GetMeetingIds(std::vector<uint32_t>& ids) {
  Journal().Record(kObject, "GetMeetingIds");
  // Appends to the caller's vector without clearing it first.
  for (const auto& entry : meetings_) ids.push_back(entry.first);
}

bool SimMeetingGroup::Cancel(uint32_t meetingId) {
  const bool known = meetings_.count(meetingId) > 0;
  // Without a script, the result is whether the id is known. A scripted true for an unknown id
  // returns true but quits nothing.
  const bool cancelled = Journal().Record(kObject, "Cancel", meetingId).Bool(known);
  if (cancelled && known) QuitLater(meetingId, 0);
  return cancelled;
}

void SimMeetingGroup::ShutDown() {
  Journal().Record(kObject, "ShutDown");
  delete this;  // the group is not used after it was shut down
}

void SimMeetingGroup::EnableLogEncryption(bool enable) { Journal().Record(kObject, "EnableLogEncryption", enable); }

// Hands out the same object as GetDeviceService.
OvRoomCore::IOvDeviceService* SimMeetingGroup::GetSerialCameraCtrlPort() { return deviceService_.get(); }

bool SimMeetingGroup::GetAuthenticationDeviceList(std::vector<std::string>& devices) {
  const ScriptedValue scripted = Journal().Record(kObject, "GetAuthenticationDeviceList");
  if (scripted.present() && scripted.json().IsArray()) {
    // Non-string entries are skipped and the rest are appended to the caller's list.
    for (const auto& device : scripted.json().GetArray()) {
      if (device.IsString()) devices.emplace_back(device.GetString());
    }
    return true;
  }
  if (scripted.present()) return false;  // any other scripted value reports failure
  // The default path replaces the caller's list, while the scripted path appends to it.
  devices = {"usb-key:simulated-0001"};
  return true;
}

}  // namespace vesksim
