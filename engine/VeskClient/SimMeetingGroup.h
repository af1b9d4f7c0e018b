// The simulated meeting group: joins meetings, reports them on its creating thread
// after the join call has returned, and ticks once a second.
//
// Any non-empty join text succeeds unless a failure was scripted ("failJoin"); then
// the group reports "join failed" with the scripted code instead.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include <rapidjson/document.h>

#include "SimSdkLog.h"
#include "vesk/engine/IMeetingGroup.h"

namespace vesksim {

class SimDeviceService;
class SimMeeting;
class SimTeamService;

class SimMeetingGroup : public vesksdk::IMeetingGroup {
 public:
  SimMeetingGroup(vesksdk::IOvConfig* config, vesksdk::IMeetingGroupEvent* listener);
  ~SimMeetingGroup() override;

  OvRoomCore::IOvDeviceService* GetDeviceService() override;
  OvRoomCore::IOvTeamService* GetTeamService() override;
  vesksdk::ISDKLog* GetSDKLog() override { return &log_; }
  const char* GetVersion() override;
  uint32_t Join(const char* joinText) override;
  void UpdateModuleConfig(const char* configText) override;
  uint32_t GetMeetingCount() override;
  void GetMeetingIds(std::vector<uint32_t>& ids) override;
  bool Cancel(uint32_t meetingId) override;
  void ShutDown() override;
  void EnableLogEncryption(bool enable) override;
  OvRoomCore::IOvDeviceService* GetSerialCameraCtrlPort() override;
  bool GetAuthenticationDeviceList(std::vector<std::string>& devices) override;

  // Reports OnQuit to the meeting's listener after the current call has returned, then
  // forgets the meeting.
  void QuitLater(uint32_t meetingId, uint32_t reason);

 private:
  void ReportJoin(uint32_t meetingId, std::string joinText);
  void EmitNotification(const std::string& event, const rapidjson::Value& args);

  vesksdk::IMeetingGroupEvent* listener_;
  SimSdkLog log_;
  std::string version_;
  int64_t tickTimer_ = 0;
  uint32_t nextMeetingId_ = 1001;
  std::map<uint32_t, std::unique_ptr<SimMeeting>> meetings_;
  // Breakout teams span the group's meetings, so the group owns them.
  std::unique_ptr<SimTeamService> teamService_;
  // Local devices outlive every meeting; the group hands the service out both as the
  // device service and as the serial camera-control port.
  std::unique_ptr<SimDeviceService> deviceService_;
  // Tells posted reports and ticks that the group is gone.
  std::shared_ptr<bool> alive_;
};

// Set by "failJoin": the code later joins report, or 0 for success.
void ScriptJoinFailure(int32_t code);

}  // namespace vesksim
