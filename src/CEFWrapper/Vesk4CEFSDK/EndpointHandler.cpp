/*
 * Brings the engine up for the page and answers its endpoint-level calls. The constructor makes
 * the configuration, the engine log and the meeting group, then the device and team handlers that
 * wrap the group's services, and last routes the page functions to members or to the
 * N2JCallbackHandler singleton. Meeting-group notifications create or report on the per-meeting
 * handlers, which ReleaseMeeting and the destructor take down before the group is shut down. Most
 * Endpoint functions first check for a meeting group and answer (false, false) without one.
 */
#include "Vesk4CEFSDK/EndpointHandler.h"

#include <limits>
#include <vector>

#include <glog/logging.h>

#include "Platform/IUriOpener.h"
#include "Vesk4CEFSDK/N2JCallbackHandler.h"
#include "Vesk4CEFSDK/ParamReader.h"
#include "Vesk4CEFSDK/ResultWriter.h"
#include "Vesk4CEFSDK/Room/OvDeviceServiceHandler.h"
#include "Vesk4CEFSDK/Room/OvTeamServiceHandler.h"
#include "Vesk4CEFSDK/RenderMgrRegistry.h"
#include "Vesk4CEFSDK/StreamMonitor.h"

using vesksdk::ParamReader;
using vesksdk::SetResult;

namespace {

// Service names the page addresses; each registration below pairs one of them with a function
// name.
const char kWindow[] = "OvRoom4CEF.Window";
const char kEvent[] = "OvRoom4CEF.Event";
const char kLogger[] = "OvRoom4CEF.Logger";
const char kEndpoint[] = "OvRoom4CEF.Endpoint";

const char kOnJoinedSuccess[] = "onJoinedSuccess";
const char kOnJoinFailed[] = "onJoinFailed";

const char kCameraPrivacyUri[] = "ms-settings:privacy-webcam";
const char kMicrophonePrivacyUri[] = "ms-settings:privacy-microphone";

// Converts page parameter `index` from seconds to milliseconds, clamped into uint32_t: 1.5 gives
// 1500 and -2 gives 0.
uint32_t SecondsToMs(const ParamReader& reader, size_t index) {
  return static_cast<uint32_t>(
      vesksdk::TruncateToRange(reader.Double(index) * 1000, 0, std::numeric_limits<uint32_t>::max()));
}

}  // namespace

// Hands the engine a pointer into the handler's own string, so it stays valid while the handler
// lives; without an endpoint the answer is an empty literal.
const char* OvRoomConfig::GetFirstInitText() { return endpoint_ ? endpoint_->firstText().c_str() : ""; }
const char* OvRoomConfig::GetSecondInitText() { return endpoint_ ? endpoint_->secondText().c_str() : ""; }

EndpointHandler::EndpointHandler(const char* first, const char* second)
    : firstText_(first ? first : ""), secondText_(second ? second : "") {
  LOG(INFO) << "new EndpointHandler:" << this;
  // The configuration is made first because both the engine log and the meeting group are built
  // from it; the group reports its events back to this handler.
  config_ = std::make_unique<OvRoomConfig>(this);
  CreateSDKLog(config_.get());
  meetingGroup_ = CreateMeetingGroup(config_.get(), this);
  // Without a device service the device handler still answers every call (with false).
  deviceHandler_ = std::make_unique<OvRoom4CEF::OvDeviceServiceHandler>(
      meetingGroup_ ? meetingGroup_->GetDeviceService() : nullptr);
  if (meetingGroup_) {
    if (OvRoomCore::IOvTeamService* teams = meetingGroup_->GetTeamService()) {
      teamHandler_ = std::make_unique<OvRoom4CEF::OvTeamServiceHandler>(teams);
    }
    // The stream monitor gets the group's device service here and loses it again in the
    // destructor.
    StreamMonitor::Instance()->SetDeviceService(meetingGroup_->GetDeviceService());
  }
  RegisterFunctions();
}

EndpointHandler::~EndpointHandler() {
  LOG(INFO) << "~EndpointHandler:" << this;
  // The device and team handlers wrap services of the meeting group, so they are dropped while the
  // group still exists.
  deviceHandler_.reset();
  teamHandler_.reset();
  // The per-meeting handlers detach from engine objects that the shut-down group may
  // free, so they go before the group is shut down.
  ReleaseMeeting();
  if (meetingGroup_) meetingGroup_->ShutDown();
  RenderMgrRegistry::Instance().ClearPreviews();
  StreamMonitor::Instance()->SetDeviceService(nullptr);
  DestorySDKLog();
  timers_.CancelAll();
  // The texts and configuration go with the members; the base class then takes every
  // function out of the router.
}

void EndpointHandler::ReleaseMeeting() {
  // Both per-meeting handlers go before the render registry's streams are cleared; with no meeting
  // held, only the streams are cleared.
  roomServices_.reset();
  meetingHandler_.reset();
  RenderMgrRegistry::Instance().ClearStreams();
}

void EndpointHandler::RegisterFunctions() {
  // The trailing number matches the parameter count each function takes, as the checks in
  // StartTimer (three) and CancelTimer (one) show. Window and Event functions go to the
  // N2JCallbackHandler singleton rather than to this handler.
  N2JCallbackHandler* events = N2JCallbackHandler::Instance();
  RegisterMember(kWindow, "willClose", events, &N2JCallbackHandler::WillClose, 0);
  RegisterMember(kEvent, "registerEvent", events, &N2JCallbackHandler::RegisterRoomEvent, 1);
  RegisterMember(kEvent, "unregisterEvent", events, &N2JCallbackHandler::UnregisterRoomEvent, 1);
  RegisterMember(kEvent, "fireEvent", events, &N2JCallbackHandler::FireEventFromPage, 2);
  RegisterMember(kLogger, "debug", this, &EndpointHandler::LogDebug, 1);
  RegisterMember(kLogger, "info", this, &EndpointHandler::LogInfo, 1);
  RegisterMember(kLogger, "warning", this, &EndpointHandler::LogWarning, 1);
  RegisterMember(kLogger, "error", this, &EndpointHandler::LogError, 1);
  RegisterPageEventFunctions(kEndpoint, 1);
  RegisterMember(kEndpoint, "getMeetingModuleConfigFileVersion", this,
                 &EndpointHandler::GetMeetingModuleConfigFileVersion, 0);
  RegisterMember(kEndpoint, "updateMeetingModuleConfigFile", this, &EndpointHandler::UpdateMeetingModuleConfigFile,
                 1);
  RegisterMember(kEndpoint, "joinMeeting", this, &EndpointHandler::JoinMeeting, 1);
  RegisterMember(kEndpoint, "cancelMeeting", this, &EndpointHandler::CancelMeeting, 1);
  RegisterMember(kEndpoint, "enableLogEncryption", this, &EndpointHandler::EnableLogEncryption, 1);
  RegisterMember(kEndpoint, "getMeetingCount", this, &EndpointHandler::GetMeetingCount, 0);
  RegisterMember(kEndpoint, "getMeetingIds", this, &EndpointHandler::GetMeetingIds, 0);
  RegisterMember(kEndpoint, "getVersion", this, &EndpointHandler::GetVersion, 0);
  RegisterMember(kEndpoint, "getDpi", this, &EndpointHandler::GetDpi, 0);
  RegisterMember(kEndpoint, "startTimer", this, &EndpointHandler::StartTimer, 3);
  RegisterMember(kEndpoint, "cancelTimer", this, &EndpointHandler::CancelTimer, 1);
  RegisterMember(kEndpoint, "openCameraPrivacy", this, &EndpointHandler::OpenCameraPrivacy, 0);
  RegisterMember(kEndpoint, "openMicrophonePrivacy", this, &EndpointHandler::OpenMicrophonePrivacy, 0);
  RegisterMember(kEndpoint, "cameraControllerEnable", this, &EndpointHandler::CameraControllerEnable, 0);
  RegisterMember(kEndpoint, "cameraControllerDisable", this, &EndpointHandler::CameraControllerDisable, 0);
  RegisterMember(kEndpoint, "networkConnServiceEnable", this, &EndpointHandler::NetworkConnServiceEnable, 0);
  RegisterMember(kEndpoint, "networkConnServiceDisable", this, &EndpointHandler::NetworkConnServiceDisable, 0);
  RegisterMember(kEndpoint, "getAuthenticationDeviceList", this, &EndpointHandler::GetAuthenticationDeviceList, 0);
  RegisterMember(kEndpoint, "setStreamDelayClosingTime", this, &EndpointHandler::SetStreamDelayClosingTime, 1);
}

// ---- IMeetingGroupEvent ----

void EndpointHandler::OnMeetingJoined(vesksdk::IMeeting* meeting, bool announce) {
  // A null meeting is ignored. Each old handler is reset before its replacement is made, so the
  // previous meeting's handlers detach from the engine before the new ones attach; assigning the
  // new pointer directly would build the new handler first.
  if (!meeting) return;
  roomServices_.reset();
  roomServices_ = std::make_unique<RoomServiceGroup>(meeting, meetingGroup_);
  meetingHandler_.reset();
  meetingHandler_ = std::make_unique<MeetingHandler>(this, meeting);
  // The joined event reaches the page only when the group asks for it with `announce`.
  if (announce) N2JCallbackHandler::Instance()->FireEvent(kOnJoinedSuccess, true);
}

void EndpointHandler::OnJoinFailed(const char* /*joinText*/, int32_t code, const char* /*reason*/) {
  // Only the code reaches the page, as an int; the join text and the reason are dropped.
  N2JCallbackHandler::Instance()->FireEvent(kOnJoinFailed, static_cast<int>(code));
}

void EndpointHandler::OnPeriodicTick() { StreamMonitor::Instance()->Check(); }

// ---- Logger ----

void EndpointHandler::WriteToEngineLog(CefRefPtr<CefListValue> params, CefRefPtr<CefValue> result,
                                       void (vesksdk::ISDKLog::*level)(const char*)) {
  // `level` is the ISDKLog member to call, so the four Logger functions differ only in it. No
  // engine log or an empty text answers (false, false) and writes nothing; otherwise the answer is
  // (true, true).
  vesksdk::ISDKLog* log = meetingGroup_ ? meetingGroup_->GetSDKLog() : nullptr;
  const std::string text = ParamReader(params).String(0);
  if (!log || text.empty()) {
    SetResult(result, false, false);
    return;
  }
  (log->*level)(text.c_str());
  SetResult(result, true, true);
}

PAGE_FUNCTION(EndpointHandler::LogDebug) { WriteToEngineLog(params, result, &vesksdk::ISDKLog::Debug); }
PAGE_FUNCTION(EndpointHandler::LogInfo) { WriteToEngineLog(params, result, &vesksdk::ISDKLog::Info); }
PAGE_FUNCTION(EndpointHandler::LogWarning) { WriteToEngineLog(params, result, &vesksdk::ISDKLog::Warning); }
PAGE_FUNCTION(EndpointHandler::LogError) { WriteToEngineLog(params, result, &vesksdk::ISDKLog::Error); }

// ---- Endpoint ----

// Without a meeting group (the engine could not make one) its functions answer failure.
bool EndpointHandler::HasMeetingGroup(CefRefPtr<CefValue> result) const {
  if (meetingGroup_) return true;
  SetResult(result, false, false);
  return false;
}

PAGE_FUNCTION(EndpointHandler::GetMeetingModuleConfigFileVersion) { SetResult(result, true, 1); }

PAGE_FUNCTION(EndpointHandler::UpdateMeetingModuleConfigFile) {
  if (!meetingGroup_) return;
  meetingGroup_->UpdateModuleConfig(ParamReader(params).String(0).c_str());
}

PAGE_FUNCTION(EndpointHandler::JoinMeeting) {
  // One meeting at a time: while a meeting handler exists (from a joined report until
  // ReleaseMeeting) a join is refused. The answer treats a join return of 0 as failure, so a
  // return of 7 answers (true, 7) and 0 answers (false, 0).
  if (meetingHandler_) {
    SetResult(result, false, false);
    return;
  }
  if (!HasMeetingGroup(result)) return;
  const uint32_t joined = meetingGroup_->Join(ParamReader(params).String(0).c_str());
  SetResult(result, joined != 0, joined);
}

PAGE_FUNCTION(EndpointHandler::CancelMeeting) {
  if (!HasMeetingGroup(result)) return;
  // The answer is always ok; whatever Cancel returns is passed on as the value.
  SetResult(result, true, meetingGroup_->Cancel(ParamReader(params).UInt(0)));
}

PAGE_FUNCTION(EndpointHandler::EnableLogEncryption) {
  if (!HasMeetingGroup(result)) return;
  meetingGroup_->EnableLogEncryption(ParamReader(params).Bool(0));
  SetResult(result, true, true);
}

PAGE_FUNCTION(EndpointHandler::GetMeetingCount) {
  if (!HasMeetingGroup(result)) return;
  SetResult(result, true, meetingGroup_->GetMeetingCount());
}

PAGE_FUNCTION(EndpointHandler::GetMeetingIds) {
  if (!HasMeetingGroup(result)) return;
  // The ids are copied in the engine's order into a list, each stored as an int.
  std::vector<uint32_t> ids;
  meetingGroup_->GetMeetingIds(ids);
  CefRefPtr<CefListValue> list = CefListValue::Create();
  for (size_t i = 0; i < ids.size(); ++i) list->SetInt(i, static_cast<int>(ids[i]));
  SetResult(result, true, list);
}

PAGE_FUNCTION(EndpointHandler::GetVersion) {
  if (!HasMeetingGroup(result)) return;
  const char* version = meetingGroup_->GetVersion();
  vesksdk::SetStringResult(result, version != nullptr, version ? version : "");
}

PAGE_FUNCTION(EndpointHandler::GetDpi) {
  CefRefPtr<CefValue> dpi = CefValue::Create();
  dpi->SetDouble(1.0);
  SetResult(result, true, dpi);
}

PAGE_FUNCTION(EndpointHandler::StartTimer) {
  const ParamReader reader(params);
  const std::string name = reader.String(0);
  // Exactly three parameters and a non-empty name are required. The second and third are seconds,
  // e.g. ("poll", 0.5, 2) starts the timer with 500 and 2000 ms. The answer is ok whenever the
  // call is well formed; its value says whether the timer actually started.
  if (reader.Count() != 3 || name.empty()) {
    SetResult(result, false, false);
    return;
  }
  const auto started = timers_.Start(name, SecondsToMs(reader, 1), SecondsToMs(reader, 2));
  SetResult(result, true, started == vesksdk::PageTimers::StartResult::kStarted);
}

PAGE_FUNCTION(EndpointHandler::CancelTimer) {
  const ParamReader reader(params);
  // Exactly one parameter is required; the answer is (true, true) whatever Cancel does with the
  // name.
  if (reader.Count() != 1) {
    SetResult(result, false, false);
    return;
  }
  timers_.Cancel(reader.String(0));
  SetResult(result, true, true);
}

void EndpointHandler::OpenSettingsPage(const char* uri, CefRefPtr<CefValue> result) {
  // Success is answered without looking at whether the page could be opened.
  vesksdk::UriOpener()->Open(uri);
  SetResult(result, true, true);
}

PAGE_FUNCTION(EndpointHandler::OpenCameraPrivacy) { OpenSettingsPage(kCameraPrivacyUri, result); }
PAGE_FUNCTION(EndpointHandler::OpenMicrophonePrivacy) { OpenSettingsPage(kMicrophonePrivacyUri, result); }

PAGE_FUNCTION(EndpointHandler::CameraControllerEnable) {
  // Camera control arrives with the camera-control service; until then nothing enables.
  SetResult(result, false, false);
}

// Disabling always succeeds, since the matching enable never does.
PAGE_FUNCTION(EndpointHandler::CameraControllerDisable) { SetResult(result, true, true); }

PAGE_FUNCTION(EndpointHandler::NetworkConnServiceEnable) {
  // Network control arrives with the network-connection service; until then nothing enables.
  SetResult(result, false, false);
}

PAGE_FUNCTION(EndpointHandler::NetworkConnServiceDisable) { SetResult(result, true, true); }

PAGE_FUNCTION(EndpointHandler::GetAuthenticationDeviceList) {
  // The answer is always ok; with no group or a failed query the list is empty.
  std::vector<std::string> devices;
  CefRefPtr<CefListValue> list = CefListValue::Create();
  if (meetingGroup_ && meetingGroup_->GetAuthenticationDeviceList(devices)) {
    for (size_t i = 0; i < devices.size(); ++i) list->SetString(i, devices[i]);
  }
  SetResult(result, true, list);
}

PAGE_FUNCTION(EndpointHandler::SetStreamDelayClosingTime) {
  // Int clamps into int32_t, so a negative value is not applied and answers (true, false); 30 sets
  // 30 seconds and answers (true, true).
  const int32_t seconds = ParamReader(params).Int(0);
  if (seconds >= 0) StreamMonitor::Instance()->SetDelayClosingTime(static_cast<uint32_t>(seconds));
  SetResult(result, true, seconds >= 0);
}
