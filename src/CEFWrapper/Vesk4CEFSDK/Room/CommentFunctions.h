// The comment functions of the stream service: the comment layer over a camera or
// desktop share, and drawing, undo and laser pointers on a whiteboard.
//
// Registered by OvStreamServiceHandler under "OvRoom4CEF.StreamComment"
// (function, minimum parameter count):
//   OpenComment         "openComment"         2
//   CloseComment        "closeComment"        2
//   ShowComment         "showComment"         2
//   ClearPage           "clearPage"           3
//   AddGraffiti         "addGraffiti"         6
//   AddFigure           "addFigure"           3
//   DelFigure           "delFigure"           2
//   AddArrowLaser       "addArrowLaser"       3
//   DelArrowLaser       "delArrowLaser"       2
//   CleanUndoData       "cleanUndoData"       1
//   CanUndo             "canUndo"             1
//   Undo                "undo"                1
//   CanRedo             "canRedo"             1
//   Redo                "redo"                1
//   PullFigure          "pullFigure"          2
//   GetNextSerial       "getNextSerial"       0
//   UpdateLaserPointer  "updateLaserPointer"  3
//   DelLaserPointer     "delLaserPointer"     1
//   ResizePage          "resizePage"          4
//
// The first parameter is the stream id. Numbers are truncated to integers. Answers:
// without the engine's stream service (false); a missing stream (true, false);
// otherwise (true, the engine's value). UI thread only.
#pragma once

#include <cstddef>

#include "Vesk4CEFSDK/HandlerFunction.h"
#include "Vesk4CEFSDK/Room/StreamContext.h"

namespace OvRoom4CEF {

class CommentFunctions {
 public:
  // The most coordinates one graffiti stroke may carry (x and y count one each).
  static constexpr size_t kMaxGraffitiCoordinates = 1 << 16;

  // `context` outlives this object.
  explicit CommentFunctions(const StreamContext& context) : context_(context) {}
  CommentFunctions(const CommentFunctions&) = delete;
  CommentFunctions& operator=(const CommentFunctions&) = delete;

  // (streamId, type): the comment layer of the desktop share (type 2) or of the
  // camera stream (other types).
  PAGE_FUNCTION(OpenComment);
  PAGE_FUNCTION(CloseComment);
  PAGE_FUNCTION(ShowComment);
  // (streamId, pageId, option)
  PAGE_FUNCTION(ClearPage);
  // (streamId, pageId, color, style, width, points: list of numbers x0, y0, x1, y1...):
  // elements that are not numbers are skipped, a trailing unpaired coordinate is
  // dropped; a stroke that is not a list or is longer than kMaxGraffitiCoordinates
  // answers (true, false) without reaching the engine.
  PAGE_FUNCTION(AddGraffiti);
  // (streamId, graphicId, figure: string)
  PAGE_FUNCTION(AddFigure);
  // (streamId, figureId)
  PAGE_FUNCTION(DelFigure);
  // (streamId, graphicId, data: string)
  PAGE_FUNCTION(AddArrowLaser);
  // (streamId, graphicId)
  PAGE_FUNCTION(DelArrowLaser);
  // (streamId)
  PAGE_FUNCTION(CleanUndoData);
  PAGE_FUNCTION(CanUndo);
  PAGE_FUNCTION(Undo);
  PAGE_FUNCTION(CanRedo);
  PAGE_FUNCTION(Redo);
  // (streamId, pageId): the figures arrive later as "onAddFigure".
  PAGE_FUNCTION(PullFigure);
  // (): answers a number.
  PAGE_FUNCTION(GetNextSerial);
  // (streamId, x, y)
  PAGE_FUNCTION(UpdateLaserPointer);
  // (streamId)
  PAGE_FUNCTION(DelLaserPointer);
  // (streamId, pageId, width, height)
  PAGE_FUNCTION(ResizePage);

 private:
  const StreamContext& context_;
};

}  // namespace OvRoom4CEF
