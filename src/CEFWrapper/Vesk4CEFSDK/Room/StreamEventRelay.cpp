/*
 * Relays the engine's stream, camera-stream and voice callbacks to the page as named events. Most
 * handlers fill a fresh CEF dictionary from Payload and pass it to Fire, often through small
 * helpers that give several events one payload shape. A few send a bare value through
 * N2JCallbackHandler instead. The only state is the stream-removed callback given at construction,
 * which OnStreamRemoved runs before it tells the page.
 */
#include "Vesk4CEFSDK/Room/StreamEventRelay.h"

#include "Vesk4CEFSDK/N2JCallbackHandler.h"
#include "Vesk4CEFSDK/Room/EventPayload.h"
#include "Vesk4CEFSDK/Room/StreamRecord.h"

namespace OvRoom4CEF {
namespace {

// Page event names, one per engine callback; the helpers below take them as their event argument.
const char kOnStreamAdded[] = "onStreamAdded";
const char kOnStreamRemoved[] = "onStreamRemoved";
const char kOnAssignVideoToHardwareResult[] = "onAssignVideoToHardwareResult";
const char kOnQueryVideoAssignedToHardwareResult[] = "onQueryVideoAssignedToHardwareResult";
const char kOnStartCarouselResult[] = "onStartCarouselResult";
const char kOnStopCarouselResult[] = "onStopCarouselResult";
const char kOnQueryCarouselStatusResult[] = "onQueryCarouselStatusResult";
const char kOnVideoShareStarted[] = "onVideoShareStarted";
const char kOnVideoShareStopped[] = "onVideoShareStopped";
const char kOnVideoShareError[] = "onVideoShareError";
const char kOnVideoViewStarted[] = "onVideoViewStarted";
const char kOnViewResolutionChanged[] = "onViewResolutionChanged";
const char kOnImmersiveShareStarted[] = "onImmersiveShareStarted";
const char kOnImmersiveShareStopped[] = "onImmersiveShareStopped";
const char kOnVideoDevicesIdMapChanged[] = "onVideoDevicesIdMapChanged";
const char kOnCallSuccess[] = "onCallSuccess";
const char kOnCallFailed[] = "onCallFailed";
const char kOnEnableHeartInMuteResult[] = "onEnableHeartInMuteResult";
const char kOnEnableBroadcastToneResult[] = "onEnableBroadcastToneResult";
const char kOnSetPhoneUserHandUpStatus[] = "onSetPhoneUserHandUpStatus";
const char kOnSpeakingStatus[] = "onSpeakingStatus";
const char kOnShareSystemSound[] = "onShareSystemSound";
const char kOnMicrophoneAccess[] = "onMicrophoneAccess";
const char kOnMuteFailed[] = "onMuteFailed";

// Keys shared by several events, so one string serves every payload that carries that field.
const char kType[] = "type";
const char kStreamId[] = "streamId";
const char kResult[] = "result";
const char kStatus[] = "status";
const char kDeviceId[] = "deviceId";
const char kSucceed[] = "succeed";
const char kIndexId[] = "indexId";
const char kErrorCode[] = "errorCode";
const char kPhoneNumber[] = "phoneNumber";
const char kBEnable[] = "bEnable";
const char kUserId[] = "userId";
const char kSpeaking[] = "speaking";

// Each call makes a new dictionary, so no two events share or reuse a payload.
CefRefPtr<CefDictionaryValue> Payload() { return CefDictionaryValue::Create(); }

// {"result", "streamId"} of the hardware-assignment results.
void FireResultForStream(const char* event, int32_t result, uint32_t streamId) {
  CefRefPtr<CefDictionaryValue> payload = Payload();
  payload->SetInt(kResult, result);
  // Unsigned ids go in as doubles because CefDictionaryValue's integers are signed 32-bit: a
  // stream id of 3000000000 would wrap negative through SetInt but stays exact as a double.
  payload->SetDouble(kStreamId, streamId);
  Fire(event, payload);
}

// Payload of the carousel start and stop results: the result code alone.
void FireResult(const char* event, int32_t result) {
  CefRefPtr<CefDictionaryValue> payload = Payload();
  payload->SetInt(kResult, result);
  Fire(event, payload);
}

// {"streamId", "succeed"} of the camera-stream outcomes.
void FireStreamOutcome(const char* event, uint32_t streamId, bool succeed) {
  // Shared by the five outcome events that report only a stream id and whether the engine
  // succeeded.
  CefRefPtr<CefDictionaryValue> payload = Payload();
  payload->SetDouble(kStreamId, streamId);
  payload->SetBool(kSucceed, succeed);
  Fire(event, payload);
}

// Shared by the two voice switch results; both carry the flag under "bEnable".
void FireSwitchResult(const char* event, int32_t errorCode, bool enable) {
  CefRefPtr<CefDictionaryValue> payload = Payload();
  payload->SetInt(kErrorCode, errorCode);
  payload->SetBool(kBEnable, enable);
  Fire(event, payload);
}

}  // namespace

// ---- IOvStreamEvent ----

void StreamEventRelay::OnStreamAdded(OvRoomCore::IOvStream* stream) { Fire(kOnStreamAdded, MakeStreamRecord(stream)); }

void StreamEventRelay::OnStreamRemoved(int32_t type, uint32_t streamId) {
  // The callback may be empty and is then skipped; either way the page event fires after it.
  if (onStreamRemoved_) onStreamRemoved_(type, streamId);
  CefRefPtr<CefDictionaryValue> payload = Payload();
  // The type travels with the id because the engine's streams are looked up by both (type, id).
  payload->SetInt(kType, type);
  payload->SetDouble(kStreamId, streamId);
  Fire(kOnStreamRemoved, payload);
}

void StreamEventRelay::OnAssignVideoToHardwareResult(int32_t result, uint32_t streamId) {
  FireResultForStream(kOnAssignVideoToHardwareResult, result, streamId);
}

void StreamEventRelay::OnQueryVideoAssignedToHardwareResult(int32_t result, uint32_t streamId) {
  FireResultForStream(kOnQueryVideoAssignedToHardwareResult, result, streamId);
}

void StreamEventRelay::OnStartCarouselResult(int32_t result) { FireResult(kOnStartCarouselResult, result); }

void StreamEventRelay::OnStopCarouselResult(int32_t result) { FireResult(kOnStopCarouselResult, result); }

// Unlike the start and stop results, the status query adds the carousel status beside the result.
void StreamEventRelay::OnQueryCarouselStatusResult(int32_t result, int32_t status) {
  CefRefPtr<CefDictionaryValue> payload = Payload();
  payload->SetInt(kResult, result);
  payload->SetInt(kStatus, status);
  Fire(kOnQueryCarouselStatusResult, payload);
}

// ---- IOvVideoStreamEvent ----

void StreamEventRelay::OnVideoShareStarted(const char* deviceId, uint32_t streamId, bool succeed) {
  // Carries the device id as well as the stream id and outcome, so FireStreamOutcome does not fit
  // here.
  CefRefPtr<CefDictionaryValue> payload = Payload();
  payload->SetString(kDeviceId, Text(deviceId));
  payload->SetDouble(kStreamId, streamId);
  payload->SetBool(kSucceed, succeed);
  Fire(kOnVideoShareStarted, payload);
}

void StreamEventRelay::OnVideoShareStopped(uint32_t streamId, bool succeed) {
  FireStreamOutcome(kOnVideoShareStopped, streamId, succeed);
}

// An error report without an outcome flag: only the device and the stream that failed.
void StreamEventRelay::OnVideoShareError(const char* deviceId, uint32_t streamId) {
  CefRefPtr<CefDictionaryValue> payload = Payload();
  payload->SetString(kDeviceId, Text(deviceId));
  payload->SetDouble(kStreamId, streamId);
  Fire(kOnVideoShareError, payload);
}

void StreamEventRelay::OnVideoViewStarted(uint32_t streamId, bool succeed) {
  FireStreamOutcome(kOnVideoViewStarted, streamId, succeed);
}

void StreamEventRelay::OnViewResolutionChanged(uint32_t streamId, bool succeed) {
  FireStreamOutcome(kOnViewResolutionChanged, streamId, succeed);
}

void StreamEventRelay::OnImmersiveShareStarted(uint32_t streamId, bool succeed) {
  FireStreamOutcome(kOnImmersiveShareStarted, streamId, succeed);
}

void StreamEventRelay::OnImmersiveShareStopped(uint32_t streamId, bool succeed) {
  FireStreamOutcome(kOnImmersiveShareStopped, streamId, succeed);
}

// indexId is signed and stays an int; only unsigned values go in as doubles.
void StreamEventRelay::OnVideoDevicesIdMapChanged(const char* deviceId, int32_t indexId) {
  CefRefPtr<CefDictionaryValue> payload = Payload();
  payload->SetString(kDeviceId, Text(deviceId));
  payload->SetInt(kIndexId, indexId);
  Fire(kOnVideoDevicesIdMapChanged, payload);
}

// ---- IOvAudioStreamEvent ----

void StreamEventRelay::OnCallSuccess() { N2JCallbackHandler::Instance()->FireEvent(kOnCallSuccess, true); }

void StreamEventRelay::OnCallFailed(int32_t errorCode, const char* phoneNumber) {
  CefRefPtr<CefDictionaryValue> payload = Payload();
  payload->SetInt(kErrorCode, errorCode);
  payload->SetString(kPhoneNumber, Text(phoneNumber));
  Fire(kOnCallFailed, payload);
}

void StreamEventRelay::OnEnableHearInMuteResult(int32_t errorCode, bool enable) {
  FireSwitchResult(kOnEnableHeartInMuteResult, errorCode, enable);
}

void StreamEventRelay::OnEnableBroadcastToneResult(int32_t errorCode, bool enable) {
  FireSwitchResult(kOnEnableBroadcastToneResult, errorCode, enable);
}

// The status goes out as a bare int rather than in a dictionary; the cast selects FireEvent's int
// form.
void StreamEventRelay::OnSetPhoneUserHandUpStatus(int32_t status) {
  N2JCallbackHandler::Instance()->FireEvent(kOnSetPhoneUserHandUpStatus, static_cast<int>(status));
}

void StreamEventRelay::OnSpeakingStatus(uint32_t userId, bool speaking) {
  CefRefPtr<CefDictionaryValue> payload = Payload();
  // The user id is unsigned like the stream ids, so it too goes in as a double.
  payload->SetDouble(kUserId, userId);
  payload->SetBool(kSpeaking, speaking);
  Fire(kOnSpeakingStatus, payload);
}

void StreamEventRelay::OnShareSystemSound(bool sharing) {
  N2JCallbackHandler::Instance()->FireEvent(kOnShareSystemSound, sharing);
}

void StreamEventRelay::OnMicrophoneAccess(bool granted) {
  N2JCallbackHandler::Instance()->FireEvent(kOnMicrophoneAccess, granted);
}

// Like the hand-up status, the error code goes out bare as an int.
void StreamEventRelay::OnMuteFailed(int32_t errorCode) {
  N2JCallbackHandler::Instance()->FireEvent(kOnMuteFailed, static_cast<int>(errorCode));
}

}  // namespace OvRoom4CEF
