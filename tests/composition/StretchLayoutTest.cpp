// Placement of pictures in views for the seven stretch types, point mapping and the
// watermark tiles.
#include "VideoComposition/StretchLayout.h"

#include <limits>
#include <vector>

#include <gtest/gtest.h>

#include "support/LogCapture.h"

namespace vesksdk {
namespace {

// One table row: a named input with the expected draw rect in the view and cut rect in the
// picture.
struct PlacementCase {
  const char* name;
  StretchInput in;
  RenderRect draw;
  RenderRect cut;
};

class CompositionStretchLayout : public testing::TestWithParam<PlacementCase> {};

// KeepRadioFillBars: 640 by 360 into 320 by 320 scales by 0.5 to 320 by 180, centred at 20 + (320
// - 180) / 2 = 90. KeepRadioCutSquareView: the square view takes a 360 by 360 cut from left (640 -
// 360) / 2 = 140.
TEST_P(CompositionStretchLayout, PlacesPictureInView) {
  const PlacementCase& c = GetParam();
  StretchPlacement out;
  // "div" is the view id that FormatDrawRect prints in its log lines.
  ASSERT_TRUE(FormatDrawRect("div", c.in, out));
  EXPECT_EQ(out.draw, c.draw);
  EXPECT_EQ(out.cut, c.cut);
}

// Percent defaults to 1 and scroll to 0, so only the percent rows need to pass them.
StretchInput In(int32_t type, RenderRect view, int32_t width, int32_t height, double percent = 1.0,
                double scrollX = 0, double scrollY = 0) {
  return {type, view, width, height, percent, scrollX, scrollY};
}

// ActualSizeSmaller: 320 by 180 centred in 640 by 360 at offset 10 gives 10 + 160 = 170 and 10 +
// 90 = 100. FitWidthCropsCentre: scale 0.5 makes 360 rows 180 tall, so a 90-row view cuts 180 rows
// from 90. PercentScrolled: percent 2 shows 50 by 25, and scroll 40, 20 divided by 2 starts the
// cut at 20, 10.
INSTANTIATE_TEST_SUITE_P(
    Table, CompositionStretchLayout,
    testing::Values(
        PlacementCase{"Fill", In(kStretchFill, {10, 20, 320, 320}, 640, 360), {10, 20, 320, 320}, {0, 0, 640, 360}},
        PlacementCase{"KeepRadioFillBars", In(kStretchKeepRadioFill, {10, 20, 320, 320}, 640, 360),
                      {10, 90, 320, 180}, {0, 0, 640, 360}},
        PlacementCase{"KeepRadioFillPillars", In(kStretchKeepRadioFill, {0, 0, 640, 180}, 640, 360),
                      {160, 0, 320, 180}, {0, 0, 640, 360}},
        PlacementCase{"KeepRadioFillEqualRatios", In(kStretchKeepRadioFill, {5, 5, 320, 180}, 640, 360),
                      {5, 5, 320, 180}, {0, 0, 640, 360}},
        PlacementCase{"KeepRadioCutWideView", In(kStretchKeepRadioCut, {0, 0, 640, 180}, 640, 360),
                      {0, 0, 640, 180}, {0, 90, 640, 180}},
        PlacementCase{"KeepRadioCutSquareView", In(kStretchKeepRadioCut, {0, 0, 320, 320}, 640, 360),
                      {0, 0, 320, 320}, {140, 0, 360, 360}},
        PlacementCase{"KeepRadioCutEqualRatios", In(kStretchKeepRadioCut, {0, 0, 320, 180}, 640, 360),
                      {0, 0, 320, 180}, {0, 0, 640, 360}},
        PlacementCase{"ActualSizeLarger", In(kStretchActualSize, {0, 0, 640, 360}, 1280, 720), {0, 0, 640, 360},
                      {320, 180, 640, 360}},
        PlacementCase{"ActualSizeSmaller", In(kStretchActualSize, {10, 10, 640, 360}, 320, 180),
                      {170, 100, 320, 180}, {0, 0, 320, 180}},
        PlacementCase{"FitWidthCentred", In(kStretchFitWidth, {0, 0, 320, 320}, 640, 360), {0, 70, 320, 180},
                      {0, 0, 640, 360}},
        // The crop shows the centre of the picture's height.
        PlacementCase{"FitWidthCropsCentre", In(kStretchFitWidth, {0, 0, 320, 90}, 640, 360), {0, 0, 320, 90},
                      {0, 90, 640, 180}},
        PlacementCase{"FitHeightCentred", In(kStretchFitHeight, {0, 0, 640, 180}, 640, 360), {160, 0, 320, 180},
                      {0, 0, 640, 360}},
        // The crop shows the centre of the picture's width.
        PlacementCase{"FitHeightCropsCentre", In(kStretchFitHeight, {0, 0, 160, 180}, 640, 360), {0, 0, 160, 180},
                      {160, 0, 320, 360}},
        PlacementCase{"PercentScrolled", In(kStretchPercent, {0, 0, 100, 50}, 200, 100, 2.0, 40, 20),
                      {0, 0, 100, 50}, {20, 10, 50, 25}},
        PlacementCase{"PercentSmallerThanView", In(kStretchPercent, {0, 0, 100, 100}, 40, 20, 0.5), {40, 45, 20, 10},
                      {0, 0, 40, 20}}),
    [](const testing::TestParamInfo<PlacementCase>& info) { return info.param.name; });

TEST(CompositionStretchLayoutEdges, PercentClampsScrollBeyondTheRightEdge) {
  StretchPlacement out;
  ASSERT_TRUE(FormatDrawRect("div", In(kStretchPercent, {0, 0, 100, 50}, 200, 100, 2.0, 500, 0), out));
  EXPECT_DOUBLE_EQ(out.scrollX, 300.0);  // (200 - 100 / 2) * 2
  // At percent 2 the view shows 100 / 2 = 50 columns, so the cut can start no further right than
  // 200 - 50 = 150.
  EXPECT_EQ(out.cut, (RenderRect{150, 0, 50, 25}));
}

// Equal ratios still return true; only a log line is written, and the cut variant includes the
// view id.
TEST(CompositionStretchLayoutEdges, EqualRatiosAreLogged) {
  vesktest::LogCapture log;
  StretchPlacement out;
  ASSERT_TRUE(FormatDrawRect("div-7", In(kStretchKeepRadioFill, {0, 0, 32, 18}, 64, 36), out));
  ASSERT_TRUE(FormatDrawRect("div-7", In(kStretchKeepRadioCut, {0, 0, 32, 18}, 64, 36), out));
  EXPECT_TRUE(log.Contains("FormatDrawRectForKeepRadioFill return false"));
  EXPECT_TRUE(log.Contains("div id: div-7 FormatDrawRectForKeepRadioCut return false"));
}

// Zero or negative sizes and the type values 0 and 8 return false and leave `out` as it was, which
// the preset draw rect proves.
TEST(CompositionStretchLayoutEdges, DegenerateInputComputesNothing) {
  const std::vector<StretchInput> inputs = {
      In(kStretchFill, {0, 0, 0, 10}, 64, 36),  In(kStretchFill, {0, 0, 10, 10}, 0, 36),
      In(0, {0, 0, 10, 10}, 64, 36),            In(8, {0, 0, 10, 10}, 64, 36),
      In(kStretchFill, {0, 0, -5, 10}, 64, 36),
  };
  for (const StretchInput& in : inputs) {
    StretchPlacement out;
    out.draw = {1, 2, 3, 4};
    EXPECT_FALSE(FormatDrawRect("div", in, out));
    EXPECT_EQ(out.draw, (RenderRect{1, 2, 3, 4}));
  }
}

// Extreme ints, huge, zero or NaN percent and NaN scroll must still return true with a cut that
// lies inside the picture.
TEST(CompositionStretchLayoutEdges, HostileValuesNeverOverflow) {
  constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
  const std::vector<StretchInput> inputs = {
      In(kStretchKeepRadioFill, {kMax, kMax, kMax, 1}, 1, kMax),
      In(kStretchActualSize, {kMax - 1, kMax - 1, kMax, kMax}, 1, 1),
      In(kStretchFitWidth, {0, 0, kMax, 1}, 1, kMax),
      In(kStretchPercent, {0, 0, 100, 100}, 10, 10, 1e300, 1e300, -1e300),
      In(kStretchPercent, {0, 0, 100, 100}, 10, 10, 0.0),
      In(kStretchPercent, {0, 0, 100, 100}, 10, 10, std::numeric_limits<double>::quiet_NaN()),
      In(kStretchPercent, {0, 0, 100, 100}, 10, 10, 1.0, std::numeric_limits<double>::quiet_NaN()),
  };
  for (const StretchInput& in : inputs) {
    StretchPlacement out;
    EXPECT_TRUE(FormatDrawRect("div", in, out));
    EXPECT_GE(out.cut.left, 0);
    EXPECT_GE(out.cut.top, 0);
    // The sums are taken in int64 so the check itself cannot overflow.
    EXPECT_LE(int64_t{out.cut.left} + out.cut.width, in.pictureWidth);
    EXPECT_LE(int64_t{out.cut.top} + out.cut.height, in.pictureHeight);
  }
}

struct MapCase {
  int32_t stretchType;
  RenderRect draw;
  RenderRect cut;
  RenderRect picture;
  int32_t x, y;
  int32_t mappedX, mappedY;
  bool mapped;
};

// Fill: a 320 by 180 draw showing 640 by 360 doubles (10, 20) to (20, 40). KeepRadioCut: 160 times
// 360 / 320 gives 180, plus 140 gives 320. ActualSize adds the cut offset 320, 180. FitWidth,
// Percent and zero-sized draw or picture give false and set the point to (-1, -1).
TEST(CompositionStretchLayoutEdges, MapsPointsIntoThePicture) {
  const std::vector<MapCase> cases = {
      {kStretchFill, {0, 0, 320, 180}, {0, 0, 640, 360}, {0, 0, 640, 360}, 10, 20, 20, 40, true},
      {kStretchKeepRadioCut, {0, 0, 320, 320}, {140, 0, 360, 360}, {0, 0, 640, 360}, 160, 160, 320, 180, true},
      {kStretchActualSize, {0, 0, 640, 360}, {320, 180, 640, 360}, {0, 0, 1280, 720}, 1, 1, 321, 181, true},
      {kStretchFitWidth, {0, 0, 320, 180}, {0, 0, 640, 360}, {0, 0, 640, 360}, 1, 1, -1, -1, false},
      {kStretchPercent, {0, 0, 320, 180}, {0, 0, 640, 360}, {0, 0, 640, 360}, 1, 1, -1, -1, false},
      {kStretchFill, {0, 0, 0, 180}, {0, 0, 640, 360}, {0, 0, 640, 360}, 1, 1, -1, -1, false},
      {kStretchFill, {0, 0, 320, 180}, {0, 0, 640, 360}, {0, 0, 0, 0}, 1, 1, -1, -1, false},
  };
  for (const MapCase& c : cases) {
    int32_t x = c.x, y = c.y;
    EXPECT_EQ(MapDrawPoint(c.stretchType, c.draw, c.cut, c.picture, x, y), c.mapped) << c.stretchType;
    EXPECT_EQ(x, c.mappedX);
    EXPECT_EQ(y, c.mappedY);
  }
}

TEST(CompositionStretchLayoutEdges, InvalidTypeForMappingIsLogged) {
  vesktest::LogCapture log;
  int32_t x = 1, y = 1;
  MapDrawPoint(kStretchFitHeight, {0, 0, 10, 10}, {0, 0, 10, 10}, {0, 0, 10, 10}, x, y);
  // kStretchFitHeight appears as 6 in the warning, and it cannot be used for mapping.
  EXPECT_TRUE(log.Contains("Invalid VideoPreView StretchType: 6", google::GLOG_WARNING));
}

TEST(CompositionStretchLayoutEdges, WatermarkTilesCoverTheAreaAndCutTheLastOnes) {
  std::vector<std::pair<RenderRect, RenderRect>> tiles;
  // A 25 by 12 area with 10 by 8 tiles gives columns at 10, 20 and 30 with widths 10, 10 and 5,
  // and rows at 20 and 28 with heights 8 and 4. Tiles are visited row by row, each source being
  // the tile's top-left part trimmed to the destination size.
  ForEachTile(RenderRect{10, 20, 25, 12}, 10, 8, [&](const RenderRect& destination, const RenderRect& source) {
    tiles.emplace_back(destination, source);
  });
  const std::vector<std::pair<RenderRect, RenderRect>> expected = {
      {{10, 20, 10, 8}, {0, 0, 10, 8}}, {{20, 20, 10, 8}, {0, 0, 10, 8}}, {{30, 20, 5, 8}, {0, 0, 5, 8}},
      {{10, 28, 10, 4}, {0, 0, 10, 4}}, {{20, 28, 10, 4}, {0, 0, 10, 4}}, {{30, 28, 5, 4}, {0, 0, 5, 4}},
  };
  EXPECT_EQ(tiles, expected);
}

TEST(CompositionStretchLayoutEdges, NoTilesForEmptyAreaOrTile) {
  int count = 0;
  const auto visit = [&](const RenderRect&, const RenderRect&) { ++count; };
  ForEachTile(RenderRect{0, 0, 0, 10}, 4, 4, visit);
  ForEachTile(RenderRect{0, 0, 10, 10}, 0, 4, visit);
  // A zero-width area or a zero-width tile never calls the visitor.
  EXPECT_EQ(count, 0);
}

}  // namespace
}  // namespace vesksdk
