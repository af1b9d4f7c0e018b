// Composition benchmarks.
//
// Delivery: `DeliverSurface` of a 1920x1080 32-bit memory frame to four views, beside a
// memcpy of the same bytes, the floor of any delivery that copies the frame once. Both
// report bytes per second; the delivery should keep at least 0.7 of the memcpy rate.
//
// Immersive frame: one frame of the window's render thread over a 1920x1080 background
// with the shared content (1920x1080) and six participants (640x360) cut out of a key
// colour, every picture new in every frame (the worst case); with and without a
// consumer of the mixed picture. The frame should stay under 10 ms.
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>
#include <unistd.h>

#include "Platform/GraphicSystem.h"
#include "Platform/HWCloneBuffer.h"
#include "VideoComposition/DivImmersiveView.h"
#include "VideoComposition/DivVideoView.h"
#include "VeskSDK/Kernel/ImageBuffer.h"
#include "Vesk4CEFSDK/PluginRenderMgr.h"

namespace {

constexpr int32_t kWidth = 1920;
constexpr int32_t kHeight = 1080;
constexpr size_t kFrameBytes = size_t{kWidth} * kHeight * 4;
constexpr int32_t kReceivers = 4;
constexpr int32_t kParticipants = 6;
constexpr int32_t kParticipantWidth = 640;
constexpr int32_t kParticipantHeight = 360;
constexpr uint32_t kKeyGreen = 0xFF00FF00;

std::vector<uint8_t> Filled(int32_t width, int32_t height, uint32_t (*colour)(int32_t x, int32_t y)) {
  std::vector<uint8_t> pixels(size_t(width) * height * 4);
  for (int32_t y = 0; y < height; ++y) {
    for (int32_t x = 0; x < width; ++x) {
      const uint32_t value = colour(x, y);
      std::memcpy(pixels.data() + (size_t(y) * width + x) * 4, &value, 4);
    }
  }
  return pixels;
}

void BM_MemcpyFrame(benchmark::State& state) {
  const std::vector<uint8_t> source(kFrameBytes, 0x5A);
  std::vector<uint8_t> destination(kFrameBytes);
  for (auto _ : state) {
    std::memcpy(destination.data(), source.data(), kFrameBytes);
    benchmark::DoNotOptimize(destination.data());
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(kFrameBytes));
}
BENCHMARK(BM_MemcpyFrame)->Unit(benchmark::kMicrosecond);

void BM_DeliverSurfaceToFourViews(benchmark::State& state) {
  const std::vector<uint8_t> bytes(kFrameBytes, 0x5A);
  auto source = std::make_shared<PluginRenderMgr>(0);
  std::vector<std::unique_ptr<vesksdk::DivVideoView>> views;
  for (int32_t i = 0; i < kReceivers; ++i) {
    views.push_back(std::make_unique<vesksdk::DivVideoView>(nullptr, source.get(), "view" + std::to_string(i), 2,
                                                            0, 0, i));
  }
  vesksdk::HWFrameInfo info;
  info.data = bytes.data();
  info.size = static_cast<uint32_t>(bytes.size());
  info.width = kWidth;
  info.height = kHeight;
  for (auto _ : state) source->DeliverSurface(&info, 2);
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(kFrameBytes));
  views.clear();
}
BENCHMARK(BM_DeliverSurfaceToFourViews)->Unit(benchmark::kMicrosecond);

// A background with its layout file in a temporary folder, removed with the object.
class ImmersiveScene {
 public:
  ImmersiveScene() {
    folder_ = std::filesystem::temp_directory_path() / ("vesk-bench-immersive-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder_);
    const std::vector<uint8_t> background =
        Filled(kWidth, kHeight, [](int32_t x, int32_t y) { return 0xFF000000u | uint32_t(x % 256) << 16 | uint32_t(y % 256); });
    std::vector<uint8_t> png;
    vesksdk::GraphicSystem::Encode({background.data(), kWidth, kHeight, kWidth * 4}, vesksdk::ImageFormat::kPng,
                                   png);
    std::ofstream(folder_ / "scene.png", std::ios::binary).write(reinterpret_cast<const char*>(png.data()),
                                                                 std::streamsize(png.size()));
    // The share on the left, six participants in two columns on the right.
    std::string layout = R"({"shareItem": {"left": 0.02, "top": 0.1, "width": 0.6, "height": 0.6}, "videoItems": [)";
    for (int32_t i = 0; i < kParticipants; ++i) {
      const double left = 0.64 + 0.18 * (i % 2);
      const double top = 0.05 + 0.3 * (i / 2);
      layout += (i ? "," : "") + std::string(R"({"index": )") + std::to_string(i + 1) + R"(, "left": )" +
                std::to_string(left) + R"(, "top": )" + std::to_string(top) +
                R"(, "width": 0.17, "height": 0.28})";
    }
    std::ofstream(folder_ / "scene.json") << layout << "]}";
  }
  ~ImmersiveScene() { std::filesystem::remove_all(folder_); }
  std::string Background() const { return (folder_ / "scene.png").string(); }

 private:
  std::filesystem::path folder_;
};

void BM_ImmersiveFrame(benchmark::State& state) {
  const bool mixedConsumer = state.range(0) != 0;
  ImmersiveScene scene;
  vesksdk::DivImmersiveView immersive(nullptr, "immersive", scene.Background());
  if (mixedConsumer) immersive.RegisterImmersiveModeDataCallback([](vesksdk::IImageBuffer* picture) {
    benchmark::DoNotOptimize(picture->GetData());
  });
  vesksdk::ImageBufferPool* pool = vesksdk::ImageBufferPool::Instance();
  const std::vector<uint8_t> shareBytes =
      Filled(kWidth, kHeight, [](int32_t x, int32_t y) { return 0xFF000000u | uint32_t((x ^ y) & 0xFF) << 8; });
  // A participant: a person-coloured oval over the key colour.
  const std::vector<uint8_t> personBytes = Filled(kParticipantWidth, kParticipantHeight, [](int32_t x, int32_t y) {
    const double dx = (x - kParticipantWidth / 2) / 140.0;
    const double dy = (y - kParticipantHeight / 2) / 170.0;
    return dx * dx + dy * dy < 1.0 ? 0xFFC08060u : kKeyGreen;
  });
  vesksdk::FrameRef share = vesksdk::FrameRef::Adopt(
      pool->GetImageBuffer(1, kWidth, kHeight, shareBytes.data(), uint32_t(shareBytes.size())));
  vesksdk::FrameRef person = vesksdk::FrameRef::Adopt(pool->GetImageBuffer(
      1, kParticipantWidth, kParticipantHeight, personBytes.data(), uint32_t(personBytes.size())));

  std::vector<std::unique_ptr<vesksdk::DivVideoView>> views;
  for (int32_t position = 0; position <= kParticipants; ++position) {
    auto view = std::make_unique<vesksdk::DivVideoView>(nullptr, nullptr, "immersiveDiv" + std::to_string(position),
                                                        2, 0, 0, 0);
    view->SetStreamId(position);
    views.push_back(std::move(view));
  }
  for (auto _ : state) {
    views[0]->OnFrame(share.Get(), "");
    for (int32_t i = 1; i <= kParticipants; ++i) views[i]->OnFrame(person.Get(), "");
    immersive.BeginFrame();
    for (auto& view : views) immersive.AddVideo(*view);
    for (auto& view : views) immersive.ComposeVideo(*view);
    immersive.FinishFrame();
  }
  state.counters["dirty_items"] = double(immersive.GetDirtyRects().size());
}
BENCHMARK(BM_ImmersiveFrame)->Arg(0)->Arg(1)->ArgName("mixed")->Unit(benchmark::kMillisecond);

}  // namespace
