/*
 * Reference-counted frame buffers and a pool that recycles them by exact byte size. GetImageBuffer
 * takes the oldest free buffer of the requested size or allocates a new one, and creates the size
 * class the first time a size is requested. A buffer's final Release hands it back through
 * ReleaseImageBuffer, which appends it to its class's free list. A periodic ClearUnUsedBuffer
 * drops idle classes together with their free buffers. The pool lock guards the classes and the
 * free-list links, and each buffer's own lock guards only its count.
 */
#include "VeskSDK/Kernel/ImageBuffer.h"

#include <chrono>
#include <cstring>
#include <new>

#include <glog/logging.h>

#include "Foundation/Timer.h"

namespace vesksdk {

namespace {

// A steady clock, so changes to the wall clock never shorten or stretch a size class's idle age.
int64_t SteadyNowMs() {
  using namespace std::chrono;
  return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

}  // namespace

// --- ImageBuffer

ImageBuffer::ImageBuffer(std::unique_ptr<uint8_t[]> data, uint32_t size, ImageBufferPool* pool)
    : data_(std::move(data)), size_(size), pool_(pool) {}

ImageBuffer::~ImageBuffer() { LOG(INFO) << "ImageBuffer [" << this << "] dtor, size:" << size_; }

ImageBuffer* ImageBuffer::Allocate(uint32_t size, ImageBufferPool* pool) {
  // Both allocations use nothrow new, so a memory shortage gives null instead of an exception; if
  // the second one fails, the unique_ptr frees the pixel storage.
  std::unique_ptr<uint8_t[]> data(new (std::nothrow) uint8_t[size]);
  if (!data) return nullptr;
  return new (std::nothrow) ImageBuffer(std::move(data), size, pool);
}

ImageBuffer* ImageBuffer::Create(int32_t format, int32_t width, int32_t height, const uint8_t* pixels, uint32_t size,
                                 ImageBufferPool* pool) {
  ImageBuffer* buffer = Allocate(size, pool);
  if (buffer == nullptr) {
    LOG(INFO) << "ImageBuffer allocation failed, size=" << size;
    return nullptr;
  }
  LOG(INFO) << "ImageBuffer [" << buffer << "] ctor, format=" << format << ", width*height=[" << width << "*"
            << height << "], size=" << size;
  buffer->Describe(format, width, height, pixels);
  return buffer;
}

void ImageBuffer::Describe(int32_t format, int32_t width, int32_t height, const uint8_t* pixels) {
  format_ = format;
  width_ = width;
  height_ = height;
  // With null pixels or a size of 0 nothing is copied, so a recycled buffer still holds the
  // previous frame's bytes until the caller overwrites them; a non-null `pixels` must hold at
  // least size_ bytes.
  if (pixels != nullptr && size_ > 0) std::memcpy(data_.get(), pixels, size_);
}

void ImageBuffer::AddRef() {
  std::lock_guard<std::mutex> guard(lock_);
  ++refCount_;
}

void ImageBuffer::Release() {
  {
    std::lock_guard<std::mutex> guard(lock_);
    // The last holder leaves the count at 1, ready for the next hand-out.
    if (refCount_ > 1) {
      --refCount_;
      return;
    }
  }
  // Reached after the buffer lock is released, which keeps the rule that a buffer's lock is never
  // held while the pool lock is taken.
  pool_->ReleaseImageBuffer(this);
}

// --- ImageBufferPool

ImageBufferPool* ImageBufferPool::Instance() {
  // Created once on the first call and never deleted, so buffers released late in the process
  // still find their pool.
  static ImageBufferPool* const pool = new ImageBufferPool(SteadyNowMs, [](std::function<void()> cleanUp,
                                                                           int64_t delayMs, int64_t periodMs) {
    // The Timer passes an int32_t that the clean-up ignores; the copied closure carries the pool's
    // this pointer.
    Timer::Instance()->Schedule([cleanUp](int32_t) { cleanUp(); }, delayMs, periodMs, nullptr);
  });
  return pool;
}

ImageBufferPool::ImageBufferPool(Clock clock, const Scheduler& schedule) : clock_(std::move(clock)) {
  // The closure captures this, so its runs must stay within the pool's lifetime, as the Scheduler
  // contract requires.
  schedule([this] { ClearUnUsedBuffer(); }, kFirstCleanUpMs, kCleanUpPeriodMs);
}

ImageBufferPool::~ImageBufferPool() {
  std::lock_guard<std::mutex> guard(lock_);
  // Only buffers sitting in free lists are deleted here; the pool keeps no record of buffers that
  // callers still hold.
  for (auto& entry : classes_) DestroyFreeList(entry.second);
}

ImageBuffer* ImageBufferPool::GetImageBuffer(int32_t format, int32_t width, int32_t height, const uint8_t* pixels,
                                             uint32_t size) {
  ImageBuffer* buffer = nullptr;
  {
    std::lock_guard<std::mutex> guard(lock_);
    // operator[] creates the class on the first request for a size, and that class is what a later
    // release of this buffer returns to.
    SizeClass& sizeClass = classes_[size];
    // Stamped on every get, so a size in steady use is never cleared.
    sizeClass.lastAccess = clock_();
    if (sizeClass.firstFree == nullptr) {
      buffer = ImageBuffer::Allocate(size, this);
      if (buffer == nullptr) {
        LOG(INFO) << "ImageBuffer allocation failed, size=" << size;
        return nullptr;
      }
      LOG(INFO) << "ImageBuffer [" << buffer << "] ctor, format=" << format << ", width*height=[" << width << "*"
                << height << "], size=" << size;
    } else {
      // Takes the head, which is the buffer released longest ago; emptying the list also clears
      // lastFree, so the next release starts the list again at the head.
      buffer = sizeClass.firstFree;
      sizeClass.firstFree = buffer->nextFree_;
      if (sizeClass.firstFree == nullptr) sizeClass.lastFree = nullptr;
      buffer->nextFree_ = nullptr;
      --sizeClass.count;
    }
  }
  // The buffer belongs to the caller alone from here: describe it outside the pool lock.
  buffer->Describe(format, width, height, pixels);
  return buffer;
}

void ImageBufferPool::ReleaseImageBuffer(ImageBuffer* buffer) {
  {
    std::lock_guard<std::mutex> guard(lock_);
    // The class may be absent: ClearUnUsedBuffer erases idle classes even while some of their
    // buffers are still handed out, and a buffer from Create for a size never requested has no
    // class.
    const auto found = classes_.find(buffer->GetSize());
    if (found != classes_.end()) {
      SizeClass& sizeClass = found->second;
      sizeClass.lastAccess = clock_();
      if (sizeClass.lastFree == nullptr) {
        sizeClass.firstFree = buffer;
      } else {
        // Appending at the tail keeps the list ordered oldest first for GetImageBuffer.
        sizeClass.lastFree->nextFree_ = buffer;
      }
      sizeClass.lastFree = buffer;
      ++sizeClass.count;
      return;
    }
  }
  LOG(WARNING) << "ImageBufferPool::ReleaseImageBuffer, cannot size:" << buffer->GetSize() << ", buffer:" << buffer;
  delete buffer;
}

void ImageBufferPool::ClearUnUsedBuffer() {
  std::lock_guard<std::mutex> guard(lock_);
  const int64_t now = clock_();
  for (auto it = classes_.begin(); it != classes_.end();) {
    // Example: with clean-ups at 1 000, 6 000 and 11 000 ms, a class last touched at 500 ms is
    // kept at 6 000 (age 5 500) and erased at 11 000 (age 10 500).
    if (now - it->second.lastAccess < kUnusedLifetimeMs) {
      ++it;
      continue;
    }
    LOG(INFO) << "ImageBufferPool::ClearUnUsedBuffer, last access:" << it->second.lastAccess << ", now:" << now
              << ", size:" << it->first;
    DestroyFreeList(it->second);
    // erase returns the following iterator, which keeps the loop valid.
    it = classes_.erase(it);
  }
}

void ImageBufferPool::DestroyFreeList(SizeClass& sizeClass) {
  for (ImageBuffer* buffer = sizeClass.firstFree; buffer != nullptr;) {
    // The link lives inside the buffer, so it is read before the delete.
    ImageBuffer* next = buffer->nextFree_;
    delete buffer;
    buffer = next;
  }
  sizeClass.firstFree = nullptr;
  sizeClass.lastFree = nullptr;
  sizeClass.count = 0;
}

uint32_t ImageBufferPool::FreeCount(uint32_t size) const {
  std::lock_guard<std::mutex> guard(lock_);
  const auto found = classes_.find(size);
  // A missing class answers 0, the same as a class with an empty free list; HasSizeClass tells the
  // two apart.
  return found == classes_.end() ? 0 : found->second.count;
}

bool ImageBufferPool::HasSizeClass(uint32_t size) const {
  std::lock_guard<std::mutex> guard(lock_);
  return classes_.count(size) != 0;
}

}  // namespace vesksdk
