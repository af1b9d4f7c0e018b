// Turns the engine's figure, laser-pointer and comment-layer notifications into page
// events: "onAddFigure" (one figure record, or {"figures": [records]}), "onClear",
// "onDelFigure", "onUpdateLaserPointer", "onDeleteLaserPointer", "onOpened",
// "onClosed", "onResize", "onCanUndoChanged" and "onCanRedoChanged".
//
// OvStreamServiceHandler attaches it to the engine's stream service
// (SetCommentEventHandler) and detaches it before it goes. UI thread only.
#pragma once

#include "Vesk4CEFSDK/Room/StreamContext.h"
#include "vesk/engine/IOvStreamEvent.h"

namespace OvRoom4CEF {

class CommentEventRelay final : public OvRoomCore::IOvCommentEvent {
 public:
  // `context` outlives this object.
  explicit CommentEventRelay(const StreamContext& context) : context_(context) {}
  CommentEventRelay(const CommentEventRelay&) = delete;
  CommentEventRelay& operator=(const CommentEventRelay&) = delete;

  void OnAddFigure(const OvRoomCore::OvFigure& figure) override;
  void OnAddFigures(const std::vector<OvRoomCore::OvFigure>& figures) override;
  void OnClear(int32_t pageId, uint32_t streamId) override;
  void OnDelFigure(uint32_t streamId, const std::vector<int32_t>& figureIds) override;
  void OnUpdateLaserPointer(uint32_t streamId, uint32_t userId) override;
  void OnDeleteLaserPointer(uint32_t streamId, uint32_t userId) override;
  // A failed opening is logged and fires nothing.
  void OnCommentOpened(bool succeed, uint32_t streamId, uint32_t operatorId, int32_t pageWidth,
                       int32_t pageHeight) override;
  void OnCommentClosed(uint32_t streamId) override;
  void OnResize(int32_t pageId, uint32_t streamId, int32_t width, int32_t height) override;
  void OnCanUndoChanged(uint32_t streamId, bool canUndo) override;
  void OnCanRedoChanged(uint32_t streamId, bool canRedo) override;

 private:
  const StreamContext& context_;
};

}  // namespace OvRoom4CEF
