// The meeting engine's entry objects: configuration, SDK log, meeting group and its
// listener, and the three exports of the engine library.
//
// Threads: the group reports to its `IMeetingGroupEvent` on the thread that called
// `CreateMeetingGroup` (the browser UI thread), never inside the call that caused it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace OvRoomCore {
class IOvDeviceService;
class IOvTeamService;
}  // namespace OvRoomCore

namespace vesksdk {

class IMeeting;

// Configuration the engine reads at start-up; implemented by the SDK.
class IOvConfig {
 public:
  virtual ~IOvConfig() = default;
  virtual const char* GetFirstInitText() = 0;   // first InitializVeskSDK text
  virtual const char* GetReservedText() = 0;    // always empty
  virtual const char* GetSecondInitText() = 0;  // second InitializVeskSDK text
  virtual int32_t GetConfigLevel() = 0;         // always 5
};

// The engine's log sink; each operation takes one UTF-8 text.
class ISDKLog {
 public:
  virtual void Debug(const char* text) = 0;
  virtual void Info(const char* text) = 0;
  virtual void Warning(const char* text) = 0;
  virtual void Error(const char* text) = 0;

 protected:
  ~ISDKLog() = default;
};

// Notifications of the meeting group, delivered on the group's creating thread.
class IMeetingGroupEvent {
 public:
  virtual ~IMeetingGroupEvent() = default;
  // A meeting was joined; `announce` tells whether pages should hear of it.
  virtual void OnMeetingJoined(IMeeting* meeting, bool announce) = 0;
  // A join was refused later on; `code` is the engine's error code.
  virtual void OnJoinFailed(const char* joinText, int32_t code, const char* reason) = 0;
  // Once a second while the group lives.
  virtual void OnPeriodicTick() = 0;
};

class IMeetingGroup {
 public:
  virtual ~IMeetingGroup() = default;
  virtual OvRoomCore::IOvDeviceService* GetDeviceService() = 0;
  virtual OvRoomCore::IOvTeamService* GetTeamService() = 0;
  virtual ISDKLog* GetSDKLog() = 0;
  // Null when the engine has no version text.
  virtual const char* GetVersion() = 0;
  // Starts joining; 0 when refused at once. The outcome arrives as a notification.
  virtual uint32_t Join(const char* joinText) = 0;
  virtual void UpdateModuleConfig(const char* configText) = 0;
  virtual uint32_t GetMeetingCount() = 0;
  virtual void GetMeetingIds(std::vector<uint32_t>& ids) = 0;
  virtual bool Cancel(uint32_t meetingId) = 0;
  virtual void ShutDown() = 0;
  virtual void EnableLogEncryption(bool enable) = 0;
  // The serial camera-control port; it offers the device-service operations that
  // the camera protocols use, so it is handed out as a device service.
  virtual OvRoomCore::IOvDeviceService* GetSerialCameraCtrlPort() = 0;
  virtual bool GetAuthenticationDeviceList(std::vector<std::string>& devices) = 0;
};

}  // namespace vesksdk

// Exports of the engine library.
extern "C" {
void* CreateSDKLog(vesksdk::IOvConfig* config);
vesksdk::IMeetingGroup* CreateMeetingGroup(vesksdk::IOvConfig* config, vesksdk::IMeetingGroupEvent* listener);
void DestorySDKLog();
}
