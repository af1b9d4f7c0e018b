// Bullet-chat motion, entry and lanes, on a clock the test moves and a render that
// records the draws.
#include "VideoComposition/BulletChat.h"

#include <gtest/gtest.h>

#include <vector>

#include "composition/CompositionFakes.h"

namespace {

using vesksdk::BulletChat;
using vesksdk::RenderRect;
using windowtest::ManualClock;
using windowtest::DrawRecorder;

// Rectangles are given as left, top, width, height. kRight is this window's right edge, where
// items enter.
constexpr RenderRect kWindow{0, 0, 200, 100};
constexpr int32_t kRight = 200;
// A lane is named by its top y. Items added with the same value share a lane and queue behind each
// other.
constexpr int32_t kLane = 20;

// Opaque white pixels of exactly width × height × 4 bytes, which is enough for the item to draw.
std::vector<uint8_t> Pixels(int32_t width, int32_t height) {
  return std::vector<uint8_t>(static_cast<size_t>(width) * height * 4, 0xFF);
}

class BulletChatTest : public testing::Test {
 protected:
  // Every item gets the id "item". The height defaults to 10, which is why the expected draws are
  // 10 tall.
  void Add(int32_t lane, int32_t width, int32_t height = 10) {
    const std::vector<uint8_t> pixels = Pixels(width, height);
    chat_.Add(lane, "item", width, height, pixels.data(), static_cast<uint32_t>(pixels.size()));
  }
  // Draws after `elapsedMs` and answers the draws of that paint.
  std::vector<DrawRecorder::Draw> DrawAfter(int64_t elapsedMs, const RenderRect& rect = kWindow,
                                               float scale = 1.0f) {
    // Moving the clock before drawing means this draw sees elapsedMs since the previous one.
    // Clearing first keeps only this paint's draws.
    clock_.Advance(elapsedMs);
    render_.draws.clear();
    chat_.Draw(&render_, rect, scale);
    return render_.draws;
  }

  ManualClock clock_;
  // The chat reads time only through this clock, so items move only when DrawAfter advances it.
  BulletChat chat_{clock_.AsClock()};
  DrawRecorder render_;
};

// With no time passed, a 50-wide item sits at x = 198. The destination is cut to the 2 columns
// inside the window, the source to the item's first 2 columns, and the draw blends.
TEST_F(BulletChatTest, AnItemEntersTwoPixelsLeftOfTheRightEdgeCutToWhatIsInside) {
  Add(kLane, 50);
  const auto draws = DrawAfter(0);
  ASSERT_EQ(draws.size(), 1u);
  EXPECT_EQ(draws[0].destination, (RenderRect{kRight - 2, kLane, 2, 10}));
  EXPECT_EQ(draws[0].source, (RenderRect{0, 0, 2, 10}));
  EXPECT_TRUE(draws[0].blend);
}

struct MotionCase {
  uint32_t speed;
  int64_t elapsedMs;
  int32_t step;
};

class BulletChatMotionTest : public BulletChatTest, public testing::WithParamInterface<MotionCase> {};

// The draw at 0 ms brings the item in. The next draw moves it speed × elapsed / 1000 pixels,
// truncated.
TEST_P(BulletChatMotionTest, MovesSpeedTimesElapsedTruncated) {
  const MotionCase& c = GetParam();
  chat_.SetConfig(30, c.speed);
  Add(kLane, 50);
  DrawAfter(0);
  const auto draws = DrawAfter(c.elapsedMs);
  ASSERT_EQ(draws.size(), 1u);
  EXPECT_EQ(draws[0].destination.left, kRight - 2 - c.step);
}

// At 30 px/s: 100 ms gives 3, 33 ms gives 0.99 and so 0, and 34 ms gives 1.02 and so 1. At 100
// px/s, 250 ms gives 25. Speed 0 never moves, and speed 1000 for 1 ms gives 1.
INSTANTIATE_TEST_SUITE_P(Steps, BulletChatMotionTest,
                         testing::Values(MotionCase{30, 100, 3}, MotionCase{30, 33, 0}, MotionCase{30, 34, 1},
                                         MotionCase{100, 250, 25}, MotionCase{0, 1000, 0},
                                         MotionCase{1000, 1, 1}));

// Without SetConfig the item moves 3 pixels per 100 ms. Three such draws therefore add up to 9
// pixels.
TEST_F(BulletChatTest, EveryDrawMovesByTheTimeSinceThePreviousDraw) {
  Add(kLane, 50);
  DrawAfter(0);
  DrawAfter(100);
  DrawAfter(100);
  const auto draws = DrawAfter(100);
  ASSERT_EQ(draws.size(), 1u);
  EXPECT_EQ(draws[0].destination.left, kRight - 2 - 9);
}

struct PaceCase {
  uint32_t speed;
  int64_t frameMs;  // the window's frame period while bullet chat runs is 28 ms
  int frames;
};

class BulletChatPaceTest : public BulletChatTest, public testing::WithParamInterface<PaceCase> {};

// Draws that each move less than a whole pixel still add up: over many draws an item
// covers speed × time, within the one pixel still carried.
TEST_P(BulletChatPaceTest, ItemsKeepTheirSpeedAtAnyPaintRate) {
  const PaceCase& c = GetParam();
  chat_.SetConfig(30, c.speed);
  Add(kLane, 10);
  DrawAfter(0);
  std::vector<DrawRecorder::Draw> draws;
  for (int i = 0; i < c.frames; ++i) draws = DrawAfter(c.frameMs);
  ASSERT_EQ(draws.size(), 1u);
  // The expected distance is truncated once over the whole run: 30 × 28 × 71 / 1000 = 59.64, so
  // 59. Each single 28 ms draw moves only 0.84 pixel.
  const int64_t expected = c.speed * c.frameMs * c.frames / 1000;
  EXPECT_EQ(kRight - 2 - draws[0].destination.left, expected);
}

// With 1 ms frames at 30 px/s, each draw moves 0.03 pixel, yet 1000 draws move 30. The case 7 × 50
// × 40 / 1000 gives exactly 14.
INSTANTIATE_TEST_SUITE_P(Rates, BulletChatPaceTest,
                         testing::Values(PaceCase{30, 28, 71}, PaceCase{200, 28, 30}, PaceCase{30, 1, 1000},
                                         PaceCase{7, 50, 40}, PaceCase{30, 100, 5}));

struct GapCase {
  int64_t moved;        // pixels the first item moved since it entered
  bool secondEntered;
};

class BulletChatGapTest : public BulletChatTest, public testing::WithParamInterface<GapCase> {};

// The next item starts once the previous tail (x + width) is at most right - 2 - interval:
// a 50-pixel item entering at 198 needs to move 80 pixels with an interval of 30.
TEST_P(BulletChatGapTest, TheNextItemWaitsForTheGapBehindThePreviousTail) {
  chat_.SetConfig(30, 1000);  // one pixel per millisecond
  Add(kLane, 50);
  Add(kLane, 20);
  DrawAfter(0);
  const auto draws = DrawAfter(GetParam().moved);
  // After 79 ms the tail is at 198 - 79 + 50 = 169, still right of 168 = 200 - 2 - 30. After 80 ms
  // it is at 168, and the second item enters at 198, drawn after the first.
  ASSERT_EQ(draws.size(), GetParam().secondEntered ? 2u : 1u);
  if (GetParam().secondEntered) {
    EXPECT_EQ(draws[1].destination, (RenderRect{kRight - 2, kLane, 2, 10}));
  }
}

INSTANTIATE_TEST_SUITE_P(Tails, BulletChatGapTest,
                         testing::Values(GapCase{40, false}, GapCase{79, false}, GapCase{80, true},
                                         GapCase{120, true}));

// Items in lanes 20 and 60 both enter at once, with neither waiting for the other. After 10 ms
// both sit at the same x; draws[0] is lane 20 and draws[1] is lane 60.
TEST_F(BulletChatTest, LanesMoveIndependently) {
  chat_.SetConfig(30, 1000);
  Add(kLane, 50);
  Add(60, 50);
  DrawAfter(0);
  const auto draws = DrawAfter(10);
  ASSERT_EQ(draws.size(), 2u);
  EXPECT_EQ(draws[0].destination.top, kLane);
  EXPECT_EQ(draws[1].destination.top, 60);
  EXPECT_EQ(draws[0].destination.left, draws[1].destination.left);
}

// A 300-wide item at 1 px/ms. After 100 ms it is at x = 98, showing its first 102 columns. After
// 250 ms more it is at x = -152, so its first 152 columns are off the left and the other 148 show
// from x = 0.
TEST_F(BulletChatTest, AnItemWiderThanTheWindowIsCutAtTheRightThenAtTheLeft) {
  chat_.SetConfig(30, 1000);
  Add(kLane, 300);
  DrawAfter(0);
  auto draws = DrawAfter(100);  // x = 98: still entering, cut at the right edge
  ASSERT_EQ(draws.size(), 1u);
  EXPECT_EQ(draws[0].destination, (RenderRect{98, kLane, 102, 10}));
  EXPECT_EQ(draws[0].source, (RenderRect{0, 0, 102, 10}));
  draws = DrawAfter(250);  // x = -152: fully entered, cut at the left edge
  ASSERT_EQ(draws.size(), 1u);
  EXPECT_EQ(draws[0].destination, (RenderRect{0, kLane, 148, 10}));
  EXPECT_EQ(draws[0].source, (RenderRect{152, 0, 148, 10}));
}

// Both the offset and the lane scale with the factor. Offset 20 × 2 = 40 moves entry to 200 - 40 -
// 2 = 158, and lane 20 moves to y = 40. The drawn height stays 10.
TEST_F(BulletChatTest, OffsetAndScaleMoveTheEntryPointAndTheLane) {
  chat_.SetOffset(20);
  Add(kLane, 50);
  const auto draws = DrawAfter(0, kWindow, 2.0f);
  ASSERT_EQ(draws.size(), 1u);
  EXPECT_EQ(draws[0].destination, (RenderRect{200 - 40 - 2, kLane * 2, 2, 10}));
}

// A 10-wide item at 198 needs 209 ms at 1 px/ms to reach x = -11, where x + width = -1 < 0 and
// nothing is drawn. The lane still counts, so IsEmpty stays false until Clear.
TEST_F(BulletChatTest, ALaneStaysAfterItsLastItemLeftUntilCleared) {
  chat_.SetConfig(30, 1000);
  Add(kLane, 10);
  DrawAfter(0);
  EXPECT_TRUE(DrawAfter(209).empty());  // x + width < 0: gone
  EXPECT_FALSE(chat_.IsEmpty());
  chat_.Clear();
  EXPECT_TRUE(chat_.IsEmpty());
}

// Advance reports one strip per lane, taking left and width from the given rectangle and top from
// the lane. Lane 20, holding items 10 and 16 tall, reports height 16.
TEST_F(BulletChatTest, AdvanceReportsTheStripOfEveryLaneThatHoldsItems) {
  chat_.SetConfig(30, 1000);
  Add(kLane, 50, 10);
  Add(kLane, 50, 16);
  Add(60, 10, 8);
  std::vector<RenderRect> strips;
  chat_.Advance({5, 0, 190, 100}, [&strips](const RenderRect& strip) { strips.push_back(strip); });
  EXPECT_EQ(strips, (std::vector<RenderRect>{{5, kLane, 190, 16}, {5, 60, 190, 8}}));

  DrawAfter(0);
  // Lane 20's second item enters only during this draw, once the first has moved past the gap.
  // Lane 20 therefore still holds an item, while lane 60's only item has left.
  DrawAfter(1000);  // the item of lane 60 has left
  strips.clear();
  chat_.Advance({5, 0, 190, 100}, [&strips](const RenderRect& strip) { strips.push_back(strip); });
  EXPECT_EQ(strips, (std::vector<RenderRect>{{5, kLane, 190, 16}}));
}

// The first draw makes a photo from the item's pixels, and later draws reuse it. ReleasePhotos
// drops the photo, so the next draw makes it again.
TEST_F(BulletChatTest, EachItemMakesItsPhotoOnceAndAgainAfterRelease) {
  Add(kLane, 50);
  DrawAfter(0);
  DrawAfter(100);
  EXPECT_EQ(render_.photosMade, 1);
  chat_.ReleasePhotos();
  DrawAfter(100);
  EXPECT_EQ(render_.photosMade, 2);
}

// Items whose bytes fall one short of width × height × 4, or that have no pixels at all, still
// occupy the lane. They never make a photo and never draw.
TEST_F(BulletChatTest, AnItemWhosePixelsDoNotCoverItsSizeScrollsWithoutDrawing) {
  const std::vector<uint8_t> tooShort(50 * 10 * 4 - 1, 0xFF);
  chat_.Add(kLane, "broken", 50, 10, tooShort.data(), static_cast<uint32_t>(tooShort.size()));
  chat_.Add(kLane, "empty", 0, 0, nullptr, 0);
  EXPECT_TRUE(DrawAfter(0).empty());
  EXPECT_TRUE(DrawAfter(100).empty());
  EXPECT_EQ(render_.photosMade, 0);
  EXPECT_FALSE(chat_.IsEmpty());
}

}  // namespace
