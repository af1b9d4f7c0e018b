// Turns the engine's stream, camera-stream and voice notifications into page events.
//
// Attached by the stream service handler to the meeting's stream service for the
// handler's life. The engine calls it on the UI thread, where the page-event registry
// lives, so it fires straight away.
//
// Events and their payloads ("CallbackData"):
//   onStreamAdded: a stream record; onStreamRemoved: "type", "streamId";
//   onAssignVideoToHardwareResult, onQueryVideoAssignedToHardwareResult: "result", "streamId";
//   onStartCarouselResult, onStopCarouselResult: "result";
//   onQueryCarouselStatusResult: "result", "status";
//   onVideoShareStarted: "deviceId", "streamId", "succeed"; onVideoShareStopped,
//   onVideoViewStarted, onViewResolutionChanged, onImmersiveShareStarted,
//   onImmersiveShareStopped: "streamId", "succeed"; onVideoShareError: "deviceId",
//   "streamId"; onVideoDevicesIdMapChanged: "deviceId", "indexId";
//   onCallSuccess: true; onCallFailed: "errorCode", "phoneNumber";
//   onEnableHeartInMuteResult, onEnableBroadcastToneResult: "errorCode", "bEnable";
//   onSetPhoneUserHandUpStatus: the status; onSpeakingStatus: "userId", "speaking";
//   onShareSystemSound, onMicrophoneAccess: the flag; onMuteFailed: the error code.
#pragma once

#include <cstdint>
#include <functional>
#include <utility>

#include "vesk/engine/IOvStreamEvent.h"

namespace OvRoom4CEF {

class StreamEventRelay final : public OvRoomCore::IOvStreamEvent,
                               public OvRoomCore::IOvVideoStreamEvent,
                               public OvRoomCore::IOvAudioStreamEvent {
 public:
  // Told of every removed stream before the page is, so that what still uses it can
  // let go first.
  using StreamRemoved = std::function<void(int32_t type, uint32_t streamId)>;

  explicit StreamEventRelay(StreamRemoved onStreamRemoved) : onStreamRemoved_(std::move(onStreamRemoved)) {}
  StreamEventRelay(const StreamEventRelay&) = delete;
  StreamEventRelay& operator=(const StreamEventRelay&) = delete;

  // IOvStreamEvent
  void OnStreamAdded(OvRoomCore::IOvStream* stream) override;
  void OnStreamRemoved(int32_t type, uint32_t streamId) override;
  void OnAssignVideoToHardwareResult(int32_t result, uint32_t streamId) override;
  void OnQueryVideoAssignedToHardwareResult(int32_t result, uint32_t streamId) override;
  void OnStartCarouselResult(int32_t result) override;
  void OnStopCarouselResult(int32_t result) override;
  void OnQueryCarouselStatusResult(int32_t result, int32_t status) override;

  // IOvVideoStreamEvent
  void OnVideoShareStarted(const char* deviceId, uint32_t streamId, bool succeed) override;
  void OnVideoShareStopped(uint32_t streamId, bool succeed) override;
  void OnVideoShareError(const char* deviceId, uint32_t streamId) override;
  void OnVideoViewStarted(uint32_t streamId, bool succeed) override;
  void OnViewResolutionChanged(uint32_t streamId, bool succeed) override;
  void OnImmersiveShareStarted(uint32_t streamId, bool succeed) override;
  void OnImmersiveShareStopped(uint32_t streamId, bool succeed) override;
  void OnVideoDevicesIdMapChanged(const char* deviceId, int32_t indexId) override;

  // IOvAudioStreamEvent
  void OnCallSuccess() override;
  void OnCallFailed(int32_t errorCode, const char* phoneNumber) override;
  void OnEnableHearInMuteResult(int32_t errorCode, bool enable) override;
  void OnEnableBroadcastToneResult(int32_t errorCode, bool enable) override;
  void OnSetPhoneUserHandUpStatus(int32_t status) override;
  void OnSpeakingStatus(uint32_t userId, bool speaking) override;
  void OnShareSystemSound(bool sharing) override;
  void OnMicrophoneAccess(bool granted) override;
  void OnMuteFailed(int32_t errorCode) override;

 private:
  const StreamRemoved onStreamRemoved_;
};

}  // namespace OvRoom4CEF
