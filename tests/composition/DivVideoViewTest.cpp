// The div video view: pixels for every stretch type, border, watermark tiles, point
// mapping, two-step removal on an injected clock, attributes and layout reports.
#include "VideoComposition/DivVideoView.h"

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "VideoComposition/StretchLayout.h"
#include "Vesk4CEFSDK/PluginRenderMgr.h"
#include "composition/CompositionTestSupport.h"
#include "support/LogCapture.h"

namespace vesksdk {
namespace {

using vesktest::kBlue;
using vesktest::kGreen;
using vesktest::kRed;
using vesktest::kTransparent;

// One pixel to check after drawing, and the colour it must have.
struct Sample {
  int32_t x, y;
  uint32_t colour;
};

// A band picture, the view rect it is drawn into, and the expected samples. percent and scrollX
// are used only by kStretchPercent cases.
struct PixelCase {
  const char* name;
  int32_t stretchType;
  int32_t pictureWidth, pictureHeight;
  bool verticalBands;  // else horizontal bands
  RenderRect view;
  double percent;
  double scrollX;
  std::vector<Sample> samples;
};

class CompositionViewTest : public testing::Test {
 protected:
  ImageBufferPool pool_ = vesktest::MakeTestPool();
  vesktest::FakeRenderWnd window_;
  vesktest::RecordingRender render_{20, 20};

  // Frames come from the fixture's pool, and the FrameRef keeps each buffer alive for the test.
  FrameRef Bands(int32_t width, int32_t height, bool vertical) {
    return vesktest::MakeFrame(pool_, width, height, vesktest::BandPixels(width, height, vertical));
  }
  FrameRef Solid(int32_t width, int32_t height, uint32_t colour) {
    return vesktest::MakeFrame(pool_, width, height, vesktest::SolidPixels(width, height, colour));
  }
};

class CompositionViewPixels : public CompositionViewTest, public testing::WithParamInterface<PixelCase> {};

// Pictures of three bands (red, green, blue) drawn into a 20x20 canvas: each case shows
// which band (or nothing) lands where.
TEST_P(CompositionViewPixels, DrawsThePictureWhereTheStretchTypePutsIt) {
  const PixelCase& c = GetParam();
  // The percent and scroll values only reach the view through UpdateStrechType and
  // UpdateDivScroll. So a percent case starts as fill and switches over.
  DivVideoView view(&window_, nullptr, "div", c.stretchType == kStretchPercent ? kStretchFill : c.stretchType, 0, 0, 0);
  if (c.stretchType == kStretchPercent) {
    view.UpdateStrechType(kStretchPercent, c.percent);
    view.UpdateDivScroll(c.scrollX, 0);
  }
  view.UpdateRect(c.view);
  FrameRef frame = Bands(c.pictureWidth, c.pictureHeight, c.verticalBands);
  view.OnFrame(frame.Get(), "");
  view.Draw(&render_, nullptr, 1.0f);
  for (const Sample& s : c.samples) {
    EXPECT_EQ(render_.PixelAt(s.x, s.y), s.colour) << "at (" << s.x << ", " << s.y << ")";
  }
}

// Fill stretches 12x4 over x 2..13 and y 2..9, with three bands 4 wide. KeepRadioFill gives rows
// 6..9 at 2 + (12 - 4) / 2. FitWidthCentred scales by 0.5 to 6x2 at rows 4..5, with 2-pixel bands.
// FitHeightCentred gives 2x6 at columns 4..5. The crop cases and ActualSize show the centre four
// columns or rows, all green. In the percent cases scroll 8 shows columns 8..11, and scroll 500
// stops at 12 - 4 = 8.
INSTANTIATE_TEST_SUITE_P(
    Table, CompositionViewPixels,
    testing::Values(
        PixelCase{"Fill", kStretchFill, 12, 4, true, {2, 2, 12, 8}, 1, 0,
                  {{3, 5, kRed}, {8, 5, kGreen}, {13, 9, kBlue}, {15, 5, kTransparent}}},
        PixelCase{"KeepRadioFill", kStretchKeepRadioFill, 12, 4, true, {2, 2, 12, 12}, 1, 0,
                  {{8, 3, kTransparent}, {3, 7, kRed}, {8, 7, kGreen}, {8, 14, kTransparent}}},
        PixelCase{"KeepRadioCutShowsCentre", kStretchKeepRadioCut, 12, 4, true, {2, 2, 4, 4}, 1, 0,
                  {{2, 2, kGreen}, {5, 5, kGreen}, {6, 2, kTransparent}}},
        PixelCase{"ActualSize", kStretchActualSize, 12, 4, true, {2, 2, 4, 8}, 1, 0,
                  {{3, 3, kTransparent}, {2, 4, kGreen}, {5, 7, kGreen}, {3, 8, kTransparent}}},
        PixelCase{"FitWidthCentred", kStretchFitWidth, 12, 4, true, {2, 2, 6, 6}, 1, 0,
                  {{3, 3, kTransparent}, {2, 4, kRed}, {4, 4, kGreen}, {7, 5, kBlue}, {3, 6, kTransparent}}},
        PixelCase{"FitWidthCropShowsCentre", kStretchFitWidth, 4, 12, false, {2, 2, 4, 4}, 1, 0,
                  {{2, 2, kGreen}, {5, 5, kGreen}}},
        PixelCase{"FitHeightCentred", kStretchFitHeight, 4, 12, false, {2, 2, 6, 6}, 1, 0,
                  {{3, 3, kTransparent}, {4, 2, kRed}, {5, 4, kGreen}, {5, 7, kBlue}, {6, 3, kTransparent}}},
        PixelCase{"FitHeightCropShowsCentre", kStretchFitHeight, 12, 4, true, {2, 2, 4, 4}, 1, 0,
                  {{2, 2, kGreen}, {5, 5, kGreen}}},
        PixelCase{"PercentScrolled", kStretchPercent, 12, 4, true, {2, 2, 4, 4}, 1.0, 8,
                  {{2, 2, kBlue}, {5, 5, kBlue}}},
        PixelCase{"PercentScrollClamped", kStretchPercent, 12, 4, true, {2, 2, 4, 4}, 1.0, 500,
                  {{2, 2, kBlue}, {5, 5, kBlue}}}),
    [](const testing::TestParamInfo<PixelCase>& info) { return info.param.name; });

TEST_F(CompositionViewTest, InvalidStretchTypeAtCreationFallsBackToFill) {
  vesktest::LogCapture log;
  // Stretch type 0 is not valid. The view keeps fill and logs a warning, whose exact text,
  // spelling included, the check must match.
  DivVideoView view(&window_, nullptr, "div-0", 0, 0, 0, 0);
  EXPECT_EQ(view.GetStretchType(), kStretchFill);
  EXPECT_TRUE(log.Contains("new DivVideoView name:div-0 strechType: 0, error. defalut is fill", google::GLOG_WARNING));
  // UpdateAttribute with type 9 must also fall back to fill.
  view.UpdateAttribute(nullptr, 0, 9, 0);
  EXPECT_EQ(view.GetStretchType(), kStretchFill);
  EXPECT_TRUE(log.Contains("Update Div Attribute name:div-0 strechType: 9, error. defalut is fill"));
}

TEST_F(CompositionViewTest, ScrollIsIgnoredUpToActualSize) {
  DivVideoView view(&window_, nullptr, "div", kStretchKeepRadioCut, 0, 0, 0);
  vesktest::LogCapture log;
  // Scroll under a cut type leaves no log line. After a switch to percent the same call is logged
  // with its values.
  view.UpdateDivScroll(5, 5);
  EXPECT_FALSE(log.Contains("UpdateDivScroll"));
  view.UpdateStrechType(kStretchPercent, 1.0);
  view.UpdateDivScroll(5, 5);
  EXPECT_TRUE(log.Contains("div id: div UpdateDivScroll x:5 y: 5"));
}

TEST_F(CompositionViewTest, GreenBorderTakesOnlyValidWidthsAndColours) {
  DivVideoView view(&window_, nullptr, "div", kStretchFill, 0, 0, 0);
  view.UpdateRect({2, 2, 12, 12});
  FrameRef frame = Solid(4, 4, kRed);
  view.OnFrame(frame.Get(), "");
  view.SetGreenBorder(true, 3, 0);
  // Width 3 at scale 2 is drawn 6 wide, and colour 0 is drawn as 0xFF7DC023.
  view.Draw(&render_, nullptr, 2.0f);
  // Width 21 is refused and the previous width stays. The new colour is still taken, as borders[1]
  // shows.
  view.SetGreenBorder(true, 21, 0xFF112233);
  view.Draw(&render_, nullptr, 1.0f);
  view.SetGreenBorder(false, 5, 0);
  // With the border off, nothing is recorded, so only two border draws exist.
  view.Draw(&render_, nullptr, 1.0f);
  const auto& borders = render_.BorderDraws();
  ASSERT_EQ(borders.size(), 2u);
  EXPECT_EQ(borders[0].rect, (RenderRect{2, 2, 12, 12}));
  EXPECT_EQ(borders[0].width, 6);  // 3 x scale 2
  EXPECT_EQ(borders[0].colour, 0xFF7DC023u);
  EXPECT_EQ(borders[1].width, 3);  // 21 refused
  EXPECT_EQ(borders[1].colour, 0xFF112233u);
}

TEST_F(CompositionViewTest, WatermarkIsTiledOverTheDrawRect) {
  vesktest::RecordingRender render(200, 120);
  DivVideoView view(&window_, nullptr, "div", kStretchFill, 0, 0, 0);
  view.UpdateRect({10, 10, 180, 100});
  FrameRef frame = Solid(16, 9, kGreen);
  view.OnFrame(frame.Get(), "");
  RenderSetting setting;
  // The watermark takes three steps: switch on, then font and numbers, then the text. Its tiles
  // appear in the next Draw.
  setting.enabled = true;
  view.OnWatermarkSwitch(setting);
  setting.fontName = "Sans";
  setting.leadNumbers[0] = 10;        // points
  setting.leadNumbers[1] = 0xFF0000;  // red
  setting.tailNumbers[0] = 255;
  view.OnWatermarkParams(setting);
  setting.text = "W";
  view.OnWatermarkContent(setting);
  view.Draw(&render, nullptr, 1.0f);

  const auto& draws = render.PhotoDraws();
  // Draw 0 is the frame, and every later draw is a watermark tile.
  ASSERT_GT(draws.size(), 2u);  // the frame, then at least two tiles
  const RenderRect first = draws[1].destination;
  EXPECT_EQ(first.left, 10);
  EXPECT_EQ(first.top, 10);
  int64_t area = 0;
  for (size_t i = 1; i < draws.size(); ++i) {
    EXPECT_TRUE(draws[i].blend);
    EXPECT_EQ(draws[i].source.width, draws[i].destination.width);
    area += int64_t{draws[i].destination.width} * draws[i].destination.height;
    EXPECT_LE(draws[i].destination.left + draws[i].destination.width, 190);
    EXPECT_LE(draws[i].destination.top + draws[i].destination.height, 110);
  }
  // The tiles' areas must add up to exactly the 180x100 draw rect. Each tile lies inside it, and
  // the first starts at its top-left corner.
  EXPECT_EQ(area, 180 * 100);
  // The text shows in the first tile and in the last.
  const auto hasText = [&](const RenderRect& tile) {
    for (int32_t y = tile.top; y < tile.top + tile.height; ++y) {
      for (int32_t x = tile.left; x < tile.left + tile.width; ++x) {
        if (render.PixelAt(x, y) != kGreen) return true;
      }
    }
    return false;
  };
  EXPECT_TRUE(hasText(first));
  EXPECT_TRUE(hasText(draws.back().destination));
}

TEST_F(CompositionViewTest, RemovedViewIsPaintedUntil100MsAndDueFrom101Ms) {
  auto source = std::make_shared<PluginRenderMgr>(0, nullptr, &pool_);
  DivVideoView view(&window_, source.get(), "div", kStretchFill, 0, 0, 0);
  view.UpdateRect({0, 0, 4, 4});
  FrameRef frame = Solid(4, 4, kRed);
  source->DeliverFrame(frame.Get());

  // Marking removal detaches the view from the source at once, but painting goes on during the
  // grace period.
  view.MarkRemoved(1000);
  EXPECT_EQ(source->ReceiverCount(), 0u);  // leaves the source at once
  // Removal is pending up to and including 100 ms after the mark, and due from 101 ms.
  for (int64_t now : {1000, 1050, 1100}) {
    EXPECT_TRUE(view.IsRemovalPending(now)) << now;
    EXPECT_FALSE(view.IsRemovalDue(now)) << now;
  }
  view.Draw(&render_, nullptr, 1.0f);  // still painted while pending
  EXPECT_EQ(render_.PixelAt(1, 1), kRed);
  for (int64_t now : {1101, 5000}) {
    EXPECT_FALSE(view.IsRemovalPending(now)) << now;
    EXPECT_TRUE(view.IsRemovalDue(now)) << now;
  }
  // A second mark does not move the removal time, so it is still due at 1101.
  view.MarkRemoved(2000);  // already removed: the first time stands
  EXPECT_TRUE(view.IsRemovalDue(1101));
}

TEST_F(CompositionViewTest, UnmarkRejoinsTheSourceAndGetsItsLatestFrame) {
  auto source = std::make_shared<PluginRenderMgr>(0, nullptr, &pool_);
  DivVideoView view(&window_, source.get(), "div", kStretchFill, 0, 0, 0);
  view.UpdateRect({0, 0, 4, 4});
  view.MarkRemoved(0);
  FrameRef blue = Solid(4, 4, kBlue);
  source->DeliverFrame(blue.Get());
  // The view left the source, so a frame delivered while it is removed does not reach it.
  EXPECT_FALSE(view.TakeSnapshot().frame);  // no frames while removed

  view.Unmark();
  EXPECT_FALSE(view.IsRemoved());
  EXPECT_FALSE(view.IsRemovalDue(1000));
  EXPECT_EQ(source->ReceiverCount(), 1u);
  // Unmark rejoins the source, and the view then gets the frame the source last delivered.
  EXPECT_EQ(view.TakeSnapshot().frame.Get(), blue.Get());
}

TEST_F(CompositionViewTest, FramesAskTheWindowToRepaintTheView) {
  DivVideoView view(&window_, nullptr, "div", kStretchFill, 0, 0, 0);
  view.UpdateRect({3, 4, 5, 6});
  const size_t before = window_.InvalidateCount();
  FrameRef frame = Solid(2, 2, kRed);
  // Each frame invalidates the view rect once.
  view.OnFrame(frame.Get(), "1");
  ASSERT_EQ(window_.InvalidateCount(), before + 1);
  EXPECT_EQ(window_.Invalidated().back(), (RenderRect{3, 4, 5, 6}));
}

TEST_F(CompositionViewTest, UpdateRectInvalidatesTheBoundsOfOldAndNew) {
  DivVideoView view(&window_, nullptr, "div", kStretchFill, 0, 0, 0);
  view.UpdateRect({0, 0, 10, 10});
  vesktest::LogCapture log;
  view.UpdateRect({-5, 5, 4, 20});
  // From old {0, 0, 10, 10} and new {-5, 5, 4, 20}, the invalidated rect takes the smaller left
  // and top and the larger width and height: {-5, 0, 10, 20}.
  EXPECT_EQ(window_.Invalidated().back(), (RenderRect{-5, 0, 10, 20}));
  EXPECT_TRUE(log.Contains("div id: div rect is invalidate", google::GLOG_WARNING));
  // The rect is stored as given even though it is logged as invalid.
  EXPECT_EQ(view.GetViewRect(), (RenderRect{-5, 5, 4, 20}));
}

TEST_F(CompositionViewTest, SourceMapsPointsAndReportsDrawSizeThroughTheLatestView) {
  auto source = std::make_shared<PluginRenderMgr>(0, nullptr, &pool_);
  DivVideoView view(&window_, source.get(), "div", kStretchKeepRadioCut, 0, 0, 0);
  view.UpdateRect({0, 0, 8, 8});
  FrameRef frame = Solid(16, 8, kRed);
  source->DeliverFrame(frame.Get());
  view.Draw(&render_, nullptr, 1.0f);

  int32_t width = 0, height = 0;
  // The source answers through the view that last drew its frame. The draw size is the 8x8 view.
  EXPECT_TRUE(source->GetDrawSize(width, height));
  EXPECT_EQ(width, 8);
  EXPECT_EQ(height, 8);
  int32_t x = 4, y = 4;
  EXPECT_TRUE(source->MapPoint(x, y));
  // For the 16x8 frame in an 8x8 view at scale 1, the cut starts at (16 - 8) / 2 = 4.
  EXPECT_EQ(x, 8);  // cut (4, 0, 8, 8): 8 / 8 * 4 + 4
  EXPECT_EQ(y, 4);

  view.UpdateStrechType(kStretchFitWidth, 1.0);
  view.Draw(&render_, nullptr, 1.0f);
  x = y = 1;
  // Fit width gives 8x4 at rows 2..5, so (1, 1) is outside the picture and cannot be mapped.
  EXPECT_FALSE(source->MapPoint(x, y));
}

TEST_F(CompositionViewTest, LayoutObserverGetsTheRectsAndTheOldOneIsDetached) {
  DivVideoView view(&window_, nullptr, "div", kStretchKeepRadioFill, 0, 0, 0);
  view.UpdateRect({0, 0, 320, 320});
  FrameRef frame = vesktest::MakeFrame(pool_, 640, 360, vesktest::SolidPixels(640, 360, kRed));
  view.OnFrame(frame.Get(), "");
  view.Draw(&render_, nullptr, 1.0f);

  std::vector<std::pair<int32_t, RenderRect>> first, second;
  view.SetLayoutObserver([&](int32_t kind, const RenderRect& rect) { first.emplace_back(kind, rect); });
  view.SetLayoutObserver([&](int32_t kind, const RenderRect& rect) { second.emplace_back(kind, rect); });
  // The 640x360 frame in 320x320 keeps its ratio at 320x180, centred at top (320 - 180) / 2 = 70.
  const std::vector<std::pair<int32_t, RenderRect>> rects = {
      {kLayoutViewRect, {0, 0, 320, 320}},
      {kLayoutDrawRect, {0, 70, 320, 180}},
      {kLayoutCutRect, {0, 0, 640, 360}},
      {kLayoutPictureRect, {0, 0, 640, 360}},
  };
  std::vector<std::pair<int32_t, RenderRect>> detached = rects;
  detached.emplace_back(kLayoutDetached, RenderRect{});
  // Replacing the observer sends the old one kLayoutDetached with an empty rect. The new one gets
  // the current four rects as soon as it is set.
  EXPECT_EQ(first, detached);
  EXPECT_EQ(second, rects);
}

TEST_F(CompositionViewTest, ClearRenderResourceMakesThePhotoAgain) {
  DivVideoView view(&window_, nullptr, "div", kStretchFill, 0, 0, 0);
  view.UpdateRect({0, 0, 4, 4});
  FrameRef frame = Solid(4, 4, kRed);
  view.OnFrame(frame.Get(), "");
  view.Draw(&render_, nullptr, 1.0f);
  view.Draw(&render_, nullptr, 1.0f);
  // The photo is made once and reused by the second draw.
  EXPECT_EQ(render_.PhotosCreated(), 1);
  view.ClearRenderResource();
  view.Draw(&render_, nullptr, 1.0f);
  // After ClearRenderResource the next draw makes a new photo, and it still shows the frame.
  EXPECT_EQ(render_.PhotosCreated(), 2);
  EXPECT_EQ(render_.PixelAt(2, 2), kRed);
}

TEST_F(CompositionViewTest, FramesShorterThanTheirSizeAreNotDrawn) {
  DivVideoView view(&window_, nullptr, "div", kStretchFill, 0, 0, 0);
  view.UpdateRect({0, 0, 4, 4});
  // The buffer claims 100000x100000 pixels but holds 16 bytes. So no photo is made and nothing is
  // drawn.
  FrameRef frame = FrameRef::Adopt(pool_.GetImageBuffer(1, 100000, 100000, nullptr, 16));
  view.OnFrame(frame.Get(), "");
  view.Draw(&render_, nullptr, 1.0f);
  EXPECT_EQ(render_.PhotosCreated(), 0);
  EXPECT_EQ(render_.PixelAt(1, 1), kTransparent);
}

struct StillCase {
  const char* name;
  int32_t width, height;
  uint32_t size;
  bool shown;
};

class CompositionStillPicture : public CompositionViewTest, public testing::WithParamInterface<StillCase> {};

TEST_P(CompositionStillPicture, OnlyUsablePixelsMakeAPicture) {
  const StillCase& c = GetParam();
  const std::vector<uint8_t> pixels = vesktest::SolidPixels(4, 4, kRed);
  vesktest::LogCapture log;
  // The still-picture constructor takes the width, height and byte count from the case. All cases
  // share the same 64 bytes.
  DivVideoView view(&window_, "immersiveDiv3", kStretchFill, 0, c.width, c.height, pixels.data(), c.size, 0);
  view.UpdateRect({0, 0, 4, 4});
  view.Draw(&render_, nullptr, 1.0f);
  EXPECT_EQ(render_.PixelAt(1, 1), c.shown ? kRed : kTransparent);
  // still reports whether a usable picture was made from the pixels.
  EXPECT_EQ(view.TakeSnapshot().still, c.shown);
  if (!c.shown) {
    EXPECT_TRUE(log.Contains("picture is not usable", google::GLOG_WARNING));
  }
}

// Whole needs 4 x 4 x 4 = 64 bytes, and TooShort has one byte less. Absurd claims 2^30 x 2^30
// pixels, and Negative has width -4.
INSTANTIATE_TEST_SUITE_P(Table, CompositionStillPicture,
                         testing::Values(StillCase{"Whole", 4, 4, 64, true}, StillCase{"TooShort", 4, 4, 63, false},
                                         StillCase{"Absurd", 1 << 30, 1 << 30, 64, false},
                                         StillCase{"Negative", -4, 4, 64, false}),
                         [](const testing::TestParamInfo<StillCase>& info) { return info.param.name; });

}  // namespace
}  // namespace vesksdk
