// Reference-counted frames and the process-wide pool that recycles them by exact byte size.
//
//   ImageBuffer* frame = ImageBufferPool::Instance()->GetImageBuffer(1, 1920, 1080, nullptr, 1920 * 1080 * 4);
//   if (frame) { fill frame->GetData() ...; receiver->OnFrame(frame); frame->Release(); }
//
// Guarantees:
// - A buffer is handed out with one reference; each further holder calls AddRef and later
//   Release. The Release that finds one reference returns the buffer to the pool that made it.
// - The pool keeps released buffers in one free list per exact byte size and hands out the
//   one released longest ago first, so a steady stream of frames of one size allocates nothing
//   (the free lists are linked through the buffers themselves).
// - A size class not used (got or released) for 10 001 ms or more is dropped with its free
//   buffers at the next clean-up; the process-wide pool runs it on the Timer one second after
//   it is made and then every five seconds.
// - A buffer released into a pool without a class of its size is destroyed with a warning.
// Threads: any. The pool lock guards the classes; each buffer's lock guards its count; a buffer's
// lock is never held while the pool lock is taken.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>

#include "vesk/engine/IImageBuffer.h"

namespace vesksdk {

class ImageBufferPool;

class ImageBuffer final : public IImageBuffer {
 public:
  // A buffer made outside the pool's free lists (still pictures); it goes to `pool` when
  // released. Null when memory is short.
  static ImageBuffer* Create(int32_t format, int32_t width, int32_t height, const uint8_t* pixels, uint32_t size,
                             ImageBufferPool* pool);

  ImageBuffer(const ImageBuffer&) = delete;
  ImageBuffer& operator=(const ImageBuffer&) = delete;

  int32_t GetFormat() const override { return format_; }
  int32_t GetWidth() const override { return width_; }
  int32_t GetHeight() const override { return height_; }
  uint8_t* GetData() override { return data_.get(); }
  uint8_t* GetBuffer() override { return data_.get(); }
  uint32_t GetSize() const override { return size_; }
  void AddRef() override;
  void Release() override;

 private:
  friend class ImageBufferPool;

  ImageBuffer(std::unique_ptr<uint8_t[]> data, uint32_t size, ImageBufferPool* pool);
  ~ImageBuffer();
  // Null when memory is short.
  static ImageBuffer* Allocate(uint32_t size, ImageBufferPool* pool);
  void Describe(int32_t format, int32_t width, int32_t height, const uint8_t* pixels);

  std::mutex lock_;
  int32_t format_ = 0;
  int32_t width_ = 0;
  int32_t height_ = 0;
  const std::unique_ptr<uint8_t[]> data_;
  const uint32_t size_;
  uint32_t refCount_ = 1;  // guarded by lock_
  ImageBufferPool* const pool_;
  ImageBuffer* nextFree_ = nullptr;  // guarded by the pool's lock while in a free list
};

class ImageBufferPool {
 public:
  // Monotonic milliseconds.
  using Clock = std::function<int64_t()>;
  // Runs `cleanUp` after `delayMs` and then every `periodMs`, for as long as the pool lives.
  using Scheduler = std::function<void(std::function<void()> cleanUp, int64_t delayMs, int64_t periodMs)>;

  static constexpr int64_t kUnusedLifetimeMs = 10001;
  static constexpr int64_t kFirstCleanUpMs = 1000;
  static constexpr int64_t kCleanUpPeriodMs = 5000;

  // The process-wide pool, made on first use and never destroyed, cleaned up on the Timer.
  static ImageBufferPool* Instance();

  // A pool on `clock` whose clean-up `schedule` arranges (tests give both). Every buffer it
  // handed out must be released before it is destroyed.
  ImageBufferPool(Clock clock, const Scheduler& schedule);
  ~ImageBufferPool();
  ImageBufferPool(const ImageBufferPool&) = delete;
  ImageBufferPool& operator=(const ImageBufferPool&) = delete;

  // A buffer of exactly `size` bytes described by format, width and height, holding a copy of
  // `size` bytes of `pixels` when given. Null when memory is short.
  ImageBuffer* GetImageBuffer(int32_t format, int32_t width, int32_t height, const uint8_t* pixels, uint32_t size);

  void ClearUnUsedBuffer();

  // Free buffers of `size` bytes, and whether a class of that size exists (for tests and
  // diagnostics).
  uint32_t FreeCount(uint32_t size) const;
  bool HasSizeClass(uint32_t size) const;

 private:
  friend class ImageBuffer;

  struct SizeClass {
    int64_t lastAccess = 0;
    ImageBuffer* firstFree = nullptr;  // released longest ago
    ImageBuffer* lastFree = nullptr;
    uint32_t count = 0;
  };

  void ReleaseImageBuffer(ImageBuffer* buffer);
  static void DestroyFreeList(SizeClass& sizeClass);

  const Clock clock_;
  mutable std::mutex lock_;
  std::map<uint32_t, SizeClass> classes_;  // guarded by lock_
};

}  // namespace vesksdk
