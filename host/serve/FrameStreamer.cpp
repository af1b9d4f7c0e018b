/*
 * Streams painted canvases to a page from a worker thread that Start launches. Painted snapshots
 * the canvas into job_ and wakes the worker, which encodes the snapshot and sends the frame. When
 * nothing changed, the worker posts Idle to the UI queue instead. At most one job is in flight;
 * paints that arrive meanwhile collapse into one more snapshot after Delivered or Idle.
 */
#include "FrameStreamer.h"

#include <chrono>

#include "Foundation/TaskQueue.h"

namespace veskhost {
namespace {

double NowMs() {
  using namespace std::chrono;
  return duration<double, std::milli>(system_clock::now().time_since_epoch()).count();
}

}  // namespace

FrameStreamer::FrameStreamer(std::shared_ptr<PageLink> link, std::shared_ptr<vesksdk::TaskQueue> ui,
                             std::function<PixelView()> canvas)
    : link_(std::move(link)), ui_(std::move(ui)), canvas_(std::move(canvas)) {}

FrameStreamer::~FrameStreamer() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    stopping_ = true;
  }
  wake_.notify_one();
  if (thread_.joinable()) thread_.join();
}

void FrameStreamer::Start() { thread_ = std::thread([this] { Encode(); }); }

void FrameStreamer::Painted() {
  // While busy_ holds, job_ is never rewritten, so the worker can read it outside the lock.
  if (busy_) {
    pending_ = true;
    return;
  }
  busy_ = true;
  pending_ = false;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    job_.CopyFrom(canvas_());
    jobPaintedAt_ = NowMs();
    hasJob_ = true;
  }
  wake_.notify_one();
}

void FrameStreamer::Delivered() { Idle(); }

void FrameStreamer::Idle() {
  busy_ = false;
  if (pending_) Painted();
}

void FrameStreamer::Encode() {
  std::unique_lock<std::mutex> lock(mutex_);
  for (;;) {
    wake_.wait(lock, [this] { return stopping_ || hasJob_; });
    if (stopping_) return;
    hasJob_ = false;
    lock.unlock();
    auto frame = encoder_.EncodeIfChanged(job_.View(), jobPaintedAt_);
    if (frame) {
      link_->SendFrame(std::move(*frame));  // Delivered() follows once it is written
    } else {
      // weak_from_this requires the streamer to be owned by a shared_ptr. If the streamer is gone,
      // Idle is skipped.
      ui_->Post([weak = weak_from_this()] {  // nothing sent: ready for the next paint
        if (auto self = weak.lock()) self->Idle();
      });
    }
    lock.lock();
  }
}

}  // namespace veskhost
