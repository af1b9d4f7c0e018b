// The window registry: names, removal, and the bullet-chat settings every window gets.
#include "VideoComposition/RenderWndMgr.h"

#include <gtest/gtest.h>

#include <vector>

#include "composition/CompositionFakes.h"
#include "support/LogCapture.h"
#include "vesk/composition/IBrowserRenderWnd.h"

namespace {

using vesksdk::IBrowserRenderWnd;
using windowtest::DrawRecorder;
using windowtest::ManualClock;

// The registry is given a manual clock, so bullet-chat movement depends only on how far the test
// advances it.
class RenderWndMgrTest : public testing::Test {
 protected:
  // Where the window's single bullet-chat item is drawn after `elapsedMs`.
  int32_t BulletLeftAfter(IBrowserRenderWnd* window, int64_t elapsedMs) {
    DrawRecorder render;
    window->SetBackground(0, 0, 100, 10, 0);
    window->UpdateRenderDataAsync(&render, 100, 10, nullptr, 0);
    // Pixels for a 4 by 2 item at 4 bytes each, 32 bytes of 0xFF, matching the size passed to
    // AddBulletChat.
    const std::vector<uint8_t> item(4 * 2 * 4, 0xFF);
    window->AddBulletChat(0, "m", 4, 2, item.data(), static_cast<uint32_t>(item.size()));
    // The first paint puts the item on screen. Only the second paint, after the clock has moved,
    // is recorded.
    window->OnPaint(&render, nullptr, true, 1.0f, false);
    clock_.Advance(elapsedMs);
    render.draws.clear();
    window->OnPaint(&render, nullptr, true, 1.0f, false);
    window->ClearRenderResource();  // the photos go before this render does
    // Returns -1 when nothing was drawn, otherwise the left edge of the last draw.
    return render.draws.empty() ? -1 : render.draws.back().destination.left;
  }

  ManualClock clock_;
  vesksdk::RenderWndMgr windows_{clock_.AsClock()};
};

TEST_F(RenderWndMgrTest, ANameIsTakenOnce) {
  vesktest::LogCapture log;
  ASSERT_TRUE(windows_.AddRenderWnd("main", nullptr));
  IBrowserRenderWnd* first = windows_.GetRenderWnd("main");
  ASSERT_NE(first, nullptr);
  // A second add under a taken name fails and keeps the first window.
  EXPECT_FALSE(windows_.AddRenderWnd("main", nullptr));
  EXPECT_EQ(windows_.GetRenderWnd("main"), first);
  EXPECT_TRUE(log.Contains("RenderWndMgr::AddRenderWnd : name:main"));
}

TEST_F(RenderWndMgrTest, RemovingClosesTheWindowAndForgetsTheName) {
  EXPECT_FALSE(windows_.RemoveRenderWnd("main"));
  windows_.AddRenderWnd("main", nullptr);
  EXPECT_TRUE(windows_.RemoveRenderWnd("main"));
  EXPECT_EQ(windows_.GetRenderWnd("main"), nullptr);
  EXPECT_FALSE(windows_.RemoveRenderWnd("main"));
  // A null name finds nothing and cannot be added.
  EXPECT_EQ(windows_.GetRenderWnd(nullptr), nullptr);
  EXPECT_FALSE(windows_.AddRenderWnd(nullptr, nullptr));
}

TEST_F(RenderWndMgrTest, BulletChatSettingsReachWindowsMadeBeforeAndAfter) {
  windows_.AddRenderWnd("early", nullptr);
  EXPECT_TRUE(windows_.SetBulletChatConfig(30, 100));
  windows_.AddRenderWnd("later", nullptr);
  // Both windows show the same 10-pixel shift in 100 ms, so the setting reaches windows added
  // before it and after it.
  EXPECT_EQ(BulletLeftAfter(windows_.GetRenderWnd("early"), 100), 98 - 10);
  EXPECT_EQ(BulletLeftAfter(windows_.GetRenderWnd("later"), 100), 98 - 10);
}

TEST_F(RenderWndMgrTest, NewWindowsStartAtThirtyPixelsPerSecond) {
  windows_.AddRenderWnd("main", nullptr);
  // At 30 pixels per second, 100 ms moves the item 3 pixels.
  EXPECT_EQ(BulletLeftAfter(windows_.GetRenderWnd("main"), 100), 98 - 3);
}

}  // namespace
