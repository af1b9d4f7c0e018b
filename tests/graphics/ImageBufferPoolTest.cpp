// The frame pool: reuse by exact size, oldest first, reference counting, and the clean-up of
// unused sizes on an injected clock.
#include <functional>
#include <vector>

#include <gtest/gtest.h>

#include "VeskSDK/Kernel/ImageBuffer.h"
#include "support/LogCapture.h"

namespace {

using vesksdk::ImageBuffer;
using vesksdk::ImageBufferPool;

// The fixture injects a clock that returns now_ and a scheduler that only records the clean-up
// callback and its timing. Tests run the clean-up by hand at chosen times, with no timer thread.
class ImageBufferPoolTest : public testing::Test {
 protected:
  ImageBufferPoolTest()
      : pool_([this] { return now_; },
              [this](std::function<void()> cleanUp, int64_t delayMs, int64_t periodMs) {
                cleanUp_ = std::move(cleanUp);
                delayMs_ = delayMs;
                periodMs_ = periodMs;
              }) {}

  // Always format 1 and 2x3 with no pixels. Only `size` selects the size class.
  ImageBuffer* Get(uint32_t size) { return pool_.GetImageBuffer(1, 2, 3, nullptr, size); }

  int64_t now_ = 1'000'000;
  std::function<void()> cleanUp_;
  int64_t delayMs_ = 0;
  int64_t periodMs_ = 0;
  // Declared last so that now_, cleanUp_, delayMs_ and periodMs_ are constructed before the pool
  // constructor runs the scheduler lambda that assigns them. Declared earlier, the default
  // initializers would then overwrite what the scheduler stored.
  ImageBufferPool pool_;
};

// Construction alone schedules the clean-up: a first run after 1000 ms, then every 5000 ms.
TEST_F(ImageBufferPoolTest, CleanUpIsScheduledAfterOneSecondThenEveryFive) {
  EXPECT_EQ(1000, delayMs_);
  EXPECT_EQ(5000, periodMs_);
  ASSERT_TRUE(cleanUp_);
}

// The given pixels are copied in, and GetData and GetBuffer are the same pointer. After Release, a
// request of the same 4-byte size hands back the same object, now with the new format and
// dimensions.
TEST_F(ImageBufferPoolTest, BufferIsDescribedAndFilled) {
  const uint8_t pixels[4] = {1, 2, 3, 4};
  ImageBuffer* buffer = pool_.GetImageBuffer(6, 1, 1, pixels, 4);
  ASSERT_NE(nullptr, buffer);
  EXPECT_EQ(6, buffer->GetFormat());
  EXPECT_EQ(1, buffer->GetWidth());
  EXPECT_EQ(1, buffer->GetHeight());
  EXPECT_EQ(4u, buffer->GetSize());
  EXPECT_EQ(buffer->GetData(), buffer->GetBuffer());
  EXPECT_EQ((std::vector<uint8_t>{1, 2, 3, 4}), std::vector<uint8_t>(buffer->GetData(), buffer->GetData() + 4));
  buffer->Release();
  // Reused with a new description.
  ImageBuffer* again = pool_.GetImageBuffer(1, 2, 2, nullptr, 4);
  EXPECT_EQ(buffer, again);
  EXPECT_EQ(1, again->GetFormat());
  EXPECT_EQ(2, again->GetWidth());
  again->Release();
}

// Reuse is oldest first. `second` was released before `first`, so it comes back first. The
// constructor's log line records the format, dimensions and size.
TEST_F(ImageBufferPoolTest, ReleasedBuffersAreReusedOldestFirst) {
  vesktest::LogCapture log;
  ImageBuffer* first = Get(64);
  ImageBuffer* second = Get(64);
  ASSERT_NE(first, second);
  EXPECT_TRUE(log.Contains("] ctor, format=1, width*height=[2*3], size=64"));
  second->Release();
  first->Release();
  EXPECT_EQ(2u, pool_.FreeCount(64));
  EXPECT_EQ(second, Get(64));  // released longest ago
  EXPECT_EQ(first, Get(64));
  EXPECT_EQ(0u, pool_.FreeCount(64));
  first->Release();
  second->Release();
}

// A free 16-byte buffer is not handed out for a 32-byte request. A new buffer is made, and the
// 16-byte one stays free.
TEST_F(ImageBufferPoolTest, SizesAreNotMixed) {
  ImageBuffer* small = Get(16);
  small->Release();
  ImageBuffer* larger = Get(32);
  EXPECT_NE(small, larger);
  EXPECT_EQ(32u, larger->GetSize());
  EXPECT_EQ(1u, pool_.FreeCount(16));
  larger->Release();
}

// AddRef raises the count to two, so the first Release does not return the buffer to the pool.
// Once the buffer is handed out again, a single Release returns it.
TEST_F(ImageBufferPoolTest, BufferReturnsOnlyWhenTheLastHolderReleases) {
  ImageBuffer* buffer = Get(8);
  buffer->AddRef();
  buffer->Release();
  EXPECT_EQ(0u, pool_.FreeCount(8));
  buffer->Release();
  EXPECT_EQ(1u, pool_.FreeCount(8));
  // Back in the pool with one reference, ready for the next hand-out.
  ImageBuffer* again = Get(8);
  ASSERT_EQ(buffer, again);
  again->Release();
  EXPECT_EQ(1u, pool_.FreeCount(8));
}

// The idle limit is strict: 10000 ms survives, 10001 ms does not. Each case refreshes the class
// with Get and Release at now_. The two direct ClearUnUsedBuffer calls, 20000 ms apart, remove any
// surviving class so the next case starts without one.
TEST_F(ImageBufferPoolTest, UnusedSizeClassesExpireAfter10001Ms) {
  struct Case {
    int64_t idleMs;
    bool survives;
  };
  for (const Case& c : {Case{10000, true}, Case{10001, false}, Case{60000, false}}) {
    SCOPED_TRACE(c.idleMs);
    Get(128)->Release();
    // The expected log line's "last access" is the time of the Release.
    const int64_t lastAccess = now_;
    now_ += c.idleMs;
    vesktest::LogCapture log;
    cleanUp_();
    EXPECT_EQ(c.survives, pool_.HasSizeClass(128));
    EXPECT_EQ(c.survives ? 1u : 0u, pool_.FreeCount(128));
    if (!c.survives) {
      EXPECT_TRUE(log.Contains("ImageBufferPool::ClearUnUsedBuffer, last access:" + std::to_string(lastAccess) +
                               ", now:" + std::to_string(now_) + ", size:128"));
      EXPECT_TRUE(log.Contains("] dtor, size:128"));
    }
    pool_.ClearUnUsedBuffer();
    now_ += 20000;
    pool_.ClearUnUsedBuffer();
  }
}

// Get at t, Release at t+9000, clean-up at t+18000. The class is only 9000 ms idle since the
// release, so it survives. By t+28001 it has been idle 19001 ms and goes.
TEST_F(ImageBufferPoolTest, ReleaseAndGetBothKeepAClassAlive) {
  ImageBuffer* held = Get(256);
  now_ += 9000;
  held->Release();  // release refreshes the class
  now_ += 9000;
  cleanUp_();
  EXPECT_TRUE(pool_.HasSizeClass(256));
  now_ += 10001;
  cleanUp_();
  EXPECT_FALSE(pool_.HasSizeClass(256));
}

// The class is removed while its buffer is still out. On Release, the pool finds no class for size
// 512. It warns, destroys the buffer, and does not recreate the class.
TEST_F(ImageBufferPoolTest, BufferOutlivingItsClassIsDestroyedWithAWarning) {
  ImageBuffer* held = Get(512);
  now_ += 10001;
  cleanUp_();  // the class goes though a buffer of its size is still out
  ASSERT_FALSE(pool_.HasSizeClass(512));
  vesktest::LogCapture log;
  held->Release();
  EXPECT_TRUE(log.Contains("ImageBufferPool::ReleaseImageBuffer, cannot size:512, buffer:", google::GLOG_WARNING));
  EXPECT_TRUE(log.Contains("] dtor, size:512"));
  EXPECT_FALSE(pool_.HasSizeClass(512));
}

// With no 8-byte class in the pool, a directly created buffer is destroyed with a warning when
// released. Once Get(4) has made a 4-byte class, a directly created 4-byte buffer joins it on
// release, leaving two free.
TEST_F(ImageBufferPoolTest, DirectlyMadePictureJoinsAnExistingClassOrDies) {
  const uint8_t pixels[8] = {9, 9, 9, 9, 9, 9, 9, 9};
  ImageBuffer* picture = ImageBuffer::Create(1, 1, 2, pixels, 8, &pool_);
  ASSERT_NE(nullptr, picture);
  EXPECT_EQ(9, picture->GetData()[7]);
  vesktest::LogCapture log;
  picture->Release();
  EXPECT_TRUE(log.Contains("cannot size:8", google::GLOG_WARNING));

  Get(4)->Release();
  ImageBuffer* joined = ImageBuffer::Create(1, 1, 1, nullptr, 4, &pool_);
  joined->Release();
  EXPECT_EQ(2u, pool_.FreeCount(4));
}

// The process-wide pool may already hold 4-byte buffers from other tests, so only at least one
// free buffer is expected.
TEST(ImageBufferPoolInstanceTest, ProcessWidePoolIsOne) {
  ImageBufferPool* pool = ImageBufferPool::Instance();
  EXPECT_EQ(pool, ImageBufferPool::Instance());
  ImageBuffer* buffer = pool->GetImageBuffer(1, 1, 1, nullptr, 4);
  ASSERT_NE(nullptr, buffer);
  buffer->Release();
  EXPECT_GE(pool->FreeCount(4), 1u);
}

}  // namespace
