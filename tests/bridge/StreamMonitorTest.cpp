// The delayed stop of streams and previews that pages stopped showing, seen through
// the frame-source registry it empties; and the registry itself.
#include <gtest/gtest.h>

#include <string>
#include <thread>

#include "Foundation/TaskQueue.h"
#include "Vesk4CEFSDK/RenderMgrRegistry.h"
#include "Vesk4CEFSDK/StreamMonitor.h"

namespace {

// Drives a StreamMonitor with a clock the test owns (now_) over a private RenderMgrRegistry. Each
// test fills the registry, hands items to the monitor, advances now_, and checks which previews
// and streams the monitor's Check has removed. The owner-callback test uses the process-wide
// monitor and registry instead. The last test covers the registry on its own: lookup by id and
// type, take, rename and clear.
class StreamMonitorTest : public testing::Test {
 protected:
  // Without engine services every item counts as present, so only the delay decides.
  StreamMonitorTest() : monitor_([this] { return now_; }, registry_) {}

  bool PreviewShown(const std::string& device) const { return registry_.GetPreview(device) != nullptr; }
  bool StreamShown(uint32_t streamId, int32_t type) const { return registry_.GetStream(streamId, type) != nullptr; }

  // Clock in seconds, read by the monitor's lambda on every call, so a test moves time just by
  // adding to it.
  uint32_t now_ = 1000;
  // Members are built in declaration order, so registry_ already exists when monitor_'s
  // constructor receives it.
  RenderMgrRegistry registry_;
  StreamMonitor monitor_;
};

TEST_F(StreamMonitorTest, StopsOnTheFirstTickPastTheDelayNotAtTheDelay) {
  registry_.GetOrCreatePreview("cam");
  monitor_.AddVideoPreviewCheck("cam");

  // Exactly the delay after the hand-over the preview is still shown, so a stop needs strictly
  // more time than the delay.
  now_ += StreamMonitor::kDefaultDelaySeconds;
  EXPECT_EQ(monitor_.Check(), now_);
  EXPECT_TRUE(PreviewShown("cam"));

  // One second past the delay, the next Check stops the preview and drops it from the pending set.
  now_ += 1;
  monitor_.Check();
  EXPECT_FALSE(PreviewShown("cam"));
  EXPECT_EQ(monitor_.pendingCount(), 0u);
}

TEST_F(StreamMonitorTest, HandingTheSameItemOverTwiceKeepsTheFirstTime) {
  registry_.GetOrCreateStream(42, 1);
  monitor_.AddVideoViewCheck(42, 1);
  now_ += 5;
  // The second hand-over adds no item. The stop at 9 seconds shows that the first time was kept.
  monitor_.AddVideoViewCheck(42, 1);
  EXPECT_EQ(monitor_.pendingCount(), 1u);

  now_ += 4;  // 9 s after the first hand-over, 4 s after the second
  monitor_.Check();
  EXPECT_FALSE(StreamShown(42, 1));
}

TEST_F(StreamMonitorTest, DelayZeroStopsInsideTheHandOver) {
  registry_.GetOrCreatePreview("cam");
  registry_.GetOrCreateStream(7, 6);
  // With a delay of zero the Add calls stop their items themselves, with no Check needed.
  monitor_.SetDelayClosingTime(0);

  monitor_.AddVideoPreviewCheck("cam");
  monitor_.AddVideoViewCheck(7, 6);

  EXPECT_FALSE(PreviewShown("cam"));
  EXPECT_FALSE(StreamShown(7, 6));
  EXPECT_EQ(monitor_.pendingCount(), 0u);
}

TEST_F(StreamMonitorTest, AWithdrawnItemIsNeverStopped) {
  registry_.GetOrCreatePreview("cam");
  registry_.GetOrCreateStream(42, 1);
  monitor_.AddVideoPreviewCheck("cam");
  monitor_.AddVideoViewCheck(42, 1);
  // The desktop view of 42 stays pending through both removals, and the Check 60 seconds later
  // stops it.
  monitor_.AddDesktopViewCheck(42);

  monitor_.RemoveVideoPreviewCheck("cam");
  monitor_.RemoveVideoViewCheck(42);
  monitor_.RemoveVideoViewCheck(99);  // never handed over
  now_ += 60;
  monitor_.Check();

  EXPECT_TRUE(PreviewShown("cam"));
  EXPECT_TRUE(StreamShown(42, 1));
  EXPECT_EQ(monitor_.pendingCount(), 0u);  // the desktop view of 42 was a separate item
}

TEST_F(StreamMonitorTest, LoweringTheDelayStopsEveryOlderItemOldestFirst) {
  // Each device is handed over 2 seconds after the one before.
  for (const char* device : {"a", "b", "c"}) {
    registry_.GetOrCreatePreview(device);
    monitor_.AddVideoPreviewCheck(device);
    now_ += 2;
  }
  // Handed over 6, 4 and 2 seconds ago.
  monitor_.SetDelayClosingTime(3);
  // The new delay of 3 applies to items already pending: a (6 s) and b (4 s) are past it, c (2 s)
  // is not.
  monitor_.Check();

  EXPECT_FALSE(PreviewShown("a"));
  EXPECT_FALSE(PreviewShown("b"));
  EXPECT_TRUE(PreviewShown("c"));
  EXPECT_EQ(monitor_.pendingCount(), 1u);
}

TEST_F(StreamMonitorTest, OwnerCallbacksHandOverOnTheUiThread) {
  StreamMonitor* shared = StreamMonitor::Instance();
  const uint32_t delay = shared->delayClosingTime();
  // The shared monitor outlives this test, so its delay is saved here and restored at the end.
  shared->SetDelayClosingTime(0);
  // Tasks posted to this thread's queue run only when RunUntilIdle is called.
  auto ui = vesksdk::TaskQueue::ForCurrentThread();
  RenderMgrRegistry::Instance().GetOrCreatePreview("owner-cam");

  // The callback runs on another thread and posts the hand-over to the UI queue, so the preview is
  // still there after the join.
  PluginRenderMgr::OwnerCallback handOver = StreamMonitor::VideoPreviewCheckOnLastLeave("owner-cam");
  std::thread paintThread(handOver);
  paintThread.join();
  EXPECT_NE(RenderMgrRegistry::Instance().GetPreview("owner-cam"), nullptr);  // not yet: posted

  ui->RunUntilIdle();
  EXPECT_EQ(RenderMgrRegistry::Instance().GetPreview("owner-cam"), nullptr);
  shared->SetDelayClosingTime(delay);
}

TEST(RenderMgrRegistryTest, KeepsStreamsByIdAndTypeAndPreviewsByKey) {
  RenderMgrRegistry registry;
  auto video = registry.GetOrCreateStream(42, 1);
  EXPECT_EQ(registry.GetOrCreateStream(42, 1), video);
  // The same id with a different type is a separate stream.
  EXPECT_NE(registry.GetOrCreateStream(42, 6), video);
  EXPECT_EQ(RenderMgrRegistry::StreamKey(42, 1), "42-1");
  EXPECT_EQ(registry.GetPreview("42-1"), nullptr);  // separate tables

  EXPECT_EQ(registry.TakeStream(42, 1), video);
  EXPECT_EQ(registry.GetStream(42, 1), nullptr);
  // A second take after the stream is gone gives null instead of failing.
  EXPECT_EQ(registry.TakeStream(42, 1), nullptr);

  auto camera = registry.GetOrCreatePreview("cam");
  EXPECT_TRUE(registry.RenamePreview("cam", RenderMgrRegistry::kRtmpDeviceKey));
  EXPECT_EQ(registry.GetPreview("cam"), nullptr);
  EXPECT_EQ(registry.GetPreview(RenderMgrRegistry::kRtmpDeviceKey), camera);
  // Renaming a key that no longer exists answers false.
  EXPECT_FALSE(registry.RenamePreview("cam", "other"));

  registry.ClearPreviews();
  EXPECT_EQ(registry.GetPreview(RenderMgrRegistry::kRtmpDeviceKey), nullptr);
  // ClearPreviews leaves the stream table alone.
  EXPECT_NE(registry.GetStream(42, 6), nullptr);
  registry.ClearStreams();
  EXPECT_EQ(registry.GetStream(42, 6), nullptr);
}

}  // namespace
