#include "VideoComposition/BulletChat.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "VideoComposition/PhotoPtr.h"
#include "vesk/composition/IRender.h"

namespace vesksdk {
namespace {

// x of an item that has not entered the window yet.
constexpr int32_t kNotEntered = -100000;
// An entering item starts this many pixels left of the entry point, and this many
// pixels also separate its tail from the next item's start besides the interval.
constexpr int64_t kEntryMargin = 2;

// Truncates toward zero into the 32-bit range; NaN gives 0 (the scale comes from the host).
int64_t TruncateToInt32(double value) {
  if (std::isnan(value)) return 0;
  const double bounded = std::clamp(value, static_cast<double>(std::numeric_limits<int32_t>::min()),
                                    static_cast<double>(std::numeric_limits<int32_t>::max()));
  return static_cast<int64_t>(bounded);
}

int32_t ClampToInt32(int64_t value) {
  return static_cast<int32_t>(std::clamp<int64_t>(value, std::numeric_limits<int32_t>::min(),
                                                  std::numeric_limits<int32_t>::max()));
}

}  // namespace

struct BulletChat::Item {
  // Whether `pixels` covers the picture it claims to be.
  bool HasPicture() const {
    return width > 0 && height > 0 &&
           pixels.size() >= static_cast<uint64_t>(width) * static_cast<uint64_t>(height) * 4u;
  }

  int32_t x = kNotEntered;
  int32_t width = 0;
  int32_t height = 0;
  std::vector<uint8_t> pixels;
  PhotoPtr photo;            // made on first draw
  bool photoTried = false;   // a picture the render refused is not offered again
  std::string id;
};

BulletChat::BulletChat(MonotonicClock clock) : clock_(std::move(clock)) {}

BulletChat::~BulletChat() = default;

bool BulletChat::Add(int32_t lane, const char* id, int32_t width, int32_t height, const uint8_t* pixels,
                     uint32_t size) {
  auto item = std::make_unique<Item>();
  item->width = std::max(width, 0);
  item->height = std::max(height, 0);
  if (pixels != nullptr) item->pixels.assign(pixels, pixels + size);
  item->id = id != nullptr ? id : "";
  std::lock_guard<std::mutex> lock(mutex_);
  lanes_[lane].push_back(std::move(item));
  return true;
}

void BulletChat::Clear() {
  // The items' photos are released under the lock, never while a paint draws them.
  std::lock_guard<std::mutex> lock(mutex_);
  lanes_.clear();
}

void BulletChat::SetConfig(uint32_t interval, uint32_t speed) {
  std::lock_guard<std::mutex> lock(mutex_);
  interval_ = interval;
  speed_ = speed;
}

void BulletChat::SetOffset(int32_t offset) {
  std::lock_guard<std::mutex> lock(mutex_);
  offset_ = offset;
}

void BulletChat::ReleasePhotos() {
  std::lock_guard<std::mutex> lock(mutex_);
  for (auto& [position, lane] : lanes_) {
    for (auto& item : lane) {
      item->photo.reset();
      item->photoTried = false;
    }
  }
}

bool BulletChat::IsEmpty() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return lanes_.empty();
}

void BulletChat::Advance(const RenderRect& rect, const std::function<void(const RenderRect&)>& invalidate) {
  std::vector<RenderRect> strips;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    for (const auto& [position, lane] : lanes_) {
      if (lane.empty()) continue;
      int32_t tallest = 0;
      for (const auto& item : lane) tallest = std::max(tallest, item->height);
      strips.push_back({rect.left, position, rect.width, tallest});
    }
  }
  for (const RenderRect& strip : strips) invalidate(strip);
}

void BulletChat::Draw(IRender* render, const RenderRect& rect, float scale) {
  if (render == nullptr) return;
  std::lock_guard<std::mutex> lock(mutex_);
  const int64_t now = clock_();
  const int64_t elapsed = lastDraw_ ? now - *lastDraw_ : 0;
  lastDraw_ = now;
  // speed × elapsed in 32 bits, as the overlay has always computed it, in thousandths of
  // a pixel. The part of a pixel a draw does not move is carried to the next draw, so
  // items keep their speed at any paint rate, also when a draw moves less than a pixel.
  const uint32_t distance = speed_ * static_cast<uint32_t>(std::max<int64_t>(elapsed, 0));
  const uint64_t travelled = uint64_t{distance} + carriedDistance_;
  const auto step = static_cast<int64_t>(travelled / 1000);
  carriedDistance_ = static_cast<uint32_t>(travelled % 1000);
  const int64_t right = TruncateToInt32(static_cast<float>(static_cast<int64_t>(rect.left) + rect.width) -
                                        static_cast<float>(offset_) * scale);
  for (auto& [position, lane] : lanes_) {
    const auto y = static_cast<int32_t>(TruncateToInt32(static_cast<float>(position) * scale));
    DrawLane(render, lane, y, right, step);
  }
}

void BulletChat::DrawLane(IRender* render, Lane& lane, int32_t y, int64_t right, int64_t step) {
  for (auto it = lane.begin(); it != lane.end();) {
    Item& item = **it;
    const int64_t x = item.x == kNotEntered ? right - kEntryMargin : item.x - step;
    item.x = ClampToInt32(x);
    if (x + item.width < 0) {  // scrolled past the left edge
      it = lane.erase(it);
      continue;
    }
    int64_t sourceLeft = 0;
    int64_t visibleWidth = item.width;
    int64_t destinationLeft = x;
    if (x < 0) {
      sourceLeft = -x;
      visibleWidth += x;
      destinationLeft = 0;
    }
    bool entering = false;
    if (destinationLeft + visibleWidth > right) {
      visibleWidth = right - destinationLeft;
      entering = true;
    }
    if (!item.photoTried && item.HasPicture()) {
      item.photoTried = true;
      item.photo.reset(render->CreatePhoto(kPhotoAtPictureSize, 0, item.pixels.data(),
                                       static_cast<uint32_t>(item.pixels.size()), item.width, item.height));
    }
    if (item.photo && visibleWidth > 0) {
      const auto width = static_cast<int32_t>(visibleWidth);
      render->DrawPhoto(item.photo.get(), {static_cast<int32_t>(destinationLeft), y, width, item.height},
                        {static_cast<int32_t>(sourceLeft), 0, width, item.height}, true);
    }
    if (entering || x + item.width + kEntryMargin + interval_ > right) return;
    ++it;
  }
}

}  // namespace vesksdk
