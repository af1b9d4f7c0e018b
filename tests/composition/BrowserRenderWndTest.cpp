// The composition window: paint order, two-step removal on a clock the test moves,
// the page over the views, invalidation and page-data consumers.
#include "VideoComposition/BrowserRenderWnd.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "composition/CompositionFakes.h"
#include "composition/CompositionPixels.h"
#include "support/LogCapture.h"
#include "vesk/composition/IDivVideoView.h"

namespace {

using vesksdk::BrowserRenderWnd;
using vesksdk::IDivVideoView;
using vesksdk::RenderRect;
using vesktest::Solid;
using windowtest::kBlue;
using windowtest::kClear;
using windowtest::kGreen;
using windowtest::kRed;
using windowtest::kWhite;
using windowtest::ManualClock;
using windowtest::RecordingHost;
using windowtest::SolidSource;

// An 8x8 window keeps pixel checks small; kWholeWindow is the rect every solid view is stretched
// over.
constexpr int32_t kSide = 8;
constexpr RenderRect kWholeWindow{0, 0, kSide, kSide};

// Each test gets a window driven by a ManualClock, so timed behaviour depends only on Advance
// calls, and a RecordingHost that records invalidations and data attachments.
class BrowserRenderWndTest : public testing::Test {
 protected:
  void SetUp() override {
    // By default the background covers the whole window with colour 0 and the page is fully
    // transparent, so nothing covers the views.
    window_.SetBackground(0, 0, kSide, kSide, 0);
    FeedPage(Solid(kSide, kSide, kClear));
  }
  // onClose runs before the members are destroyed; the tests that start the render thread show
  // that onClose stops it.
  void TearDown() override { window_.onClose(); }

  void FeedPage(const std::vector<uint32_t>& page) {
    // Hands the page to the window with its size in bytes; later paints use this page.
    window_.UpdateRenderDataAsync(&render_, kSide, kSide, vesktest::Bytes(page), vesktest::ByteSize(page));
  }
  // A view of a solid frame over the whole window.
  IDivVideoView* AddSolidView(const char* divId, uint32_t colour, uint32_t index) {
    // The source is kept in sources_ so it lives as long as the fixture; UpdateRect then stretches
    // the view over the whole window.
    sources_.push_back(SolidSource(colour));
    IDivVideoView* view = window_.AddVideoView(sources_.back().get(), divId, 1, 0, 0, index);
    view->UpdateRect(kWholeWindow);
    return view;
  }
  uint32_t PaintAndRead(int32_t x, int32_t y, bool blendPage = true) {
    // The canvas is cleared to 0 before every paint, so a pixel left from an earlier paint cannot
    // pass a check; blendPage false paints the page without blending.
    render_.Clear(0);
    window_.OnPaint(&render_, nullptr, blendPage, 1.0f, false);
    return render_.Canvas().PixelAt(x, y);
  }

  ManualClock clock_;
  RecordingHost host_;
  // window_ is declared after clock_ and host_, so both exist when it is built and still exist
  // when it is destroyed.
  BrowserRenderWnd window_{&host_, clock_.AsClock()};
  veskhost::SoftwareRender render_{kSide, kSide};
  std::vector<std::shared_ptr<PluginRenderMgr>> sources_;
};

// ---- paint order ----

struct OrderCase {
  uint32_t redIndex;
  uint32_t greenIndex;
  int64_t greenReindex;  // a later AddVideoView of the green view with this index; -1 none
  uint32_t top;
};

class PaintOrderTest : public BrowserRenderWndTest, public testing::WithParamInterface<OrderCase> {};

TEST_P(PaintOrderTest, TheViewWithTheHigherIndexIsPaintedLast) {
  const OrderCase& c = GetParam();
  // The ids sort the other way round from the indexes, so that only the index decides.
  AddSolidView("a-red", kRed, c.redIndex);
  IDivVideoView* green = AddSolidView("b-green", kGreen, c.greenIndex);
  // Adding an existing div id again must return the same view; only its index changes.
  if (c.greenReindex >= 0) {
    IDivVideoView* again = window_.AddVideoView(sources_.back().get(), "b-green", 1, 0, 0,
                                                static_cast<uint32_t>(c.greenReindex));
    EXPECT_EQ(again, green);
  }
  EXPECT_EQ(PaintAndRead(4, 4), c.top);
}

// Example {1, 0, 2, kGreen}: red at 1 covers green at 0 until green is re-added with index 2,
// which puts green on top. In {3, 1, 4, kGreen}, green moves from 1 to 4, past red at 3.
INSTANTIATE_TEST_SUITE_P(Indexes, PaintOrderTest,
                         testing::Values(OrderCase{1, 0, -1, kRed}, OrderCase{0, 1, -1, kGreen},
                                         OrderCase{5, 2, -1, kRed}, OrderCase{1, 0, 2, kGreen},
                                         OrderCase{3, 1, 4, kGreen}));

// ---- two-step removal ----

struct RemovalCase {
  int64_t sinceRemovalMs;
  bool drawn;
};

class RemovalTimingTest : public BrowserRenderWndTest, public testing::WithParamInterface<RemovalCase> {};

TEST_P(RemovalTimingTest, ARemovedViewIsPaintedForFewerThan101Ms) {
  AddSolidView("remote", kRed, 0);
  ASSERT_EQ(PaintAndRead(4, 4), kRed);
  ASSERT_TRUE(window_.RemoveVideoView("remote"));
  // The clock moves only through Advance, so with 0 the paint happens at the very instant of the
  // removal.
  clock_.Advance(GetParam().sinceRemovalMs);
  EXPECT_EQ(PaintAndRead(4, 4), GetParam().drawn ? kRed : kClear);
  EXPECT_EQ(window_.FindView("remote") != nullptr, GetParam().drawn);
}

// Up to 100 ms after removal the view still paints and is found; from 101 ms on, the paint erases
// it and FindView returns null.
INSTANTIATE_TEST_SUITE_P(Ages, RemovalTimingTest,
                         testing::Values(RemovalCase{0, true}, RemovalCase{50, true}, RemovalCase{100, true},
                                         RemovalCase{101, false}, RemovalCase{1000, false}));

TEST_F(BrowserRenderWndTest, PaintsWithin100MsKeepTheViewAndTheFirstAtOrAfter101MsErasesIt) {
  AddSolidView("remote", kRed, 0);
  window_.RemoveVideoView("remote");
  // Paints at 25, 50, 75 and 100 ms keep the view, so painting does not restart its removal time;
  // one more millisecond erases it.
  for (int i = 0; i < 4; ++i) {
    clock_.Advance(25);
    EXPECT_EQ(PaintAndRead(4, 4), kRed) << "paint at " << (i + 1) * 25 << " ms";
  }
  clock_.Advance(1);
  EXPECT_EQ(PaintAndRead(4, 4), kClear);
  EXPECT_EQ(window_.FindView("remote"), nullptr);
}

TEST_F(BrowserRenderWndTest, AddingTheSameDivBeforeTheEraseRevivesTheSameView) {
  IDivVideoView* view = AddSolidView("remote", kRed, 0);
  window_.RemoveVideoView("remote");
  clock_.Advance(60);
  // Re-adding at 60 ms cancels the pending removal: 500 ms later the same view still paints and is
  // found.
  EXPECT_EQ(window_.AddVideoView(sources_.back().get(), "remote", 1, 0, 0, 0), view);
  clock_.Advance(500);
  EXPECT_EQ(PaintAndRead(4, 4), kRed);
  EXPECT_EQ(window_.FindView("remote"), view);
}

TEST_F(BrowserRenderWndTest, RemoveVideoViewRefusesOnlyAnEmptyId) {
  EXPECT_FALSE(window_.RemoveVideoView(nullptr));
  EXPECT_FALSE(window_.RemoveVideoView(""));
  // An unknown id still returns true; only null or empty ids are refused, and adding with an empty
  // id yields no view.
  EXPECT_TRUE(window_.RemoveVideoView("never-added"));
  EXPECT_EQ(window_.AddVideoView(nullptr, "", 1, 0, 0, 0), nullptr);
}

// ---- background and page ----

TEST_F(BrowserRenderWndTest, ThePageShowsTheViewsThroughItsHoleAndIsOpaqueOutsideTheBackground) {
  // The background covers the square from (2,2) to (5,5); the page is transparent there except for
  // one white pixel at (3,3).
  window_.SetBackground(2, 2, 4, 4, kBlue);
  std::vector<uint32_t> page = Solid(kSide, kSide, kClear);
  page[3 * kSide + 3] = kWhite;  // one opaque page pixel inside the hole
  FeedPage(page);
  EXPECT_EQ(PaintAndRead(4, 4), kBlue) << "background inside the hole";

  AddSolidView("remote", kRed, 0);
  EXPECT_EQ(PaintAndRead(4, 4), kRed) << "the view through the hole";
  EXPECT_EQ(render_.Canvas().PixelAt(3, 3), kWhite) << "the page over the view";
  // Outside the background the page is drawn opaque, so its clear pixels replace the red view at
  // (0,0) and (7,5).
  EXPECT_EQ(render_.Canvas().PixelAt(0, 0), kClear) << "the page margin replaces the view";
  EXPECT_EQ(render_.Canvas().PixelAt(7, 5), kClear);
}

struct MarginCase {
  const char* label;
  RenderRect background;
  std::vector<RenderRect> margins;  // drawn opaque, in this order, source = destination
};

class PageMarginTest : public testing::TestWithParam<MarginCase> {};

// The margins around the background are computed in 64 bits and clipped to the page,
// so that a background rect anywhere in the 32-bit range never draws from wrapped values.
TEST_P(PageMarginTest, MarginsAreClippedToThePage) {
  const MarginCase& c = GetParam();
  ManualClock clock;
  // Built with a null host and a DrawRecorder; only the recorded draw calls are inspected.
  BrowserRenderWnd window(nullptr, clock.AsClock());
  windowtest::DrawRecorder render;
  const std::vector<uint32_t> page = Solid(kSide, kSide, kWhite);
  window.UpdateRenderDataAsync(&render, kSide, kSide, vesktest::Bytes(page), vesktest::ByteSize(page));
  const RenderRect& b = c.background;
  window.SetBackground(b.left, b.top, b.width, b.height, 0);
  window.OnPaint(&render, nullptr, true, 1.0f, false);
  ASSERT_FALSE(render.draws.empty());
  // The first draw is the whole page; each later draw is one opaque margin copied from the same
  // rect of the page.
  EXPECT_EQ(render.draws[0].destination, kWholeWindow);
  std::vector<RenderRect> margins;
  for (size_t i = 1; i < render.draws.size(); ++i) {
    EXPECT_EQ(render.draws[i].source, render.draws[i].destination);
    EXPECT_FALSE(render.draws[i].blend);
    margins.push_back(render.draws[i].destination);
  }
  EXPECT_EQ(margins, c.margins);
  window.onClose();
}

constexpr int32_t kMax = 2147483647;
constexpr int32_t kMin = -kMax - 1;

// inside gives top and bottom strips across the full width, then left and right strips. In largest
// and smallest_origin the background lies wholly outside the page (kMin + kMax is -1), so two
// margins each cover the page. wider_than_the_page leaves only rows 0–2 and 5–7. In
// right_edge_past_the_range, kMax - 1 + kMax overflows 32 bits; in 64 bits the left margin clips
// to the whole page and every other margin is empty.
INSTANTIATE_TEST_SUITE_P(
    Backgrounds, PageMarginTest,
    testing::Values(MarginCase{"inside", {2, 2, 4, 4}, {{0, 0, 8, 2}, {0, 6, 8, 2}, {0, 0, 2, 8}, {6, 0, 2, 8}}},
                    MarginCase{"largest", {kMax, kMax, kMax, kMax}, {kWholeWindow, kWholeWindow}},
                    MarginCase{"smallest_origin", {kMin, kMin, kMax, kMax}, {kWholeWindow, kWholeWindow}},
                    MarginCase{"wider_than_the_page", {-5, 3, 100, 2}, {{0, 0, 8, 3}, {0, 5, 8, 3}}},
                    MarginCase{"right_edge_past_the_range", {kMax - 1, 0, kMax, 8}, {{0, 0, 8, 8}}}),
    [](const testing::TestParamInfo<MarginCase>& info) { return std::string(info.param.label); });

TEST_F(BrowserRenderWndTest, AnUnblendedPageReplacesEverything) {
  AddSolidView("remote", kRed, 0);
  // With blending off, the transparent page replaces the red view at (4,4).
  EXPECT_EQ(PaintAndRead(4, 4, false), kClear);
}

TEST_F(BrowserRenderWndTest, APaintWithoutAPageDrawsNothingAndWarns) {
  // A fresh window that never received a page; even with the last OnPaint argument true, as in the
  // forced-background test, nothing is drawn.
  BrowserRenderWnd window(&host_, clock_.AsClock());
  window.SetBackground(0, 0, kSide, kSide, kBlue);
  vesktest::LogCapture log;
  render_.Clear(0);
  window.OnPaint(&render_, nullptr, true, 1.0f, true);
  EXPECT_EQ(render_.Canvas().PixelAt(4, 4), kClear);
  EXPECT_TRUE(log.Contains("m_photoPtr is nullptr", google::GLOG_WARNING));
}

TEST_F(BrowserRenderWndTest, ForcedBackgroundFillsEvenWithColourZero) {
  window_.SetBackground(0, 0, kSide, kSide, 0);
  // The canvas starts white; a forced paint with background colour 0 must still overwrite it,
  // leaving kClear at (4,4).
  render_.Clear(kWhite);
  window_.OnPaint(&render_, nullptr, true, 1.0f, true);
  EXPECT_EQ(render_.Canvas().PixelAt(4, 4), kClear);
}

// ---- views by id ----

TEST_F(BrowserRenderWndTest, FindViewLooksAtVideoThenImageViews) {
  IDivVideoView* video = AddSolidView("video", kRed, 0);
  const std::vector<uint32_t> picture = Solid(2, 2, kGreen);
  ASSERT_TRUE(window_.AddImageView("logo", 1, 0, 2, 2, vesktest::Bytes(picture), vesktest::ByteSize(picture), 0));
  EXPECT_EQ(window_.FindView("video"), video);
  ASSERT_NE(window_.FindView("logo"), nullptr);
  EXPECT_STREQ(window_.FindView("logo")->GetName(), "logo");
  EXPECT_EQ(window_.FindView("other"), nullptr);
  EXPECT_EQ(window_.FindView(nullptr), nullptr);
  // RemoveImageView refuses an empty id, like RemoveVideoView.
  EXPECT_FALSE(window_.RemoveImageView(""));
  EXPECT_TRUE(window_.RemoveImageView("logo"));
  EXPECT_EQ(window_.FindView("logo"), nullptr);
}

TEST_F(BrowserRenderWndTest, AnImageViewPaintsUnderTheVideoViews) {
  const std::vector<uint32_t> picture = Solid(2, 2, kGreen);
  // The image's index 9 is above the video's 0, yet the video paints on top once added: image
  // views go beneath video views whatever their index.
  window_.AddImageView("logo", 1, 0, 2, 2, vesktest::Bytes(picture), vesktest::ByteSize(picture), 9);
  window_.FindView("logo")->UpdateRect(kWholeWindow);
  EXPECT_EQ(PaintAndRead(4, 4), kGreen);
  AddSolidView("video", kRed, 0);
  EXPECT_EQ(PaintAndRead(4, 4), kRed);
}

// ---- invalidation ----

TEST_F(BrowserRenderWndTest, AStillWindowPassesEachInvalidationStraightToTheHost) {
  // Drains what setup produced, so only this test's invalidations are compared.
  host_.TakeInvalidated();
  window_.Invalidate({1, 1, 2, 2});
  EXPECT_EQ(host_.TakeInvalidated(), (std::vector<RenderRect>{{1, 1, 2, 2}}));
  window_.Invalidate({5, 5, 1, 1});
  EXPECT_EQ(host_.TakeInvalidated(), (std::vector<RenderRect>{{5, 5, 1, 1}}));
  // A rect with zero width is not passed on.
  window_.Invalidate({3, 3, 0, 4});
  EXPECT_TRUE(host_.TakeInvalidated().empty());
  EXPECT_FALSE(window_.IsRenderThreadRunning());
}

TEST_F(BrowserRenderWndTest, AnAnimatedWindowAccumulatesUntilItsThreadRunsAndThePaintStartsIt) {
  // With a video view the window is animated. The first rect goes straight through; the second
  // reaches the host merged with the first as their union {1,0,5,3}, spanning x 1–5 and y 0–2.
  window_.AddVideoView(nullptr, "remote", 1, 0, 0, 0);
  host_.TakeInvalidated();
  window_.Invalidate({1, 1, 2, 2});
  EXPECT_EQ(host_.TakeInvalidated(), (std::vector<RenderRect>{{1, 1, 2, 2}}));
  window_.Invalidate({4, 0, 2, 2});
  EXPECT_EQ(host_.TakeInvalidated(), (std::vector<RenderRect>{{1, 0, 5, 3}}));
  EXPECT_FALSE(window_.IsRenderThreadRunning());

  // The first paint starts the render thread; onClose stops it.
  PaintAndRead(0, 0);
  EXPECT_TRUE(window_.IsRenderThreadRunning());
  window_.onClose();
  EXPECT_FALSE(window_.IsRenderThreadRunning());
}

TEST_F(BrowserRenderWndTest, AnAnimatedWindowWithNothingDirtyAsksForItsBackground) {
  window_.SetBackground(1, 2, 3, 4, 0);
  window_.AddVideoView(nullptr, "remote", 1, 0, 0, 0);
  host_.TakeInvalidated();
  // An empty rect on an animated window makes it invalidate its background rect, {1,2,3,4} from
  // SetBackground.
  window_.Invalidate({});
  EXPECT_EQ(host_.TakeInvalidated(), (std::vector<RenderRect>{{1, 2, 3, 4}}));
}

TEST_F(BrowserRenderWndTest, BulletChatStartsTheThreadAndCloseStopsIt) {
  const std::vector<uint32_t> item = Solid(4, 2, kRed);
  // Adding a bullet-chat item starts the thread at once; clearing the items leaves it running
  // until onClose.
  EXPECT_TRUE(window_.AddBulletChat(2, "m1", 4, 2, vesktest::Bytes(item), vesktest::ByteSize(item)));
  EXPECT_TRUE(window_.IsRenderThreadRunning());
  window_.ClearBulletChat();
  EXPECT_TRUE(window_.IsRenderThreadRunning());
  window_.onClose();
  EXPECT_FALSE(window_.IsRenderThreadRunning());
}

TEST_F(BrowserRenderWndTest, BulletChatIsDrawnLastOverThePage) {
  FeedPage(Solid(kSide, kSide, kWhite));
  const std::vector<uint32_t> item = Solid(4, 2, kRed);
  window_.AddBulletChat(2, "m1", 4, 2, vesktest::Bytes(item), vesktest::ByteSize(item));
  // At time zero the 4-pixel-wide item enters from the right edge, so x 6 and 7 are red while x 5
  // still shows the white page.
  EXPECT_EQ(PaintAndRead(kSide - 1, 2), kRed);  // entering: its first 2 columns show
  EXPECT_EQ(render_.Canvas().PixelAt(kSide - 3, 2), kWhite);
  clock_.Advance(100);  // 3 pixels at 30 pixels per second
  EXPECT_EQ(PaintAndRead(kSide - 5, 3), kRed);
  EXPECT_EQ(render_.Canvas().PixelAt(kSide - 6, 3), kWhite);
}

// ---- page data ----

struct Delivery {
  uint32_t id;
  std::vector<uint8_t> bytes;
  uint32_t width;
  uint32_t height;
  uint32_t bytesPerPixel;
};

class PageDataTest : public BrowserRenderWndTest {
 protected:
  // Copies the pixels into deliveries_, so tests can compare them after the callback returns.
  vesksdk::PageDataCallback Recorder() {
    return [this](uint32_t id, const uint8_t* pixels, uint32_t size, uint32_t width, uint32_t height,
                  uint32_t bytesPerPixel) {
      deliveries_.push_back({id, std::vector<uint8_t>(pixels, pixels + size), width, height, bytesPerPixel});
    };
  }
  std::vector<Delivery> deliveries_;
};

TEST_F(PageDataTest, TheFirstConsumerAttachesTheHostOnce) {
  const uint32_t first = window_.RegisterDataCallback(Recorder());
  const uint32_t second = window_.RegisterDataCallback(Recorder());
  // Two registrations attach the host only once, and the ids are nonzero and handed out in
  // sequence.
  EXPECT_EQ(host_.AttachedCount(), 1);
  EXPECT_NE(first, 0u);
  EXPECT_EQ(second, first + 1);
}

TEST_F(PageDataTest, AnEmptyCallbackGetsIdZero) {
  vesktest::LogCapture log;
  EXPECT_EQ(window_.RegisterDataCallback(nullptr), 0u);
  EXPECT_EQ(host_.AttachedCount(), 0);
  EXPECT_TRUE(log.Contains("RegisterDataCallback callback is nullptr"));
}

TEST_F(PageDataTest, PageDataReachesEveryConsumerWithAbsoluteSides) {
  const uint32_t id = window_.RegisterDataCallback(Recorder());
  const std::vector<uint8_t> pixels{1, 2, 3, 4, 5, 6, 7, 8};
  // The height -1 is delivered as 1 and bytes per pixel as 4: 8 bytes for a 2x1 page.
  window_.UpdatePageData(2, -1, pixels.data(), 8);
  ASSERT_EQ(deliveries_.size(), 1u);
  EXPECT_EQ(deliveries_[0].id, id);
  EXPECT_EQ(deliveries_[0].bytes, pixels);
  EXPECT_EQ(deliveries_[0].width, 2u);
  EXPECT_EQ(deliveries_[0].height, 1u);
  EXPECT_EQ(deliveries_[0].bytesPerPixel, 4u);
}

TEST_F(PageDataTest, ANewConsumerGetsTheLastPageAtOnce) {
  window_.RegisterDataCallback(Recorder());
  const std::vector<uint8_t> pixels{9, 9, 9, 9};
  window_.UpdatePageData(1, 1, pixels.data(), 4);
  deliveries_.clear();
  // A consumer registered after a page arrived is sent that page at once, tagged with its own id.
  const uint32_t late = window_.RegisterDataCallback(Recorder());
  ASSERT_FALSE(deliveries_.empty());
  EXPECT_EQ(deliveries_.back().id, late);
  EXPECT_EQ(deliveries_.back().bytes, pixels);
}

TEST_F(PageDataTest, PagesFedWithoutConsumersAreNotKept) {
  const std::vector<uint8_t> pixels{9, 9, 9, 9};
  // No consumer existed when this page came, so the first consumer to register gets nothing
  // replayed.
  window_.UpdatePageData(1, 1, pixels.data(), 4);
  window_.RegisterDataCallback(Recorder());
  EXPECT_TRUE(deliveries_.empty());
}

TEST_F(PageDataTest, TheHostsPagePixelsReachConsumersUntilTheyUnregister) {
  const uint32_t id = window_.RegisterDataCallback(Recorder());
  // Pages fed through UpdateRenderDataAsync also reach consumers: 8 x 8 pixels at 4 bytes is 256
  // bytes.
  FeedPage(Solid(kSide, kSide, kWhite));
  ASSERT_EQ(deliveries_.size(), 1u);
  EXPECT_EQ(deliveries_[0].bytes.size(), static_cast<size_t>(kSide * kSide * 4));
  EXPECT_TRUE(window_.UnRegisterDataCallback(id));
  FeedPage(Solid(kSide, kSide, kWhite));
  EXPECT_EQ(deliveries_.size(), 1u);
}

}  // namespace
