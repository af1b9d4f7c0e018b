// The root of the SDK: brings the engine up, listens to its meeting group and answers
// the "OvRoom4CEF.Window", "OvRoom4CEF.Event", "OvRoom4CEF.Logger" and
// "OvRoom4CEF.Endpoint" services.
//
// Created by InitializVeskSDK and destroyed by UninitializVeskSDK, on the UI thread;
// every page call and every meeting-group notification arrives on that thread.
#pragma once

#include <memory>
#include <string>

#include "Vesk4CEFSDK/MeetingHandler.h"
#include "Vesk4CEFSDK/OvRoomConfig.h"
#include "Vesk4CEFSDK/PageTimers.h"
#include "Vesk4CEFSDK/ServiceHandler.h"
#include "Vesk4CEFSDK/RoomServiceGroup.h"
#include "vesk/engine/IMeetingGroup.h"

namespace OvRoom4CEF {
class OvDeviceServiceHandler;
class OvTeamServiceHandler;
}

class EndpointHandler : public vesksdk::IMeetingGroupEvent, public ServiceHandler {
 public:
  EndpointHandler(const char* first, const char* second);
  ~EndpointHandler() override;

  const std::string& firstText() const { return firstText_; }
  const std::string& secondText() const { return secondText_; }

  // Called by the meeting handler when its meeting quit: destroys the per-meeting
  // handlers, the caller among them, so the caller must not touch itself afterwards.
  void ReleaseMeeting();

  // IMeetingGroupEvent
  void OnMeetingJoined(vesksdk::IMeeting* meeting, bool announce) override;
  void OnJoinFailed(const char* joinText, int32_t code, const char* reason) override;
  void OnPeriodicTick() override;

 private:
  void RegisterFunctions();
  // False, with the failure answered, when the engine made no meeting group.
  bool HasMeetingGroup(CefRefPtr<CefValue> result) const;

  // Page functions, in the order they are registered.
  PAGE_FUNCTION(LogDebug);
  PAGE_FUNCTION(LogInfo);
  PAGE_FUNCTION(LogWarning);
  PAGE_FUNCTION(LogError);
  PAGE_FUNCTION(GetMeetingModuleConfigFileVersion);
  PAGE_FUNCTION(UpdateMeetingModuleConfigFile);
  PAGE_FUNCTION(JoinMeeting);
  PAGE_FUNCTION(CancelMeeting);
  PAGE_FUNCTION(EnableLogEncryption);
  PAGE_FUNCTION(GetMeetingCount);
  PAGE_FUNCTION(GetMeetingIds);
  PAGE_FUNCTION(GetVersion);
  PAGE_FUNCTION(GetDpi);
  PAGE_FUNCTION(StartTimer);
  PAGE_FUNCTION(CancelTimer);
  PAGE_FUNCTION(OpenCameraPrivacy);
  PAGE_FUNCTION(OpenMicrophonePrivacy);
  PAGE_FUNCTION(CameraControllerEnable);
  PAGE_FUNCTION(CameraControllerDisable);
  PAGE_FUNCTION(NetworkConnServiceEnable);
  PAGE_FUNCTION(NetworkConnServiceDisable);
  PAGE_FUNCTION(GetAuthenticationDeviceList);
  PAGE_FUNCTION(SetStreamDelayClosingTime);

  // Writes the text at one level of the engine's log; shared by the four Logger functions.
  void WriteToEngineLog(CefRefPtr<CefListValue> params, CefRefPtr<CefValue> result,
                        void (vesksdk::ISDKLog::*level)(const char*));
  void OpenSettingsPage(const char* uri, CefRefPtr<CefValue> result);

  vesksdk::IMeetingGroup* meetingGroup_ = nullptr;
  std::string firstText_;
  std::string secondText_;
  std::unique_ptr<OvRoomConfig> config_;
  std::unique_ptr<OvRoom4CEF::OvDeviceServiceHandler> deviceHandler_;
  std::unique_ptr<OvRoom4CEF::OvTeamServiceHandler> teamHandler_;
  vesksdk::PageTimers timers_;
  // Present from a joined report until the meeting quits or is replaced; declared last
  // so that they go first.
  std::unique_ptr<MeetingHandler> meetingHandler_;
  std::unique_ptr<RoomServiceGroup> roomServices_;
};
