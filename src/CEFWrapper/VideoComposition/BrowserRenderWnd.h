// One composition window, laid over one browser: paints the background, the immersive
// layout, the image views and the video views (in z-order) into the holes the page
// leaves, lays the page's own pixels over them and the bullet-chat overlay on top.
//
//   RenderWndMgr::Instance()->AddRenderWnd("main", host);
//   window->UpdateRenderDataAsync(render, w, h, pagePixels, w * h * 4);   // UI thread
//   window->AddVideoView(source, "remote-1", 2, 0, 0xFF000000, 1);        // page call
//   window->OnPaint(render, nullptr, true, 1.0f, false);                  // UI thread
//
// While the window is animated (it has a video view, a bullet-chat lane or an immersive
// video) a render thread of its own composes immersive frames, advances the bullet
// chat and flushes the accumulated dirty rect to the host every 28 ms with bullet chat
// and every 50 ms without. A window that is not animated has no thread and passes each
// invalidation straight to the host.
//
// Removal races with painting, so it takes two steps: `RemoveVideoView` marks the view
// removed (it leaves its frame source at once), and the first paint at least 101 ms
// later erases it. A view is never freed while a paint may be drawing it.
//
// Threads and locks:
// - viewsMutex_ guards the video-view set; it is never held while calling into a view,
//   a frame source or the host, so frames (which invalidate) cannot deadlock with it.
// - dataMutex_ guards the dirty rect, the background, the page-data callbacks and the
//   page data; page-data callbacks are called under it.
// - immersiveMutex_ guards the immersive view and the immersive videos; the render
//   thread composes under it and the paint draws under it.
// - imageMutex_ guards the image views, also while the paint draws them.
// - threadMutex_ guards starting and stopping the render thread.
// - The page photo belongs to the host's UI thread (page pixels, paint, close).
// Invalidation reads only atomics before it takes dataMutex_, so it is safe from any
// thread and under any of the other locks.
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "VideoComposition/BulletChat.h"
#include "VideoComposition/MonotonicClock.h"
#include "VideoComposition/PhotoPtr.h"
#include "vesk/composition/IBrowserRenderWnd.h"

namespace vesksdk {

class DivImageView;
class DivImmersiveView;
class DivVideoView;
class IRenderWndHost;

class BrowserRenderWnd final : public IBrowserRenderWnd {
 public:
  // Frame periods of the render thread.
  static constexpr int64_t kBulletChatFrameMs = 28;
  static constexpr int64_t kFrameMs = 50;

  // `host` may be null; `clock` times view removal and bullet-chat motion.
  BrowserRenderWnd(IRenderWndHost* host, MonotonicClock clock);
  ~BrowserRenderWnd() override;
  BrowserRenderWnd(const BrowserRenderWnd&) = delete;
  BrowserRenderWnd& operator=(const BrowserRenderWnd&) = delete;

  void UpdateRenderDataAsync(IRender* render, int32_t width, int32_t height, const uint8_t* pixels,
                             uint32_t size) override;
  void UpdateRenderDataSync(IRender* render, int32_t width, int32_t height, const uint8_t* pixels, uint32_t size,
                            void* extra) override;
  void UpdateRenderDataFromHandle(IRender* render, void* handle) override;
  void OnPaint(IRender* render, void* context, bool blendPage, float scale, bool forceBackground) override;
  IDivVideoView* AddVideoView(IMemeoryRender* render, const char* divId, int32_t stretchType, int32_t streamType,
                              uint32_t bgColor, uint32_t index) override;
  bool RemoveVideoView(const char* divId) override;
  bool IsImmersiveMode() override;
  void ClearRenderResource() override;
  void SetBackground(int32_t left, int32_t top, int32_t width, int32_t height, uint32_t color) override;
  IDivVideoView* FindView(const char* divId) override;
  void onClose() override;
  void Invalidate(const RenderRect& rect) override;
  uint32_t RegisterDataCallback(PageDataCallback callback) override;
  void UpdatePageData(int32_t width, int32_t height, const uint8_t* pixels, uint32_t size) override;
  bool UnRegisterDataCallback(uint32_t id) override;
  uint32_t GetHwnd() override { return hwnd_.load(); }
  void SetHwnd(uint32_t hwnd) override { hwnd_.store(hwnd); }
  void SetBulletChatConfig(uint32_t interval, uint32_t speed) override;
  bool AddBulletChat(int32_t lane, const char* id, int32_t width, int32_t height, const uint8_t* pixels,
                     uint32_t size) override;
  void ClearBulletChat() override;
  void SetBulletChatOffset(int32_t offset) override;
  bool StartImmersiveMode(const char* name, const char* backgroundPath, uint32_t bgColor) override;
  void StopImmersiveMode() override;
  bool UpdateImmersiveModeBackground(const char* name, const char* backgroundPath) override;
  bool AddImageView(const char* divId, int32_t stretchType, uint32_t bgColor, int32_t width, int32_t height,
                    const uint8_t* pixels, uint32_t size, uint32_t index) override;
  bool RemoveImageView(const char* divId) override;
  void GetImmersiveRect(RenderRect& rect) override;
  bool AddImmersiveVideo(uint32_t position, IMemeoryRender* render, int32_t streamType, uint32_t zorder) override;
  bool AddImmersivePicture(uint32_t position, int32_t streamType, int32_t width, int32_t height,
                           const uint8_t* pixels, uint32_t size, uint32_t zorder) override;
  bool RemoveImmersiveObject(uint32_t position) override;
  uint32_t RegisterImmersiveModeDataCallback(ImmersiveDataCallback callback) override;
  bool UnRegisterMixDataCallback(uint32_t id) override;

  // Whether the render thread runs (for tests and diagnostics).
  bool IsRenderThreadRunning() const { return threadRunning_.load(); }

 private:
  // A video view in paint order: by index, then by the view's address.
  struct ViewEntry {
    uint32_t index;
    std::shared_ptr<DivVideoView> view;
    bool operator<(const ViewEntry& other) const;
  };
  using ViewSet = std::set<ViewEntry>;

  // Under viewsMutex_: the entry of that div, or end().
  ViewSet::iterator FindEntryLocked(const std::string& divId);
  // Erases the views whose removal is due, and returns the others in paint order;
  // `pendingRemoval` tells whether one of them is still waiting for its erase.
  std::vector<ViewEntry> CollectViewsToPaint(bool& pendingRemoval);
  void PaintPage(IRender* render, bool blendPage, const RenderRect& background);
  bool IsAnimated() const;
  // Under dataMutex_: takes (copies and clears) the dirty rect.
  RenderRect TakeDirtyRectLocked();
  void InvalidateHost(const RenderRect& rect);
  // Under immersiveMutex_: the immersive rect to invalidate after a layout change.
  RenderRect RelayOutImmersiveLocked();
  void ComposeImmersiveFrame();

  void Startup();
  void Shutdown();
  void RenderLoop();

  std::atomic<IRenderWndHost*> host_;
  const MonotonicClock clock_;

  std::mutex threadMutex_;
  std::thread renderThread_;  // guarded by threadMutex_
  std::atomic<bool> threadRunning_{false};
  std::atomic<bool> stopFlag_{false};
  std::atomic<bool> startRequested_{false};
  std::mutex sleepMutex_;  // lets Shutdown wake the render thread from its frame sleep
  std::condition_variable wakeUp_;

  std::mutex viewsMutex_;
  ViewSet videoViews_;                      // guarded by viewsMutex_
  std::atomic<size_t> videoViewCount_{0};   // videoViews_.size(), readable without the lock

  PhotoPtr photo_;  // the page; UI thread

  mutable std::mutex dataMutex_;
  uint32_t backgroundColor_ = 0;  // guarded by dataMutex_, like everything down to pageData_
  RenderRect backgroundRect_;
  RenderRect dirtyRect_;
  std::map<uint32_t, PageDataCallback> dataCallbacks_;
  uint32_t pageWidth_ = 0;
  uint32_t pageHeight_ = 0;
  std::vector<uint8_t> pageData_;  // only grows while callbacks are registered

  std::atomic<uint32_t> hwnd_{0};

  BulletChat bulletChat_;

  std::mutex immersiveMutex_;
  std::unique_ptr<DivImmersiveView> immersiveView_;                // guarded by immersiveMutex_
  ImmersiveDataCallback immersiveDataCallback_;                    // guarded by immersiveMutex_
  std::map<uint32_t, std::shared_ptr<DivVideoView>> immersiveVideos_;  // guarded by immersiveMutex_
  std::atomic<size_t> immersiveVideoCount_{0};

  std::mutex imageMutex_;
  std::map<std::string, std::unique_ptr<DivImageView>> imageViews_;  // guarded by imageMutex_
};

}  // namespace vesksdk
