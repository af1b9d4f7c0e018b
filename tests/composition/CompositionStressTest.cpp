// Frames from four engine threads while a page-call thread adds and removes views and
// bullet-chat items and the UI thread feeds the page and paints: no crash, no lost
// view, and (under ThreadSanitizer) no data race.
#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "SoftwareRender.h"
#include "VeskSDK/Kernel/ImageBuffer.h"
#include "VideoComposition/BrowserRenderWnd.h"
#include "Vesk4CEFSDK/PluginRenderMgr.h"
#include "composition/CompositionFakes.h"
#include "vesk/composition/IDivVideoView.h"

namespace {

using vesksdk::RenderRect;

// The window, the page and the render are all kSide pixels square, and every view rectangle fits
// inside.
constexpr int32_t kSide = 64;
constexpr int kSources = 4;
constexpr int kDivs = 6;
// Rounds made by the page-call thread. Each round adds one div and removes another.
constexpr int kPageCalls = 400;

// Only counts invalidations. The count is atomic because the window may call it from any of the
// running threads, while the test thread reads it at the end.
class CountingHost final : public vesksdk::IRenderWndHost {
 public:
  void Invalidate(int32_t, const RenderRect&) override { ++invalidations; }
  void OnDataConsumerAttached() override {}
  std::atomic<uint64_t> invalidations{0};
};

// Hands the source one 16 × 16 frame of a single colour per loop until stop is set. The pool's
// reference is released right after each delivery.
void DeliverFrames(PluginRenderMgr& source, uint32_t colour, const std::atomic<bool>& stop) {
  const std::vector<uint32_t> pixels(16 * 16, colour);
  while (!stop.load()) {
    vesksdk::ImageBuffer* frame = vesksdk::ImageBufferPool::Instance()->GetImageBuffer(
        1, 16, 16, reinterpret_cast<const uint8_t*>(pixels.data()), 16 * 16 * 4);
    source.DeliverFrame(frame);
    frame->Release();
    std::this_thread::yield();
  }
}

void MakePageCalls(vesksdk::BrowserRenderWnd& window, const std::vector<std::shared_ptr<PluginRenderMgr>>& sources) {
  const std::vector<uint32_t> message(8 * 4, 0xFFFFFFFFu);
  for (int i = 0; i < kPageCalls; ++i) {
    // Round i adds div (i mod 6) and removes div ((i + 3) mod 6). For example, round 0 adds div0
    // and removes div3, and round 3 adds div3 and removes div0.
    const std::string added = "div" + std::to_string(i % kDivs);
    vesksdk::IDivVideoView* view =
        window.AddVideoView(sources[i % kSources].get(), added.c_str(), 1 + i % 7, 0, 0, static_cast<uint32_t>(i % 3));
    view->UpdateRect({(i % 4) * 8, (i % 3) * 8, 32, 24});
    window.RemoveVideoView(("div" + std::to_string((i + 3) % kDivs)).c_str());
    // Every tenth round adds an 8 × 4 white item in a lane from 0 to 29. Every 97th round clears
    // all items, starting with round 0.
    if (i % 10 == 0) {
      window.AddBulletChat(i % 30, "message", 8, 4, reinterpret_cast<const uint8_t*>(message.data()),
                           static_cast<uint32_t>(message.size() * 4));
    }
    if (i % 97 == 0) window.ClearBulletChat();
    window.FindView(added.c_str());
    std::this_thread::yield();
  }
}

TEST(CompositionStressTest, FramesViewChangesAndPaintsRunTogether) {
  windowtest::ManualClock clock;
  CountingHost host;
  // The window reads time only from the manual clock, so bullet items and pending removals advance
  // only when the paint loop moves it.
  vesksdk::BrowserRenderWnd window(&host, clock.AsClock());
  window.SetBackground(0, 0, kSide, kSide, 0xFF000000u);
  veskhost::SoftwareRender render(kSide, kSide);
  const std::vector<uint32_t> page(kSide * kSide, 0x00000000u);
  window.UpdateRenderDataAsync(&render, kSide, kSide, reinterpret_cast<const uint8_t*>(page.data()),
                               static_cast<uint32_t>(page.size() * 4));

  std::vector<std::shared_ptr<PluginRenderMgr>> sources;
  for (int i = 0; i < kSources; ++i) sources.push_back(std::make_shared<PluginRenderMgr>(i));

  std::atomic<bool> stop{false};
  std::vector<std::thread> engine;
  for (int i = 0; i < kSources; ++i) {
    engine.emplace_back(DeliverFrames, std::ref(*sources[i]), 0xFF100000u * (i + 1), std::cref(stop));
  }
  std::atomic<bool> pageCallsDone{false};
  std::thread pageCalls([&] {
    MakePageCalls(window, sources);
    pageCallsDone = true;
  });

  int paints = 0;
  // Painting goes on until the page calls have finished and at least 50 paints have run. Page
  // calls that finish early therefore still leave 50 paints.
  while (!pageCallsDone.load() || paints < 50) {
    // Every fifth paint feeds the page again, as the UI thread does.
    if (paints % 5 == 0) {
      window.UpdateRenderDataAsync(&render, kSide, kSide, reinterpret_cast<const uint8_t*>(page.data()),
                                   static_cast<uint32_t>(page.size() * 4));
    }
    render.Clear(0);
    window.OnPaint(&render, nullptr, true, 1.0f, false);
    clock.Advance(7);  // removals come due while the others still run
    ++paints;
  }
  // The page calls stop first and the engine threads after them. Frames therefore keep arriving
  // for the whole time views change.
  pageCalls.join();
  stop = true;
  for (std::thread& thread : engine) thread.join();

  // The div the last call added is there; the one it removed has been erased.
  clock.Advance(200);
  window.OnPaint(&render, nullptr, true, 1.0f, false);
  // 399 mod 6 = 3 and 402 mod 6 = 0, so div3 must be found and div0 must not.
  const std::string lastAdded = "div" + std::to_string((kPageCalls - 1) % kDivs);
  const std::string lastRemoved = "div" + std::to_string((kPageCalls - 1 + 3) % kDivs);
  EXPECT_NE(window.FindView(lastAdded.c_str()), nullptr);
  EXPECT_EQ(window.FindView(lastRemoved.c_str()), nullptr);
  window.onClose();
  // Shows that the window asked the host to repaint at least once during the run.
  EXPECT_GT(host.invalidations.load(), 0u);
}

}  // namespace
