// The host's side of one composition window: how the window asks to be painted.
//
// Given by the host to `IRenderWndMgr::AddRenderWnd`; the window keeps the pointer
// until `IBrowserRenderWnd::onClose`. The host keeps the object alive until then.
#pragma once

#include <cstdint>

#include "vesk/composition/RenderTypes.h"

namespace vesksdk {

class IRenderWndHost {
 public:
  // Asks the host to repaint `rect` of the window soon (through `OnPaint`). Called
  // from the window's render thread and from page-call threads: the host must only
  // record the request and post the paint to its UI thread. `erase` is always 0.
  virtual void Invalidate(int32_t erase, const RenderRect& rect) = 0;  // 0
  // The first page-data consumer registered (`IBrowserRenderWnd::RegisterDataCallback`);
  // the host should feed the page's pixels from now on. Page-call thread.
  virtual void OnDataConsumerAttached() = 0;  // 1

 protected:
  ~IRenderWndHost() = default;  // owned by the host
};

}  // namespace vesksdk
