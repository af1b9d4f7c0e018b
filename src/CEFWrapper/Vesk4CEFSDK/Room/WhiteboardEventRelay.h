// Turns the engine's whiteboard notifications into page events:
// "onWhiteboardInstanceAdded", "onWhiteboardWiteAttributeInstanceAdded",
// "onWhiteboardInstanceRemoved", "onWhiteboardInstanceAttributeUpdated",
// "onPageAdded", "onPageRemoved" and "onTurnToPage". A removed whiteboard also ends
// a recording into it.
//
// OvStreamServiceHandler attaches it to the engine's stream service
// (SetWhiteboardStreamEventHandler) and detaches it before it goes. UI thread only.
#pragma once

#include "vesk/engine/IOvStreamEvent.h"

namespace OvRoom4CEF {

class WhiteboardRecorder;

class WhiteboardEventRelay final : public OvRoomCore::IOvWhiteboardStreamEvent {
 public:
  // `recorder` outlives this object.
  explicit WhiteboardEventRelay(WhiteboardRecorder& recorder) : recorder_(recorder) {}
  WhiteboardEventRelay(const WhiteboardEventRelay&) = delete;
  WhiteboardEventRelay& operator=(const WhiteboardEventRelay&) = delete;

  void OnWhiteboardInstanceAdded(OvRoomCore::IOvWhiteboardStream* whiteboard) override;
  void OnWhiteboardWiteAttributeInstanceAdded(OvRoomCore::IOvWhiteboardStream* whiteboard) override;
  void OnWhiteboardInstanceRemoved(uint32_t streamId) override;
  void OnWhiteboardInstanceAttributeUpdated(uint32_t streamId, const char* attribute) override;
  void OnPageAdded(int32_t status, uint32_t operatorId, uint32_t streamId, int32_t pageId, int32_t pageWidth,
                   int32_t pageHeight) override;
  void OnPageRemoved(int32_t status, uint32_t operatorId, uint32_t streamId, int32_t pageId) override;
  void OnTurnToPage(int32_t status, uint32_t operatorId, uint32_t streamId, int32_t pageId) override;

 private:
  WhiteboardRecorder& recorder_;
};

}  // namespace OvRoom4CEF
