// The view-rect step shared by the composition views and the layout observer's
// installation and reports.
#include "VideoComposition/ViewLayout.h"

#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

namespace vesksdk {
namespace {

using Reports = std::vector<std::pair<int32_t, RenderRect>>;

// One row: the old view rect, the new one, the expected return value and the expected repaint
// area.
struct MoveCase {
  const char* name;
  RenderRect old;
  RenderRect next;
  bool changed;
  RenderRect dirty;
};

class CompositionViewLayoutMove : public testing::TestWithParam<MoveCase> {};

TEST_P(CompositionViewLayoutMove, TakesTheRectAndReportsTheAreaToRepaint) {
  const MoveCase& c = GetParam();
  RenderRect view = c.old;
  RenderRect dirty;
  // The view always takes `next`, even when false is returned or the rect lies off the window.
  EXPECT_EQ(MoveViewRect("div", c.next, view, dirty), c.changed);
  EXPECT_EQ(view, c.next);
  EXPECT_EQ(dirty, c.dirty);
}

// FirstRect: the empty old rect gives a dirty area at the origin with the new size, 0, 0, 30, 40.
// Shrunk: the dirty area is the old 320 by 180 rect, which covers the new one. Unchanged returns
// false, and the dirty area still equals the rect.
INSTANTIATE_TEST_SUITE_P(
    Table, CompositionViewLayoutMove,
    testing::Values(MoveCase{"Unchanged", {10, 20, 30, 40}, {10, 20, 30, 40}, false, {10, 20, 30, 40}},
                    MoveCase{"FirstRect", {}, {10, 20, 30, 40}, true, {0, 0, 30, 40}},
                    MoveCase{"Shrunk", {0, 0, 320, 180}, {50, 60, 100, 90}, true, {0, 0, 320, 180}},
                    MoveCase{"OffTheWindowIsStillTaken", {5, 5, 10, 10}, {-4, -8, 10, 10}, true, {-4, -8, 10, 10}}),
    [](const testing::TestParamInfo<MoveCase>& info) { return std::string(info.param.name); });

TEST(CompositionViewLayout, NewObserverGetsTheRectsAndTheOldOneIsDetached) {
  // The caller provides the mutex that SetObserver uses.
  std::mutex lock;
  ViewLayout layout;
  layout.view = {1, 2, 3, 4};
  layout.draw = {5, 6, 7, 8};
  layout.cut = {0, 0, 9, 10};
  layout.picture = {0, 0, 11, 12};
  Reports first, second;
  // Each callable observer is immediately sent the four rects in order: view, draw, cut, picture.
  layout.SetObserver(lock, [&](int32_t kind, const RenderRect& rect) { first.emplace_back(kind, rect); });
  // Replacing `first` sends it kLayoutDetached with an empty rect. The empty observer set here
  // then receives nothing when `second` replaces it.
  layout.SetObserver(lock, ViewLayoutObserver{});
  layout.SetObserver(lock, [&](int32_t kind, const RenderRect& rect) { second.emplace_back(kind, rect); });

  const Reports rects = {{kLayoutViewRect, {1, 2, 3, 4}},
                         {kLayoutDrawRect, {5, 6, 7, 8}},
                         {kLayoutCutRect, {0, 0, 9, 10}},
                         {kLayoutPictureRect, {0, 0, 11, 12}}};
  Reports detached = rects;
  detached.emplace_back(kLayoutDetached, RenderRect{});
  EXPECT_EQ(first, detached);
  EXPECT_EQ(second, rects);
  // The last observer installed stays in place.
  EXPECT_TRUE(static_cast<bool>(layout.observer));
}

}  // namespace
}  // namespace vesksdk
