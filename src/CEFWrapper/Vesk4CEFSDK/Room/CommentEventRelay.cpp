/*
 * Turns the engine's comment and whiteboard callbacks into named page events. Each handler builds
 * a payload, either with EventPayload's chained setters or as a figure record from FigureRecord,
 * and hands it to Fire with an event name. Stream, user and operator ids go in as unsigned values,
 * while page ids and sizes go in as signed ones. A failed open is only logged and sends nothing.
 */
#include "Vesk4CEFSDK/Room/CommentEventRelay.h"

#include <glog/logging.h>

#include "Vesk4CEFSDK/Room/EventPayload.h"

namespace OvRoom4CEF {
namespace {

// Event names the page listens for; onAddFigure is shared by two callbacks.
const char kOnAddFigure[] = "onAddFigure";
const char kOnClear[] = "onClear";
const char kOnDelFigure[] = "onDelFigure";
const char kOnUpdateLaserPointer[] = "onUpdateLaserPointer";
const char kOnDeleteLaserPointer[] = "onDeleteLaserPointer";
const char kOnOpened[] = "onOpened";
const char kOnClosed[] = "onClosed";
const char kOnResize[] = "onResize";
const char kOnCanUndoChanged[] = "onCanUndoChanged";
const char kOnCanRedoChanged[] = "onCanRedoChanged";

// Payload keys; renaming one breaks any page that reads it.
const char kFigures[] = "figures";
const char kFigureIds[] = "figureIds";
const char kStreamId[] = "streamId";
const char kPageId[] = "pageId";
const char kUserId[] = "userId";
const char kOperatorId[] = "operatorId";
const char kPageWidth[] = "pageWidth";
const char kPageHeight[] = "pageHeight";
const char kWidth[] = "width";
const char kHeight[] = "height";
const char kCanUndo[] = "canUndo";
const char kCanRedo[] = "canRedo";

}  // namespace

// A single figure is sent as its record itself, not wrapped in a list.
void CommentEventRelay::OnAddFigure(const OvRoomCore::OvFigure& figure) { Fire(kOnAddFigure, FigureRecord(figure)); }

// Shares the onAddFigure name with the single-figure form but sends {"figures": [...]}, so a
// listener has to handle both shapes. The list keeps the engine's order, with entry i at index i,
// and an empty vector sends an empty list.
void CommentEventRelay::OnAddFigures(const std::vector<OvRoomCore::OvFigure>& figures) {
  CefRefPtr<CefListValue> records = CefListValue::Create();
  for (size_t i = 0; i < figures.size(); ++i) records->SetDictionary(i, FigureRecord(figures[i]));
  Fire(kOnAddFigure, EventPayload().List(kFigures, records));
}

void CommentEventRelay::OnClear(int32_t pageId, uint32_t streamId) {
  Fire(kOnClear, EventPayload().Int(kPageId, pageId).UInt(kStreamId, streamId));
}

// The ids go as a list in the order given, e.g. {"streamId": 5, "figureIds": [3, 8]}.
void CommentEventRelay::OnDelFigure(uint32_t streamId, const std::vector<int32_t>& figureIds) {
  Fire(kOnDelFigure, EventPayload().UInt(kStreamId, streamId).List(kFigureIds, IntList(figureIds)));
}

void CommentEventRelay::OnUpdateLaserPointer(uint32_t streamId, uint32_t userId) {
  Fire(kOnUpdateLaserPointer, EventPayload().UInt(kStreamId, streamId).UInt(kUserId, userId));
}

void CommentEventRelay::OnDeleteLaserPointer(uint32_t streamId, uint32_t userId) {
  Fire(kOnDeleteLaserPointer, EventPayload().UInt(kStreamId, streamId).UInt(kUserId, userId));
}

void CommentEventRelay::OnCommentOpened(bool succeed, uint32_t streamId, uint32_t operatorId, int32_t pageWidth,
                                        int32_t pageHeight) {
  // A failed open sends no onOpened event, so pages see only successful opens; the log line
  // records the operator and the stream.
  if (!succeed) {
    LOG(INFO) << context_.logPrefix << "OnDesktopCommentOpened failed: " << succeed << ", operatorId: " << operatorId
              << ", desktop streamId: " << streamId;
    return;
  }
  // A successful open carries the stream, the operator and the page size in one payload.
  Fire(kOnOpened, EventPayload()
                      .UInt(kStreamId, streamId)
                      .UInt(kOperatorId, operatorId)
                      .Int(kPageWidth, pageWidth)
                      .Int(kPageHeight, pageHeight));
}

void CommentEventRelay::OnCommentClosed(uint32_t streamId) { Fire(kOnClosed, EventPayload().UInt(kStreamId, streamId)); }

void CommentEventRelay::OnResize(int32_t pageId, uint32_t streamId, int32_t width, int32_t height) {
  Fire(kOnResize,
       EventPayload().Int(kPageId, pageId).UInt(kStreamId, streamId).Int(kWidth, width).Int(kHeight, height));
}

// Undo and redo changes are separate events with one boolean each, canUndo or canRedo, never both
// in one payload.
void CommentEventRelay::OnCanUndoChanged(uint32_t streamId, bool canUndo) {
  Fire(kOnCanUndoChanged, EventPayload().UInt(kStreamId, streamId).Bool(kCanUndo, canUndo));
}

void CommentEventRelay::OnCanRedoChanged(uint32_t streamId, bool canRedo) {
  Fire(kOnCanRedoChanged, EventPayload().UInt(kStreamId, streamId).Bool(kCanRedo, canRedo));
}

}  // namespace OvRoom4CEF
