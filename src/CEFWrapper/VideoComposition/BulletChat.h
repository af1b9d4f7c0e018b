// The bullet-chat overlay of one composition window: chat messages, pre-rendered as
// pictures by the page, scroll from right to left in lanes (by vertical position);
// within a lane each message follows the previous one at a fixed gap.
//
//   BulletChat chat(SteadyClockMs);
//   chat.Add(40, "msg-1", width, height, pixels, size);   // page call
//   chat.Advance(rect, invalidate);                       // render thread: asks to repaint the lanes
//   chat.Draw(render, rect, 1.0f);                        // host's paint, last layer
//
// Motion happens in `Draw`: each draw moves items by speed × (time since the previous
// draw), whole pixels at a time; the fraction left over is carried to the next draw.
// An item enters at the right edge (less the offset) and the next item of its
// lane starts only once the previous item's tail is `interval` pixels left of the entry
// point. Items leave once fully past the left edge; lanes stay until `Clear`.
//
// Threads: any. One mutex serializes adding (page calls), reporting lanes (render
// thread) and drawing (paint). Photos are made and released under that mutex, so each is
// used by one thread at a time.
#pragma once

#include <cstdint>
#include <functional>
#include <list>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "VideoComposition/MonotonicClock.h"
#include "vesk/composition/RenderTypes.h"

namespace vesksdk {

class IRender;

class BulletChat {
 public:
  static constexpr uint32_t kDefaultInterval = 30;  // pixels between items of a lane
  static constexpr uint32_t kDefaultSpeed = 30;     // pixels per second

  explicit BulletChat(MonotonicClock clock);
  ~BulletChat();
  BulletChat(const BulletChat&) = delete;
  BulletChat& operator=(const BulletChat&) = delete;

  // Appends an item to the lane whose top is `lane` (unscaled window pixels), making the
  // lane if needed. `pixels` holds `size` bytes of width × height 32-bit pixels; a
  // picture they do not cover still scrolls but draws nothing. True.
  bool Add(int32_t lane, const char* id, int32_t width, int32_t height, const uint8_t* pixels, uint32_t size);
  // Drops every item and every lane.
  void Clear();
  void SetConfig(uint32_t interval, uint32_t speed);
  // Keeps items `offset` pixels (before scaling) off the right edge.
  void SetOffset(int32_t offset);
  // Gives every item's photo back to its render; the next draw makes them again.
  void ReleasePhotos();
  // True when the overlay has no lane (a lane stays after its last item left).
  bool IsEmpty() const;

  // Moves nothing (`Draw` does): reports, for every lane that holds items, the strip of
  // `rect` it scrolls over, so that the window repaints it.
  // `invalidate` is called after the lock is released, so it may take other locks.
  void Advance(const RenderRect& rect, const std::function<void(const RenderRect&)>& invalidate);
  // Moves the items and draws the visible ones over `rect`, blended.
  void Draw(IRender* render, const RenderRect& rect, float scale);

 private:
  struct Item;
  using Lane = std::list<std::unique_ptr<Item>>;

  // Moves and draws the items of one lane, oldest first, up to the first that is still
  // entering or leaves no room for the next.
  void DrawLane(IRender* render, Lane& lane, int32_t y, int64_t right, int64_t step);

  const MonotonicClock clock_;
  mutable std::mutex mutex_;
  uint32_t interval_ = kDefaultInterval;  // guarded by mutex_, like everything below
  uint32_t speed_ = kDefaultSpeed;
  std::map<int32_t, Lane> lanes_;
  std::optional<int64_t> lastDraw_;
  uint32_t carriedDistance_ = 0;  // thousandths of a pixel not yet moved
  int32_t offset_ = 0;
};

}  // namespace vesksdk
