// Synthetic video for the simulated engine: frames, the pictures painted into them,
// and a feed that delivers them into one frame sink at a steady rate.
//
//   SimFeedSettings settings;                       // native 1280x720, 25 fps
//   settings.picture = {SimPicture::Kind::kSolid, 0xFFE53935};
//   SimFrameFeed feed(render, settings);
//   feed.Start();                                   // render thread delivers frames
//   feed.Stop();                                    // nothing is delivered after this
//
// Pictures: a solid colour (or, for shares, a horizontal gradient of it) with a small
// marker that moves along the top eighth of the picture, so every frame differs while
// the picture's middle always shows the plain picture.
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "vesk/engine/IImageBuffer.h"
#include "vesk/engine/IMemeoryRender.h"

// Visible outside the engine library so that unit tests can drive these classes.
#define VESK_SIM_EXPORT __attribute__((visibility("default")))

namespace vesksim {

// A frame made by the engine: 32-bit pixels, bytes B, G, R, A in memory (0xAARRGGBB
// little-endian words), width * height * 4 bytes, reference-counted across threads.
class VESK_SIM_EXPORT SimImageBuffer final : public vesksdk::IImageBuffer {
 public:
  static constexpr int32_t kFormat = 1;

  // A new frame holding one reference (the caller's); its pixels are not set.
  static SimImageBuffer* Create(int32_t width, int32_t height);

  int32_t GetFormat() const override { return kFormat; }
  int32_t GetWidth() const override { return width_; }
  int32_t GetHeight() const override { return height_; }
  uint8_t* GetData() override { return reinterpret_cast<uint8_t*>(pixels_.get()); }
  uint8_t* GetBuffer() override { return GetData(); }
  uint32_t GetSize() const override { return static_cast<uint32_t>(width_) * static_cast<uint32_t>(height_) * 4; }
  void AddRef() override;
  void Release() override;

  // The holders right now; 1 means the caller's reference is the only one.
  uint32_t RefCount() const { return refs_.load(std::memory_order_acquire); }
  uint32_t* Pixels() { return pixels_.get(); }
  const uint32_t* Pixels() const { return pixels_.get(); }
  uint32_t PixelAt(int32_t x, int32_t y) const { return pixels_[static_cast<size_t>(y) * width_ + x]; }

 private:
  SimImageBuffer(int32_t width, int32_t height);
  ~SimImageBuffer() = default;

  const int32_t width_;
  const int32_t height_;
  std::unique_ptr<uint32_t[]> pixels_;
  std::atomic<uint32_t> refs_{1};
};

// What a synthetic picture shows.
struct SimPicture {
  enum class Kind {
    kSolid,     // the colour everywhere (camera pictures)
    kGradient,  // the colour darkening from right to left (shared screens)
  };
  Kind kind = Kind::kSolid;
  uint32_t colour = 0xFF808080;  // 0xAARRGGBB
};

// Paints a picture and its moving marker.
class VESK_SIM_EXPORT SimPicturePainter {
 public:
  explicit SimPicturePainter(SimPicture picture) : picture_(picture) {}

  // The whole picture, with the marker placed for frame `frameIndex`.
  void PaintFull(SimImageBuffer& buffer, uint64_t frameIndex) const;
  // Moves the marker of a buffer that PaintFull painted with this painter: only the
  // marker strip (the top eighth) is painted again.
  void PaintMarker(SimImageBuffer& buffer, uint64_t frameIndex) const;

  // The plain picture's colour at column x of a picture `width` wide.
  uint32_t BackgroundAt(int32_t x, int32_t width) const;
  // Rows [0, MarkerStripHeight) hold the marker; the rest never changes.
  static int32_t MarkerStripHeight(int32_t height) { return height / 8; }

 private:
  void PaintRow(uint32_t* row, int32_t width) const;
  void DrawMarker(SimImageBuffer& buffer, uint64_t frameIndex) const;

  SimPicture picture_;
};

struct SimFeedSettings {
  // Requested size; 0 (or less) takes the native size of that dimension. Sizes are
  // clamped to kMinSize..kMaxWidth x kMinSize..kMaxHeight.
  int32_t width = 0;
  int32_t height = 0;
  int32_t nativeWidth = 1280;
  int32_t nativeHeight = 720;
  int32_t fps = 25;  // clamped to kMinFps..kMaxFps
  SimPicture picture;
};

// Delivers frames into one sink, from its own render thread (Start) or synchronously
// (DeliverOneFrame). Buffers come back to the feed when every other holder released
// them and are reused: only their marker strip is painted again.
class VESK_SIM_EXPORT SimFrameFeed {
 public:
  static constexpr int32_t kMinFps = 15;
  static constexpr int32_t kMaxFps = 30;
  static constexpr int32_t kMinSize = 16;
  static constexpr int32_t kMaxWidth = 3840;
  static constexpr int32_t kMaxHeight = 2160;
  // Buffers kept for reuse; frames beyond them (a sink holding many) are made and
  // dropped one at a time.
  static constexpr size_t kPoolSize = 3;

  SimFrameFeed(vesksdk::IMemeoryRender* render, const SimFeedSettings& settings);
  // Stops the feed.
  ~SimFrameFeed();
  SimFrameFeed(const SimFrameFeed&) = delete;
  SimFrameFeed& operator=(const SimFrameFeed&) = delete;

  // Starts the render thread (once; not after Stop).
  void Start();
  // Ends delivery for good: when Stop returns, the sink gets no further frame. Not to
  // be called from inside the sink's DeliverFrame.
  void Stop();
  // Produces and delivers one frame on the calling thread; false once stopped.
  bool DeliverOneFrame();

  vesksdk::IMemeoryRender* render() const { return render_; }
  int32_t width() const { return width_; }
  int32_t height() const { return height_; }
  int32_t fps() const { return fps_; }
  uint64_t framesDelivered() const { return frames_.load(std::memory_order_relaxed); }
  // Buffers painted from scratch so far (the rest were reused).
  uint64_t buffersPainted() const { return painted_.load(std::memory_order_relaxed); }

  static int32_t ClampFps(int32_t fps);
  static int32_t ResolveWidth(int32_t requested, int32_t native);
  static int32_t ResolveHeight(int32_t requested, int32_t native);

 private:
  void RenderLoop();
  // A buffer with the next frame painted; the caller owns one reference.
  SimImageBuffer* NextFrame(uint64_t frameIndex);

  vesksdk::IMemeoryRender* const render_;
  const int32_t width_;
  const int32_t height_;
  const int32_t fps_;
  const SimPicturePainter painter_;

  // Serialises frame production and delivery; guards pool_ and stopped_.
  std::mutex produceMutex_;
  std::vector<SimImageBuffer*> pool_;  // one reference each, held by the feed
  bool stopped_ = false;

  // Pacing of the render thread.
  std::mutex paceMutex_;
  std::condition_variable wake_;
  bool stopping_ = false;
  std::thread thread_;

  std::atomic<uint64_t> frames_{0};
  std::atomic<uint64_t> painted_{0};
};

}  // namespace vesksim
