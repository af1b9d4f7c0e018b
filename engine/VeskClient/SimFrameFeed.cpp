/*
 * Produces synthetic video frames and hands them to one render sink. SimPicturePainter fills a
 * SimImageBuffer with a solid or gradient picture plus a marker whose position depends on the
 * frame index. SimFrameFeed paces delivery on its own thread, or delivers one frame on request. It
 * keeps up to three reference-counted buffers and reuses one as soon as the sink has released it,
 * repainting only the marker strip. Two mutexes split the work: paceMutex_ controls the render
 * thread's waiting and stopping, and produceMutex_ serialises painting, delivery and the final
 * stop.
 */
#include "SimFrameFeed.h"

#include <algorithm>
#include <chrono>
#include <cstring>

// Pixels are written as uint32_t words but read by sinks as bytes, so the B, G, R, A byte order
// holds only on little-endian targets.
static_assert(__BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__, "0xAARRGGBB words are stored as B, G, R, A bytes");

namespace vesksim {
namespace {

constexpr uint32_t kWhite = 0xFFFFFFFF;
constexpr uint32_t kBlack = 0xFF000000;

uint32_t Channel(uint32_t colour, int shift) { return (colour >> shift) & 0xFF; }

// White on dark pictures, black on light ones.
uint32_t MarkerColour(uint32_t background) {
  // Integer luma with 0.299/0.587/0.114 weights. For 0xFFE53935 it gives (229*299 + 57*587 +
  // 53*114)/1000 = 107, which is not above 160, so the marker is white; the default grey 0x808080
  // gives 128 and also white.
  const uint32_t luma = (Channel(background, 16) * 299 + Channel(background, 8) * 587 + Channel(background, 0) * 114) / 1000;
  return luma > 160 ? kBlack : kWhite;
}

}  // namespace

// ---- SimImageBuffer ----

SimImageBuffer::SimImageBuffer(int32_t width, int32_t height)
    : width_(width), height_(height), pixels_(new uint32_t[static_cast<size_t>(width) * height]) {}

SimImageBuffer* SimImageBuffer::Create(int32_t width, int32_t height) {
  // Sizes below 1 become 1, so the pixel array is never empty. The constructor multiplies in
  // size_t so large sizes do not overflow int.
  return new SimImageBuffer(std::max(width, 1), std::max(height, 1));
}

void SimImageBuffer::AddRef() { refs_.fetch_add(1, std::memory_order_relaxed); }

void SimImageBuffer::Release() {
  // acq_rel: every holder's use of the pixels happens before the next owner's writes.
  if (refs_.fetch_sub(1, std::memory_order_acq_rel) == 1) delete this;
}

// ---- SimPicturePainter ----

uint32_t SimPicturePainter::BackgroundAt(int32_t x, int32_t width) const {
  // A width of 1 or less would divide by zero below, so it gets the plain colour.
  if (picture_.kind == SimPicture::Kind::kSolid || width <= 1) return picture_.colour;
  // From a quarter of the colour's brightness at the left edge to all of it at the right.
  const uint32_t scale = 64 + static_cast<uint32_t>(191 * static_cast<int64_t>(x) / (width - 1));
  // Alpha is kept, and each colour channel is scaled separately.
  const uint32_t c = picture_.colour;
  return (c & 0xFF000000) | ((Channel(c, 16) * scale / 255) << 16) | ((Channel(c, 8) * scale / 255) << 8) |
         (Channel(c, 0) * scale / 255);
}

void SimPicturePainter::PaintRow(uint32_t* row, int32_t width) const {
  if (picture_.kind == SimPicture::Kind::kSolid) {
    std::fill(row, row + width, picture_.colour);
    return;
  }
  for (int32_t x = 0; x < width; ++x) row[x] = BackgroundAt(x, width);
}

void SimPicturePainter::PaintFull(SimImageBuffer& buffer, uint64_t frameIndex) const {
  const int32_t width = buffer.GetWidth();
  const size_t rowBytes = static_cast<size_t>(width) * 4;
  uint32_t* pixels = buffer.Pixels();
  PaintRow(pixels, width);
  // The picture varies only by column, so every row is a copy of row 0.
  for (int32_t y = 1; y < buffer.GetHeight(); ++y) std::memcpy(pixels + static_cast<size_t>(y) * width, pixels, rowBytes);
  DrawMarker(buffer, frameIndex);
}

void SimPicturePainter::PaintMarker(SimImageBuffer& buffer, uint64_t frameIndex) const {
  const int32_t width = buffer.GetWidth();
  // Below a height of 8 the strip is 0 rows, so nothing is copied and DrawMarker draws nothing.
  // The feed's minimum height of 16 gives a 2-row strip.
  const int32_t strip = MarkerStripHeight(buffer.GetHeight());
  uint32_t* pixels = buffer.Pixels();
  // The first row below the strip is plain picture: it wipes the old marker.
  const uint32_t* plain = pixels + static_cast<size_t>(strip) * width;
  for (int32_t y = 0; y < strip; ++y) std::memcpy(pixels + static_cast<size_t>(y) * width, plain, width * 4u);
  DrawMarker(buffer, frameIndex);
}

// The marker is a bar half the strip high, centred in the strip. It moves width/64 pixels per
// frame and wraps around. At 1280x720 the strip is 90 rows and the bar is 45 rows starting at row
// 22, 80 pixels wide, with 1201 possible left positions. Frame 60 puts it at x = 1200, and frame
// 61 wraps it to x = 19.
void SimPicturePainter::DrawMarker(SimImageBuffer& buffer, uint64_t frameIndex) const {
  const int32_t width = buffer.GetWidth();
  const int32_t strip = MarkerStripHeight(buffer.GetHeight());
  if (strip <= 0) return;
  const int32_t markerHeight = std::max(1, strip / 2);
  const int32_t markerTop = (strip - markerHeight) / 2;
  const int32_t markerWidth = std::min(width, std::max(2, width / 16));
  const uint64_t travel = static_cast<uint64_t>(width - markerWidth) + 1;
  const uint64_t step = static_cast<uint64_t>(std::max(1, width / 64));
  const auto left = static_cast<int32_t>((frameIndex * step) % travel);
  // The colour is chosen against the background at the bar's left edge, so on a gradient it flips
  // between black and white as the bar moves.
  const uint32_t colour = MarkerColour(BackgroundAt(left, width));
  for (int32_t y = markerTop; y < markerTop + markerHeight; ++y) {
    uint32_t* row = buffer.Pixels() + static_cast<size_t>(y) * width;
    std::fill(row + left, row + left + markerWidth, colour);
  }
}

// ---- SimFrameFeed ----

int32_t SimFrameFeed::ClampFps(int32_t fps) { return std::clamp(fps, kMinFps, kMaxFps); }

// A requested size of 0 or less takes the native size, and the result is clamped. Request 0 with
// native 1280 gives 1280, 5000 gives 3840, and 8 gives 16.
int32_t SimFrameFeed::ResolveWidth(int32_t requested, int32_t native) {
  return std::clamp(requested > 0 ? requested : native, kMinSize, kMaxWidth);
}

int32_t SimFrameFeed::ResolveHeight(int32_t requested, int32_t native) {
  return std::clamp(requested > 0 ? requested : native, kMinSize, kMaxHeight);
}

// render may be null, in which case DeliverOneFrame returns false without painting anything.
SimFrameFeed::SimFrameFeed(vesksdk::IMemeoryRender* render, const SimFeedSettings& settings)
    : render_(render),
      width_(ResolveWidth(settings.width, settings.nativeWidth)),
      height_(ResolveHeight(settings.height, settings.nativeHeight)),
      fps_(ClampFps(settings.fps)),
      painter_(settings.picture) {}

SimFrameFeed::~SimFrameFeed() {
  // Stopping first ensures neither the render thread nor a synchronous delivery can still be using
  // pool_ when its references are dropped.
  Stop();
  // Buffers the sink still holds survive until the sink's own Release.
  for (SimImageBuffer* buffer : pool_) buffer->Release();
}

void SimFrameFeed::Start() {
  std::lock_guard<std::mutex> lock(paceMutex_);
  // After Stop, stopping_ stays true, so the feed cannot be restarted. A running thread is not
  // started twice.
  if (stopping_ || thread_.joinable()) return;
  thread_ = std::thread([this] { RenderLoop(); });
}

void SimFrameFeed::Stop() {
  {
    std::lock_guard<std::mutex> lock(paceMutex_);
    // Set under paceMutex_ so that the render thread's wait predicate cannot miss it.
    stopping_ = true;
  }
  wake_.notify_all();
  if (thread_.joinable()) thread_.join();
  // Waits for a synchronous delivery in progress on another thread.
  std::lock_guard<std::mutex> lock(produceMutex_);
  // After this, DeliverOneFrame returns false, including calls made from any thread.
  stopped_ = true;
}

void SimFrameFeed::RenderLoop() {
  using Clock = std::chrono::steady_clock;
  // At 25 fps the period is 40000 µs. The first frame is due immediately because next starts at
  // now.
  const auto period = std::chrono::microseconds(1000000 / fps_);
  auto next = Clock::now();
  for (;;) {
    {
      std::unique_lock<std::mutex> lock(paceMutex_);
      // wait_until returns true only when stopping_ became true, which ends the thread. The lock
      // is released before delivering, so Stop can proceed while a frame is being painted.
      if (wake_.wait_until(lock, next, [this] { return stopping_; })) return;
    }
    DeliverOneFrame();
    next += period;
    // After a stall, go on from now rather than catching up with a burst.
    const auto now = Clock::now();
    if (next < now) next = now;
  }
}

bool SimFrameFeed::DeliverOneFrame() {
  std::lock_guard<std::mutex> lock(produceMutex_);
  if (stopped_ || !render_) return false;
  // frames_ is only written under produceMutex_, so relaxed loads and stores are enough. Readers
  // outside the lock only ever read the count.
  const uint64_t index = frames_.load(std::memory_order_relaxed);
  SimImageBuffer* frame = NextFrame(index);
  render_->DeliverFrame(frame);
  // Drops the reference that NextFrame gave this call. A sink that keeps the frame must have taken
  // its own reference inside DeliverFrame.
  frame->Release();
  frames_.store(index + 1, std::memory_order_relaxed);
  return true;
}

SimImageBuffer* SimFrameFeed::NextFrame(uint64_t frameIndex) {
  for (SimImageBuffer* buffer : pool_) {
    // Only the feed holds it: nobody else can take a reference any more.
    if (buffer->RefCount() == 1) {
      // Valid because every pool buffer was painted by PaintFull with this same painter, so the
      // rows below the strip already hold the plain picture.
      painter_.PaintMarker(*buffer, frameIndex);
      // The caller's reference. The pool keeps its own.
      buffer->AddRef();
      return buffer;
    }
  }
  // Create gives the caller's reference. Once the pool is full, this buffer has only that
  // reference and is freed when the sink releases it.
  SimImageBuffer* fresh = SimImageBuffer::Create(width_, height_);
  painter_.PaintFull(*fresh, frameIndex);
  painted_.fetch_add(1, std::memory_order_relaxed);
  if (pool_.size() < kPoolSize) {
    fresh->AddRef();  // the pool's reference
    pool_.push_back(fresh);
  }
  return fresh;
}

}  // namespace vesksim
