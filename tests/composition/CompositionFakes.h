// Small stand-ins for the composition's surroundings: a clock the test moves, a host
// that records what the window asks of it, and a render that records draws.
#pragma once

#include <atomic>
#include <cstdint>
#include <mutex>
#include <utility>
#include <vector>

#include "VideoComposition/MonotonicClock.h"
#include "vesk/composition/IRender.h"
#include "vesk/composition/IRenderWndHost.h"

namespace windowtest {

// Monotonic milliseconds that move only when the test says so.
class ManualClock {
 public:
  explicit ManualClock(int64_t start = 1000) : now_(start) {}
  vesksdk::MonotonicClock AsClock() {
    return [this] { return now_.load(); };
  }
  void Advance(int64_t ms) { now_ += ms; }
  int64_t Now() const { return now_.load(); }

 private:
  std::atomic<int64_t> now_;
};

class RecordingHost final : public vesksdk::IRenderWndHost {
 public:
  void Invalidate(int32_t, const vesksdk::RenderRect& rect) override {
    std::lock_guard<std::mutex> lock(mutex_);
    invalidated_.push_back(rect);
  }
  void OnDataConsumerAttached() override { ++attached_; }

  std::vector<vesksdk::RenderRect> TakeInvalidated() {
    std::lock_guard<std::mutex> lock(mutex_);
    return std::exchange(invalidated_, {});
  }
  int AttachedCount() const { return attached_.load(); }

 private:
  std::mutex mutex_;
  std::vector<vesksdk::RenderRect> invalidated_;
  std::atomic<int> attached_{0};
};

// A photo that only knows its size.
class SizedPhoto final : public vesksdk::Photo {
 public:
  SizedPhoto(int32_t width, int32_t height) : width_(width), height_(height) {}
  int32_t GetWidth() override { return width_; }
  int32_t GetHeight() override { return height_; }
  bool Update(int32_t, const uint8_t*, uint32_t, int32_t width, int32_t height, int32_t, int32_t) override {
    width_ = width;
    height_ = height;
    return true;
  }
  bool UpdateSync(int32_t, const uint8_t*, uint32_t, int32_t, int32_t, void*, vesksdk::RenderRect&) override {
    return true;
  }
  void* GetHandle() override { return nullptr; }
  bool GetCurrentRect(vesksdk::RenderRect&) override { return false; }
  void Release() override { delete this; }
  bool AcceptsFormat(int32_t) override { return true; }

 private:
  ~SizedPhoto() = default;
  int32_t width_;
  int32_t height_;
};

// Records every photo draw (the draws of one photo are told apart by `photo`).
class DrawRecorder final : public vesksdk::IRender {
 public:
  struct Draw {
    vesksdk::Photo* photo;
    vesksdk::RenderRect destination;
    vesksdk::RenderRect source;
    bool blend;
  };

  void FillRect(const vesksdk::RenderRect&, uint32_t) override {}
  void DrawBorder(vesksdk::Photo*, const vesksdk::RenderRect&, int32_t, uint32_t) override {}
  vesksdk::Photo* CreatePhoto(int32_t, int32_t, const uint8_t*, uint32_t, int32_t width, int32_t height) override {
    ++photosMade;
    return new SizedPhoto(width, height);
  }
  vesksdk::Photo* CreatePhotoFromHandle(void*) override { return nullptr; }
  void DrawPhoto(vesksdk::Photo* photo, const vesksdk::RenderRect& destination, const vesksdk::RenderRect& source,
                 bool blend) override {
    draws.push_back({photo, destination, source, blend});
  }
  void DrawPhotoAt(vesksdk::Photo*, const vesksdk::RenderPoint&, int32_t) override {}
  bool DrawsHardwarePhotos() override { return false; }

  std::vector<Draw> draws;
  int photosMade = 0;
};

}  // namespace windowtest
