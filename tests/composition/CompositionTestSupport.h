// Small doubles for the composition tests: a window that records invalidations, a
// render that draws into a software canvas and records its draws, frames of solid or
// banded colours, and a frame pool of the test's own.
#pragma once

#include <cstdint>
#include <cstring>
#include <functional>
#include <mutex>
#include <vector>

#include "SoftwareRender.h"
#include "VeskSDK/Kernel/ImageBuffer.h"
#include "VeskSDK/Kernel/FrameRef.h"
#include "support/Colours.h"
#include "vesk/composition/IBrowserRenderWnd.h"

namespace vesktest {

using vesksdk::RenderRect;

// A darker green than kKeyGreen, used for the middle band of BandPixels, so no band is the
// kKeyGreen colour.
constexpr uint32_t kGreen = 0xFF00C000;
constexpr uint32_t kKeyGreen = 0xFF00FF00;
// All-zero pixel, including alpha.
constexpr uint32_t kTransparent = 0x00000000;

// A window that only records what its views ask to repaint.
class FakeRenderWnd final : public vesksdk::IBrowserRenderWnd {
 public:
  // Returns a copy taken under the lock, so a test can read it while views go on invalidating from
  // other threads.
  std::vector<RenderRect> Invalidated() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return invalidated_;
  }
  size_t InvalidateCount() const { return Invalidated().size(); }

  // Keeps every rectangle in call order, duplicates included.
  void Invalidate(const RenderRect& rect) override {
    std::lock_guard<std::mutex> lock(mutex_);
    invalidated_.push_back(rect);
  }
  // Every other window call does nothing and answers false, 0 or null. AddVideoView and FindView
  // never yield a view.
  void UpdateRenderDataAsync(vesksdk::IRender*, int32_t, int32_t, const uint8_t*, uint32_t) override {}
  void UpdateRenderDataSync(vesksdk::IRender*, int32_t, int32_t, const uint8_t*, uint32_t, void*) override {}
  void UpdateRenderDataFromHandle(vesksdk::IRender*, void*) override {}
  void OnPaint(vesksdk::IRender*, void*, bool, float, bool) override {}
  vesksdk::IDivVideoView* AddVideoView(vesksdk::IMemeoryRender*, const char*, int32_t, int32_t, uint32_t,
                                       uint32_t) override {
    return nullptr;
  }
  bool RemoveVideoView(const char*) override { return false; }
  bool IsImmersiveMode() override { return false; }
  void ClearRenderResource() override {}
  void SetBackground(int32_t, int32_t, int32_t, int32_t, uint32_t) override {}
  vesksdk::IDivVideoView* FindView(const char*) override { return nullptr; }
  void onClose() override {}
  uint32_t RegisterDataCallback(vesksdk::PageDataCallback) override { return 0; }
  void UpdatePageData(int32_t, int32_t, const uint8_t*, uint32_t) override {}
  bool UnRegisterDataCallback(uint32_t) override { return false; }
  uint32_t GetHwnd() override { return 0; }
  void SetHwnd(uint32_t) override {}
  void SetBulletChatConfig(uint32_t, uint32_t) override {}
  bool AddBulletChat(int32_t, const char*, int32_t, int32_t, const uint8_t*, uint32_t) override { return false; }
  void ClearBulletChat() override {}
  void SetBulletChatOffset(int32_t) override {}
  bool StartImmersiveMode(const char*, const char*, uint32_t) override { return false; }
  void StopImmersiveMode() override {}
  bool UpdateImmersiveModeBackground(const char*, const char*) override { return false; }
  bool AddImageView(const char*, int32_t, uint32_t, int32_t, int32_t, const uint8_t*, uint32_t, uint32_t) override {
    return false;
  }
  bool RemoveImageView(const char*) override { return false; }
  void GetImmersiveRect(RenderRect&) override {}
  bool AddImmersiveVideo(uint32_t, vesksdk::IMemeoryRender*, int32_t, uint32_t) override { return false; }
  bool AddImmersivePicture(uint32_t, int32_t, int32_t, int32_t, const uint8_t*, uint32_t, uint32_t) override {
    return false;
  }
  bool RemoveImmersiveObject(uint32_t) override { return false; }
  uint32_t RegisterImmersiveModeDataCallback(vesksdk::ImmersiveDataCallback) override { return 0; }
  bool UnRegisterMixDataCallback(uint32_t) override { return false; }

 private:
  mutable std::mutex mutex_;
  std::vector<RenderRect> invalidated_;
};

// The host's software render behind a recorder of the draws the views make.
class RecordingRender final : public vesksdk::IRender {
 public:
  // Each PhotoDraw records one DrawPhoto call's rectangles and blend flag. Each BorderDraw records
  // one DrawBorder call's rectangle, width and colour.
  struct PhotoDraw {
    RenderRect destination;
    RenderRect source;
    bool blend = false;
  };
  struct BorderDraw {
    RenderRect rect;
    int32_t width = 0;
    uint32_t colour = 0;
  };

  RecordingRender(int32_t width, int32_t height) : canvas_(width, height) {}

  // Reads from the software canvas, so a test can check both the recorded calls and the pixels
  // they produced.
  uint32_t PixelAt(int32_t x, int32_t y) const { return canvas_.Canvas().PixelAt(x, y); }
  const std::vector<PhotoDraw>& PhotoDraws() const { return photoDraws_; }
  const std::vector<BorderDraw>& BorderDraws() const { return borderDraws_; }
  int32_t PhotosCreated() const { return photosCreated_; }
  // Clears the recorded draws only. The canvas and the photo count are kept.
  void Forget() {
    photoDraws_.clear();
    borderDraws_.clear();
  }

  void FillRect(const RenderRect& rect, uint32_t colour) override { canvas_.FillRect(rect, colour); }
  // Records the call, then passes the same arguments to the canvas, so the recorded draws and the
  // pixels match.
  void DrawBorder(vesksdk::Photo* photo, const RenderRect& rect, int32_t width, uint32_t colour) override {
    borderDraws_.push_back({rect, width, colour});
    canvas_.DrawBorder(photo, rect, width, colour);
  }
  // Counts every photo asked for, whatever the canvas returns.
  vesksdk::Photo* CreatePhoto(int32_t format, int32_t kind, const uint8_t* pixels, uint32_t size, int32_t width,
                              int32_t height) override {
    ++photosCreated_;
    return canvas_.CreatePhoto(format, kind, pixels, size, width, height);
  }
  // Photos made from a handle are not counted in PhotosCreated.
  vesksdk::Photo* CreatePhotoFromHandle(void* handle) override { return canvas_.CreatePhotoFromHandle(handle); }
  void DrawPhoto(vesksdk::Photo* photo, const RenderRect& destination, const RenderRect& source,
                 bool blend) override {
    photoDraws_.push_back({destination, source, blend});
    canvas_.DrawPhoto(photo, destination, source, blend);
  }
  void DrawPhotoAt(vesksdk::Photo* photo, const vesksdk::RenderPoint& point, int32_t flag) override {
    canvas_.DrawPhotoAt(photo, point, flag);
  }
  bool DrawsHardwarePhotos() override { return false; }

 private:
  veskhost::SoftwareRender canvas_;
  std::vector<PhotoDraw> photoDraws_;
  std::vector<BorderDraw> borderDraws_;
  int32_t photosCreated_ = 0;
};

// A frame pool on a fixed clock that never cleans up by itself.
inline vesksdk::ImageBufferPool MakeTestPool() {
  // The pool's clock always reads 0, and every task it schedules is dropped. Time never passes for
  // it, and no cleanup runs unless a test calls for it.
  return vesksdk::ImageBufferPool([] { return int64_t{0}; }, [](std::function<void()>, int64_t, int64_t) {});
}

// Tightly packed 32-bit pixels whose pixel (x, y) is `colour(x, y)`.
inline std::vector<uint8_t> Pixels(int32_t width, int32_t height, const std::function<uint32_t(int32_t, int32_t)>& colour) {
  // Width × height × 4 bytes. Each 32-bit value is copied in machine byte order to offset (y ×
  // width + x) × 4; for example, pixel (2, 1) of a 4-wide picture starts at byte 24.
  std::vector<uint8_t> pixels(static_cast<size_t>(width) * height * 4);
  for (int32_t y = 0; y < height; ++y) {
    for (int32_t x = 0; x < width; ++x) {
      const uint32_t value = colour(x, y);
      std::memcpy(pixels.data() + (static_cast<size_t>(y) * width + x) * 4, &value, 4);
    }
  }
  return pixels;
}

inline std::vector<uint8_t> SolidPixels(int32_t width, int32_t height, uint32_t colour) {
  return Pixels(width, height, [colour](int32_t, int32_t) { return colour; });
}

// Three vertical bands (red, green, blue) of equal width when `vertical`, else three
// horizontal ones.
inline std::vector<uint8_t> BandPixels(int32_t width, int32_t height, bool vertical) {
  return Pixels(width, height, [=](int32_t x, int32_t y) {
    // x × 3 / width truncates to band 0, 1 or 2. For width 10, columns 0–3 are band 0, 4–6 band 1
    // and 7–9 band 2, so the bands are 4, 3 and 3 wide.
    const int32_t band = vertical ? x * 3 / width : y * 3 / height;
    return band == 0 ? kRed : band == 1 ? kGreen : kBlue;
  });
}

// A frame of `pool` holding `pixels` (one reference, released by the holder).
inline vesksdk::FrameRef MakeFrame(vesksdk::ImageBufferPool& pool, int32_t width, int32_t height,
                                   const std::vector<uint8_t>& pixels, int32_t format = 1) {
  // The buffer comes from the given pool, not the process-wide one. The reference it hands back
  // goes straight into the FrameRef.
  return vesksdk::FrameRef::Adopt(
      pool.GetImageBuffer(format, width, height, pixels.data(), static_cast<uint32_t>(pixels.size())));
}

}  // namespace vesktest
