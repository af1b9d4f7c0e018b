#include "SoftwareRender.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <utility>
#include <vector>

#include "../support/Pixels.h"
#include "SoftwarePhoto.h"

namespace veskhost {
namespace {

using vesksdk::Photo;
using vesksdk::RenderRect;
using vesksdk::kPhotoAtDestinationSize;
using vesksdk::kPhotoAtPictureSize;
using vesktest::ByteSize;
using vesktest::Bytes;
using vesktest::ChannelDistance;
using vesktest::Solid;
using vesktest::kRed;

constexpr uint32_t kBlue = 0xFF0000FF;
constexpr uint32_t kHalfWhite = 0x80808080;  // premultiplied white at alpha 128

struct PhotoDeleter {
  void operator()(Photo* photo) const { photo->Release(); }
};
using PhotoPtr = std::unique_ptr<Photo, PhotoDeleter>;

class SoftwareRenderTest : public testing::Test {
 protected:
  PhotoPtr MakePhoto(const std::vector<uint32_t>& pixels, int width, int height, int format = kPhotoAtPictureSize) {
    return PhotoPtr(render_.CreatePhoto(format, 0, Bytes(pixels), ByteSize(pixels), width, height));
  }
  uint32_t At(int x, int y) const { return render_.Canvas().PixelAt(x, y); }

  SoftwareRender render_{8, 8};
};

TEST_F(SoftwareRenderTest, CanvasStartsTransparentAtWindowSize) {
  EXPECT_EQ(render_.Canvas().Width(), 8);
  EXPECT_EQ(render_.Canvas().Height(), 8);
  EXPECT_EQ(At(3, 3), 0u);
}

TEST_F(SoftwareRenderTest, FillRectReplacesPixelsWithPremultipliedColourClippedToTheCanvas) {
  render_.FillRect({0, 0, 8, 8}, kBlue);
  render_.FillRect({6, -2, 10, 4}, 0x80FFFFFF);
  EXPECT_EQ(At(5, 0), kBlue);
  EXPECT_EQ(At(6, 0), kHalfWhite);  // replaced, not blended over the blue
  EXPECT_EQ(At(7, 1), kHalfWhite);
  EXPECT_EQ(At(7, 2), kBlue);
}

struct DrawCase {
  const char* name;
  bool blend;
  uint32_t expected;  // over a blue canvas, from a half-transparent white photo
};

class DrawModeTest : public SoftwareRenderTest, public testing::WithParamInterface<DrawCase> {};

TEST_P(DrawModeTest, BlendedDrawsComposeOverAndOpaqueDrawsCopy) {
  render_.FillRect({0, 0, 8, 8}, kBlue);
  const auto pixels = Solid(2, 2, kHalfWhite);
  PhotoPtr photo = MakePhoto(pixels, 2, 2);
  ASSERT_TRUE(photo);
  render_.DrawPhoto(photo.get(), {2, 2, 2, 2}, {0, 0, 2, 2}, GetParam().blend);
  EXPECT_LE(ChannelDistance(At(3, 3), GetParam().expected), 1);
  EXPECT_EQ(At(1, 1), kBlue);
  EXPECT_EQ(At(4, 4), kBlue);
}

INSTANTIATE_TEST_SUITE_P(Modes, DrawModeTest,
                         testing::Values(DrawCase{"blended", true, 0xFF8080FF}, DrawCase{"opaque", false, kHalfWhite}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SoftwareRenderTest, DrawPhotoAtDrawsUnscaledAndBlendsOnlyWithAFlag) {
  render_.FillRect({0, 0, 8, 8}, kBlue);
  const auto pixels = Solid(3, 2, kHalfWhite);
  PhotoPtr photo = MakePhoto(pixels, 3, 2);
  render_.DrawPhotoAt(photo.get(), {5, 6}, 0);
  EXPECT_EQ(At(5, 6), kHalfWhite);
  EXPECT_EQ(At(7, 7), kHalfWhite);
  EXPECT_EQ(At(4, 6), kBlue);
  render_.DrawPhotoAt(photo.get(), {0, 0}, 1);
  EXPECT_LE(ChannelDistance(At(2, 1), 0xFF8080FF), 1);
  EXPECT_EQ(At(3, 0), kBlue);
}

TEST_F(SoftwareRenderTest, DrawPhotoDrawsOnlyTheSourceRect) {
  // Left half red, right half blue; the source rect picks the right half.
  std::vector<uint32_t> pixels = Solid(4, 2, kRed);
  for (int y = 0; y < 2; ++y) pixels[y * 4 + 2] = pixels[y * 4 + 3] = kBlue;
  PhotoPtr photo = MakePhoto(pixels, 4, 2);
  render_.DrawPhoto(photo.get(), {0, 0, 8, 8}, {2, 0, 2, 2}, false);
  for (int x : {0, 3, 7}) EXPECT_EQ(At(x, 0), kBlue) << x;
}

TEST_F(SoftwareRenderTest, UpscalingInterpolatesBetweenSourcePixels) {
  // Two pixels, black and white, stretched over 8: a ramp, ends kept.
  const std::vector<uint32_t> pixels{0xFF000000, 0xFFFFFFFF};
  PhotoPtr photo = MakePhoto(pixels, 2, 1);
  render_.DrawPhoto(photo.get(), {0, 0, 8, 1}, {0, 0, 2, 1}, false);
  EXPECT_EQ(At(0, 0), 0xFF000000u);
  EXPECT_EQ(At(7, 0), 0xFFFFFFFFu);
  for (int x = 1; x < 8; ++x) EXPECT_GE(vesktest::Channel(At(x, 0), 0), vesktest::Channel(At(x - 1, 0), 0)) << x;
  // The centre of pixel 4 maps 5/8 of the way from the black to the white pixel.
  EXPECT_NEAR(vesktest::Channel(At(4, 0), 0), 159, 8);
}

TEST_F(SoftwareRenderTest, StrongDownscalingAveragesInsteadOfSkippingPixels) {
  // 1-pixel stripes, black and white, shrunk by 8: every output pixel is mid-grey;
  // a filter that samples only some source pixels would give black or white.
  std::vector<uint32_t> pixels(64 * 8);
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 64; ++x) pixels[y * 64 + x] = (x % 2 == 0) ? 0xFF000000 : 0xFFFFFFFF;
  PhotoPtr photo = MakePhoto(pixels, 64, 8);
  render_.DrawPhoto(photo.get(), {0, 0, 8, 1}, {0, 0, 64, 8}, false);
  for (int x = 0; x < 8; ++x) EXPECT_NEAR(vesktest::Channel(At(x, 0), 8), 128, 24) << x;
}

struct StripeShrink {
  int32_t width;  // of the drawn rect, from 512 stripes
  int darkest;    // the extremes of the exact area averages
  int brightest;
};

class SoftwareRenderStripeTest : public testing::TestWithParam<StripeShrink> {};

// Shared screens with small text: 1-pixel stripes shrunk by any ratio come out as the
// average of what each pixel covers, never near black or white as a point sample does.
TEST_P(SoftwareRenderStripeTest, ShrinkingAveragesWhatEachPixelCovers) {
  const StripeShrink& c = GetParam();
  std::vector<uint32_t> pixels(512 * 2);
  for (size_t i = 0; i < pixels.size(); ++i) pixels[i] = i % 2 == 0 ? 0xFFFFFFFF : 0xFF000000;
  SoftwareRender render(512, 2);
  PhotoPtr photo(render.CreatePhoto(kPhotoAtPictureSize, 0, Bytes(pixels), ByteSize(pixels), 512, 2));
  render.DrawPhoto(photo.get(), {0, 0, c.width, 1}, {0, 0, 512, 2}, false);
  int darkest = 255;
  int brightest = 0;
  for (int32_t x = 0; x < c.width; ++x) {
    const int value = static_cast<int>(vesktest::Channel(render.Canvas().PixelAt(x, 0), 0));
    darkest = std::min(darkest, value);
    brightest = std::max(brightest, value);
  }
  EXPECT_NEAR(darkest, c.darkest, 1);
  EXPECT_NEAR(brightest, c.brightest, 1);
}

INSTANTIATE_TEST_SUITE_P(Ratios, SoftwareRenderStripeTest,
                         testing::Values(StripeShrink{400, 56, 199}, StripeShrink{100, 106, 149},
                                         StripeShrink{256, 128, 128}));

TEST_F(SoftwareRenderTest, BorderFramesTheInsideOfTheRect) {
  render_.FillRect({0, 0, 8, 8}, kBlue);
  render_.DrawBorder(nullptr, {1, 1, 6, 6}, 2, 0xFF7DC023);
  const uint32_t green = 0xFF7DC023;
  EXPECT_EQ(At(1, 1), green);
  EXPECT_EQ(At(6, 6), green);
  EXPECT_EQ(At(2, 4), green);
  EXPECT_EQ(At(5, 3), green);
  EXPECT_EQ(At(3, 3), kBlue);  // the inside stays
  EXPECT_EQ(At(4, 4), kBlue);
  EXPECT_EQ(At(0, 0), kBlue);  // the outside stays
  EXPECT_EQ(At(7, 4), kBlue);
}

// Borders of rects anywhere in the 32-bit range: the edges are computed in 64 bits, so
// only the part of the frame that lies on the canvas is drawn.
TEST_F(SoftwareRenderTest, BordersOfExtremeRectsDrawOnlyTheirFrameOnTheCanvas) {
  constexpr int32_t kMax = 2147483647;
  constexpr int32_t kMin = -kMax - 1;
  struct Case {
    RenderRect rect;
    int32_t width;
    std::vector<std::pair<int32_t, int32_t>> framed;  // canvas pixels the frame covers
  };
  const Case cases[] = {
      {{kMax, kMax, kMax, kMax}, kMax, {}},
      {{kMin, kMin, kMax, kMax}, kMax, {}},
      {{2, kMin, 4, kMax}, 2, {}},  // ends at -1, above the canvas
      {{-2, -2, 6, 6}, 1, {{3, 0}, {3, 3}, {0, 3}}},
      {{4, 2, kMax, kMax}, kMax, {{4, 2}, {7, 7}}},  // the frame is as wide as the rect is tall
  };
  for (const Case& c : cases) {
    render_.FillRect({0, 0, 8, 8}, kBlue);
    render_.DrawBorder(nullptr, c.rect, c.width, kRed);
    for (int32_t y = 0; y < 8; ++y) {
      for (int32_t x = 0; x < 8; ++x) {
        const bool insideRect = x >= int64_t{c.rect.left} && x < int64_t{c.rect.left} + c.rect.width &&
                                y >= int64_t{c.rect.top} && y < int64_t{c.rect.top} + c.rect.height;
        if (!insideRect) EXPECT_EQ(At(x, y), kBlue) << x << "," << y << " outside " << c.rect.left;
      }
    }
    for (const auto& [x, y] : c.framed) EXPECT_EQ(At(x, y), kRed) << x << "," << y << " of " << c.rect.left;
  }
}

TEST_F(SoftwareRenderTest, TranslucentBorderBlendsOverTheVideo) {
  render_.FillRect({0, 0, 8, 8}, kBlue);
  render_.DrawBorder(nullptr, {0, 0, 8, 8}, 1, 0x80FFFFFF);
  EXPECT_LE(ChannelDistance(At(0, 0), 0xFF8080FF), 1);
}

TEST_F(SoftwareRenderTest, DrawsNoHardwarePhotosAndMakesNoPhotoFromAHandle) {
  EXPECT_FALSE(render_.DrawsHardwarePhotos());
  int handle = 0;
  EXPECT_EQ(render_.CreatePhotoFromHandle(&handle), nullptr);
}

TEST_F(SoftwareRenderTest, DrawsWithAForeignOrNullPhotoAreIgnored) {
  render_.FillRect({0, 0, 8, 8}, kBlue);
  render_.DrawPhoto(nullptr, {0, 0, 8, 8}, {0, 0, 1, 1}, false);
  render_.DrawPhotoAt(nullptr, {0, 0}, 0);
  EXPECT_EQ(At(0, 0), kBlue);
}

TEST_F(SoftwareRenderTest, DegenerateRectsDrawNothing) {
  render_.FillRect({0, 0, 8, 8}, kBlue);
  const auto pixels = Solid(2, 2, kRed);
  PhotoPtr photo = MakePhoto(pixels, 2, 2);
  render_.DrawPhoto(photo.get(), {0, 0, 0, 8}, {0, 0, 2, 2}, false);
  render_.DrawPhoto(photo.get(), {0, 0, 8, 8}, {5, 5, 2, 2}, false);  // source outside the photo
  render_.DrawBorder(nullptr, {0, 0, 8, 8}, 0, kRed);
  render_.FillRect({2, 2, -3, 4}, kRed);
  EXPECT_EQ(At(0, 0), kBlue);
  EXPECT_EQ(At(3, 3), kBlue);
}

TEST(SoftwareRenderSize, AnInvalidWindowSizeGivesAnEmptyCanvasThatIgnoresDraws) {
  SoftwareRender render(0, 10);
  render.FillRect({0, 0, 10, 10}, kRed);
  render.DrawBorder(nullptr, {0, 0, 10, 10}, 2, kRed);
  EXPECT_TRUE(render.Canvas().IsEmpty());
}

}  // namespace
}  // namespace veskhost
