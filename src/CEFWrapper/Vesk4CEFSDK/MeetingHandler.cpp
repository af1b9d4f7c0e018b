#include "Vesk4CEFSDK/MeetingHandler.h"

#include <glog/logging.h>

#include "Vesk4CEFSDK/EndpointHandler.h"

MeetingHandler::MeetingHandler(EndpointHandler* owner, vesksdk::IMeeting* meeting)
    : owner_(owner), meeting_(meeting), meetingId_(meeting->GetId()) {}

MeetingHandler::~MeetingHandler() = default;

void MeetingHandler::OnPropertyChanged(const char* /*name*/, const vesksdk::Variant& /*oldValue*/, const vesksdk::Variant& /*newValue*/) {}
void MeetingHandler::OnReciveCustomMessage(uint32_t /*fromUserId*/, const char* /*message*/) {}
void MeetingHandler::OnConfigDataChanged(int32_t /*index*/, const char* /*oldText*/, const char* /*newText*/) {}
void MeetingHandler::OnStartRecordResult(uint32_t /*result*/) {}
void MeetingHandler::OnStopRecordResult(uint32_t /*result*/) {}
void MeetingHandler::OnCallMCUResult(int32_t /*status*/, const char* /*address*/, const char* /*config*/) {}
void MeetingHandler::OnHungupMCUResult(int32_t /*status*/, const char* /*address*/, const char* /*config*/) {}
void MeetingHandler::OnUpdateLayoutMCUResult(int32_t /*status*/) {}
void MeetingHandler::OnQueryConferenceContinued() {}
void MeetingHandler::OnNetWorkWarning() {}
void MeetingHandler::OnBeforeQuit() {}
void MeetingHandler::OnQuit(uint32_t /*reason*/) {}
void MeetingHandler::OnReserved13(uint32_t /*first*/, uint32_t /*second*/, uint32_t /*third*/) {}
void MeetingHandler::OnReserved14(uint32_t /*first*/, uint32_t /*second*/, uint32_t /*third*/) {}
void MeetingHandler::OnSettingChanged(uint32_t /*userId*/, const char* /*changedSetting*/) {}
void MeetingHandler::OnLiveOperationFailed(int32_t /*type*/, int32_t /*errorId*/) {}
void MeetingHandler::OnSetWaitingRoomStatusChanged(bool /*isOpen*/, uint32_t /*userId*/) {}
void MeetingHandler::OnQueryWaitingStatus(bool /*succeeded*/) {}
void MeetingHandler::OnReciveSTTStatusMessage(int32_t /*sttStatus*/) {}
