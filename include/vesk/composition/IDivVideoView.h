// One view of a composition window: a stream, a still picture or the immersive
// layout drawn into one div of the page.
//
// Views belong to their window; a pointer handed out by the window stays valid until
// the view is removed and the window's paint has erased it.
#pragma once

#include <cstdint>
#include <functional>

#include "vesk/composition/RenderTypes.h"

namespace vesksdk {

class IMemeoryRender;
class IRender;

// Kinds reported to a layout observer.
enum ViewLayoutKind : int32_t {
  kLayoutDetached = 0,  // the observer was replaced (empty rect)
  kLayoutViewRect = 1,
  kLayoutCutRect = 2,
  kLayoutDrawRect = 3,
  kLayoutPictureRect = 4,
};

// Receives the view's rects; called on the thread that lays the view out.
using ViewLayoutObserver = std::function<void(int32_t kind, const RenderRect& rect)>;

class IDivVideoView {
 public:
  // Any thread. The div id; valid while the view lives.
  virtual const char* GetName() = 0;  // 0
  // Where the div lies, in window pixels. Host's UI thread (the render process's
  // report of the div) or page-call thread.
  virtual void UpdateRect(const RenderRect& rect) = 0;  // 1
  // Page-call thread, like 2 to 4 and 8 to 10.
  virtual void UpdateStrechType(int32_t stretchType, double percent) = 0;  // 2
  virtual void UpdateDivScroll(double x, double y) = 0;                    // 3
  // `render` is the frame source the view shows (may be null).
  virtual void UpdateAttribute(IMemeoryRender* render, int32_t streamType, int32_t stretchType,
                               uint32_t bgColor) = 0;  // 4
  virtual void Reserved5() {}                          // 5
  // Host's UI thread, inside `IBrowserRenderWnd::OnPaint`; `context` is the paint's,
  // forwarded untouched.
  virtual void Draw(IRender* render, void* context, float scale) = 0;  // 6
  // Releases the view's photos; the next paint makes them again. Host's UI thread.
  virtual void ClearRenderResource() = 0;  // 7
  // Replaces the still picture (32-bit pixels, `size` bytes).
  virtual void UpdatePicData(int32_t width, int32_t height, const uint8_t* pixels, uint32_t size) = 0;  // 8
  // Installs `observer` (an empty one removes it); see `ViewLayoutKind`.
  virtual void SetLayoutObserver(ViewLayoutObserver observer) = 0;  // 9
  virtual void SetGreenBorder(bool enabled, int32_t width, uint32_t colour) = 0;  // 10

 protected:
  ~IDivVideoView() = default;  // owned by the window
};

}  // namespace vesksdk
