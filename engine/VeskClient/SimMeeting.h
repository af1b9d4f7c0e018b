// A simulated joined meeting: answers every meeting operation (recorded in the call
// log, results scriptable) and emits every meeting notification on request.
#pragma once

#include <cstdint>
#include <map>
#include <string>

#include <rapidjson/document.h>

#include "SimChatMgr.h"
#include "SimHandsupMgr.h"
#include "SimStreamService.h"
#include "SimSttService.h"
#include "SimUserService.h"
#include "vesk/engine/IMeeting.h"

namespace vesksim {

// Only a pointer is held, so the full type isn't needed here.
class SimMeetingGroup;

// The owning group keeps the object alive; the group deletes it when the meeting quits.
class SimMeeting : public vesksdk::IMeeting {
 public:
  SimMeeting(SimMeetingGroup* group, uint32_t id);
  ~SimMeeting() override;

  // Read by the group when it reports OnQuit, so whatever listener is set at that moment receives
  // it.
  vesksdk::IMeetingEvent* listener() const { return listener_; }

  void SetEventHandler(vesksdk::IMeetingEvent* listener) override;
  // The reserved slots keep the interface layout and do nothing.
  void Reserved2() override {}
  uint32_t GetId() override;
  bool Lock() override;
  bool Unlock() override;
  bool SendCustomMessage(const uint32_t* receiverIds, uint32_t count, const char* text) override;
  bool SetConfigDataItem(int32_t index, const char* text) override;
  const char* GetConfigDataItem(int32_t index) override;
  bool StartRecord(int32_t value) override;
  bool StopRecord(int32_t value) override;
  bool QueryRecordTime() override;
  bool SetRecordPassword(const char* password) override;
  bool StartLive(const char* first, const char* second) override;
  bool StopLive() override;
  bool GetLiveStatus() override;
  bool ChangeLiveLayout(const char* layout) override;
  bool PauseLive() override;
  bool ResumeLive() override;
  bool ChangeLiveUser() override;
  bool CallMCU(const char* text) override;
  bool HungupMCU(const char* text) override;
  bool UpdateMCULayout(const char* layout, const char* extra) override;
  bool SetConferenceContinued(bool continued) override;
  void SetIsCommentConfigOpen(bool open) override;
  void Reserved25() override {}
  bool GetPropertyValue(const char* name, vesksdk::Variant& value) override;
  void Reserved27() override {}
  OvRoomCore::IOvUserService* GetUserService() override;
  vesksdk::IChatMgr* GetChatMgr() override;
  vesksdk::IHandsupMgr* GetHandsupMgr() override;
  bool Reconnect() override;
  void LeaveConf() override;
  void EndConf() override;
  void Reserved34() override {}
  void Reserved35() override {}
  const char* GetSetting() override;
  bool UpdateSetting(const char* first, const char* second) override;
  bool SetWaitingRoomStatus(bool open) override;
  bool QueryWaitingRoomUserList() override;
  bool MoveWaitingRoomUsers(const uint32_t* userIds, uint32_t count, int32_t direction) override;
  bool InteractiveDataToBMS(const char* text) override;
  bool QuerySTTStatusMessage() override;
  OvRoomCore::IOvSttService* GetSttService() override;
  bool SetFollowMuteForMcu(bool follow) override;
  OvRoomCore::IOvStreamService* GetStreamService() override;

 private:
  // Receives every hub notification this meeting registered for.
  void Emit(const std::string& event, const rapidjson::Value& args);
  // Ends the meeting for this client: reports OnQuit after the current call returns.
  void QuitLater(uint32_t reason);

  // Not owned: the group creates this meeting and outlives it.
  SimMeetingGroup* group_;
  const uint32_t id_;
  vesksdk::IMeetingEvent* listener_ = nullptr;
  // Written by SetConfigDataItem, keyed by index; GetConfigDataItem falls back to it when nothing
  // is scripted.
  std::map<int32_t, std::string> configItems_;
  // Seeded by the constructor and updated only by OnPropertyChanged notifications.
  std::map<std::string, vesksdk::Variant> properties_;
  // Default text returned by GetSetting when nothing is scripted.
  std::string setting_ = "{}";
  std::string lastText_;  // backs texts handed out by pointer
  // Members are destroyed in reverse order of declaration, so the stream service goes first and
  // the chat manager last.
  SimChatMgr chatMgr_;
  SimHandsupMgr handsupMgr_;
  SimUserService userService_;
  SimSttService sttService_;
  SimStreamService streamService_;  // stops its frame feeds when the meeting goes
};

}  // namespace vesksim
