// Records a page into a whiteboard: while recording, every picture of the page that a
// composition window receives is handed to the whiteboard stream as a recorded frame.
//
// Registered by OvStreamServiceHandler under "OvRoom4CEF.WhiteboardStream"
// (function, minimum parameter count):
//   StartRecordWhiteboard  "startRecordWhiteboard"  2
//   StopRecordWhiteboard   "stopRecordWhiteboard"   0
// The stream service's owner calls `ForgetWhiteboard` when the engine reports that a
// whiteboard went away (stream removed, whiteboard instance removed).
//
//   recorder.StartRecordWhiteboard(["main", 7]) -> page pictures of window "main" go
//   to whiteboard 7 until stopRecordWhiteboard, the next recording, the whiteboard's
//   removal or the recorder's destruction.
//
// Guarantees:
// - At most one page-data callback is registered at a time: a new recording first
//   unregisters the previous one.
// - The whiteboard is never used after the engine freed it. The callback reaches the
//   whiteboard only through a shared frame sink, under the sink's lock; the recorder
//   detaches the sink (on the UI thread, under the same lock) before it lets go of a
//   whiteboard: on stop, on a new recording, on `ForgetWhiteboard` and on
//   destruction. A callback still running while a window drops it finds the sink
//   detached and hands nothing on. The engine reports a removal only after freeing
//   the whiteboard, so a picture fed on the UI thread first checks with the engine
//   that the group still names the same whiteboard. (Pictures fed on another thread
//   cannot ask the engine; they are safe as far as the engine keeps a removed
//   whiteboard alive until its removal is reported.)
// - The window is looked up by name on every use, so a window removed meanwhile is
//   simply not found: stopping then only clears the recording state.
// Threads: page functions, `ForgetWhiteboard` and destruction on the UI thread; the
// page-data callback on the thread that feeds the window's page pixels.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "Vesk4CEFSDK/HandlerFunction.h"
#include "Vesk4CEFSDK/Room/StreamContext.h"

namespace vesksdk {
class IRenderWndMgr;
}

namespace OvRoom4CEF {

class WhiteboardRecorder {
 public:
  // `context` outlives this object; windows are looked up in `windows` (the
  // process-wide registry when null).
  explicit WhiteboardRecorder(const StreamContext& context, vesksdk::IRenderWndMgr* windows = nullptr);
  ~WhiteboardRecorder();
  WhiteboardRecorder(const WhiteboardRecorder&) = delete;
  WhiteboardRecorder& operator=(const WhiteboardRecorder&) = delete;

  // (windowName: string, groupId: number): answers the whiteboard's start verdict;
  // (true, false) for an unknown window or whiteboard, or group 0.
  PAGE_FUNCTION(StartRecordWhiteboard);
  // (): stops the recording; answers the whiteboard's stop verdict, (true, false)
  // when the whiteboard is gone.
  PAGE_FUNCTION(StopRecordWhiteboard);

  // The engine dropped whiteboard `streamId`: a recording into it ends here.
  void ForgetWhiteboard(uint32_t streamId);

  bool recording() const { return recordCallbackId_ != 0; }

  // Shared between the recorder and the page-data callback; defined in the source.
  class FrameSink;

 private:
  // Unregisters the callback from its window (when the window still exists), detaches
  // the sink and clears the recording state.
  void EndRecording(const char* unregisterLogText);

  const StreamContext& context_;
  vesksdk::IRenderWndMgr* const windows_;
  std::string recordWindowName_;
  uint32_t recordCallbackId_ = 0;  // 0: no recording
  uint32_t recordGroupId_ = 0;
  std::shared_ptr<FrameSink> sink_;  // the current recording's, null without one
};

}  // namespace OvRoom4CEF
