/*
 * Coalesces repaint requests: Invalidate sets an atomic pending flag and posts one weakly held
 * paint task, which paints only if the flag is still set.
 */
#include "CompositionWindowHost.h"

#include "Foundation/TaskQueue.h"
#include "vesk/composition/IBrowserRenderWnd.h"

namespace veskhost {
namespace {

// A window has no transparency: what no layer covers shows black.
constexpr uint32_t kOpaqueBlack = 0xFF000000u;

}  // namespace

CompositionWindowHost::CompositionWindowHost(std::shared_ptr<vesksdk::TaskQueue> ui, int32_t width, int32_t height)
    : ui_(std::move(ui)), render_(width, height) {}

void CompositionWindowHost::Invalidate(int32_t, const vesksdk::RenderRect& rect) {
  if (rect.IsEmpty() || paintPending_.exchange(true)) return;
  ui_->Post([weak = weak_from_this()] {
    if (auto self = weak.lock()) self->PaintIfPending();
  });
}

void CompositionWindowHost::PaintIfPending() {
  if (paintPending_.load()) Paint();
}

void CompositionWindowHost::Paint() {
  // Cleared before painting, so an Invalidate arriving during OnPaint posts a fresh paint; with no
  // window attached, the request is dropped uncounted.
  paintPending_ = false;
  if (window_ == nullptr) return;
  render_.Clear(kOpaqueBlack);
  window_->OnPaint(&render_, nullptr, true, 1.0f, false);
  ++paintCount_;
  if (painted_) painted_();
}

}  // namespace veskhost
