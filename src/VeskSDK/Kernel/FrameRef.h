// One held reference to a frame (`IImageBuffer`): taken on construction or `Reset`,
// given back when the holder goes. Move-only, like the reference it stands for.
//
//   vesksdk::FrameRef frame(buffer);   // AddRef
//   frame.Reset(nullptr);              // Release
#pragma once

#include <utility>

#include "vesk/engine/IImageBuffer.h"

namespace vesksdk {

class FrameRef {
 public:
  FrameRef() = default;
  // Takes a reference of its own on `buffer` (may be null).
  explicit FrameRef(IImageBuffer* buffer) : buffer_(buffer) {
    if (buffer_ != nullptr) buffer_->AddRef();
  }
  // Takes over a reference the caller already holds (a buffer fresh from a pool).
  static FrameRef Adopt(IImageBuffer* buffer) {
    FrameRef ref;
    ref.buffer_ = buffer;
    return ref;
  }
  FrameRef(FrameRef&& other) noexcept : buffer_(std::exchange(other.buffer_, nullptr)) {}
  FrameRef& operator=(FrameRef&& other) noexcept {
    if (this != &other) {
      Drop();
      buffer_ = std::exchange(other.buffer_, nullptr);
    }
    return *this;
  }
  FrameRef(const FrameRef&) = delete;
  FrameRef& operator=(const FrameRef&) = delete;
  ~FrameRef() { Drop(); }

  void Reset(IImageBuffer* buffer) { *this = FrameRef(buffer); }
  IImageBuffer* Get() const { return buffer_; }
  IImageBuffer* operator->() const { return buffer_; }
  explicit operator bool() const { return buffer_ != nullptr; }

 private:
  void Drop() {
    if (buffer_ != nullptr) std::exchange(buffer_, nullptr)->Release();
  }

  IImageBuffer* buffer_ = nullptr;
};

}  // namespace vesksdk
