// The host's side of one composition window: its canvas (a `SoftwareRender` of the
// window's size) and the repaints the window asks for.
//
// `Invalidate` may come from any thread (the window's render thread, page calls): it
// only marks the window for repaint and posts one paint to the UI queue; further
// invalidations before that paint runs ride along with it. Everything else runs on
// the UI thread. Held by shared_ptr so that a posted paint outliving the window
// finds it gone instead of dangling.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>

#include "SoftwareRender.h"
#include "vesk/composition/IRenderWndHost.h"

namespace vesksdk {
class IBrowserRenderWnd;
class TaskQueue;
}  // namespace vesksdk

namespace veskhost {

class CompositionWindowHost final : public vesksdk::IRenderWndHost,
                                    public std::enable_shared_from_this<CompositionWindowHost> {
 public:
  CompositionWindowHost(std::shared_ptr<vesksdk::TaskQueue> ui, int32_t width, int32_t height);

  // UI thread. The window this host paints; null detaches it.
  void Attach(vesksdk::IBrowserRenderWnd* window) { window_ = window; }
  vesksdk::IBrowserRenderWnd* Window() const { return window_; }

  void Invalidate(int32_t erase, const vesksdk::RenderRect& rect) override;
  void OnDataConsumerAttached() override { dataConsumerAttached_ = true; }

  // UI thread. Paints the whole window now: a black canvas, then the composition
  // with the page blended over it.
  void Paint();
  SoftwareRender& Render() { return render_; }
  // UI thread. A new canvas size (the next paint fills it); false for a size that is
  // not a surface size.
  bool Resize(int32_t width, int32_t height) { return render_.Resize(width, height); }
  // UI thread. Runs after every paint.
  void OnPainted(std::function<void()> listener) { painted_ = std::move(listener); }
  uint64_t PaintCount() const { return paintCount_; }
  bool DataConsumerAttached() const { return dataConsumerAttached_; }

 private:
  void PaintIfPending();

  std::shared_ptr<vesksdk::TaskQueue> ui_;
  SoftwareRender render_;
  vesksdk::IBrowserRenderWnd* window_ = nullptr;
  std::atomic<bool> paintPending_{false};
  std::atomic<bool> dataConsumerAttached_{false};
  uint64_t paintCount_ = 0;
  std::function<void()> painted_;
};

}  // namespace veskhost
