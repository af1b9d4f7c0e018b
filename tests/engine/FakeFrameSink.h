// A frame sink standing in for the SDK's frame source: it keeps a reference to the
// latest frame (as the SDK does), counts deliveries and lets a test wait for some.
#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <mutex>

#include "support/NullFrameSink.h"
#include "vesk/engine/IImageBuffer.h"

namespace vesktest {

class FakeFrameSink final : public NullFrameSink {
 public:
  struct Frame {
    int32_t format = 0;
    int32_t width = 0;
    int32_t height = 0;
    uint32_t size = 0;
    uint32_t centre = 0;  // 0xAARRGGBB of the middle pixel
  };

  ~FakeFrameSink() override {
    if (latest_) latest_->Release();
  }

  void DeliverFrame(vesksdk::IImageBuffer* buffer) override {
    std::lock_guard<std::mutex> lock(mutex_);
    buffer->AddRef();
    if (latest_) latest_->Release();
    latest_ = buffer;
    const int32_t width = buffer->GetWidth();
    const int32_t height = buffer->GetHeight();
    const uint8_t* middle = buffer->GetData() + (static_cast<size_t>(height / 2) * width + width / 2) * 4;
    last_ = Frame{buffer->GetFormat(), width, height, buffer->GetSize(),
                  static_cast<uint32_t>(middle[3]) << 24 | static_cast<uint32_t>(middle[2]) << 16 |
                      static_cast<uint32_t>(middle[1]) << 8 | middle[0]};
    ++count_;
    arrived_.notify_all();
  }

  // Drops the kept frame, as a sink does when its view goes away.
  void DropLatest() {
    std::lock_guard<std::mutex> lock(mutex_);
    if (latest_) latest_->Release();
    latest_ = nullptr;
  }

  int count() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return count_;
  }
  Frame last() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return last_;
  }
  vesksdk::IImageBuffer* latest() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return latest_;
  }

  // Waits (generously) until `frames` frames have arrived; false on time-out.
  bool WaitFor(int frames) {
    std::unique_lock<std::mutex> lock(mutex_);
    return arrived_.wait_for(lock, std::chrono::seconds(10), [&] { return count_ >= frames; });
  }

 private:
  mutable std::mutex mutex_;
  std::condition_variable arrived_;
  vesksdk::IImageBuffer* latest_ = nullptr;
  Frame last_;
  int count_ = 0;
};

}  // namespace vesktest
