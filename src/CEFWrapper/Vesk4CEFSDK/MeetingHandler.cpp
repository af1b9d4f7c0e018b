/*
 * Handles one joined meeting: it exposes the engine meeting to the page as "OvRoom4CEF.Meeting"
 * and turns the meeting's events into page events. The constructor records the meeting id, makes
 * this object the meeting's listener and registers the page functions. It then creates the chat
 * and hands-up child handlers, but only for managers the meeting actually provides. Many page
 * functions forward straight to the meeting; the members here adapt parameters or shape the
 * answer. The destructor detaches the listener and destroys the children first, and the base class
 * then clears this handler's router entries. OnQuit hands control back to the owning endpoint,
 * which destroys this object.
 */
#include "Vesk4CEFSDK/MeetingHandler.h"

#include <cstring>
#include <vector>

#include <glog/logging.h>

#include "Vesk4CEFSDK/BridgeValues.h"
#include "Vesk4CEFSDK/ChatHandler.h"
#include "Vesk4CEFSDK/EndpointHandler.h"
#include "Vesk4CEFSDK/HandsupMgrHandler.h"
#include "Vesk4CEFSDK/N2JCallbackHandler.h"
#include "Vesk4CEFSDK/ParamReader.h"
#include "Vesk4CEFSDK/ResultWriter.h"
#include "Vesk4CEFSDK/Room/EventPayload.h"
#include "vesk/engine/IOvSttService.h"

using OvRoom4CEF::Fire;
using OvRoom4CEF::Text;
using vesksdk::AnswerDone;
using vesksdk::AnswerFlag;
using vesksdk::IMeeting;
using vesksdk::ParamReader;
using vesksdk::SetResult;

namespace {

const char kMeeting[] = "OvRoom4CEF.Meeting";

// Events.
const char kOnMeetingPropertyChanged[] = "onMeetingPropertyChanged";
const char kOnReciveCustomMessage[] = "onReciveCustomMessage";
const char kOnConfigDataChanged[] = "onConfigDataChanged";
const char kOnStartRecordResult[] = "onStartRecordResult";
const char kOnStopRecordResult[] = "onStopRecordResult";
const char kOnCallMCUResult[] = "onCallMCUResult";
const char kOnHungupMCUResult[] = "onHungupMCUResult";
const char kOnUpdateLayoutMCUResult[] = "onUpdateLayoutMCUResult";
const char kOnQueryConferenceContinued[] = "onQueryConferenceContinued";
const char kOnNetWorkWarning[] = "onNetWorkWarning";
const char kOnBeforeQuit[] = "onBeforeQuit";
const char kOnQuit[] = "onQuit";
const char kOnSettingChanged[] = "onSettingChanged";
const char kOnLiveOperationFailed[] = "onLiveOperationFailed";
const char kOnSetWaitingRoomStatusChanged[] = "onSetWaitingRoomStatusChanged";
const char kOnQueryWaitingStatus[] = "onQueryWaitingStatus";
const char kOnReciveSTTStatusMessage[] = "onReciveSTTStatusMessage";

// Payload keys.
const char kFrom[] = "from";
const char kMessage[] = "message";
const char kIndex[] = "index";
const char kOld[] = "old";
const char kNew[] = "new";
const char kStatus[] = "status";
const char kAddress[] = "address";
const char kConfig[] = "config";
const char kUserID[] = "userID";
const char kChangedSetting[] = "changedSetting";
const char kType[] = "type";
const char kErrorID[] = "errorID";
const char kIsOpen[] = "isOpen";
const char kUserId[] = "userId";
const char kIsSucceed[] = "isSucceed";
const char kSttStatus[] = "sttStatus";

// The meeting property whose changes the speech-to-text service follows.
const char kStatusProperty[] = "status";
// These are the values of the "status" property that the speech-to-text service is told about; any
// other value sends it nothing.
constexpr int64_t kStatusInactive = 1;
constexpr int64_t kStatusActive = 2;

// These are the direction codes passed to MoveWaitingRoomUsers.
constexpr int32_t kAdmitIntoMeeting = 0;
constexpr int32_t kDropIntoWaitingRoom = 1;

// The integer held by an integral variant; false for any other type.
bool IntegerContent(const vesksdk::Variant& value, int64_t& out) {
  switch (value.vt) {
    case vesksdk::VT_INT: out = value.value.intVal; return true;
    case vesksdk::VT_UINT: out = value.value.uintVal; return true;
    case vesksdk::VT_INT64: out = value.value.int64Val; return true;
    // A uint64 above INT64_MAX turns negative here; for example, 2^63 becomes INT64_MIN.
    case vesksdk::VT_UINT64: out = static_cast<int64_t>(value.value.uint64Val); return true;
    default: return false;
  }
}

CefRefPtr<CefDictionaryValue> McuResult(int32_t status, const char* address, const char* config) {
  CefRefPtr<CefDictionaryValue> payload = CefDictionaryValue::Create();
  payload->SetInt(kStatus, status);
  payload->SetString(kAddress, Text(address));
  payload->SetString(kConfig, Text(config));
  return payload;
}

}  // namespace

MeetingHandler::MeetingHandler(EndpointHandler* owner, IMeeting* meeting)
    : owner_(owner),
      meeting_(meeting),
      meetingId_(meeting->GetId()),
      logPrefix_("[meeting-" + std::to_string(meetingId_) + "] ") {
  LOG(INFO) << logPrefix_ << "new MeetingHandler:" << this;
  meeting_->SetEventHandler(this);
  RegisterFunctions();
  // A meeting without a chat or hands-up manager leaves chat_ or handsup_ empty, and that service
  // is never registered.
  if (vesksdk::IChatMgr* chatMgr = meeting_->GetChatMgr()) {
    chat_ = std::make_unique<ChatHandler>(chatMgr, meetingId_);
  }
  if (vesksdk::IHandsupMgr* handsupMgr = meeting_->GetHandsupMgr()) {
    handsup_ = std::make_unique<HandsupMgrHandler>(handsupMgr, meetingId_);
  }
}

MeetingHandler::~MeetingHandler() {
  LOG(INFO) << logPrefix_ << "~MeetingHandler:" << this;
  meeting_->SetEventHandler(nullptr);
  // The children are reset explicitly so their listeners and router entries go while meeting_ and
  // this object are still whole: hands-up first, then chat.
  handsup_.reset();
  chat_.reset();
  // The base class then takes every function of this handler out of the router.
}

void MeetingHandler::RegisterFunctions() {
  RegisterMember(kMeeting, "leaveConf", this, &MeetingHandler::LeaveConf, 0);
  RegisterMember(kMeeting, "endConf", this, &MeetingHandler::EndConf, 0);
  RegisterMember(kMeeting, "reconnect", this, &MeetingHandler::Reconnect, 0);
  RegisterMember(kMeeting, "id", this, &MeetingHandler::Id, 0);
  RegisterForward<&IMeeting::Lock>(kMeeting, "lock", meeting_, 0);
  RegisterForward<&IMeeting::Unlock>(kMeeting, "unlock", meeting_, 0);
  RegisterMember(kMeeting, "sendCustomMessage", this, &MeetingHandler::SendCustomMessage, 2);
  RegisterForward<&IMeeting::QuerySTTStatusMessage>(kMeeting, "querySTTStatusMessage", meeting_, 0);
  RegisterForward<&IMeeting::SetConfigDataItem>(kMeeting, "setConfigDataItem", meeting_, 2);
  RegisterMember(kMeeting, "getConfigDataItem", this, &MeetingHandler::GetConfigDataItem, 1);
  RegisterForward<&IMeeting::StartRecord>(kMeeting, "startRecord", meeting_, 0);
  RegisterForward<&IMeeting::StopRecord>(kMeeting, "stopRecord", meeting_, 0);
  RegisterForward<&IMeeting::QueryRecordTime>(kMeeting, "queryRecordTime", meeting_, 0);
  RegisterForward<&IMeeting::SetRecordPassword>(kMeeting, "setRecordPassword", meeting_, 1);
  RegisterForward<&IMeeting::CallMCU>(kMeeting, "callMCU", meeting_, 1);
  RegisterForward<&IMeeting::HungupMCU>(kMeeting, "hungupMCU", meeting_, 1);
  RegisterMember(kMeeting, "updateMCULayout", this, &MeetingHandler::UpdateMCULayout, 1);
  RegisterForward<&IMeeting::SetConferenceContinued>(kMeeting, "setConferenceContinued", meeting_, 1);
  RegisterMember(kMeeting, "getPropertyValue", this, &MeetingHandler::GetPropertyValue, 1);
  RegisterPageEventFunctions(kMeeting, kNoUnregisterEvent);
  RegisterMember(kMeeting, "setIsCommentConfigOpen", this, &MeetingHandler::SetIsCommentConfigOpen, 1);
  RegisterForward<&IMeeting::StartLive>(kMeeting, "startLive", meeting_, 2);
  RegisterForward<&IMeeting::StopLive>(kMeeting, "stopLive", meeting_, 0);
  RegisterForward<&IMeeting::GetLiveStatus>(kMeeting, "getLiveStatus", meeting_, 0);
  RegisterForward<&IMeeting::ChangeLiveLayout>(kMeeting, "changeLiveLayout", meeting_, 1);
  RegisterForward<&IMeeting::PauseLive>(kMeeting, "pauseLive", meeting_, 0);
  RegisterForward<&IMeeting::ResumeLive>(kMeeting, "resumeLive", meeting_, 0);
  RegisterForward<&IMeeting::ChangeLiveUser>(kMeeting, "changeLiveUser", meeting_, 0);
  RegisterMember(kMeeting, "getSetting", this, &MeetingHandler::GetSetting, 0);
  RegisterForward<&IMeeting::UpdateSetting>(kMeeting, "updateSetting", meeting_, 2);
  RegisterForward<&IMeeting::SetWaitingRoomStatus>(kMeeting, "setWaitingRoomStatus", meeting_, 1);
  RegisterForward<&IMeeting::QueryWaitingRoomUserList>(kMeeting, "queryWaitingRoomUserList", meeting_, 0);
  RegisterMember(kMeeting, "dropUserToWaitingRoom", this, &MeetingHandler::DropUserToWaitingRoom, 1);
  RegisterMember(kMeeting, "admitWaitingRoomUserToMeeting", this, &MeetingHandler::AdmitWaitingRoomUserToMeeting, 1);
  RegisterForward<&IMeeting::InteractiveDataToBMS>(kMeeting, "interactiveDataToBMS", meeting_, 1);
  RegisterForward<&IMeeting::SetFollowMuteForMcu>(kMeeting, "setFollowMuteForMcu", meeting_, 1);
}

// ---- page functions ----

PAGE_FUNCTION(MeetingHandler::LeaveConf) {
  // The answer is "done" at once; nothing here waits for the engine to finish leaving.
  meeting_->LeaveConf();
  AnswerDone(result);
}

PAGE_FUNCTION(MeetingHandler::EndConf) {
  meeting_->EndConf();
  AnswerDone(result);
}

// The engine's return value becomes the result value, with a success flag that is always true.
PAGE_FUNCTION(MeetingHandler::Reconnect) { SetResult(result, true, meeting_->Reconnect()); }

PAGE_FUNCTION(MeetingHandler::Id) { SetResult(result, true, meeting_->GetId()); }

PAGE_FUNCTION(MeetingHandler::SendCustomMessage) {
  const ParamReader reader(params);
  // The single receiver id is passed as a one-element array by address.
  const uint32_t receiver = reader.UInt(0);
  AnswerFlag(result, meeting_->SendCustomMessage(&receiver, 1, reader.String(1).c_str()));
}

PAGE_FUNCTION(MeetingHandler::GetConfigDataItem) {
  // A null item answers false with an empty string.
  const char* item = meeting_->GetConfigDataItem(ParamReader(params).Int(0));
  vesksdk::SetStringResult(result, item != nullptr, item ? item : "");
}

PAGE_FUNCTION(MeetingHandler::UpdateMCULayout) {
  AnswerFlag(result, meeting_->UpdateMCULayout(ParamReader(params).String(0).c_str(), ""));
}

PAGE_FUNCTION(MeetingHandler::GetPropertyValue) {
  const std::string name = ParamReader(params).String(0);
  vesksdk::Variant value;
  // Names with an embedded NUL are refused. Without this check, c_str() would cut "status\0x" down
  // to "status" and look up a different property.
  if (vesksdk::HoldsNul(name) || !meeting_->GetPropertyValue(name.c_str(), value)) {
    SetResult(result, false, false);
    return;
  }
  LOG(INFO) << logPrefix_ << "do.it OvRoom4CEF.Meeting, func:getPropertyValue, name:" << name
            << ", val:" << vesksdk::VariantToString(value) << ", browser:" << static_cast<const void*>(browser.get());
  SetResult(result, true, vesksdk::VariantToCefValue(value));
}

PAGE_FUNCTION(MeetingHandler::SetIsCommentConfigOpen) {
  meeting_->SetIsCommentConfigOpen(ParamReader(params).Bool(0));
  AnswerDone(result);
}

PAGE_FUNCTION(MeetingHandler::GetSetting) {
  const char* setting = meeting_->GetSetting();
  // Unlike GetConfigDataItem, a null setting still answers true, with an empty string.
  vesksdk::SetStringResult(result, true, setting ? setting : "");
}

PAGE_FUNCTION(MeetingHandler::DropUserToWaitingRoom) { MoveWaitingRoomUsers(params, kDropIntoWaitingRoom, result); }

PAGE_FUNCTION(MeetingHandler::AdmitWaitingRoomUserToMeeting) {
  MoveWaitingRoomUsers(params, kAdmitIntoMeeting, result);
}

void MeetingHandler::MoveWaitingRoomUsers(CefRefPtr<CefListValue> params, int32_t direction,
                                          CefRefPtr<CefValue> result) {
  // The first parameter is the list of user ids. For example, [[5,9]] moves users 5 and 9, so the
  // count is 2. An empty or missing list still calls the engine, with a count of 0.
  const ParamReader ids(ParamReader(params).List(0));
  std::vector<uint32_t> userIds;
  userIds.reserve(ids.Count());
  for (size_t i = 0; i < ids.Count(); ++i) userIds.push_back(ids.UInt(i));
  AnswerFlag(result, meeting_->MoveWaitingRoomUsers(userIds.data(), static_cast<uint32_t>(userIds.size()), direction));
}

// ---- IMeetingEvent ----

void MeetingHandler::OnPropertyChanged(const char* name, const vesksdk::Variant& oldValue,
                                       const vesksdk::Variant& newValue) {
  CefRefPtr<CefDictionaryValue> change = vesksdk::MakePropertyChange(name, oldValue, newValue);
  // The speech-to-text service is told before the page event fires. A null name skips the
  // comparison.
  if (name && std::strcmp(name, kStatusProperty) == 0) NotifySttOfStatus(newValue);
  Fire(kOnMeetingPropertyChanged, change);
}

void MeetingHandler::NotifySttOfStatus(const vesksdk::Variant& status) {
  OvRoomCore::IOvSttService* stt = meeting_->GetSttService();
  if (!stt) {
    LOG(ERROR) << logPrefix_ << "do.it OnPropertyChanged pSttService is nullptr";
    return;
  }
  int64_t value = 0;
  // A status that is not an integer variant is ignored.
  if (!IntegerContent(status, value)) return;
  if (value == kStatusInactive) {
    stt->NotifyMeetingStatus(false);
  } else if (value == kStatusActive) {
    stt->NotifyMeetingStatus(true);
  }
}

void MeetingHandler::OnReciveCustomMessage(uint32_t fromUserId, const char* message) {
  CefRefPtr<CefDictionaryValue> payload = CefDictionaryValue::Create();
  // The id is stored as an int, so ids above 2^31-1 turn negative. For example, 3000000000 becomes
  // -1294967296. OnSettingChanged uses a double instead, which keeps the full range.
  payload->SetInt(kFrom, static_cast<int>(fromUserId));
  payload->SetString(kMessage, Text(message));
  Fire(kOnReciveCustomMessage, payload);
}

void MeetingHandler::OnConfigDataChanged(int32_t index, const char* oldText, const char* newText) {
  CefRefPtr<CefDictionaryValue> payload = CefDictionaryValue::Create();
  payload->SetInt(kIndex, index);
  payload->SetString(kOld, Text(oldText));
  payload->SetString(kNew, Text(newText));
  Fire(kOnConfigDataChanged, payload);
}

void MeetingHandler::OnStartRecordResult(uint32_t result) {
  // The engine's result code goes to the page unchanged.
  N2JCallbackHandler::Instance()->FireEvent(kOnStartRecordResult, result);
}

void MeetingHandler::OnStopRecordResult(uint32_t result) {
  N2JCallbackHandler::Instance()->FireEvent(kOnStopRecordResult, result);
}

void MeetingHandler::OnCallMCUResult(int32_t status, const char* address, const char* config) {
  Fire(kOnCallMCUResult, McuResult(status, address, config));
}

void MeetingHandler::OnHungupMCUResult(int32_t status, const char* address, const char* config) {
  Fire(kOnHungupMCUResult, McuResult(status, address, config));
}

void MeetingHandler::OnUpdateLayoutMCUResult(int32_t status) {
  CefRefPtr<CefDictionaryValue> payload = CefDictionaryValue::Create();
  payload->SetInt(kStatus, status);
  Fire(kOnUpdateLayoutMCUResult, payload);
}

void MeetingHandler::OnQueryConferenceContinued() {
  LOG(INFO) << logPrefix_ << "MeetingHandler::OnQueryConferenceContinued";
  N2JCallbackHandler::Instance()->FireEvent(kOnQueryConferenceContinued, true);
}

void MeetingHandler::OnNetWorkWarning() {
  LOG(INFO) << logPrefix_ << "MeetingHandler::OnNetWorkWarning";
  // This event carries the number 1 where similar events carry true.
  N2JCallbackHandler::Instance()->FireEvent(kOnNetWorkWarning, 1);
}

void MeetingHandler::OnBeforeQuit() { N2JCallbackHandler::Instance()->FireEvent(kOnBeforeQuit, true); }

void MeetingHandler::OnQuit(uint32_t reason) {
  // The event is fired before the owner releases the meeting, because nothing may run on this
  // object after that call.
  N2JCallbackHandler::Instance()->FireEvent(kOnQuit, reason);
  // Destroys the per-meeting handlers, this one among them: nothing may follow.
  if (owner_) owner_->ReleaseMeeting();
}

// The reserved events are accepted and ignored.
void MeetingHandler::OnReserved13(uint32_t /*first*/, uint32_t /*second*/, uint32_t /*third*/) {}
void MeetingHandler::OnReserved14(uint32_t /*first*/, uint32_t /*second*/, uint32_t /*third*/) {}

void MeetingHandler::OnSettingChanged(uint32_t userId, const char* changedSetting) {
  CefRefPtr<CefDictionaryValue> payload = CefDictionaryValue::Create();
  // Stored as a double, the id keeps its full uint32 range.
  payload->SetDouble(kUserID, userId);
  payload->SetString(kChangedSetting, Text(changedSetting));
  Fire(kOnSettingChanged, payload);
}

void MeetingHandler::OnLiveOperationFailed(int32_t type, int32_t errorId) {
  // The operation type and error id go out as ints, unchanged from the engine.
  CefRefPtr<CefDictionaryValue> payload = CefDictionaryValue::Create();
  payload->SetInt(kType, type);
  payload->SetInt(kErrorID, errorId);
  Fire(kOnLiveOperationFailed, payload);
}

void MeetingHandler::OnSetWaitingRoomStatusChanged(bool isOpen, uint32_t userId) {
  CefRefPtr<CefDictionaryValue> payload = CefDictionaryValue::Create();
  payload->SetBool(kIsOpen, isOpen);
  payload->SetDouble(kUserId, userId);
  Fire(kOnSetWaitingRoomStatusChanged, payload);
}

void MeetingHandler::OnQueryWaitingStatus(bool succeeded) {
  CefRefPtr<CefDictionaryValue> payload = CefDictionaryValue::Create();
  payload->SetBool(kIsSucceed, succeeded);
  Fire(kOnQueryWaitingStatus, payload);
}

void MeetingHandler::OnReciveSTTStatusMessage(int32_t sttStatus) {
  CefRefPtr<CefDictionaryValue> payload = CefDictionaryValue::Create();
  payload->SetInt(kSttStatus, sttStatus);
  Fire(kOnReciveSTTStatusMessage, payload);
}
