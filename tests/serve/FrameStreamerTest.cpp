/*
 * Drives a FrameStreamer on the test thread's task queue, with a link that only counts frames and
 * a canvas read through a lambda when a frame is made. Painted reports new pixels and Delivered
 * acknowledges the frame on its way. The tests expect at most one unacknowledged frame, the newest
 * canvas after an acknowledgement, and nothing for unchanged pixels.
 */
#include "FrameStreamer.h"

#include <chrono>
#include <mutex>

#include <gtest/gtest.h>

#include "Foundation/TaskQueue.h"

namespace veskhost {
namespace {

using namespace std::chrono_literals;

// Records what would go to the page.
class RecordingLink final : public PageLink {
 public:
  void SendText(std::string) override {}
  void SendFrame(std::vector<uint8_t>) override {
    std::lock_guard<std::mutex> lock(mutex_);
    ++frames_;
  }
  void Close() override {}
  int Frames() {
    std::lock_guard<std::mutex> lock(mutex_);
    return frames_;
  }

 private:
  std::mutex mutex_;
  int frames_ = 0;
};

class FrameStreamerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(canvas_.Reset(32, 16));
    canvas_.Fill({0, 0, 32, 16}, 0xFF000000u);
    streamer_ = std::make_shared<FrameStreamer>(link_, ui_, [this] { return canvas_.View(); });
    streamer_->Start();
  }

  // Runs the UI queue until `frames` frames were sent (or a second passed).
  void WaitForFrames(int frames) {
    // Runs the queue in 5 ms slices so queued work gets its turns; the one-second deadline keeps a
    // missing frame from hanging the test, leaving the failure to the following assertion.
    const auto deadline = std::chrono::steady_clock::now() + 1s;
    while (link_->Frames() < frames && std::chrono::steady_clock::now() < deadline) ui_->RunFor(5ms);
  }

  void Change(uint32_t colour) { canvas_.Fill({0, 0, 1, 1}, colour); }

  // The test thread serves as UI thread, so nothing queued there runs unless the test pumps ui_.
  std::shared_ptr<vesksdk::TaskQueue> ui_ = vesksdk::TaskQueue::ForCurrentThread();
  std::shared_ptr<RecordingLink> link_ = std::make_shared<RecordingLink>();
  PixelSurface canvas_;
  std::shared_ptr<FrameStreamer> streamer_;
};

TEST_F(FrameStreamerTest, KeepsOneFrameOnItsWayAndSendsTheNewestCanvasAfterIt) {
  streamer_->Painted();
  WaitForFrames(1);
  ASSERT_EQ(link_->Frames(), 1);
  for (uint32_t colour : {0xFFFF0000u, 0xFF00FF00u, 0xFF0000FFu}) {  // paints while it is on its way
    Change(colour);
    streamer_->Painted();
  }
  ui_->RunUntilIdle();
  // Three paints came while the first frame was unacknowledged, yet none was sent.
  EXPECT_EQ(link_->Frames(), 1);
  streamer_->Delivered();
  // After Delivered only the newest (blue) canvas goes out, so the count is 2 rather than 4.
  WaitForFrames(2);
  EXPECT_EQ(link_->Frames(), 2);
  streamer_->Delivered();
  ui_->RunUntilIdle();
  EXPECT_EQ(link_->Frames(), 2);  // nothing changed since
}

TEST_F(FrameStreamerTest, AnUnchangedCanvasSendsNothingAndLeavesTheStreamerReady) {
  streamer_->Painted();
  WaitForFrames(1);
  streamer_->Delivered();
  streamer_->Painted();  // same pixels
  ui_->RunUntilIdle();
  EXPECT_EQ(link_->Frames(), 1);
  Change(0xFFFFFFFFu);
  streamer_->Painted();
  WaitForFrames(2);
  EXPECT_EQ(link_->Frames(), 2);
}

}  // namespace
}  // namespace veskhost
