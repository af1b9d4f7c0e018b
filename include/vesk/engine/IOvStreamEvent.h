// Listeners of the meeting's streams, attached through IOvStreamService.
//
// Threads: every notification is called on the thread that created the meeting
// group (the browser UI thread). Stream ids are the engine's; `result` and `status`
// values are the engine's codes.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace OvRoomCore {

class IOvStream;
class IOvWhiteboardStream;

// One drawn figure of a whiteboard or comment layer.
struct OvFigure {
  uint32_t streamId = 0;
  int32_t type = 0;
  int32_t figureId = 0;
  uint32_t userId = 0;
  int32_t pageId = 0;
  std::string data;
  uint32_t color = 0;
  int32_t style = 0;
  int32_t width = 0;
  std::vector<int32_t> points;  // x0, y0, x1, y1, ...
};

// Streams coming and going, hardware assignment and carousel.
class IOvStreamEvent {
 public:
  // The stream is valid during the call.
  virtual void OnStreamAdded(IOvStream* stream) = 0;
  virtual void OnStreamRemoved(int32_t type, uint32_t streamId) = 0;
  virtual void OnAssignVideoToHardwareResult(int32_t result, uint32_t streamId) = 0;
  virtual void OnQueryVideoAssignedToHardwareResult(int32_t result, uint32_t streamId) = 0;
  virtual void OnStartCarouselResult(int32_t result) = 0;
  virtual void OnStopCarouselResult(int32_t result) = 0;
  virtual void OnQueryCarouselStatusResult(int32_t result, int32_t status) = 0;

 protected:
  ~IOvStreamEvent() = default;
};

// Camera shares and views.
class IOvVideoStreamEvent {
 public:
  virtual void OnVideoShareStarted(const char* deviceId, uint32_t streamId, bool succeed) = 0;
  virtual void OnVideoShareStopped(uint32_t streamId, bool succeed) = 0;
  virtual void OnVideoShareError(const char* deviceId, uint32_t streamId) = 0;
  virtual void OnVideoViewStarted(uint32_t streamId, bool succeed) = 0;
  virtual void OnViewResolutionChanged(uint32_t streamId, bool succeed) = 0;
  virtual void OnImmersiveShareStarted(uint32_t streamId, bool succeed) = 0;
  virtual void OnImmersiveShareStopped(uint32_t streamId, bool succeed) = 0;
  virtual void OnVideoDevicesIdMapChanged(const char* deviceId, int32_t indexId) = 0;

 protected:
  ~IOvVideoStreamEvent() = default;
};

// Voice: phone calls, mute and system sound.
class IOvAudioStreamEvent {
 public:
  virtual void OnCallSuccess() = 0;
  virtual void OnCallFailed(int32_t errorCode, const char* phoneNumber) = 0;
  virtual void OnEnableHearInMuteResult(int32_t errorCode, bool enable) = 0;
  virtual void OnEnableBroadcastToneResult(int32_t errorCode, bool enable) = 0;
  virtual void OnSetPhoneUserHandUpStatus(int32_t status) = 0;
  virtual void OnSpeakingStatus(uint32_t userId, bool speaking) = 0;
  virtual void OnShareSystemSound(bool sharing) = 0;
  virtual void OnMicrophoneAccess(bool granted) = 0;
  virtual void OnMuteFailed(int32_t errorCode) = 0;

 protected:
  ~IOvAudioStreamEvent() = default;
};

// Desktop share.
class IOvDesktopStreamEvent {
 public:
  virtual void OnDesktopShareStarted(int32_t result, uint32_t operatorId, uint32_t streamId, int32_t shareType,
                                     uint32_t shareId) = 0;
  virtual void OnDesktopShareStopped(uint32_t streamId) = 0;
  virtual void OnDesktopShareStopFailed(int32_t result, uint32_t ownerId, uint32_t streamId) = 0;
  virtual void OnDesktopDeviceStatus(uint32_t streamId, int32_t status) = 0;
  virtual void OnDesktopShareRect(uint32_t streamId, int32_t left, int32_t top, int32_t width, int32_t height) = 0;
  virtual void OnDesktopViewSize(uint32_t streamId, int32_t width, int32_t height) = 0;

 protected:
  ~IOvDesktopStreamEvent() = default;
};

// Share-wide state.
class IOvShareEvent {
 public:
  virtual void OnRobShareStatus(int32_t status) = 0;
  virtual void OnInstanceHidden(uint32_t streamId, bool isHidden) = 0;

 protected:
  ~IOvShareEvent() = default;
};

// Whiteboard instances and pages.
class IOvWhiteboardStreamEvent {
 public:
  // The whiteboard is valid during the call.
  virtual void OnWhiteboardInstanceAdded(IOvWhiteboardStream* whiteboard) = 0;
  virtual void OnWhiteboardWiteAttributeInstanceAdded(IOvWhiteboardStream* whiteboard) = 0;
  virtual void OnWhiteboardInstanceRemoved(uint32_t streamId) = 0;
  virtual void OnWhiteboardInstanceAttributeUpdated(uint32_t streamId, const char* attribute) = 0;
  virtual void OnPageAdded(int32_t status, uint32_t operatorId, uint32_t streamId, int32_t pageId, int32_t pageWidth,
                           int32_t pageHeight) = 0;
  virtual void OnPageRemoved(int32_t status, uint32_t operatorId, uint32_t streamId, int32_t pageId) = 0;
  virtual void OnTurnToPage(int32_t status, uint32_t operatorId, uint32_t streamId, int32_t pageId) = 0;

 protected:
  ~IOvWhiteboardStreamEvent() = default;
};

// Figures, laser pointers and the comment layer of whiteboards and shares.
class IOvCommentEvent {
 public:
  virtual void OnAddFigure(const OvFigure& figure) = 0;
  virtual void OnAddFigures(const std::vector<OvFigure>& figures) = 0;
  virtual void OnClear(int32_t pageId, uint32_t streamId) = 0;
  virtual void OnDelFigure(uint32_t streamId, const std::vector<int32_t>& figureIds) = 0;
  virtual void OnUpdateLaserPointer(uint32_t streamId, uint32_t userId) = 0;
  virtual void OnDeleteLaserPointer(uint32_t streamId, uint32_t userId) = 0;
  virtual void OnCommentOpened(bool succeed, uint32_t streamId, uint32_t operatorId, int32_t pageWidth,
                               int32_t pageHeight) = 0;
  virtual void OnCommentClosed(uint32_t streamId) = 0;
  virtual void OnResize(int32_t pageId, uint32_t streamId, int32_t width, int32_t height) = 0;
  virtual void OnCanUndoChanged(uint32_t streamId, bool canUndo) = 0;
  virtual void OnCanRedoChanged(uint32_t streamId, bool canRedo) = 0;

 protected:
  ~IOvCommentEvent() = default;
};

}  // namespace OvRoomCore
