// Composition window benchmarks.
//
// Paint: one `OnPaint` of a 1920x1080 window (the host's software render) with nine
// 640x360 video views in a 3x3 grid under a page with a transparent hole, every view
// given a new 1280x720 frame before each paint (the worst case: each view scales its new
// frame into its photo). Target: under 10 ms per paint on one core. Its floor scales the
// same nine frames to the views' size with libyuv (box filter, which at 2:1 averages
// the same pixels as the views' area filter) and does nothing else.
//
// Bullet chat: one draw of the overlay with 40 items on screen (4 lanes of 10, 160x32
// each).
#include <memory>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>
#include <libyuv/scale_argb.h>

#include "SoftwareRender.h"
#include "VeskSDK/Kernel/ImageBuffer.h"
#include "VideoComposition/BrowserRenderWnd.h"
#include "VideoComposition/BulletChat.h"
#include "Vesk4CEFSDK/PluginRenderMgr.h"
#include "vesk/composition/IDivVideoView.h"

namespace {

constexpr int32_t kWindowWidth = 1920;
constexpr int32_t kWindowHeight = 1080;
constexpr int32_t kViewWidth = 640;
constexpr int32_t kViewHeight = 360;
constexpr int32_t kFrameWidth = 1280;
constexpr int32_t kFrameHeight = 720;
constexpr int kViews = 9;

const uint8_t* Bytes(const std::vector<uint32_t>& pixels) { return reinterpret_cast<const uint8_t*>(pixels.data()); }
uint32_t Size(const std::vector<uint32_t>& pixels) { return static_cast<uint32_t>(pixels.size() * 4); }

// Nine frames of fine detail (1-pixel stripes, a different shade each), so that scaling
// has something to average.
std::vector<std::vector<uint32_t>> NineFrames() {
  std::vector<std::vector<uint32_t>> frames;
  for (int i = 0; i < kViews; ++i) {
    std::vector<uint32_t>& frame = frames.emplace_back(static_cast<size_t>(kFrameWidth) * kFrameHeight);
    const uint32_t shade = 0xFF000000u | (0x1C1C1Cu * (i + 1));
    for (size_t p = 0; p < frame.size(); ++p) frame[p] = p % 2 == 0 ? shade : 0xFF000000u;
  }
  return frames;
}

void BM_PaintNineViews(benchmark::State& state) {
  vesksdk::BrowserRenderWnd window(nullptr, vesksdk::SteadyClockMs);
  veskhost::SoftwareRender render(kWindowWidth, kWindowHeight);
  window.SetBackground(0, 0, kWindowWidth, kWindowHeight, 0xFF000000u);
  // An opaque page with one transparent hole over the video grid.
  std::vector<uint32_t> page(static_cast<size_t>(kWindowWidth) * kWindowHeight, 0xFFF0F0F0u);
  for (int32_t y = 0; y < kWindowHeight; ++y) {
    for (int32_t x = 0; x < kViewWidth * 3; ++x) page[static_cast<size_t>(y) * kWindowWidth + x] = 0;
  }
  window.UpdateRenderDataAsync(&render, kWindowWidth, kWindowHeight, Bytes(page), Size(page));

  std::vector<std::shared_ptr<PluginRenderMgr>> sources;
  const std::vector<std::vector<uint32_t>> frames = NineFrames();
  for (int i = 0; i < kViews; ++i) {
    sources.push_back(std::make_shared<PluginRenderMgr>(i));
    const std::string div = "view-" + std::to_string(i);
    vesksdk::IDivVideoView* view = window.AddVideoView(sources[i].get(), div.c_str(), 1, 0, 0, i);
    view->UpdateRect({(i % 3) * kViewWidth, (i / 3) * kViewHeight, kViewWidth, kViewHeight});
  }
  auto* pool = vesksdk::ImageBufferPool::Instance();
  for (auto _ : state) {
    for (int i = 0; i < kViews; ++i) {
      vesksdk::ImageBuffer* frame =
          pool->GetImageBuffer(1, kFrameWidth, kFrameHeight, Bytes(frames[i]), Size(frames[i]));
      sources[i]->DeliverFrame(frame);
      frame->Release();
    }
    window.OnPaint(&render, nullptr, true, 1.0f, false);
    benchmark::ClobberMemory();
  }
  window.onClose();
}
BENCHMARK(BM_PaintNineViews)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_PaintNineViewsFloor(benchmark::State& state) {
  const std::vector<std::vector<uint32_t>> frames = NineFrames();
  std::vector<std::vector<uint32_t>> scaled(kViews, std::vector<uint32_t>(static_cast<size_t>(kViewWidth) * kViewHeight));
  for (auto _ : state) {
    for (int i = 0; i < kViews; ++i) {
      libyuv::ARGBScale(Bytes(frames[i]), kFrameWidth * 4, kFrameWidth, kFrameHeight,
                        reinterpret_cast<uint8_t*>(scaled[i].data()), kViewWidth * 4, kViewWidth, kViewHeight,
                        libyuv::kFilterBox);
    }
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_PaintNineViewsFloor)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_BulletChatDraw40(benchmark::State& state) {
  int64_t now = 0;
  vesksdk::BulletChat chat([&now] { return now; });
  chat.SetConfig(30, 1000);
  // 10 items of 160 pixels per lane, 192 pixels apart with the gap, span the window.
  const std::vector<uint32_t> message(160 * 32, 0xFFFFFFFFu);
  for (int lane = 0; lane < 4; ++lane) {
    for (int i = 0; i < 10; ++i) chat.Add(lane * 40, "message", 160, 32, Bytes(message), Size(message));
  }
  veskhost::SoftwareRender render(kWindowWidth, kWindowHeight);
  const vesksdk::RenderRect window{0, 0, kWindowWidth, kWindowHeight};
  // Scroll until every item has entered, then hold the clock: each measured draw visits
  // and draws all 40 items without any leaving.
  for (int warm = 0; warm < 110; ++warm) {
    now += 16;
    chat.Draw(&render, window, 1.0f);
  }
  for (auto _ : state) {
    chat.Draw(&render, window, 1.0f);
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_BulletChatDraw40)->Unit(benchmark::kMicrosecond);

}  // namespace
