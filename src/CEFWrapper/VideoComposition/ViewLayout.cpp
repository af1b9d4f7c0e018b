/*
 * Applies a div's new rect to its view and hands a view's rects to its observers. SetObserver and
 * Notify hold the caller's lock only to swap the observer or copy the rects, and call observers
 * after releasing it.
 */
#include "VideoComposition/ViewLayout.h"

#include <algorithm>
#include <utility>

#include <glog/logging.h>

namespace vesksdk {

void ReportLayout(const ViewLayoutObserver& observer, const LayoutRects& rects) {
  observer(kLayoutViewRect, rects.view);
  observer(kLayoutDrawRect, rects.draw);
  observer(kLayoutCutRect, rects.cut);
  observer(kLayoutPictureRect, rects.picture);
}

bool MoveViewRect(const std::string& divId, const RenderRect& rect, RenderRect& view, RenderRect& dirty) {
  const RenderRect old = view;
  // Smaller origin and larger size of the two rects, set even when nothing changed: old
  // {10,10,100,50} and new {20,0,80,60} give {10,0,100,60}.
  dirty = {std::min(old.left, rect.left), std::min(old.top, rect.top), std::max(old.width, rect.width),
           std::max(old.height, rect.height)};
  if (rect == old) return false;
  // A negative origin is only logged; the rect is still taken.
  if (rect.left < 0 || rect.top < 0) {
    LOG(WARNING) << "div id: " << divId << " rect is invalidate";
  } else {
    LOG(INFO) << "div id: " << divId << " div rect m_nTop: " << rect.top << " rect m_nLeft: " << rect.left
              << " rect width: " << rect.width << " rect height: " << rect.height;
  }
  view = rect;
  return true;
}

void ViewLayout::SetObserver(std::mutex& lock, ViewLayoutObserver next) {
  ViewLayoutObserver old;
  {
    std::lock_guard<std::mutex> guard(lock);
    old = std::exchange(observer, next);
  }
  // The replaced observer hears of its detachment only after the lock is released.
  if (old) old(kLayoutDetached, RenderRect{});
  if (next) Notify(lock, next);
}

void ViewLayout::Notify(std::mutex& lock, const ViewLayoutObserver& to) const {
  LayoutRects rects;
  {
    std::lock_guard<std::mutex> guard(lock);
    // Copies only the four rects, not the observer.
    rects = *this;
  }
  ReportLayout(to, rects);
}

}  // namespace vesksdk
