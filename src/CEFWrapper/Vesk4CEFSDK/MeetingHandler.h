// The "OvRoom4CEF.Meeting" service of the joined meeting, and the engine's listener
// for it. Owns the chat and hands-up handlers of the same meeting.
//
// Built by the endpoint on a joined report and destroyed when the meeting quits or is
// replaced; UI thread only. Every log line starts with "[meeting-<id>] ".
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "Vesk4CEFSDK/ServiceHandler.h"
#include "vesk/engine/IMeeting.h"

class EndpointHandler;
class ChatHandler;
class HandsupMgrHandler;

class MeetingHandler : public vesksdk::IMeetingEvent, public ServiceHandler {
 public:
  // `meeting` must not be null; `owner` is told when the meeting quits (may be null).
  MeetingHandler(EndpointHandler* owner, vesksdk::IMeeting* meeting);
  ~MeetingHandler() override;

  uint32_t id() const { return meetingId_; }

  // IMeetingEvent
  void OnPropertyChanged(const char* name, const vesksdk::Variant& oldValue, const vesksdk::Variant& newValue) override;
  void OnReciveCustomMessage(uint32_t fromUserId, const char* message) override;
  void OnConfigDataChanged(int32_t index, const char* oldText, const char* newText) override;
  void OnStartRecordResult(uint32_t result) override;
  void OnStopRecordResult(uint32_t result) override;
  void OnCallMCUResult(int32_t status, const char* address, const char* config) override;
  void OnHungupMCUResult(int32_t status, const char* address, const char* config) override;
  void OnUpdateLayoutMCUResult(int32_t status) override;
  void OnQueryConferenceContinued() override;
  void OnNetWorkWarning() override;
  void OnBeforeQuit() override;
  // Destroys this handler (through the owner) as its last act.
  void OnQuit(uint32_t reason) override;
  void OnReserved13(uint32_t first, uint32_t second, uint32_t third) override;
  void OnReserved14(uint32_t first, uint32_t second, uint32_t third) override;
  void OnSettingChanged(uint32_t userId, const char* changedSetting) override;
  void OnLiveOperationFailed(int32_t type, int32_t errorId) override;
  void OnSetWaitingRoomStatusChanged(bool isOpen, uint32_t userId) override;
  void OnQueryWaitingStatus(bool succeeded) override;
  void OnReciveSTTStatusMessage(int32_t sttStatus) override;

 private:
  void RegisterFunctions();
  // Tells the speech-to-text service about a change of the meeting's "status".
  void NotifySttOfStatus(const vesksdk::Variant& status);

  // Page functions with their own shape.
  PAGE_FUNCTION(LeaveConf);
  PAGE_FUNCTION(EndConf);
  PAGE_FUNCTION(Reconnect);
  PAGE_FUNCTION(Id);
  PAGE_FUNCTION(SendCustomMessage);
  PAGE_FUNCTION(GetConfigDataItem);
  PAGE_FUNCTION(UpdateMCULayout);
  PAGE_FUNCTION(GetPropertyValue);
  PAGE_FUNCTION(SetIsCommentConfigOpen);
  PAGE_FUNCTION(GetSetting);
  PAGE_FUNCTION(DropUserToWaitingRoom);
  PAGE_FUNCTION(AdmitWaitingRoomUserToMeeting);

  // Moves the users of params[0] between the waiting room and the meeting.
  void MoveWaitingRoomUsers(CefRefPtr<CefListValue> params, int32_t direction, CefRefPtr<CefValue> result);

  EndpointHandler* owner_;
  vesksdk::IMeeting* meeting_;
  std::unique_ptr<ChatHandler> chat_;
  std::unique_ptr<HandsupMgrHandler> handsup_;
  const uint32_t meetingId_;
  const std::string logPrefix_;
};
