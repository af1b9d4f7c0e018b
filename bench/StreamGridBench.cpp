// Four received streams in a 2x2 grid, in real time.
//
// Four 1280x720 streams at 30 fps (the simulated engine's render threads) go into four
// frame sources, each shown by a 960x540 div of a 1920x1080 composition window; the
// window asks for paints at its own pace and a paint thread standing in for the host's
// UI thread answers each request with one `OnPaint` into the host's software render.
// Every run lasts a few seconds of wall time.
//
// Reported per run:
//   sdk_host_core_pct   CPU time of everything but the engine's frame production, per
//                       second of video, in percent of one core (target: under 25).
//   engine_core_pct     CPU time of the engine's render threads alone (measured in a run
//                       that feeds the same frames into sinks that drop them).
//   paints_per_s        paints the window asked for and got.
//   frames_delivered    frames the engine delivered, all streams.
//   frames_shown        frames that reached a paint; the rest were replaced by a newer
//                       frame before the next paint (frames_dropped).
#include <sys/resource.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include <benchmark/benchmark.h>

#include "SimFrameFeed.h"
#include "SoftwareRender.h"
#include "VideoComposition/BrowserRenderWnd.h"
#include "Vesk4CEFSDK/PluginRenderMgr.h"
#include "support/NullFrameSink.h"
#include "vesk/composition/IDivVideoView.h"
#include "vesk/composition/IRenderWndHost.h"

namespace {

constexpr int32_t kWindowWidth = 1920;
constexpr int32_t kWindowHeight = 1080;
constexpr int32_t kStreams = 4;
constexpr int32_t kStreamWidth = 1280;
constexpr int32_t kStreamHeight = 720;
constexpr int32_t kFps = 30;
constexpr auto kRunTime = std::chrono::seconds(5);

double ProcessCpuSeconds() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  auto seconds = [](const timeval& t) { return static_cast<double>(t.tv_sec) + t.tv_usec / 1e6; };
  return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

// Stands between a feed and its frame source: counts frames, and the frames that were
// replaced before a paint could show them. A null source drops every frame.
class CountingSink final : public vesktest::NullFrameSink {
 public:
  explicit CountingSink(std::shared_ptr<PluginRenderMgr> source) : source_(std::move(source)) {}

  void DeliverFrame(vesksdk::IImageBuffer* buffer) override {
    delivered_.fetch_add(1, std::memory_order_relaxed);
    pending_.fetch_add(1, std::memory_order_relaxed);
    if (source_) source_->DeliverFrame(buffer);
  }
  // At each paint: whether a new frame is shown; frames that came since the last paint
  // beyond that one were never shown.
  void OnPaint() {
    const uint64_t pending = pending_.exchange(0, std::memory_order_relaxed);
    if (pending > 0) shown_ += 1;
  }
  uint64_t delivered() const { return delivered_.load(); }
  uint64_t shown() const { return shown_; }

 private:
  const std::shared_ptr<PluginRenderMgr> source_;
  std::atomic<uint64_t> delivered_{0};
  std::atomic<uint64_t> pending_{0};
  uint64_t shown_ = 0;  // paint thread only
};

// The host's UI thread: paints the window whenever it asks, coalescing requests.
class PaintThread final : public vesksdk::IRenderWndHost {
 public:
  void Invalidate(int32_t, const vesksdk::RenderRect&) override {
    {
      std::lock_guard<std::mutex> lock(mutex_);
      requested_ = true;
    }
    wake_.notify_one();
  }
  void OnDataConsumerAttached() override {}

  void Run(vesksdk::BrowserRenderWnd& window, veskhost::SoftwareRender& render,
           std::vector<std::unique_ptr<CountingSink>>& sinks) {
    thread_ = std::thread([this, &window, &sinks, &render] {
      std::unique_lock<std::mutex> lock(mutex_);
      while (true) {
        wake_.wait(lock, [this] { return requested_ || stop_; });
        if (stop_) return;
        requested_ = false;
        lock.unlock();
        for (auto& sink : sinks) sink->OnPaint();
        window.OnPaint(&render, nullptr, true, 1.0f, false);
        ++paints_;
        lock.lock();
      }
    });
    std::this_thread::sleep_for(kRunTime);
    {
      std::lock_guard<std::mutex> guard(mutex_);
      stop_ = true;
    }
    wake_.notify_one();
    thread_.join();
  }
  uint64_t paints() const { return paints_; }

 private:
  std::mutex mutex_;
  std::condition_variable wake_;
  bool requested_ = false;
  bool stop_ = false;
  uint64_t paints_ = 0;
  std::thread thread_;
};

std::vector<std::unique_ptr<vesksim::SimFrameFeed>> StartFeeds(std::vector<std::unique_ptr<CountingSink>>& sinks) {
  std::vector<std::unique_ptr<vesksim::SimFrameFeed>> feeds;
  for (int32_t i = 0; i < kStreams; ++i) {
    vesksim::SimFeedSettings settings;
    settings.width = kStreamWidth;
    settings.height = kStreamHeight;
    settings.fps = kFps;
    settings.picture.colour = 0xFF000000u | (0x3F3F3Fu * static_cast<uint32_t>(i + 1));
    feeds.push_back(std::make_unique<vesksim::SimFrameFeed>(sinks[i].get(), settings));
    feeds.back()->Start();
  }
  return feeds;
}

// The engine's own cost: the same feeds into sinks that drop every frame.
double EngineCpuSeconds() {
  std::vector<std::unique_ptr<CountingSink>> sinks;
  for (int32_t i = 0; i < kStreams; ++i) sinks.push_back(std::make_unique<CountingSink>(nullptr));
  const double cpuBefore = ProcessCpuSeconds();
  auto feeds = StartFeeds(sinks);
  std::this_thread::sleep_for(kRunTime);
  for (auto& feed : feeds) feed->Stop();
  return ProcessCpuSeconds() - cpuBefore;
}

void BM_FourStreamsIntoGrid(benchmark::State& state) {
  const double seconds = std::chrono::duration<double>(kRunTime).count();
  for (auto _ : state) {
    const double engineCpu = EngineCpuSeconds();

    PaintThread host;
    veskhost::SoftwareRender render(kWindowWidth, kWindowHeight);
    vesksdk::BrowserRenderWnd window(&host, vesksdk::SteadyClockMs);
    window.SetBackground(0, 0, kWindowWidth, kWindowHeight, 0xFF000000u);
    // An opaque page with the grid's area left transparent.
    std::vector<uint32_t> page(static_cast<size_t>(kWindowWidth) * kWindowHeight, 0);
    window.UpdateRenderDataAsync(&render, kWindowWidth, kWindowHeight, reinterpret_cast<const uint8_t*>(page.data()),
                                 static_cast<uint32_t>(page.size() * 4));

    std::vector<std::shared_ptr<PluginRenderMgr>> sources;
    std::vector<std::unique_ptr<CountingSink>> sinks;
    for (int32_t i = 0; i < kStreams; ++i) {
      sources.push_back(std::make_shared<PluginRenderMgr>(i));
      sinks.push_back(std::make_unique<CountingSink>(sources.back()));
      const std::string div = "grid-" + std::to_string(i);
      vesksdk::IDivVideoView* view = window.AddVideoView(sources.back().get(), div.c_str(), 1, 1, 0, i);
      view->UpdateRect({(i % 2) * kWindowWidth / 2, (i / 2) * kWindowHeight / 2, kWindowWidth / 2, kWindowHeight / 2});
    }

    const double cpuBefore = ProcessCpuSeconds();
    auto feeds = StartFeeds(sinks);
    host.Run(window, render, sinks);
    for (auto& feed : feeds) feed->Stop();
    const double totalCpu = ProcessCpuSeconds() - cpuBefore;
    window.onClose();

    uint64_t delivered = 0;
    uint64_t shown = 0;
    for (const auto& sink : sinks) {
      delivered += sink->delivered();
      shown += sink->shown();
    }
    state.counters["sdk_host_core_pct"] = 100.0 * (totalCpu - engineCpu) / seconds;
    state.counters["engine_core_pct"] = 100.0 * engineCpu / seconds;
    state.counters["paints_per_s"] = static_cast<double>(host.paints()) / seconds;
    state.counters["frames_delivered"] = static_cast<double>(delivered);
    state.counters["frames_shown"] = static_cast<double>(shown);
    state.counters["frames_dropped"] = static_cast<double>(delivered - shown);
  }
}
BENCHMARK(BM_FourStreamsIntoGrid)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();

}  // namespace
