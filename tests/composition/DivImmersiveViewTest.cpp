// Immersive mode: layout files (valid, broken, hostile), the canvas with shared content,
// still pictures and cut-out participants, dirty-item recomposition, the mixed picture
// and drawing into the div.
#include "VideoComposition/DivImmersiveView.h"

#include <cstdio>
#include <cstring>
#include <unistd.h>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Platform/GraphicSystem.h"
#include "VideoComposition/DivVideoView.h"
#include "VideoComposition/ImmersiveLayout.h"
#include "composition/CompositionTestSupport.h"
#include "support/LogCapture.h"

namespace vesksdk {
namespace {

using vesktest::kKeyGreen;
using vesktest::kRed;

// These are the background PNG's size. The layout fractions become pixels of this canvas, for
// example 0.5 x 40 = 20 and 0.25 x 20 = 5.
constexpr int32_t kCanvasWidth = 40;
constexpr int32_t kCanvasHeight = 20;

// Every background pixel differs from its neighbours and is far from the key colour.
uint32_t BackgroundAt(int32_t x, int32_t y) {
  // Alpha is FF and blue is 0x40. Red is x * 4 and green is y * 8, at most 156 and 152 on this
  // canvas, so neither spills into the next channel and every pixel is unique.
  return 0xFF000040u | (uint32_t(x * 4) << 16) | (uint32_t(y * 8) << 8);
}

uint32_t CanvasAt(const std::vector<uint8_t>& canvas, int32_t x, int32_t y) {
  uint32_t value = 0;
  // The canvas is rows of kCanvasWidth 4-byte pixels with no padding between them.
  std::memcpy(&value, canvas.data() + (size_t(y) * kCanvasWidth + x) * 4, 4);
  return value;
}

// share (20,0,20,10); 1 (0,10,10,10); 2 lacks its height; 3 (20,5,20,10) touches share.
constexpr const char* kLayout = R"({
  "shareItem": {"left": 0.5, "top": 0, "width": 0.5, "height": 0.5},
  "videoItems": [
    {"index": 1, "left": 0, "top": 0.5, "width": 0.25, "height": 0.5},
    {"index": 2, "left": 0.25, "top": 0.5, "width": 0.25},
    {"index": 3, "left": 0.5, "top": 0.25, "width": 0.5, "height": 0.5, "hardsample": 1}
  ]})";

class CompositionImmersiveTest : public testing::Test {
 protected:
  void SetUp() override {
    // The pid and the test name make each directory unique, so parallel runs and tests do not
    // share files. TearDown removes the whole directory.
    directory_ = std::filesystem::path(testing::TempDir()) /
                 ("immersive-" + std::to_string(::getpid()) + "-" +
                  testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(directory_);
    background_ = (directory_ / "bg.png").string();
    const std::vector<uint8_t> pixels = vesktest::Pixels(kCanvasWidth, kCanvasHeight, BackgroundAt);
    std::vector<uint8_t> png;
    // An ASSERT in SetUp stops the fixture early, and the test body then reports the failure.
    ASSERT_TRUE(GraphicSystem::Encode({pixels.data(), kCanvasWidth, kCanvasHeight, kCanvasWidth * 4},
                                      ImageFormat::kPng, png));
    WriteFile(background_, std::string(png.begin(), png.end()));
    // bg.json is written beside bg.png, and that is where LayoutPathFor looks for the layout of
    // this background.
    WriteFile((directory_ / "bg.json").string(), kLayout);
  }
  void TearDown() override { std::filesystem::remove_all(directory_); }

  static void WriteFile(const std::string& path, const std::string& bytes) {
    // The temporary stream writes and closes at the end of this statement, before any reader opens
    // the file.
    std::ofstream(path, std::ios::binary) << bytes;
  }

  // A participant or shared-content view at `position` showing a frame of `pixels`.
  std::unique_ptr<DivVideoView> StreamAt(int32_t position, int32_t width, int32_t height,
                                         const std::vector<uint8_t>& pixels) {
    // The view has no source and is named after its position. SetStreamId ties it to the layout
    // item of the same index, and position 0 is the share item.
    auto view = std::make_unique<DivVideoView>(&window_, nullptr, "immersiveDiv" + std::to_string(position), 2, 0,
                                               0, 0);
    view->SetStreamId(position);
    // Each frame goes through OnFrame, just as in DivVideoViewTest.
    Show(*view, width, height, pixels);
    return view;
  }
  void Show(DivVideoView& view, int32_t width, int32_t height, const std::vector<uint8_t>& pixels) {
    FrameRef frame = vesktest::MakeFrame(pool_, width, height, pixels);
    view.OnFrame(frame.Get(), "");
  }
  // One frame of the window's render thread over `views` (position 0 first).
  static void RunFrame(DivImmersiveView& immersive, const std::vector<DivVideoView*>& views) {
    // Every view is added before any is composed, and FinishFrame ends the frame. All tests below
    // drive the immersive view only through this order.
    immersive.BeginFrame();
    for (DivVideoView* view : views) immersive.AddVideo(*view);
    for (DivVideoView* view : views) immersive.ComposeVideo(*view);
    immersive.FinishFrame();
  }

  ImageBufferPool pool_ = vesktest::MakeTestPool();
  vesktest::FakeRenderWnd window_;
  std::filesystem::path directory_;
  std::string background_;
};

// Item 2 has no height, so it is absent from the rects. Items 0, 1 and 3 come out in canvas
// pixels.
TEST_F(CompositionImmersiveTest, LoadsTheBackgroundAndItsLayout) {
  vesktest::LogCapture log;
  DivImmersiveView immersive(&window_, "immersive", background_);
  EXPECT_EQ(immersive.GetCanvasWidth(), kCanvasWidth);
  EXPECT_EQ(immersive.GetCanvasHeight(), kCanvasHeight);
  const std::map<uint32_t, RenderRect> expected = {
      {0, {20, 0, 20, 10}}, {1, {0, 10, 10, 10}}, {3, {20, 5, 20, 10}}};
  EXPECT_EQ(immersive.GetItemRects(), expected);
  EXPECT_TRUE(log.Contains("new DivImmersiveView:"));
  EXPECT_TRUE(log.Contains("Load immersive background: " + background_));

  // BeginFrame alone, with no videos, leaves the canvas equal to the background at every sampled
  // corner.
  immersive.BeginFrame();
  const std::vector<uint8_t> canvas = immersive.CopyCanvas();
  EXPECT_EQ(CanvasAt(canvas, 5, 5), BackgroundAt(5, 5));
  EXPECT_EQ(CanvasAt(canvas, 39, 19), BackgroundAt(39, 19));
}

TEST_F(CompositionImmersiveTest, MissingOrBrokenBackgroundLeavesAnEmptyCanvas) {
  const std::string truncated = (directory_ / "cut.png").string();
  std::ifstream in(background_, std::ios::binary);
  const std::string png((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // The second path holds the first half of a valid PNG, so it has a real header but its data is
  // cut off.
  WriteFile(truncated, png.substr(0, png.size() / 2));
  for (const std::string& path : {(directory_ / "missing.png").string(), truncated}) {
    vesktest::LogCapture log;
    DivImmersiveView immersive(&window_, "immersive", path);
    EXPECT_EQ(immersive.GetCanvasWidth(), 0);
    EXPECT_TRUE(immersive.GetItemRects().empty());
    EXPECT_TRUE(log.Contains("Load immersive background: " + path + " failed!", google::GLOG_WARNING));
    // With no canvas, a frame with no views must still run, and CopyCanvas must return no bytes.
    RunFrame(immersive, {});
    EXPECT_TRUE(immersive.CopyCanvas().empty());
  }
}

TEST(CompositionImmersiveLayout, LayoutFileSitsBesideTheBackground) {
  // Only the last extension is replaced, and a path with no extension comes back unchanged.
  EXPECT_EQ(ImmersiveLayout::LayoutPathFor("/themes/bg.png"), "/themes/bg.json");
  EXPECT_EQ(ImmersiveLayout::LayoutPathFor("bg.tar.jpg"), "bg.tar.json");
  EXPECT_EQ(ImmersiveLayout::LayoutPathFor("background"), "background");
}

TEST(CompositionImmersiveLayout, FractionsBecomeCanvasPixels) {
  const auto items = ImmersiveLayout::Parse(
      R"({"shareItem": {"left": 0.5, "top": 0.25, "width": 0.25, "height": 0.5, "hardsample": 1},
          "videoItems": [{"index": 7, "left": 0.1, "top": 0.1, "width": 0.1, "height": 0.1}]})",
      1920, 1080);
  ASSERT_EQ(items.size(), 2u);
  // The numbers are 0.5 x 1920 = 960, 0.25 x 1080 = 270, 0.25 x 1920 = 480 and 0.5 x 1080 = 540.
  // The share item is stored under key 0.
  EXPECT_EQ(items.at(0).rect, (RenderRect{960, 270, 480, 540}));
  EXPECT_EQ(items.at(0).hardSample, 1);
  // 0.1 x 1920 = 192 and 0.1 x 1080 = 108.
  EXPECT_EQ(items.at(7).rect, (RenderRect{192, 108, 192, 108}));
  EXPECT_EQ(items.at(7).hardSample, 0);  // absent counts as 0
}

struct HostileLayout {
  const char* name;
  std::string json;
  size_t items;
};

class CompositionImmersiveHostileLayout : public testing::TestWithParam<HostileLayout> {};

TEST_P(CompositionImmersiveHostileLayout, GivesNoBadItems) {
  const HostileLayout& c = GetParam();
  const auto items = ImmersiveLayout::Parse(c.json, 1920, 1080);
  EXPECT_EQ(items.size(), c.items);
  // Whatever survives must be non-empty, start at or right of x 0, and end within 1920 x 1080.
  for (const auto& [position, item] : items) {
    EXPECT_FALSE(item.rect.IsEmpty());
    EXPECT_GE(item.rect.left, 0);
    EXPECT_LE(item.rect.left + item.rect.width, 1920);
    EXPECT_LE(item.rect.top + item.rect.height, 1080);
  }
}

// The items are indexed 1..count, and each is 0.01 of the canvas at the top-left corner.
std::string ManyItems(int count) {
  std::string json = R"({"videoItems": [)";
  for (int i = 0; i < count; ++i) {
    if (i > 0) json += ",";
    json += R"({"index": )" + std::to_string(i + 1) + R"(, "left": 0, "top": 0, "width": 0.01, "height": 0.01})";
  }
  return json + "]}";
}

// In HugeAndNegative the single item must survive, and the checks above require it to sit inside
// the canvas. OutsideTheCanvas starts at 2 x 1920 and gives nothing. Strings in place of numbers,
// bad or missing indexes, non-object entries and a non-array list all give no items. TooManyItems
// stops at kMaxItems. Oversized text and deep nesting give no items.
INSTANTIATE_TEST_SUITE_P(
    Table, CompositionImmersiveHostileLayout,
    testing::Values(
        HostileLayout{"Truncated", R"({"shareItem": {"left": 0.5,)", 0},
        HostileLayout{"Empty", "", 0},
        HostileLayout{"RootArray", "[1, 2, 3]", 0},
        HostileLayout{"DeepNesting", std::string(200000, '[') + std::string(200000, ']'), 0},
        HostileLayout{"DeepObjects", "{\"shareItem\":" + std::string(100000, '[') + "}", 0},
        HostileLayout{"NumbersAsText", R"({"shareItem": {"left": "0", "top": 0, "width": 1, "height": 1}})", 0},
        HostileLayout{"HugeAndNegative",
                      R"({"shareItem": {"left": -1e300, "top": -5, "width": 1e300, "height": 1e300}})", 1},
        HostileLayout{"OutsideTheCanvas", R"({"shareItem": {"left": 2, "top": 0, "width": 1, "height": 1}})", 0},
        HostileLayout{"BadIndexes", R"({"videoItems": [
            {"index": -1, "left": 0, "top": 0, "width": 1, "height": 1},
            {"index": 4294967296, "left": 0, "top": 0, "width": 1, "height": 1},
            {"index": 1.5, "left": 0, "top": 0, "width": 1, "height": 1},
            {"left": 0, "top": 0, "width": 1, "height": 1}, 5, null, "x"]})",
                      0},
        HostileLayout{"ItemsNotAnArray", R"({"videoItems": {"index": 1}})", 0},
        HostileLayout{"TooManyItems", ManyItems(1000), ImmersiveLayout::kMaxItems},
        HostileLayout{"Oversized", std::string(ImmersiveLayout::kMaxLayoutBytes + 1, ' '), 0}),
    [](const testing::TestParamInfo<HostileLayout>& info) { return info.param.name; });

TEST(CompositionImmersiveLayout, BrokenOrMissingFilesAreLogged) {
  vesktest::LogCapture log;
  EXPECT_TRUE(ImmersiveLayout::Parse(R"({"shareItem": {)", 10, 10).empty());
  EXPECT_TRUE(log.Contains("immersive layout parse error:", google::GLOG_WARNING));
  EXPECT_TRUE(ImmersiveLayout::Load("/nonexistent/layout.json", 10, 10).empty());
  EXPECT_TRUE(log.Contains("Load immersive layout: /nonexistent/layout.json failed!", google::GLOG_WARNING));
  // Loading a folder path must also give no items.
  EXPECT_TRUE(ImmersiveLayout::Load("/", 10, 10).empty());  // a folder
}

TEST_F(CompositionImmersiveTest, KeyGreenShowsTheBackgroundAndTheParticipantStaysOnTop) {
  DivImmersiveView immersive(&window_, "immersive", background_);
  // Item 1 is (0, 10, 10, 10): left half key green, right half red.
  auto participant = StreamAt(1, 10, 10, vesktest::Pixels(10, 10, [](int32_t x, int32_t) {
                                return x < 5 ? kKeyGreen : kRed;
                              }));
  vesktest::LogCapture log;
  RunFrame(immersive, {participant.get()});
  const std::vector<uint8_t> canvas = immersive.CopyCanvas();
  // Key-green pixels let the background through at canvas x 0..4 of item 1.
  EXPECT_EQ(CanvasAt(canvas, 2, 12), BackgroundAt(2, 12));
  EXPECT_EQ(CanvasAt(canvas, 4, 19), BackgroundAt(4, 19));
  EXPECT_EQ(CanvasAt(canvas, 5, 10), kRed);
  EXPECT_EQ(CanvasAt(canvas, 9, 19), kRed);
  // Item 1 covers x 0..9 and item 3 starts at x 20, so (12, 12) is in no item.
  EXPECT_EQ(CanvasAt(canvas, 12, 12), BackgroundAt(12, 12));  // outside every item
  EXPECT_TRUE(log.Contains("CreateImageProcess success:"));
}

struct HardSampleCase {
  const char* name;
  int32_t position;
  int32_t frameWidth, frameHeight;
  bool hard;
};

class CompositionImmersiveHardSample : public CompositionImmersiveTest,
                                       public testing::WithParamInterface<HardSampleCase> {};

// A colour just past the key tolerance is blended with the background by a soft cut and
// kept as it is by a hard one (asked by the layout, or by a portrait frame).
TEST_P(CompositionImmersiveHardSample, EdgeColoursFollowTheHardSampleFlag) {
  const HardSampleCase& c = GetParam();
  // The participant is a single flat colour, so the sampled pixel shows only whether the key cut
  // was soft or hard.
  constexpr uint32_t kNearKey = 0xFF1EFF00;  // 30 from the key on red
  DivImmersiveView immersive(&window_, "immersive", background_);
  auto participant = StreamAt(c.position, c.frameWidth, c.frameHeight,
                              vesktest::SolidPixels(c.frameWidth, c.frameHeight, kNearKey));
  RunFrame(immersive, {participant.get()});
  const RenderRect item = immersive.GetItemRects().at(c.position);
  const int32_t x = item.left + 2;
  const int32_t y = item.top + 2;
  // The sample point is two pixels inside the item's top-left corner.
  const uint32_t pixel = CanvasAt(immersive.CopyCanvas(), x, y);
  if (c.hard) {
    EXPECT_EQ(pixel, kNearKey);
  } else {
    // A soft cut must give a mix: neither the frame colour nor the background.
    EXPECT_NE(pixel, kNearKey);
    EXPECT_NE(pixel, BackgroundAt(x, y));
  }
}

// Item 1 has no hardsample in kLayout, while item 3 sets it to 1. The 10x20 frame is taller than
// it is wide.
INSTANTIATE_TEST_SUITE_P(Table, CompositionImmersiveHardSample,
                         testing::Values(HardSampleCase{"LandscapeSoft", 1, 20, 10, false},
                                         HardSampleCase{"LayoutAsksHard", 3, 20, 10, true},
                                         HardSampleCase{"PortraitIsHard", 1, 10, 20, true}),
                         [](const testing::TestParamInfo<HardSampleCase>& info) { return info.param.name; });

TEST_F(CompositionImmersiveTest, SharedContentAndStillPicturesAreLetterboxed) {
  DivImmersiveView immersive(&window_, "immersive", background_);
  // Share item (20, 0, 20, 10) with a 40x10 picture: 20x5 rows 2..6.
  auto share = StreamAt(0, 40, 10, vesktest::SolidPixels(40, 10, kRed));
  // Item 1 (0, 10, 10, 10) with a 20x10 still picture: 10x5 rows 12..16.
  const std::vector<uint8_t> still = vesktest::SolidPixels(20, 10, vesktest::kBlue);
  // This still-picture constructor gets stretch type 3, div colour 0, 20x10 blue pixels and index
  // 0. SetStreamId then places it on item 1.
  DivVideoView picture(&window_, "immersiveDiv1", 3, 0, 20, 10, still.data(), uint32_t(still.size()), 0);
  picture.SetStreamId(1);
  RunFrame(immersive, {share.get(), &picture});
  const std::vector<uint8_t> canvas = immersive.CopyCanvas();
  // Rows 1 and 8 are outside the share's letterbox, and row 3 is inside it.
  EXPECT_EQ(CanvasAt(canvas, 25, 1), BackgroundAt(25, 1));
  EXPECT_EQ(CanvasAt(canvas, 25, 3), kRed);
  EXPECT_EQ(CanvasAt(canvas, 25, 8), BackgroundAt(25, 8));
  // The still picture occupies rows 12..16, so rows 11 and 18 show the background.
  EXPECT_EQ(CanvasAt(canvas, 5, 11), BackgroundAt(5, 11));
  EXPECT_EQ(CanvasAt(canvas, 5, 13), vesktest::kBlue);
  EXPECT_EQ(CanvasAt(canvas, 5, 18), BackgroundAt(5, 18));
}

TEST_F(CompositionImmersiveTest, OnlyChangedItemsAndItemsTouchingTheShareAreRecomposed) {
  DivImmersiveView immersive(&window_, "immersive", background_);
  auto share = StreamAt(0, 20, 10, vesktest::SolidPixels(20, 10, kRed));
  auto first = StreamAt(1, 10, 10, vesktest::SolidPixels(10, 10, kRed));
  auto touching = StreamAt(3, 20, 10, vesktest::SolidPixels(20, 10, kRed));
  RunFrame(immersive, {share.get(), first.get(), touching.get()});
  // On the first frame every item that has a view is new, so all three are dirty.
  EXPECT_EQ(immersive.GetDirtyRects().size(), 3u);

  RunFrame(immersive, {share.get(), first.get(), touching.get()});
  // With no new frames, item 1 is skipped. The share and item 3 are still recomposed, because item
  // 3 (y 5..14, x 20..39) overlaps the share (y 0..9).
  EXPECT_EQ(immersive.GetDirtyRects(), (std::vector<RenderRect>{{20, 0, 20, 10}, {20, 5, 20, 10}}));

  Show(*first, 10, 10, vesktest::SolidPixels(10, 10, vesktest::kBlue));
  RunFrame(immersive, {first.get(), touching.get()});  // the share left
  // Once the share has left, item 3 no longer needs recomposing. Only item 1, which has a new blue
  // frame, is dirty.
  EXPECT_EQ(immersive.GetDirtyRects(), (std::vector<RenderRect>{{0, 10, 10, 10}}));
  EXPECT_EQ(CanvasAt(immersive.CopyCanvas(), 5, 15), vesktest::kBlue);
}

TEST_F(CompositionImmersiveTest, UnchangedFramesDoNotRepaintTheDiv) {
  DivImmersiveView immersive(&window_, "immersive", background_);
  immersive.UpdateRect({0, 0, 80, 80});
  auto participant = StreamAt(1, 10, 10, vesktest::SolidPixels(10, 10, kRed));
  vesktest::RecordingRender render(80, 80);
  RunFrame(immersive, {participant.get()});
  immersive.Draw(&render, nullptr, 1.0f);
  // The count is taken after the first draw, so the unchanged second frame must add no
  // invalidation.
  const size_t invalidations = window_.InvalidateCount();
  RunFrame(immersive, {participant.get()});
  EXPECT_EQ(window_.InvalidateCount(), invalidations);
  Show(*participant, 10, 10, vesktest::SolidPixels(10, 10, vesktest::kBlue));
  const size_t afterFrame = window_.InvalidateCount();  // the view asks for itself too
  RunFrame(immersive, {participant.get()});
  // The new frame makes the immersive view invalidate the whole div rect exactly once. The count
  // is taken after Show, because OnFrame invalidates the participant's own view.
  EXPECT_EQ(window_.InvalidateCount(), afterFrame + 1);
  EXPECT_EQ(window_.Invalidated().back(), (RenderRect{0, 0, 80, 80}));
}

TEST_F(CompositionImmersiveTest, MixedPictureIsACopyOfTheCanvas) {
  DivImmersiveView immersive(&window_, "immersive", background_);
  // A null callback is refused with 0, while a real one gets 1.
  EXPECT_EQ(immersive.RegisterImmersiveModeDataCallback(nullptr), 0u);
  std::vector<uint8_t> mixed;
  int calls = 0;
  ASSERT_EQ(immersive.RegisterImmersiveModeDataCallback([&](IImageBuffer* picture) {
              ++calls;
              // The callback gets a format 1 buffer the size of the canvas. Its bytes must equal
              // CopyCanvas after the frame.
              EXPECT_EQ(picture->GetFormat(), 1);
              EXPECT_EQ(picture->GetWidth(), kCanvasWidth);
              EXPECT_EQ(picture->GetHeight(), kCanvasHeight);
              mixed.assign(picture->GetData(), picture->GetData() + picture->GetSize());
              // Unregistering inside the callback must take effect, so the second frame must not
              // call it again.
              immersive.UnRegisterMixDataCallback();  // from inside the callback
            }),
            1u);
  auto participant = StreamAt(1, 10, 10, vesktest::SolidPixels(10, 10, kRed));
  RunFrame(immersive, {participant.get()});
  EXPECT_EQ(mixed, immersive.CopyCanvas());
  RunFrame(immersive, {participant.get()});
  EXPECT_EQ(calls, 1);
}

TEST_F(CompositionImmersiveTest, DrawsTheCanvasKeepingItsRatioOverTheDivColour) {
  DivImmersiveView immersive(&window_, "immersive", background_, 2, 0xFF102030);
  immersive.UpdateRect({0, 0, 80, 80});
  // The 40x20 canvas keeps its 2:1 ratio in 80x80, giving 80x40. That is centred at top (80 - 40)
  // / 2 = 20.
  EXPECT_EQ(immersive.GetDrawRect(), (RenderRect{0, 20, 80, 40}));
  vesktest::RecordingRender render(80, 80);
  RunFrame(immersive, {});
  immersive.Draw(&render, nullptr, 1.0f);
  // (5, 5) is above the picture, so it shows the div colour 0xFF102030.
  EXPECT_EQ(render.PixelAt(5, 5), 0xFF102030u);
  ASSERT_EQ(render.PhotoDraws().size(), 1u);
  EXPECT_EQ(render.PhotoDraws()[0].destination, (RenderRect{0, 20, 80, 40}));
  // A single blended draw copies the whole canvas into the draw rect.
  EXPECT_EQ(render.PhotoDraws()[0].source, (RenderRect{0, 0, kCanvasWidth, kCanvasHeight}));
  EXPECT_TRUE(render.PhotoDraws()[0].blend);
}

TEST_F(CompositionImmersiveTest, ClearRenderResourceRecomposesFromTheBackground) {
  DivImmersiveView immersive(&window_, "immersive", background_);
  auto participant = StreamAt(1, 10, 10, vesktest::SolidPixels(10, 10, kRed));
  RunFrame(immersive, {participant.get()});
  EXPECT_EQ(CanvasAt(immersive.CopyCanvas(), 5, 15), kRed);
  // After the resources are cleared, the next frame rebuilds the canvas from the background, so
  // item 1 loses the red even though no view covers it any more.
  immersive.ClearRenderResource();
  RunFrame(immersive, {});  // the participant left the layout
  EXPECT_EQ(CanvasAt(immersive.CopyCanvas(), 5, 15), BackgroundAt(5, 15));
}

TEST_F(CompositionImmersiveTest, UpdateBackgroundReloadsEverything) {
  DivImmersiveView immersive(&window_, "immersive", background_);
  vesktest::LogCapture log;
  // The background is renamed and reloaded from a missing file, so the canvas and items are
  // cleared.
  immersive.UpdateBackground("other", (directory_ / "none.png").string());
  EXPECT_STREQ(immersive.GetName(), "other");
  EXPECT_EQ(immersive.GetCanvasWidth(), 0);
  EXPECT_TRUE(immersive.GetItemRects().empty());
  immersive.UpdateBackground("immersive", background_);
  // Loading the original background again brings back its layout's three items.
  EXPECT_EQ(immersive.GetItemRects().size(), 3u);
}

}  // namespace
}  // namespace vesksdk
