// The "OvRoom4CEF.Meeting" service of the joined meeting, and the engine's listener
// for it. Owns the chat and hands-up handlers of the same meeting.
//
// Built by the endpoint on a joined report and destroyed when the meeting quits or is
// replaced; UI thread only.
#pragma once

#include <cstdint>
#include <memory>

#include "Vesk4CEFSDK/ServiceHandler.h"
#include "vesk/engine/IMeeting.h"

class EndpointHandler;

class MeetingHandler : public vesksdk::IMeetingEvent, public ServiceHandler {
 public:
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
  void OnQuit(uint32_t reason) override;
  void OnReserved13(uint32_t first, uint32_t second, uint32_t third) override;
  void OnReserved14(uint32_t first, uint32_t second, uint32_t third) override;
  void OnSettingChanged(uint32_t userId, const char* changedSetting) override;
  void OnLiveOperationFailed(int32_t type, int32_t errorId) override;
  void OnSetWaitingRoomStatusChanged(bool isOpen, uint32_t userId) override;
  void OnQueryWaitingStatus(bool succeeded) override;
  void OnReciveSTTStatusMessage(int32_t sttStatus) override;

 private:
  EndpointHandler* owner_;
  vesksdk::IMeeting* meeting_;
  uint32_t meetingId_;
};
