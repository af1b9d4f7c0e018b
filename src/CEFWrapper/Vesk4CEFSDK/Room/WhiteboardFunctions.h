// The whiteboard functions of the stream service: sharing, pages and attributes.
// Recording the page into a whiteboard is WhiteboardRecorder's.
//
// Registered by OvStreamServiceHandler under "OvRoom4CEF.WhiteboardStream"
// (function, minimum parameter count):
//   StartShare               "startShare"               3
//   StartShareWithAttribute  "startShareWithAttribute"  4
//   StopShare                "stopShare"                1
//   TurnToPage               "turnToPage"               2
//   AddPage                  "addPage"                  3
//   RemovePage               "removePage"               2
//   GetPageCount             "getPageCount"             1
//   GetCurrentPageId         "getCurrentPageId"         1
//   RecordUserHead           "recordUserHead"           5
//   UpdateAttribute          "updateAttribute"          3
//   GetCurrentAttribute      "getCurrentAttribute"      1
//
// Numbers are truncated to integers. Answers: without the engine's stream service
// (false); a missing whiteboard (true, false); otherwise (true, the engine's value).
// UI thread only.
#pragma once

#include "Vesk4CEFSDK/HandlerFunction.h"
#include "Vesk4CEFSDK/Room/StreamContext.h"

namespace OvRoom4CEF {

class WhiteboardFunctions {
 public:
  // `context` outlives this object.
  explicit WhiteboardFunctions(const StreamContext& context) : context_(context) {}
  WhiteboardFunctions(const WhiteboardFunctions&) = delete;
  WhiteboardFunctions& operator=(const WhiteboardFunctions&) = delete;

  // (kind, a, b): the local whiteboard (id 0) starts sharing.
  PAGE_FUNCTION(StartShare);
  // (kind, a, b, attribute: string): the local whiteboard starts sharing.
  PAGE_FUNCTION(StartShareWithAttribute);
  // (streamId)
  PAGE_FUNCTION(StopShare);
  // (streamId, pageId)
  PAGE_FUNCTION(TurnToPage);
  // (streamId, pageWidth, pageHeight)
  PAGE_FUNCTION(AddPage);
  // (streamId, pageId)
  PAGE_FUNCTION(RemovePage);
  // (streamId): answers a number.
  PAGE_FUNCTION(GetPageCount);
  PAGE_FUNCTION(GetCurrentPageId);
  // (streamId, a, b, c, text: string)
  PAGE_FUNCTION(RecordUserHead);
  // (streamId, value, attribute: string)
  PAGE_FUNCTION(UpdateAttribute);
  // (streamId): answers the attribute text.
  PAGE_FUNCTION(GetCurrentAttribute);

 private:
  const StreamContext& context_;
};

}  // namespace OvRoom4CEF
