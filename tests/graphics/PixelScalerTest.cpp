// The scaler on 1-pixel black and white stripes (the finest detail a shared screen has)
// and on flat and ramped pictures, against exact area averages worked out here in
// floating point.
#include "Platform/PixelScaler.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

namespace {

using vesksdk::PixelRect;
using vesksdk::PixelScaler;
using vesksdk::PixelView;

constexpr uint32_t kWhite = 0xFFFFFFFFu;
constexpr uint32_t kBlack = 0xFF000000u;

struct Pixels {
  int32_t width;
  int32_t height;
  std::vector<uint32_t> data;

  PixelView View() const { return {reinterpret_cast<const uint8_t*>(data.data()), width, height, width * 4}; }
  uint32_t At(int32_t x, int32_t y) const { return data[static_cast<size_t>(y) * width + x]; }
  uint8_t Blue(int32_t x, int32_t y) const { return static_cast<uint8_t>(At(x, y) & 0xFF); }
};

// Columns alternate white and black, starting white.
Pixels VerticalStripes(int32_t width, int32_t height) {
  Pixels pixels{width, height, std::vector<uint32_t>(static_cast<size_t>(width) * height)};
  for (int32_t y = 0; y < height; ++y) {
    for (int32_t x = 0; x < width; ++x) pixels.data[static_cast<size_t>(y) * width + x] = x % 2 == 0 ? kWhite : kBlack;
  }
  return pixels;
}

Pixels Scaled(const Pixels& source, int32_t width, int32_t height) {
  Pixels out{width, height, std::vector<uint32_t>(static_cast<size_t>(width) * height)};
  PixelScaler scaler;
  EXPECT_TRUE(scaler.Scale(source.View(), {0, 0, source.width, source.height}, width, height, {0, 0, width, height},
                           reinterpret_cast<uint8_t*>(out.data.data()), width * 4));
  return out;
}

// The share of output pixel i (of `to`) that white columns cover, over `from` columns.
double WhiteShare(int32_t i, int32_t from, int32_t to) {
  const double scale = static_cast<double>(from) / to;
  const double begin = i * scale;
  const double end = begin + scale;
  double white = 0;
  for (int32_t column = static_cast<int32_t>(begin); column < end && column < from; ++column) {
    if (column % 2 != 0) continue;
    white += std::min<double>(end, column + 1) - std::max<double>(begin, column);
  }
  return white / scale;
}

struct StripeCase {
  int32_t from;
  int32_t to;
  int minimum;  // the darkest and brightest exact averages
  int maximum;
};

class PixelScalerStripeTest : public testing::TestWithParam<StripeCase> {};

// Every output pixel is the average of the source it covers (within rounding), at any
// ratio: no pixel comes out near black or white the way a point sample would.
TEST_P(PixelScalerStripeTest, ShrinkingAveragesTheCoveredSourcePixels) {
  const StripeCase& c = GetParam();
  const Pixels scaled = Scaled(VerticalStripes(c.from, 4), c.to, 4);
  int darkest = 255;
  int brightest = 0;
  for (int32_t x = 0; x < c.to; ++x) {
    const double expected = 255.0 * WhiteShare(x, c.from, c.to);
    for (int32_t y = 0; y < 4; ++y) EXPECT_NEAR(scaled.Blue(x, y), expected, 1.0) << "x " << x << " y " << y;
    EXPECT_EQ(scaled.At(x, 0) >> 24, 0xFFu);
    darkest = std::min<int>(darkest, scaled.Blue(x, 0));
    brightest = std::max<int>(brightest, scaled.Blue(x, 0));
  }
  EXPECT_NEAR(darkest, c.minimum, 1);
  EXPECT_NEAR(brightest, c.maximum, 1);
}

INSTANTIATE_TEST_SUITE_P(Ratios, PixelScalerStripeTest,
                         testing::Values(StripeCase{512, 400, 56, 199},   // 1.28 : 1
                                         StripeCase{512, 100, 106, 149},  // 5.12 : 1, beats around mid grey
                                         StripeCase{512, 256, 128, 128},  // exact halves: even grey
                                         StripeCase{512, 128, 128, 128},
                                         StripeCase{512, 341, 85, 170}));

TEST(PixelScalerTest, RowsAverageLikeColumns) {
  // Horizontal stripes shrunk down the columns, at ratios of two taps and of many.
  for (const int32_t to : {400, 100}) {
    SCOPED_TRACE(to);
    Pixels stripes{21, 512, std::vector<uint32_t>(21 * 512)};
    for (int32_t y = 0; y < 512; ++y) {
      for (int32_t x = 0; x < 21; ++x) stripes.data[static_cast<size_t>(y) * 21 + x] = y % 2 == 0 ? kWhite : kBlack;
    }
    const Pixels scaled = Scaled(stripes, 21, to);
    for (int32_t y = 0; y < to; ++y) {
      for (int32_t x : {0, 7, 20}) EXPECT_NEAR(scaled.Blue(x, y), 255.0 * WhiteShare(y, 512, to), 1.0) << y;
    }
  }
}

TEST(PixelScalerTest, ShrinkingBothAxesAveragesAreas) {
  // A 4 x 4 checkerboard of 2 x 2 blocks to 3 x 3: the centre pixel covers a third of
  // each of four blocks' quarters; the corners lie inside single blocks.
  Pixels board{4, 4, std::vector<uint32_t>(16)};
  for (int32_t y = 0; y < 4; ++y) {
    for (int32_t x = 0; x < 4; ++x) board.data[y * 4 + x] = ((x / 2) + (y / 2)) % 2 == 0 ? kWhite : kBlack;
  }
  const Pixels scaled = Scaled(board, 3, 3);
  EXPECT_EQ(scaled.Blue(0, 0), 255);
  EXPECT_EQ(scaled.Blue(2, 0), 0);
  EXPECT_NEAR(scaled.Blue(1, 1), 128, 1);
  EXPECT_NEAR(scaled.Blue(1, 0), 128, 1);
}

TEST(PixelScalerTest, EnlargingInterpolatesBetweenCentresAndRepeatsEdges) {
  Pixels ramp{2, 1, {0xFF000000u, 0xFF0000FFu}};
  const Pixels scaled = Scaled(ramp, 8, 1);
  // Output centres at source x = (i + 0.5) / 4 - 0.5: -0.375, -0.125, 0.125 ... 1.375.
  const int expected[] = {0, 0, 32, 96, 159, 223, 255, 255};
  for (int32_t x = 0; x < 8; ++x) EXPECT_NEAR(scaled.Blue(x, 0), expected[x], 1) << x;
}

TEST(PixelScalerTest, PremultipliedTransparencyAveragesWithAlpha) {
  // Half transparent red next to transparent: the average stays premultiplied.
  Pixels pixels{2, 1, {0x80800000u, 0x00000000u}};
  const Pixels scaled = Scaled(pixels, 1, 1);
  EXPECT_EQ(scaled.At(0, 0), 0x40400000u);
}

TEST(PixelScalerTest, AWindowIsThatPartOfTheWholeScaledPicture) {
  const Pixels stripes = VerticalStripes(512, 8);
  const Pixels whole = Scaled(stripes, 400, 6);
  PixelScaler scaler;
  const PixelRect window{123, 2, 50, 3};
  std::vector<uint32_t> part(50 * 3);
  ASSERT_TRUE(scaler.Scale(stripes.View(), {0, 0, 512, 8}, 400, 6, window, reinterpret_cast<uint8_t*>(part.data()),
                           50 * 4));
  for (int32_t y = 0; y < 3; ++y) {
    for (int32_t x = 0; x < 50; ++x) EXPECT_EQ(part[y * 50 + x], whole.At(123 + x, 2 + y));
  }
}

TEST(PixelScalerTest, RefusesRectsOutsideTheirPictures) {
  const Pixels stripes = VerticalStripes(8, 8);
  PixelScaler scaler;
  std::vector<uint32_t> out(64, 0x12345678u);
  auto* target = reinterpret_cast<uint8_t*>(out.data());
  const struct {
    PixelRect part;
    int32_t width;
    int32_t height;
    PixelRect window;
  } cases[] = {
      {{0, 0, 9, 8}, 4, 4, {0, 0, 4, 4}},   {{-1, 0, 4, 4}, 4, 4, {0, 0, 4, 4}}, {{0, 0, 0, 8}, 4, 4, {0, 0, 4, 4}},
      {{0, 0, 8, 8}, 4, 4, {1, 0, 4, 4}},   {{0, 0, 8, 8}, 0, 4, {0, 0, 0, 4}},  {{0, 0, 8, 8}, 4, 4, {0, 0, 0, 0}},
      {{4, 4, 8, 8}, 4, 4, {0, 0, 4, 4}},
  };
  for (const auto& c : cases) {
    EXPECT_FALSE(scaler.Scale(stripes.View(), c.part, c.width, c.height, c.window, target, 32));
  }
  EXPECT_EQ(std::count(out.begin(), out.end(), 0x12345678u), 64);
}

TEST(PixelScalerTest, AHugeDestinationCostsOnlyItsWindow) {
  const Pixels stripes = VerticalStripes(64, 64);
  PixelScaler scaler;
  std::vector<uint32_t> out(16);
  ASSERT_TRUE(scaler.Scale(stripes.View(), {0, 0, 64, 64}, 2000000000, 2000000000, {1000000000, 7, 4, 4},
                           reinterpret_cast<uint8_t*>(out.data()), 16));
  EXPECT_EQ(out[0] >> 24, 0xFFu);
}

}  // namespace
