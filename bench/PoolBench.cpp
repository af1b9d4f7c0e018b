// Frame pool benchmarks: acquiring and releasing 1920x1080 32-bit frames through the pool,
// beside allocating them outright, with the heap allocations made per iteration.
//
// The pool's promise is that a steady stream of frames of one size allocates nothing once the
// first frames exist. This binary counts every malloc, calloc and realloc (operator new goes
// through malloc) and reports "allocs/iter", which must be 0 for the pooled runs.
#include <cstdlib>
#include <cstring>
#include <functional>

#include <benchmark/benchmark.h>
#include <glog/logging.h>

#include "VeskSDK/Kernel/ImageBuffer.h"

namespace {
// Per thread, so that a threaded run counts only its own loop and not the framework's threads.
thread_local uint64_t heapAllocations = 0;
}  // namespace

// Counting interposers over glibc's allocator; only the count is added.
extern "C" {
void* __libc_malloc(size_t size);
void* __libc_calloc(size_t count, size_t size);
void* __libc_realloc(void* pointer, size_t size);

void* malloc(size_t size) {
  ++heapAllocations;
  return __libc_malloc(size);
}
void* calloc(size_t count, size_t size) {
  ++heapAllocations;
  return __libc_calloc(count, size);
}
void* realloc(void* pointer, size_t size) {
  ++heapAllocations;
  return __libc_realloc(pointer, size);
}
}

namespace {

using vesksdk::ImageBuffer;
using vesksdk::ImageBufferPool;

constexpr int32_t kWidth = 1920;
constexpr int32_t kHeight = 1080;
constexpr uint32_t kFrameBytes = kWidth * kHeight * 4;
constexpr int32_t kFormat = 1;

constexpr int kMaxThreads = 4;

// A pool of its own so the timer thread's clean-up does not run during the measurement, with
// one frame per thread already made: only the first frames of a size allocate.
ImageBufferPool& BenchPool() {
  static ImageBufferPool* pool = [] {
    auto* made = new ImageBufferPool([] { return int64_t{0}; }, [](std::function<void()>, int64_t, int64_t) {});
    ImageBuffer* first[kMaxThreads + 3];
    for (auto& frame : first) frame = made->GetImageBuffer(kFormat, kWidth, kHeight, nullptr, kFrameBytes);
    for (auto& frame : first) frame->Release();
    return made;
  }();
  return *pool;
}

void ReportAllocations(benchmark::State& state, uint64_t before) {
  const uint64_t made = heapAllocations - before;
  state.counters["allocs/iter"] = benchmark::Counter(static_cast<double>(made) / static_cast<double>(state.iterations()));
  state.SetItemsProcessed(state.iterations());
}

// One frame at a time: the sender gets a buffer, fills nothing, releases it.
void BM_PoolAcquireRelease1080p(benchmark::State& state) {
  ImageBufferPool& pool = BenchPool();
  const uint64_t before = heapAllocations;
  for (auto _ : state) {
    ImageBuffer* frame = pool.GetImageBuffer(kFormat, kWidth, kHeight, nullptr, kFrameBytes);
    benchmark::DoNotOptimize(frame->GetData());
    frame->Release();
  }
  ReportAllocations(state, before);
}
BENCHMARK(BM_PoolAcquireRelease1080p)->Threads(1)->Threads(kMaxThreads);

// Frames in flight as in the composition: the frame source holds the latest frame, a view
// takes its own reference, and three frames circulate.
void BM_PoolFrameFlow1080p(benchmark::State& state) {
  ImageBufferPool& pool = BenchPool();
  ImageBuffer* inFlight[3] = {};
  for (auto& frame : inFlight) frame = pool.GetImageBuffer(kFormat, kWidth, kHeight, nullptr, kFrameBytes);
  size_t next = 0;
  const uint64_t before = heapAllocations;
  for (auto _ : state) {
    inFlight[next]->Release();
    ImageBuffer* frame = pool.GetImageBuffer(kFormat, kWidth, kHeight, nullptr, kFrameBytes);
    frame->AddRef();   // the view's reference
    frame->Release();  // the view drops it after painting
    inFlight[next] = frame;
    next = (next + 1) % 3;
  }
  ReportAllocations(state, before);
  for (auto& frame : inFlight) frame->Release();
}
BENCHMARK(BM_PoolFrameFlow1080p);

// The floor the pool avoids: allocating and freeing every frame.
void BM_HeapAllocateFree1080p(benchmark::State& state) {
  const uint64_t before = heapAllocations;
  for (auto _ : state) {
    uint8_t* frame = new uint8_t[kFrameBytes];
    benchmark::DoNotOptimize(frame);
    delete[] frame;
  }
  ReportAllocations(state, before);
}
BENCHMARK(BM_HeapAllocateFree1080p);

// Allocating and touching every page, as a real frame is written: what a first frame costs.
void BM_HeapAllocateTouch1080p(benchmark::State& state) {
  const uint64_t before = heapAllocations;
  for (auto _ : state) {
    uint8_t* frame = new uint8_t[kFrameBytes];
    for (uint32_t offset = 0; offset < kFrameBytes; offset += 4096) frame[offset] = 1;
    benchmark::DoNotOptimize(frame);
    delete[] frame;
  }
  ReportAllocations(state, before);
}
BENCHMARK(BM_HeapAllocateTouch1080p);

}  // namespace

int main(int argc, char** argv) {
  google::InitGoogleLogging(argv[0]);
  FLAGS_minloglevel = google::GLOG_WARNING;  // the pool's ctor lines are not part of the figures
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
