// One stream (or one still picture) painted into one div of a composition window:
// keeps the div's rect, the latest frame of its frame source, the stretch mode and
// colours, lays the picture out (`StretchLayout`) and draws it, with an optional
// green border and a tiled watermark, when the window paints.
//
//   auto view = std::make_shared<DivVideoView>(window, source, "remote-1", 2, 0, 0xFF000000, 0);
//   view->UpdateRect({0, 0, 320, 180});
//   view->Draw(render, context, 1.0f);           // in the window's paint
//   view->MarkRemoved(nowMs);                     // leaves the source at once ...
//   if (view->IsRemovalDue(laterMs)) erase it;    // ... and the paint erases it >= 101 ms later
//
// Threads: frames and settings arrive from the frame source (engine render threads);
// `Draw` and `ClearRenderResource` run on the host's paint thread; the other
// operations on page-call threads. Three locks:
// `attachLock_` serialises joining and leaving frame sources; `renderLock_` guards the
// source's render; `lock_` guards the frame, the rects, the stretch settings, colours
// and watermark state. The border switch is atomic. The view never calls into its
// frame source while it holds `lock_`.
// Lifetime: shared (`std::shared_ptr`) by the window, which erases it only after the
// removal delay so that a paint in progress never loses it.
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>

#include "VideoComposition/PhotoPtr.h"
#include "VideoComposition/ViewLayout.h"
#include "VeskSDK/Kernel/FrameRef.h"
#include "VeskSDK/Kernel/IMemoryRenderEvent.h"
#include "vesk/composition/IDivVideoView.h"

namespace vesksdk {

class IBrowserRenderWnd;

class DivVideoView final : public IMemoryRenderEvent, public IDivVideoView {
 public:
  // A removed view is still painted for fewer than this many milliseconds, and erased
  // by the first paint at or after it.
  static constexpr int64_t kRemovalDelayMs = 101;

  // The latest picture of the view, for the immersive composition.
  struct Snapshot {
    FrameRef frame;       // 32-bit pixels (format of the producer); null without one
    uint64_t serial = 0;  // changes with every new frame or picture
    bool still = false;   // a still picture rather than a stream
  };

  // A view of the stream `render` (may be null). A stretch type of 0 is taken as Fill.
  DivVideoView(IBrowserRenderWnd* window, IMemeoryRender* render, const std::string& divId, int32_t stretchType,
               int32_t streamType, uint32_t bgColor, uint32_t index);
  // A view of a still picture: `size` bytes of width x height 32-bit pixels (an
  // unusable picture is logged and leaves the view without one).
  DivVideoView(IBrowserRenderWnd* window, const std::string& name, int32_t stretchType, int32_t streamType,
               int32_t width, int32_t height, const uint8_t* pixels, uint32_t size, uint32_t index);
  ~DivVideoView();
  DivVideoView(const DivVideoView&) = delete;
  DivVideoView& operator=(const DivVideoView&) = delete;

  // IMemoryRenderEvent (the frame source's side)
  void OnFrame(IImageBuffer* buffer, const std::string& tag) override;
  void OnWatermarkSwitch(const RenderSetting& setting) override;
  // Parameters: font name, leadNumbers = {font size in points, colour 0xRRGGBB},
  // ratio = rotation in degrees, tailNumbers = {transparency 0..255, unused}.
  void OnWatermarkParams(const RenderSetting& setting) override;
  void OnWatermarkContent(const RenderSetting& setting) override;
  void OnRenderMgrDestory(IMemeoryRender* source) override;
  void GetDrawSize(int32_t& width, int32_t& height) override;
  void MapPoint(int32_t& x, int32_t& y) override;

  // IDivVideoView (the window's and services' side)
  const char* GetName() override { return divId_.c_str(); }
  void UpdateRect(const RenderRect& rect) override;
  void UpdateStrechType(int32_t stretchType, double percent) override;
  void UpdateDivScroll(double x, double y) override;
  void UpdateAttribute(IMemeoryRender* render, int32_t streamType, int32_t stretchType, uint32_t bgColor) override;
  void Draw(IRender* render, void* context, float scale) override;
  void ClearRenderResource() override;
  void UpdatePicData(int32_t width, int32_t height, const uint8_t* pixels, uint32_t size) override;
  void SetLayoutObserver(ViewLayoutObserver observer) override;
  void SetGreenBorder(bool enabled, int32_t width, uint32_t colour) override;

  // Two-step removal; `nowMs` is the caller's monotonic clock in milliseconds.
  // MarkRemoved leaves the frame source at once; Unmark (before the erase) joins it again.
  void MarkRemoved(int64_t nowMs);
  void Unmark();
  bool IsRemoved() const;
  bool IsRemovalPending(int64_t nowMs) const;  // removed for fewer than kRemovalDelayMs
  bool IsRemovalDue(int64_t nowMs) const;      // removed for kRemovalDelayMs or more

  // The z-order within the window (set by the window while the view is out of its set).
  uint32_t GetIndex() const { return index_.load(); }
  void SetIndex(uint32_t index) { index_.store(index); }
  // The layout position in immersive mode (-1 outside it; 0 is the shared content).
  int32_t GetStreamId() const { return streamId_.load(); }
  void SetStreamId(int32_t streamId) { streamId_.store(streamId); }

  Snapshot TakeSnapshot() const;
  RenderRect GetViewRect() const;
  RenderRect GetDrawRect() const;
  RenderRect GetCutRect() const;
  int32_t GetStretchType() const;

 private:
  struct Watermark {
    bool enabled = false;
    std::string fontName;
    int32_t fontSize = 0;
    int32_t colour = 0;
    float angle = 0.0f;
    int32_t transparency = 0;
    int32_t reserved = 0;
    std::string text;
    bool stale = true;  // the photo must be rendered again
    PhotoPtr photo;
  };

  // Under attachLock_: leaves the current source and joins `render` (unless removed).
  void SwitchRenderLocked(std::shared_ptr<IMemeoryRender> render);
  std::shared_ptr<IMemeoryRender> CurrentRender() const;
  void StorePictureLocked(int32_t width, int32_t height, const uint8_t* pixels, uint32_t size);
  // Under lock_: lays out the current picture; true when the rects changed.
  bool FormatDrawRectLocked();
  // Under lock_: brings the held frame into the photo; true when the layout changed.
  bool IntakeFrameLocked(IRender* render);
  void DrawWatermarkLocked(IRender* render);

  IBrowserRenderWnd* const owner_;
  const std::string divId_;

  // Serialises joining and leaving frame sources (attribute changes, removal, the
  // destructor); held while calling into a source, never inside a source's callback.
  std::mutex attachLock_;
  mutable std::mutex renderLock_;  // guards render_; taken inside the source's lock
  std::shared_ptr<IMemeoryRender> render_;

  mutable std::mutex lock_;
  ViewLayout layout_;
  FrameRef frame_;
  FrameRef picture_;  // the still picture, when hasPicture_
  bool newFrame_ = false;
  uint64_t serial_ = 0;
  PhotoPtr photo_;
  int32_t photoMode_ = 0;  // drawMode: 0 none yet, 1 picture size, 3 destination size
  int32_t photoFormat_ = 0;
  int32_t stretchType_ = 1;
  int32_t streamType_ = 0;
  uint32_t bgColor_ = 0;
  Watermark watermark_;
  double percent_ = 1.0;
  double scrollX_ = 0.0;
  double scrollY_ = 0.0;
  bool removed_ = false;
  int64_t removedAt_ = 0;
  bool needsFormat_ = true;
  bool hasPicture_ = false;
  int32_t borderWidth_ = 6;
  uint32_t borderColour_ = 0xFF7DC023;
  bool borderLogOnce_ = true;

  std::atomic<uint32_t> index_;
  std::atomic<int32_t> streamId_{-1};
  std::atomic<bool> borderEnabled_{false};
  std::atomic<bool> transparentFrames_{false};
};

}  // namespace vesksdk
