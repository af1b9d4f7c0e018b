// Immersive mode of a composition window: a background picture with a layout file
// places the shared content and the participants' videos on one canvas; participants
// are cut out of their own backgrounds by the audio/video module's image process and
// laid over the background. The canvas is drawn into the immersive div and can be
// handed out as a mixed picture.
//
//   DivImmersiveView immersive(window, "immersiveDiv", "/themes/bg.png");  // + bg.json
//   // each frame, on the window's render thread:
//   immersive.BeginFrame();
//   immersive.AddVideo(*share); immersive.AddVideo(*participant); ...
//   immersive.ComposeVideo(*share); immersive.ComposeVideo(*participant); ...
//   immersive.FinishFrame();
//   // in the paint: immersive.Draw(render, context, scale);
//
// Only items whose picture changed, still pictures and items touching the shared
// content are recomposed each frame, over their own background patches.
// Threads: the window runs the frame steps (render thread) and `Draw` (paint) under its
// immersive lock; the view also locks its own state so that rect updates from other
// threads are safe. The mixed-picture callback is swapped and called under a lock of
// its own, on the render thread. `GetName` returns the name by pointer: call it and
// `UpdateBackground` (which may rename the view) under the window's immersive lock.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "Platform/MemoryDC.h"
#include "VideoComposition/ImmersiveLayout.h"
#include "VideoComposition/PhotoPtr.h"
#include "VideoComposition/PictureScaler.h"
#include "VeskSDK/Kernel/FrameRef.h"
#include "vesk/AVVeskModule.h"
#include "vesk/composition/IBrowserRenderWnd.h"
#include "vesk/composition/IDivVideoView.h"

namespace vesksdk {

class DivVideoView;

class DivImmersiveView final : public IDivVideoView {
 public:
  // Loads the background picture at `backgroundPath` and its layout file (the same
  // path with the extension replaced by ".json").
  DivImmersiveView(IBrowserRenderWnd* window, const std::string& name, const std::string& backgroundPath,
                   int32_t stretchType = 2, uint32_t bgColor = 0);
  ~DivImmersiveView();
  DivImmersiveView(const DivImmersiveView&) = delete;
  DivImmersiveView& operator=(const DivImmersiveView&) = delete;

  // IDivVideoView
  const char* GetName() override { return name_.c_str(); }
  void UpdateRect(const RenderRect& rect) override;
  void UpdateStrechType(int32_t stretchType, double percent) override;
  void UpdateDivScroll(double x, double y) override;
  void UpdateAttribute(IMemeoryRender* render, int32_t streamType, int32_t stretchType, uint32_t bgColor) override;
  void Draw(IRender* render, void* context, float scale) override;
  // Re-layout: drops the photo and the items' pictures and recomposes the whole canvas
  // from the background on the next frame.
  void ClearRenderResource() override;
  void UpdatePicData(int32_t width, int32_t height, const uint8_t* pixels, uint32_t size) override;
  void SetLayoutObserver(ViewLayoutObserver observer) override;
  void SetGreenBorder(bool, int32_t, uint32_t) override {}

  // Frame steps; `view`'s stream id is its layout position.
  void BeginFrame();
  void AddVideo(const DivVideoView& view);
  void ComposeVideo(const DivVideoView& view);
  void FinishFrame();

  // Drops the canvas and the items, then loads the new background and layout.
  void UpdateBackground(const std::string& name, const std::string& backgroundPath);
  // 0 for an empty callback, else 1.
  uint32_t RegisterImmersiveModeDataCallback(ImmersiveDataCallback callback);
  uint32_t UnRegisterMixDataCallback();
  // The div's rect.
  RenderRect GetImmersiveRect() const;

  // For tests and diagnostics.
  RenderRect GetDrawRect() const;
  int32_t GetCanvasWidth() const;
  int32_t GetCanvasHeight() const;
  // The canvas pixels (copy) and the layout rects of the items by position.
  std::vector<uint8_t> CopyCanvas() const;
  std::map<uint32_t, RenderRect> GetItemRects() const;
  // The item rects recomposed in the current frame.
  std::vector<RenderRect> GetDirtyRects() const;

 private:
  struct Item {
    LayoutItem layout;
    FrameRef frame;          // the picture last brought in
    uint64_t serial = 0;
    bool still = false;
    std::unique_ptr<IMemoryDC> backgroundPatch;
    std::unique_ptr<IMemoryDC> keyed;
    bool dirty = false;
  };

  void LoadLocked(const std::string& backgroundPath);  // under lock_
  void RestoreItemLocked(Item& item);
  void DrawLetterboxedLocked(const Item& item, const PixelView& picture);
  void CutOutLocked(Item& item, const PixelView& picture);
  bool EnsureImageProcessLocked();
  void PlaceCanvasLocked();

  IBrowserRenderWnd* const owner_;
  const int32_t stretchType_;
  const uint32_t bgColor_;

  mutable std::mutex lock_;
  std::string name_;  // replaced only by UpdateBackground
  std::string backgroundPath_;
  RenderRect viewRect_;
  RenderRect drawRect_;
  int32_t canvasWidth_ = 0;
  int32_t canvasHeight_ = 0;
  PhotoPtr photo_;
  std::unique_ptr<IMemoryDC> background_;
  std::unique_ptr<IMemoryDC> canvas_;
  std::map<uint32_t, Item> items_;
  Item* shareItem_ = nullptr;
  IKVEImageProcess* imageProcess_ = nullptr;
  bool imageProcessFailed_ = false;
  std::vector<uint8_t> workBuffer_;  // grows to the largest item, never shrinks
  PictureScaler scaler_;
  std::vector<RenderRect> dirtyRects_;
  bool backgroundChanged_ = false;
  bool canvasChanged_ = true;
  ViewLayoutObserver layoutObserver_;

  std::recursive_mutex callbackLock_;  // held while the callback runs, so unregistering waits for it
  ImmersiveDataCallback mixedCallback_;
};

}  // namespace vesksdk
