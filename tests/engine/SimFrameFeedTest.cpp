// The simulated engine's frames, pictures and frame feed.
#include "SimFrameFeed.h"

#include <gtest/gtest.h>

#include "engine/FakeFrameSink.h"

namespace {

using vesksim::SimFeedSettings;
using vesksim::SimFrameFeed;
using vesksim::SimImageBuffer;
using vesksim::SimPicture;
using vesksim::SimPicturePainter;
using vesktest::FakeFrameSink;

SimFeedSettings Settings(int32_t width, int32_t height, uint32_t colour) {
  SimFeedSettings settings;
  settings.width = width;
  settings.height = height;
  settings.picture = {SimPicture::Kind::kSolid, colour};
  return settings;
}

// Pixels() views the buffer as 32-bit words while GetData() views the same memory as bytes, so the
// word 0x80112233 (alpha 0x80, red 0x11, green 0x22, blue 0x33) reads back lowest byte first:
// blue, green, red, alpha. A new buffer starts with one reference, and each AddRef must be matched
// by a Release.
TEST(SimFrameBufferTest, BytesAreBlueGreenRedAlphaAndCountedReferencesFreeIt) {
  SimImageBuffer* buffer = SimImageBuffer::Create(4, 2);
  EXPECT_EQ(1, buffer->GetFormat());
  EXPECT_EQ(4 * 2 * 4u, buffer->GetSize());
  EXPECT_EQ(buffer->GetData(), buffer->GetBuffer());
  buffer->Pixels()[0] = 0x80112233;
  const uint8_t* bytes = buffer->GetData();
  EXPECT_EQ(0x33, bytes[0]);
  EXPECT_EQ(0x22, bytes[1]);
  EXPECT_EQ(0x11, bytes[2]);
  EXPECT_EQ(0x80, bytes[3]);
  buffer->AddRef();
  EXPECT_EQ(2u, buffer->RefCount());
  buffer->Release();
  EXPECT_EQ(1u, buffer->RefCount());
  // This Release takes the count from 1 to 0, so the buffer must not be used after it.
  buffer->Release();  // frees it (checked by the sanitizer builds)
}

// Both buffers get the same full picture for frame 0, then only the later one gets the marker for
// frame 7. Every row from the strip down must still hold the solid colour in both, while at least
// one pixel, necessarily inside the strip, must differ.
TEST(SimFramePainterTest, MarkerStaysInTheTopEighthAndMovesBetweenFrames) {
  const uint32_t colour = 0xFF1E88E5;
  SimPicturePainter painter({SimPicture::Kind::kSolid, colour});
  SimImageBuffer* first = SimImageBuffer::Create(64, 32);
  SimImageBuffer* later = SimImageBuffer::Create(64, 32);
  painter.PaintFull(*first, 0);
  painter.PaintFull(*later, 0);
  painter.PaintMarker(*later, 7);
  // The strip height depends only on the picture height, so the marker painter and this check
  // agree on which rows belong to the marker.
  const int32_t strip = SimPicturePainter::MarkerStripHeight(32);
  bool differs = false;
  for (int32_t y = 0; y < 32; ++y) {
    for (int32_t x = 0; x < 64; ++x) {
      if (y >= strip) {
        ASSERT_EQ(colour, first->PixelAt(x, y)) << x << "," << y;
        ASSERT_EQ(colour, later->PixelAt(x, y)) << x << "," << y;
      }
      // This scans the whole picture, strip rows included, because only those rows may differ.
      differs = differs || first->PixelAt(x, y) != later->PixelAt(x, y);
    }
  }
  EXPECT_TRUE(differs);
  // Repainting the marker of frame 0 gives frame 0's picture back.
  painter.PaintMarker(*later, 0);
  // Only the top row is compared, which lies inside the strip for this 32-row picture.
  for (int32_t x = 0; x < 64; ++x) EXPECT_EQ(first->PixelAt(x, 0), later->PixelAt(x, 0));
  first->Release();
  later->Release();
}

// BackgroundAt(x, width) scales the channels by column: the red channel is 0xFF at the last column
// (99 of 100) and 0x40 at column 0, while alpha stays 0xFF. A column further right is brighter, so
// 40 compares below 60.
TEST(SimFramePainterTest, GradientDarkensTowardsTheLeft) {
  SimPicturePainter painter({SimPicture::Kind::kGradient, 0xFFFF0000});
  EXPECT_EQ(0xFFFF0000u, painter.BackgroundAt(99, 100));
  EXPECT_EQ(0xFF400000u, painter.BackgroundAt(0, 100));
  EXPECT_LT(painter.BackgroundAt(40, 100), painter.BackgroundAt(60, 100));
}

// The requested size and rate go into the settings, and the last three fields are what the feed
// must deliver after clamping.
struct SizeCase {
  int32_t requestedWidth;
  int32_t requestedHeight;
  int32_t fps;
  int32_t width;
  int32_t height;
  int32_t deliveredFps;
};

class SimFrameFeedSizeTest : public testing::TestWithParam<SizeCase> {};

// The picture is solid and the marker stays in the top strip, so the centre pixel is the
// configured colour at every size. Size, format and rate come from the clamped settings.
TEST_P(SimFrameFeedSizeTest, ClampsSizeAndRate) {
  const SizeCase& c = GetParam();
  FakeFrameSink sink;
  SimFeedSettings settings = Settings(c.requestedWidth, c.requestedHeight, 0xFF43A047);
  settings.fps = c.fps;
  SimFrameFeed feed(&sink, settings);
  EXPECT_EQ(c.deliveredFps, feed.fps());
  ASSERT_TRUE(feed.DeliverOneFrame());
  const FakeFrameSink::Frame frame = sink.last();
  EXPECT_EQ(c.width, frame.width);
  EXPECT_EQ(c.height, frame.height);
  EXPECT_EQ(static_cast<uint32_t>(c.width * c.height * 4), frame.size);
  EXPECT_EQ(1, frame.format);
  EXPECT_EQ(0xFF43A047u, frame.centre);
}

// The cases show the size and rate rules: a requested fps outside 15..30 moves to the nearer
// bound; a width or height of zero or below takes the native 1280 or 720 on its own (the 90 height
// is kept); sizes are held between 16x16 and 3840x2160.
INSTANTIATE_TEST_SUITE_P(SimFrameFeed, SimFrameFeedSizeTest,
                         testing::Values(SizeCase{320, 180, 25, 320, 180, 25},
                                         SizeCase{0, 0, 30, 1280, 720, 30},     // native size
                                         SizeCase{-5, 90, 60, 1280, 90, 30},    // native width, fps clamped
                                         SizeCase{8, 4, 1, 16, 16, 15},         // smallest
                                         SizeCase{9000, 9000, 20, 3840, 2160, 20}));

// Ten deliveries need only two freshly painted buffers because each buffer the sink releases goes
// back to the feed for a later frame. framesDelivered counts every delivery.
TEST(SimFrameFeedTest, ReusesBuffersTheSinkGaveBack) {
  FakeFrameSink sink;
  SimFrameFeed feed(&sink, Settings(64, 32, 0xFFE53935));
  for (int i = 0; i < 10; ++i) ASSERT_TRUE(feed.DeliverOneFrame());
  // The sink keeps only the latest frame, so two buffers take turns.
  EXPECT_EQ(2u, feed.buffersPainted());
  EXPECT_EQ(10u, feed.framesDelivered());
  EXPECT_EQ(0xFFE53935u, sink.last().centre);
}

// Holding an extra reference on every delivered buffer stops the feed from reusing any of them, so
// each of the five frames needs a new buffer.
TEST(SimFrameFeedTest, MakesNewBuffersWhileTheSinkHoldsThem) {
  FakeFrameSink sink;
  SimFrameFeed feed(&sink, Settings(32, 32, 0xFFE53935));
  std::vector<vesksdk::IImageBuffer*> held;
  for (int i = 0; i < 5; ++i) {
    ASSERT_TRUE(feed.DeliverOneFrame());
    held.push_back(sink.latest());
    held.back()->AddRef();
  }
  EXPECT_EQ(5u, feed.buffersPainted());
  for (vesksdk::IImageBuffer* buffer : held) buffer->Release();
  // Once the test's references are gone and the sink drops its own, the returned buffers are free,
  // so the next frame reuses one and the painted count stays at 5.
  sink.DropLatest();
  ASSERT_TRUE(feed.DeliverOneFrame());
  EXPECT_EQ(5u, feed.buffersPainted());
}

// After Stop, DeliverOneFrame returns false and sends nothing, and a later Start does not revive
// the feed, so the sink keeps exactly the one frame delivered before.
TEST(SimFrameFeedTest, DeliversNothingAfterStop) {
  FakeFrameSink sink;
  SimFrameFeed feed(&sink, Settings(32, 32, 0xFFE53935));
  ASSERT_TRUE(feed.DeliverOneFrame());
  feed.Stop();
  EXPECT_FALSE(feed.DeliverOneFrame());
  feed.Start();  // a stopped feed stays stopped
  feed.Stop();
  EXPECT_EQ(1, sink.count());
}

// Start runs a render thread that delivers on its own. Once Stop returns, no delivery may still be
// running: the sink's count then matches framesDelivered, and a later DeliverOneFrame neither
// succeeds nor adds a frame.
TEST(SimFrameFeedTest, RenderThreadDeliversUntilStopped) {
  FakeFrameSink sink;
  SimFrameFeed feed(&sink, Settings(160, 90, 0xFF1E88E5));
  feed.Start();
  ASSERT_TRUE(sink.WaitFor(3));
  feed.Stop();
  const int delivered = sink.count();
  EXPECT_EQ(static_cast<uint64_t>(delivered), feed.framesDelivered());
  EXPECT_EQ(0xFF1E88E5u, sink.last().centre);
  EXPECT_FALSE(feed.DeliverOneFrame());
  EXPECT_EQ(delivered, sink.count());
}

}  // namespace
