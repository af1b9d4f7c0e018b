// The rects a composition view lays out, its layout observer, and the step every view
// takes when its div moves. The view guards its `ViewLayout` with its own lock; the
// observer is always called with that lock released, since it may call into the view.
//
//   std::lock_guard<std::mutex> lock(lock_);
//   if (MoveViewRect(divId_, rect, layout_.view, dirty)) lay out again;
//   ...
//   layout_.Notify(lock_, observer);      // later, without the lock
#pragma once

#include <mutex>
#include <string>

#include "vesk/composition/IDivVideoView.h"
#include "vesk/composition/RenderTypes.h"

namespace vesksdk {

struct LayoutRects {
  RenderRect view;     // the div, in window pixels
  RenderRect draw;     // where the picture is drawn
  RenderRect cut;      // the part of the picture that is drawn
  RenderRect picture;  // the whole picture
};

// Calls `observer` with the four rects in its order: view, draw, cut, picture.
void ReportLayout(const ViewLayoutObserver& observer, const LayoutRects& rects);

// Takes `rect` as the view rect `view`, logging a change (an origin off the window as
// invalid); `dirty` receives the area to repaint. True when the rect changed.
bool MoveViewRect(const std::string& divId, const RenderRect& rect, RenderRect& view, RenderRect& dirty);

struct ViewLayout : LayoutRects {
  ViewLayoutObserver observer;

  // Installs `next` under `lock`, then tells the replaced observer it is detached and
  // reports the current rects to `next`.
  void SetObserver(std::mutex& lock, ViewLayoutObserver next);
  // Reports the rects, copied under `lock`, to `to`.
  void Notify(std::mutex& lock, const ViewLayoutObserver& to) const;
};

}  // namespace vesksdk
