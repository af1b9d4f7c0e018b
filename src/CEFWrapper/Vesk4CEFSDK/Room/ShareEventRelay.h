// Turns the engine's desktop-share and share-wide notifications into page events:
// "onDesktopShareStarted", "onDesktopShareStopped", "onDesktopShareStopFailed",
// "onDesktopDeviceStatus", "onDesktopShareRect", "onDesktopViewSize",
// "onRobShareStatus" and "onInstanceHidden".
//
// OvStreamServiceHandler attaches it to the engine's stream service
// (SetDesktopStreamEventHandler, SetShareEventHandler) and detaches it before it goes.
// UI thread only.
#pragma once

#include "Vesk4CEFSDK/Room/StreamContext.h"
#include "vesk/engine/IOvStreamEvent.h"

namespace OvRoom4CEF {

class ShareEventRelay final : public OvRoomCore::IOvDesktopStreamEvent, public OvRoomCore::IOvShareEvent {
 public:
  // `context` outlives this object.
  explicit ShareEventRelay(const StreamContext& context) : context_(context) {}
  ShareEventRelay(const ShareEventRelay&) = delete;
  ShareEventRelay& operator=(const ShareEventRelay&) = delete;

  // IOvDesktopStreamEvent
  void OnDesktopShareStarted(int32_t result, uint32_t operatorId, uint32_t streamId, int32_t shareType,
                             uint32_t shareId) override;
  void OnDesktopShareStopped(uint32_t streamId) override;
  void OnDesktopShareStopFailed(int32_t result, uint32_t ownerId, uint32_t streamId) override;
  void OnDesktopDeviceStatus(uint32_t streamId, int32_t status) override;
  void OnDesktopShareRect(uint32_t streamId, int32_t left, int32_t top, int32_t width, int32_t height) override;
  void OnDesktopViewSize(uint32_t streamId, int32_t width, int32_t height) override;

  // IOvShareEvent
  void OnRobShareStatus(int32_t status) override;
  void OnInstanceHidden(uint32_t streamId, bool isHidden) override;

 private:
  const StreamContext& context_;
};

}  // namespace OvRoom4CEF
