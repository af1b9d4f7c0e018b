/*
 * Simulates a meeting's stream service: it owns the stream entries, answers the SDK's stream
 * queries and delivers listener callbacks later through the notification hub. Construction seeds a
 * fixed set of streams: local video, one video per simulated remote participant, local desktop,
 * whiteboard and audio. It also subscribes to every event name in EmitterTable, so control-API
 * notifications reach Emit, and makes itself the registry's current service for WithCurrent. SDK
 * calls are recorded in the engine journal, whose answers can override results. State changes
 * happen at once, while their callbacks are posted through Later, which drops them once the
 * service has been destroyed. Listeners live in listeners_ and are read when a callback is
 * delivered, not when it is posted.
 */
#include "SimStreamService.h"

#include <algorithm>
#include <map>
#include <set>

#include <glog/logging.h>

#include "EngineJournal.h"
#include "LiveService.h"
#include "NotificationArgs.h"
#include "NotificationHub.h"
#include "SimUserService.h"
#include "SimWhiteboardStream.h"

namespace vesksim {
namespace {

const char kObject[] = "StreamService";
// The result code passed to every result callback this service posts itself.
constexpr int32_t kSucceeded = 0;

EngineJournal& Journal() { return EngineJournal::Instance(); }

// The service of the latest joined meeting, on the UI thread.
LiveService<SimStreamService>& Registry() {
  static auto* registry = new LiveService<SimStreamService>();  // lives as long as the process
  return *registry;
}

struct Participant {
  uint32_t userId;
  uint32_t colour;
};

// The remote participants of the simulated user service, each with its own colour.
const Participant kParticipants[] = {{10002, 0xFFE53935}, {10003, 0xFF43A047}, {10004, 0xFF1E88E5}};
constexpr uint32_t kLocalVideoColour = 0xFFFDD835;
constexpr uint32_t kLocalDesktopColour = 0xFF00897B;

// A non-object gives a default figure. Numbers that are missing or of the wrong kind read as 0;
// for example, "streamId":-1 is a number but not a Uint, so it reads as 0. Only an integer in
// "points" is kept, and every other element is dropped.
OvRoomCore::OvFigure FigureFrom(const rapidjson::Value& json) {
  OvRoomCore::OvFigure figure;
  if (!json.IsObject()) return figure;
  auto number = [&json](const char* key) -> const rapidjson::Value* {
    auto it = json.FindMember(key);
    return it != json.MemberEnd() && it->value.IsNumber() ? &it->value : nullptr;
  };
  auto readUInt = [&](const char* key) { const auto* v = number(key); return v && v->IsUint() ? v->GetUint() : 0u; };
  auto readInt = [&](const char* key) { const auto* v = number(key); return v && v->IsInt() ? v->GetInt() : 0; };
  figure.streamId = readUInt("streamId");
  figure.type = readInt("type");
  figure.figureId = readInt("figureId");
  figure.userId = readUInt("userId");
  figure.pageId = readInt("pageId");
  figure.color = readUInt("color");
  figure.style = readInt("style");
  figure.width = readInt("width");
  auto data = json.FindMember("data");
  if (data != json.MemberEnd() && data->value.IsString()) figure.data = data->value.GetString();
  auto points = json.FindMember("points");
  if (points != json.MemberEnd() && points->value.IsArray()) {
    for (const auto& point : points->value.GetArray()) {
      if (point.IsInt()) figure.points.push_back(point.GetInt());
    }
  }
  return figure;
}

const rapidjson::Value& ArgAt(const rapidjson::Value& args, rapidjson::SizeType index) {
  static const rapidjson::Value kNone;
  // Anything other than an array, or an index past its end, gives a shared null value. Callers can
  // therefore test the type without checking bounds.
  return args.IsArray() && index < args.Size() ? args[index] : kNone;
}

// Non-integer elements are skipped. A non-array gives an empty list.
std::vector<int32_t> IntList(const rapidjson::Value& json) {
  std::vector<int32_t> values;
  if (!json.IsArray()) return values;
  for (const auto& value : json.GetArray()) {
    if (value.IsInt()) values.push_back(value.GetInt());
  }
  return values;
}

}  // namespace

// ---- construction ----

SimStreamService::SimStreamService() : alive_(std::make_shared<bool>(true)) {
  const uint32_t self = SimUserService::kSelfId;
  // The local video stream has id 0. Each remote stream's id is the participant's userId plus
  // kRemoteStreamIdOffset, so participant 10002 gets 10002 + kRemoteStreamIdOffset.
  streams_.push_back(MakeStream(DefaultStreamProfile(kVideoType, 0, self, kLocalVideoColour)));
  for (const Participant& participant : kParticipants) {
    streams_.push_back(
        MakeStream(DefaultStreamProfile(kVideoType, participant.userId + kRemoteStreamIdOffset, participant.userId, participant.colour)));
  }
  // sourceId 0 marks the desktop stream as not shared, because RunningShare and GetShareInstances
  // count only share streams whose sourceId is nonzero.
  streams_.push_back(MakeStream(DefaultStreamProfile(kDesktopType, 0, 0, kLocalDesktopColour)));
  streams_.push_back(MakeStream(DefaultStreamProfile(kWhiteboardType, 0, self, 0xFFFFFFFF)));
  streams_.push_back(MakeStream(DefaultStreamProfile(kAudioType, 0, self, 0xFF000000)));

  // The subscribed events are exactly the table's keys, so the hub routes only events that Emit
  // can handle.
  std::set<std::string> events;
  for (const auto& entry : EmitterTable()) events.insert(entry.first);
  NotificationHub::Instance().Add(
      kObject, this, std::move(events),
      [this](const std::string& event, const rapidjson::Value& args) { Emit(event, args); });

  // Makes this the service that WithCurrent hands out; a service constructed later takes its
  // place.
  Registry().Set(this);
}

SimStreamService::~SimStreamService() {
  // Leaves the registry first, so WithCurrent stops finding it. It then drops the hub subscription
  // and stops the feeds. Callbacks already posted are skipped once alive_ is destroyed with the
  // other members.
  Registry().Clear(this);
  NotificationHub::Instance().Remove(kObject, this);
  for (auto& stream : streams_) stream->StopFeeds();
}

void SimStreamService::WithCurrent(const std::function<void(SimStreamService*)>& task) { Registry().Run(task); }

// Any type that is not video, whiteboard or audio becomes a desktop stream.
std::unique_ptr<SimStreamEntry> SimStreamService::MakeStream(const SimStreamProfile& profile) {
  SimStreamHost& host = *this;
  if (IsVideoType(profile.type)) return std::make_unique<SimVideoStream>(host, profile);
  if (profile.type == kWhiteboardType) return std::make_unique<SimWhiteboardStream>(host, profile);
  if (profile.type == kAudioType) return std::make_unique<SimAudioStream>(host, profile);
  return std::make_unique<SimDesktopStream>(host, profile);
}

uint32_t SimStreamService::LocalUserId() const { return SimUserService::kSelfId; }

void SimStreamService::Later(std::function<void(const SimStreamListeners&)> notify) {
  // The weak pointer is checked when the task runs, so a task posted before destruction never
  // touches this service. listeners_ is read at delivery, so a listener set after posting still
  // receives the callback.
  std::weak_ptr<bool> alive = alive_;
  NotificationHub::Instance().Post([this, alive, notify = std::move(notify)] {
    if (alive.lock()) notify(listeners_);
  });
}

// A linear search that returns the first stream with the same type and id, or null.
SimStreamEntry* SimStreamService::Find(int32_t type, uint32_t streamId) const {
  for (const auto& stream : streams_) {
    if (stream->profile().type == type && stream->profile().streamId == streamId) return stream.get();
  }
  return nullptr;
}

const SimStreamEntry* SimStreamService::RunningShare() const {
  for (const auto& stream : streams_) {
    if (IsShareType(stream->profile().type) && stream->profile().sourceId != 0) return stream.get();
  }
  return nullptr;
}

// ---- control API ----

bool SimStreamService::AddStream(const SimStreamProfile& profile) {
  // Duplicate type and id pairs are refused, so Find and RemoveStream see at most one match for
  // any pair added through here.
  if (Find(profile.type, profile.streamId)) return false;
  streams_.push_back(MakeStream(profile));
  const int32_t type = profile.type;
  const uint32_t streamId = profile.streamId;
  // Looked up when reported: the stream may be gone by then.
  Later([this, type, streamId](const SimStreamListeners& l) {
    SimStreamEntry* entry = Find(type, streamId);
    if (!entry) return;
    if (l.stream) l.stream->OnStreamAdded(entry->Stream());
    // Whiteboards are also announced to the whiteboard listener, through the whiteboard view of
    // the same stream.
    if (type == kWhiteboardType && l.whiteboard) {
      l.whiteboard->OnWhiteboardInstanceAdded(entry->Stream()->AsWhiteboardStream());
    }
  });
  return true;
}

bool SimStreamService::RemoveStream(int32_t type, uint32_t streamId) {
  auto it = std::find_if(streams_.begin(), streams_.end(), [&](const auto& stream) {
    return stream->profile().type == type && stream->profile().streamId == streamId;
  });
  if (it == streams_.end()) return false;
  (*it)->StopFeeds();
  streams_.erase(it);
  // Captures only the ids, because the entry is already gone when this runs.
  Later([type, streamId](const SimStreamListeners& l) {
    if (l.stream) l.stream->OnStreamRemoved(type, streamId);
    if (type == kWhiteboardType && l.whiteboard) l.whiteboard->OnWhiteboardInstanceRemoved(streamId);
  });
  return true;
}

std::vector<const SimStreamEntry*> SimStreamService::Entries() const {
  std::vector<const SimStreamEntry*> entries;
  // The pointers stay valid only until streams_ next changes.
  for (const auto& stream : streams_) entries.push_back(stream.get());
  return entries;
}

// ---- IOvStreamService ----

void SimStreamService::SetStreamEventHandler(OvRoomCore::IOvStreamEvent* listener) {
  // Passing null clears the listener; callbacks for that group are then skipped until a new one is
  // set.
  Journal().Record(kObject, "SetStreamEventHandler", listener != nullptr);
  listeners_.stream = listener;
}
void SimStreamService::SetVideoStreamEventHandler(OvRoomCore::IOvVideoStreamEvent* listener) {
  Journal().Record(kObject, "SetVideoStreamEventHandler", listener != nullptr);
  listeners_.video = listener;
}
void SimStreamService::SetAudioStreamEventHandler(OvRoomCore::IOvAudioStreamEvent* listener) {
  Journal().Record(kObject, "SetAudioStreamEventHandler", listener != nullptr);
  listeners_.audio = listener;
}
void SimStreamService::SetDesktopStreamEventHandler(OvRoomCore::IOvDesktopStreamEvent* listener) {
  Journal().Record(kObject, "SetDesktopStreamEventHandler", listener != nullptr);
  listeners_.desktop = listener;
}
void SimStreamService::SetWhiteboardStreamEventHandler(OvRoomCore::IOvWhiteboardStreamEvent* listener) {
  Journal().Record(kObject, "SetWhiteboardStreamEventHandler", listener != nullptr);
  listeners_.whiteboard = listener;
}
void SimStreamService::SetShareEventHandler(OvRoomCore::IOvShareEvent* listener) {
  Journal().Record(kObject, "SetShareEventHandler", listener != nullptr);
  listeners_.share = listener;
}
void SimStreamService::SetCommentEventHandler(OvRoomCore::IOvCommentEvent* listener) {
  Journal().Record(kObject, "SetCommentEventHandler", listener != nullptr);
  listeners_.comment = listener;
}

// A scripted false stands for an engine without a list.
bool SimStreamService::GetStreamList(std::vector<OvRoomCore::IOvStream*>& streams) {
  if (!Journal().Record(kObject, "GetStreamList").Bool(true)) return false;
  // Appends to the caller's vector and does not clear it first.
  for (const auto& stream : streams_) streams.push_back(stream->Stream());
  return true;
}

OvRoomCore::IOvStream* SimStreamService::GetStream(int32_t type, uint32_t streamId) {
  // When the journal's answer is null, the call reports no stream even if one exists.
  if (Journal().Record(kObject, "GetStream", type, streamId).IsNull()) return nullptr;
  SimStreamEntry* entry = Find(type, streamId);
  return entry ? entry->Stream() : nullptr;
}

bool SimStreamService::GetShareInstances(std::vector<OvRoomCore::IOvStream*>& shares) {
  if (!Journal().Record(kObject, "GetShareInstances").Bool(true)) return false;
  for (const auto& stream : streams_) {
    // The same rule as RunningShare: only share streams with a nonzero sourceId count.
    if (IsShareType(stream->profile().type) && stream->profile().sourceId != 0) shares.push_back(stream->Stream());
  }
  return true;
}

// status 0: a share may start; 1: someone shares already (oldShareUserId).
bool SimStreamService::CheckShare(int32_t& status, uint32_t& oldShareUserId) {
  const ScriptedValue scripted = Journal().Record(kObject, "CheckShare");
  const SimStreamEntry* running = RunningShare();
  // A scripted value can override status, but oldShareUserId always comes from the actual running
  // share. If user 10003 shares, the unscripted answer is status 1 with oldShareUserId 10003. The
  // call always returns true.
  status = scripted.Int(running ? 1 : 0);
  oldShareUserId = running ? running->profile().sourceId : 0;
  return true;
}

bool SimStreamService::AssignVideoToHardware(uint32_t streamId, int32_t hardware) {
  if (!Journal().Record(kObject, "AssignVideoToHardware", streamId, hardware).Bool(true)) return false;
  // Remembered for QueryVideoAssignedToHardware. The callback always reports kSucceeded, whatever
  // hardware value was passed.
  hardwareStreamId_ = streamId;
  Later([streamId](const SimStreamListeners& l) {
    if (l.stream) l.stream->OnAssignVideoToHardwareResult(kSucceeded, streamId);
  });
  return true;
}

bool SimStreamService::QueryVideoAssignedToHardware() {
  if (!Journal().Record(kObject, "QueryVideoAssignedToHardware").Bool(true)) return false;
  // Captured now, so an assignment made before delivery does not change what this query reports.
  const uint32_t streamId = hardwareStreamId_;
  Later([streamId](const SimStreamListeners& l) {
    if (l.stream) l.stream->OnQueryVideoAssignedToHardwareResult(kSucceeded, streamId);
  });
  return true;
}

bool SimStreamService::StartCarousel() {
  if (!Journal().Record(kObject, "StartCarousel").Bool(true)) return false;
  carouselOn_ = true;
  Later([](const SimStreamListeners& l) {
    if (l.stream) l.stream->OnStartCarouselResult(kSucceeded);
  });
  return true;
}

bool SimStreamService::StopCarousel() {
  if (!Journal().Record(kObject, "StopCarousel").Bool(true)) return false;
  carouselOn_ = false;
  Later([](const SimStreamListeners& l) {
    if (l.stream) l.stream->OnStopCarouselResult(kSucceeded);
  });
  return true;
}

// Status 1 while the carousel runs, else 0.
bool SimStreamService::QueryCarouselStatus() {
  if (!Journal().Record(kObject, "QueryCarouselStatus").Bool(true)) return false;
  // Captured now; a start or stop made before delivery does not change this report.
  const int32_t status = carouselOn_ ? 1 : 0;
  Later([status](const SimStreamListeners& l) {
    if (l.stream) l.stream->OnQueryCarouselStatusResult(kSucceeded, status);
  });
  return true;
}

bool SimStreamService::StartIPhonePreView(const char* first, const char* second) {
  // Only recorded, with no state or callback; the result is the journal's answer.
  return Journal().Record(kObject, "StartIPhonePreView", first, second).Bool(true);
}

bool SimStreamService::StopIPhonePreView(const char* first, const char* second) {
  return Journal().Record(kObject, "StopIPhonePreView", first, second).Bool(true);
}

// The cameras the local video stream shares; a scripted array of {"deviceId",
// "indexId"} replaces them, any other scripted value reports failure.
bool SimStreamService::GetVideoDevicesIdMap(std::vector<OvRoomCore::OvVideoDeviceIndex>& devices) {
  const ScriptedValue scripted = Journal().Record(kObject, "GetVideoDevicesIdMap");
  // A scripted array replaces the list. Non-object elements are skipped, and a missing field keeps
  // OvVideoDeviceIndex's default value.
  if (scripted.present() && scripted.json().IsArray()) {
    for (const auto& device : scripted.json().GetArray()) {
      if (!device.IsObject()) continue;
      OvRoomCore::OvVideoDeviceIndex entry;
      auto id = device.FindMember("deviceId");
      auto index = device.FindMember("indexId");
      if (id != device.MemberEnd() && id->value.IsString()) entry.deviceId = id->value.GetString();
      if (index != device.MemberEnd() && index->value.IsInt()) entry.indexId = index->value.GetInt();
      devices.push_back(entry);
    }
    return true;
  }
  if (scripted.present()) return false;
  // The unscripted answer lists each video stream with id 0 whose profile names a device, at index
  // 0.
  for (const auto& stream : streams_) {
    if (IsVideoType(stream->profile().type) && stream->profile().streamId == 0 && !stream->profile().deviceId.empty()) {
      devices.push_back({stream->profile().deviceId, 0});
    }
  }
  return true;
}

// The counter advances on every call, including calls whose answer is scripted.
int32_t SimStreamService::GetNextSerial() { return Journal().Record(kObject, "GetNextSerial").Int(nextSerial_++); }

// ---- notifications asked for through the control API ----

// Arguments by event (missing ones read as 0, false or ""):
//   OnStreamAdded [type, streamId] (a known stream), OnStreamRemoved [type, streamId]
//   OnAssignVideoToHardwareResult, OnQueryVideoAssignedToHardwareResult [result, streamId]
//   OnStartCarouselResult, OnStopCarouselResult [result]; OnQueryCarouselStatusResult [result, status]
//   OnVideoShareStarted [deviceId, streamId, succeed]; OnVideoShareStopped [streamId, succeed]
//   OnVideoShareError [deviceId, streamId]; OnVideoDevicesIdMapChanged [deviceId, indexId]
//   OnVideoViewStarted, OnViewResolutionChanged, OnImmersiveShareStarted, OnImmersiveShareStopped [streamId, succeed]
//   OnCallSuccess []; OnCallFailed [errorCode, phoneNumber]
//   OnEnableHearInMuteResult, OnEnableBroadcastToneResult [errorCode, enable]
//   OnSetPhoneUserHandUpStatus [status]; OnSpeakingStatus [userId, speaking]; OnShareSystemSound [sharing]
//   OnMicrophoneAccess [granted]; OnMuteFailed [errorCode]
//   OnDesktopShareStarted [result, operatorId, streamId, shareType, shareId]; OnDesktopShareStopped [streamId]
//   OnDesktopShareStopFailed [result, ownerId, streamId]; OnDesktopDeviceStatus [streamId, status]
//   OnDesktopShareRect [streamId, left, top, width, height]; OnDesktopViewSize [streamId, width, height]
//   OnRobShareStatus [status]; OnInstanceHidden [streamId, isHidden] (share streams of that id take the flag)
//   OnWhiteboardInstanceAdded, OnWhiteboardWiteAttributeInstanceAdded [type, streamId] (a known whiteboard)
//   OnWhiteboardInstanceRemoved [streamId]; OnWhiteboardInstanceAttributeUpdated [streamId, attribute]
//   OnPageAdded [status, operatorId, streamId, pageId, pageWidth, pageHeight]
//   OnPageRemoved, OnTurnToPage [status, operatorId, streamId, pageId]
//   OnAddFigure [figure]; OnAddFigures [[figure, ...]]; figure: {"streamId", "type", "figureId", "userId",
//     "pageId", "data", "color", "style", "width", "points": [x0, y0, ...]}
//   OnClear [pageId, streamId]; OnDelFigure [streamId, [figureId, ...]]
//   OnUpdateLaserPointer, OnDeleteLaserPointer [streamId, userId]
//   OnCommentOpened [succeed, streamId, operatorId, pageWidth, pageHeight]; OnCommentClosed [streamId]
//   OnResize [pageId, streamId, width, height]; OnCanUndoChanged, OnCanRedoChanged [streamId, value]
const std::map<std::string, SimStreamService::Emitter>& SimStreamService::EmitterTable() {
  using A = const NotificationArgs&;
  using J = const rapidjson::Value&;
  using L = const SimStreamListeners&;
  using S = SimStreamService&;
  // Built once, on first use. The constructor registers the same keys with the hub. Each emitter
  // receives the service, the listeners, the arguments read by position, and the raw JSON for
  // arguments that are arrays or objects.
  static const std::map<std::string, Emitter> table = {
      {"OnStreamAdded",
       [](S s, L l, A a, J) {
         // The named stream must exist. An unknown type or id is logged and not reported.
         SimStreamEntry* entry = s.Find(a.Int(0), a.UInt(1));
         if (!entry) {
           LOG(WARNING) << "OnStreamAdded: no stream " << a.Int(0) << "/" << a.UInt(1);
         } else if (l.stream) {
           l.stream->OnStreamAdded(entry->Stream());
         }
       }},
      {"OnStreamRemoved", [](S, L l, A a, J) { if (l.stream) l.stream->OnStreamRemoved(a.Int(0), a.UInt(1)); }},
      {"OnAssignVideoToHardwareResult",
       [](S, L l, A a, J) { if (l.stream) l.stream->OnAssignVideoToHardwareResult(a.Int(0), a.UInt(1)); }},
      {"OnQueryVideoAssignedToHardwareResult",
       [](S, L l, A a, J) { if (l.stream) l.stream->OnQueryVideoAssignedToHardwareResult(a.Int(0), a.UInt(1)); }},
      {"OnStartCarouselResult", [](S, L l, A a, J) { if (l.stream) l.stream->OnStartCarouselResult(a.Int(0)); }},
      {"OnStopCarouselResult", [](S, L l, A a, J) { if (l.stream) l.stream->OnStopCarouselResult(a.Int(0)); }},
      {"OnQueryCarouselStatusResult",
       [](S, L l, A a, J) { if (l.stream) l.stream->OnQueryCarouselStatusResult(a.Int(0), a.Int(1)); }},
      {"OnVideoShareStarted",
       [](S, L l, A a, J) { if (l.video) l.video->OnVideoShareStarted(a.Text(0), a.UInt(1), a.Bool(2)); }},
      {"OnVideoShareStopped", [](S, L l, A a, J) { if (l.video) l.video->OnVideoShareStopped(a.UInt(0), a.Bool(1)); }},
      {"OnVideoShareError", [](S, L l, A a, J) { if (l.video) l.video->OnVideoShareError(a.Text(0), a.UInt(1)); }},
      {"OnVideoViewStarted", [](S, L l, A a, J) { if (l.video) l.video->OnVideoViewStarted(a.UInt(0), a.Bool(1)); }},
      {"OnViewResolutionChanged",
       [](S, L l, A a, J) { if (l.video) l.video->OnViewResolutionChanged(a.UInt(0), a.Bool(1)); }},
      {"OnImmersiveShareStarted",
       [](S, L l, A a, J) { if (l.video) l.video->OnImmersiveShareStarted(a.UInt(0), a.Bool(1)); }},
      {"OnImmersiveShareStopped",
       [](S, L l, A a, J) { if (l.video) l.video->OnImmersiveShareStopped(a.UInt(0), a.Bool(1)); }},
      {"OnVideoDevicesIdMapChanged",
       [](S, L l, A a, J) { if (l.video) l.video->OnVideoDevicesIdMapChanged(a.Text(0), a.Int(1)); }},
      {"OnCallSuccess", [](S, L l, A, J) { if (l.audio) l.audio->OnCallSuccess(); }},
      {"OnCallFailed", [](S, L l, A a, J) { if (l.audio) l.audio->OnCallFailed(a.Int(0), a.Text(1)); }},
      {"OnEnableHearInMuteResult",
       [](S, L l, A a, J) { if (l.audio) l.audio->OnEnableHearInMuteResult(a.Int(0), a.Bool(1)); }},
      {"OnEnableBroadcastToneResult",
       [](S, L l, A a, J) { if (l.audio) l.audio->OnEnableBroadcastToneResult(a.Int(0), a.Bool(1)); }},
      {"OnSetPhoneUserHandUpStatus", [](S, L l, A a, J) { if (l.audio) l.audio->OnSetPhoneUserHandUpStatus(a.Int(0)); }},
      {"OnSpeakingStatus", [](S, L l, A a, J) { if (l.audio) l.audio->OnSpeakingStatus(a.UInt(0), a.Bool(1)); }},
      {"OnShareSystemSound", [](S, L l, A a, J) { if (l.audio) l.audio->OnShareSystemSound(a.Bool(0)); }},
      {"OnMicrophoneAccess", [](S, L l, A a, J) { if (l.audio) l.audio->OnMicrophoneAccess(a.Bool(0)); }},
      {"OnMuteFailed", [](S, L l, A a, J) { if (l.audio) l.audio->OnMuteFailed(a.Int(0)); }},
      {"OnDesktopShareStarted",
       [](S, L l, A a, J) {
         if (l.desktop) l.desktop->OnDesktopShareStarted(a.Int(0), a.UInt(1), a.UInt(2), a.Int(3), a.UInt(4));
       }},
      {"OnDesktopShareStopped", [](S, L l, A a, J) { if (l.desktop) l.desktop->OnDesktopShareStopped(a.UInt(0)); }},
      {"OnDesktopShareStopFailed",
       [](S, L l, A a, J) { if (l.desktop) l.desktop->OnDesktopShareStopFailed(a.Int(0), a.UInt(1), a.UInt(2)); }},
      {"OnDesktopDeviceStatus",
       [](S, L l, A a, J) { if (l.desktop) l.desktop->OnDesktopDeviceStatus(a.UInt(0), a.Int(1)); }},
      {"OnDesktopShareRect",
       [](S, L l, A a, J) {
         if (l.desktop) l.desktop->OnDesktopShareRect(a.UInt(0), a.Int(1), a.Int(2), a.Int(3), a.Int(4));
       }},
      {"OnDesktopViewSize",
       [](S, L l, A a, J) { if (l.desktop) l.desktop->OnDesktopViewSize(a.UInt(0), a.Int(1), a.Int(2)); }},
      {"OnRobShareStatus", [](S, L l, A a, J) { if (l.share) l.share->OnRobShareStatus(a.Int(0)); }},
      {"OnInstanceHidden",
       [](S s, L l, A a, J) {
         // The hidden flag is set on every share stream with that id before the listener hears of
         // it. This happens even when there is no share listener.
         for (const auto& stream : s.streams_) {
           if (IsShareType(stream->profile().type) && stream->profile().streamId == a.UInt(0)) stream->SetHidden(a.Bool(1));
         }
         if (l.share) l.share->OnInstanceHidden(a.UInt(0), a.Bool(1));
       }},
      {"OnWhiteboardInstanceAdded",
       [](S s, L l, A a, J) {
         SimStreamEntry* entry = s.Find(a.Int(0), a.UInt(1));
         // If Find fails, or the entry gives no whiteboard view, the event is logged instead of
         // reported.
         auto* whiteboard = entry ? entry->Stream()->AsWhiteboardStream() : nullptr;
         if (!whiteboard) {
           LOG(WARNING) << "OnWhiteboardInstanceAdded: no whiteboard " << a.Int(0) << "/" << a.UInt(1);
         } else if (l.whiteboard) {
           l.whiteboard->OnWhiteboardInstanceAdded(whiteboard);
         }
       }},
      {"OnWhiteboardWiteAttributeInstanceAdded",
       [](S s, L l, A a, J) {
         SimStreamEntry* entry = s.Find(a.Int(0), a.UInt(1));
         // Same lookup and logging as OnWhiteboardInstanceAdded, for the attribute variant.
         auto* whiteboard = entry ? entry->Stream()->AsWhiteboardStream() : nullptr;
         if (!whiteboard) {
           LOG(WARNING) << "OnWhiteboardWiteAttributeInstanceAdded: no whiteboard " << a.Int(0) << "/" << a.UInt(1);
         } else if (l.whiteboard) {
           l.whiteboard->OnWhiteboardWiteAttributeInstanceAdded(whiteboard);
         }
       }},
      {"OnWhiteboardInstanceRemoved",
       [](S, L l, A a, J) { if (l.whiteboard) l.whiteboard->OnWhiteboardInstanceRemoved(a.UInt(0)); }},
      {"OnWhiteboardInstanceAttributeUpdated",
       [](S, L l, A a, J) {
         if (l.whiteboard) l.whiteboard->OnWhiteboardInstanceAttributeUpdated(a.UInt(0), a.Text(1));
       }},
      {"OnPageAdded",
       [](S, L l, A a, J) {
         if (l.whiteboard) l.whiteboard->OnPageAdded(a.Int(0), a.UInt(1), a.UInt(2), a.Int(3), a.Int(4), a.Int(5));
       }},
      {"OnPageRemoved",
       [](S, L l, A a, J) { if (l.whiteboard) l.whiteboard->OnPageRemoved(a.Int(0), a.UInt(1), a.UInt(2), a.Int(3)); }},
      {"OnTurnToPage",
       [](S, L l, A a, J) { if (l.whiteboard) l.whiteboard->OnTurnToPage(a.Int(0), a.UInt(1), a.UInt(2), a.Int(3)); }},
      {"OnAddFigure", [](S, L l, A, J j) { if (l.comment) l.comment->OnAddFigure(FigureFrom(ArgAt(j, 0))); }},
      {"OnAddFigures",
       [](S, L l, A, J j) {
         std::vector<OvRoomCore::OvFigure> figures;
         // A first argument that is not an array gives an empty figure list, which is still
         // reported.
         const rapidjson::Value& list = ArgAt(j, 0);
         if (list.IsArray()) {
           for (const auto& figure : list.GetArray()) figures.push_back(FigureFrom(figure));
         }
         if (l.comment) l.comment->OnAddFigures(figures);
       }},
      {"OnClear", [](S, L l, A a, J) { if (l.comment) l.comment->OnClear(a.Int(0), a.UInt(1)); }},
      {"OnDelFigure", [](S, L l, A a, J j) { if (l.comment) l.comment->OnDelFigure(a.UInt(0), IntList(ArgAt(j, 1))); }},
      {"OnUpdateLaserPointer",
       [](S, L l, A a, J) { if (l.comment) l.comment->OnUpdateLaserPointer(a.UInt(0), a.UInt(1)); }},
      {"OnDeleteLaserPointer",
       [](S, L l, A a, J) { if (l.comment) l.comment->OnDeleteLaserPointer(a.UInt(0), a.UInt(1)); }},
      {"OnCommentOpened",
       [](S, L l, A a, J) {
         if (l.comment) l.comment->OnCommentOpened(a.Bool(0), a.UInt(1), a.UInt(2), a.Int(3), a.Int(4));
       }},
      {"OnCommentClosed", [](S, L l, A a, J) { if (l.comment) l.comment->OnCommentClosed(a.UInt(0)); }},
      {"OnResize", [](S, L l, A a, J) { if (l.comment) l.comment->OnResize(a.Int(0), a.UInt(1), a.Int(2), a.Int(3)); }},
      {"OnCanUndoChanged", [](S, L l, A a, J) { if (l.comment) l.comment->OnCanUndoChanged(a.UInt(0), a.Bool(1)); }},
      {"OnCanRedoChanged", [](S, L l, A a, J) { if (l.comment) l.comment->OnCanRedoChanged(a.UInt(0), a.Bool(1)); }},
  };
  return table;
}

void SimStreamService::Emit(const std::string& event, const rapidjson::Value& args) {
  const auto& table = EmitterTable();
  auto it = table.find(event);
  // Event names not in the table are ignored.
  if (it != table.end()) it->second(*this, listeners_, NotificationArgs(args), args);
}

}  // namespace vesksim
