// Watermark text: the picture holds the whole (rotated) text in the given colour and alpha,
// and unknown fonts fall back to the sans-serif family.
#include <algorithm>
#include <climits>
#include <cmath>
#include <string>

#include <gtest/gtest.h>

#include "Platform/GraphicSystem.h"
#include "graphics/GraphicsTestUtil.h"
#include "support/LogCapture.h"

namespace {

using vesksdk::GraphicSystem;
using vesksdk::Picture;
using vesksdk::WatermarkStyle;
using vesktest::PixelAt;

// Bounding box of the pixels with any alpha.
struct InkBox {
  // Starts inverted so that the first ink pixel sets all four edges through min and max. right
  // stays -1 only when no pixel had any alpha.
  int32_t left = INT32_MAX, top = INT32_MAX, right = -1, bottom = -1;
  bool IsEmpty() const { return right < 0; }
};

InkBox InkOf(const Picture& picture) {
  InkBox box;
  for (int32_t y = 0; y < picture.height; ++y) {
    for (int32_t x = 0; x < picture.width; ++x) {
      // Only alpha decides what counts as ink, so antialiased edge pixels with small alpha count
      // too.
      if ((PixelAt(picture, x, y) >> 24) == 0) continue;
      box.left = std::min(box.left, x);
      box.top = std::min(box.top, y);
      box.right = std::max(box.right, x);
      box.bottom = std::max(box.bottom, y);
    }
  }
  return box;
}

// A fixed style: one installed family at 20 pt, pure green given as 0xRRGGBB, and transparency
// 255, which the tests below find as alpha 0xFF.
WatermarkStyle Style(double angle = 0.0) {
  WatermarkStyle style;
  style.fontName = "DejaVu Sans";
  style.fontSizePt = 20;
  style.angleDegrees = angle;
  style.colour = 0x00FF00;
  style.transparency = 255;
  return style;
}

TEST(WatermarkTextTest, TextIsDrawnInsideThePictureWithItsColour) {
  vesktest::LogCapture log;
  const Picture picture = GraphicSystem::RenderWatermarkText("Vesk 2024", Style());
  ASSERT_FALSE(picture.IsEmpty());
  // pixels is a byte vector with 4 bytes per pixel and no row padding.
  EXPECT_EQ(static_cast<size_t>(picture.width) * picture.height * 4, picture.pixels.size());
  EXPECT_GT(picture.width, picture.height);  // one line of text is wide
  const InkBox ink = InkOf(picture);
  ASSERT_FALSE(ink.IsEmpty());
  // Nothing touches the border: the whole outline is inside.
  EXPECT_GT(ink.left, 0);
  EXPECT_GT(ink.top, 0);
  EXPECT_LT(ink.right, picture.width - 1);
  EXPECT_LT(ink.bottom, picture.height - 1);
  // Opaque ink is pure green; no other hue appears.
  bool sawOpaque = false;
  for (int32_t y = 0; y < picture.height; ++y) {
    for (int32_t x = 0; x < picture.width; ++x) {
      const uint32_t pixel = PixelAt(picture, x, y);
      // With premultiplied alpha, green ink of any coverage can set only alpha and green. Red and
      // blue must therefore be zero everywhere, including the transparent background.
      EXPECT_EQ(0u, pixel & 0x00FF00FF);
      if (pixel == 0xFF00FF00) sawOpaque = true;
    }
  }
  EXPECT_TRUE(sawOpaque);
  // 65280 is 0x00FF00 and 4278255360 is 0xFF00FF00, which is the colour with the transparency
  // placed in the alpha byte.
  EXPECT_TRUE(log.Contains("transparency:[255] Color:[65280] uColortransparency:[4278255360]"));
}

TEST(WatermarkTextTest, TransparencyBecomesTheAlphaOfTheInk) {
  WatermarkStyle style = Style();
  style.transparency = 64;
  const Picture picture = GraphicSystem::RenderWatermarkText("IIII", style);
  uint32_t maxAlpha = 0;
  for (int32_t y = 0; y < picture.height; ++y) {
    for (int32_t x = 0; x < picture.width; ++x) maxAlpha = std::max(maxAlpha, PixelAt(picture, x, y) >> 24);
  }
  // The lower bound allows a little rounding below 64.
  EXPECT_GE(maxAlpha, 60u);
  EXPECT_LE(maxAlpha, 100u);  // fill and 1-pixel outline overlap at most once
}

TEST(WatermarkTextTest, RotationGrowsThePictureToHoldTheRotatedText) {
  const Picture flat = GraphicSystem::RenderWatermarkText("Confidential", Style(0));
  // 405 degrees is 45 degrees past a full turn. Every turned picture must be taller than the flat
  // one.
  for (double angle : {30.0, -45.0, 90.0, 405.0}) {
    SCOPED_TRACE(angle);
    const Picture turned = GraphicSystem::RenderWatermarkText("Confidential", Style(angle));
    ASSERT_FALSE(turned.IsEmpty());
    EXPECT_GT(turned.height, flat.height);
    const InkBox ink = InkOf(turned);
    ASSERT_FALSE(ink.IsEmpty());
    EXPECT_GT(ink.left, 0);
    EXPECT_GT(ink.top, 0);
    EXPECT_LT(ink.right, turned.width - 1);
    EXPECT_LT(ink.bottom, turned.height - 1);
    // The ink itself spans more rows than the flat text's ink.
    EXPECT_GT(ink.bottom - ink.top, InkOf(flat).bottom - InkOf(flat).top);
  }
  const Picture quarter = GraphicSystem::RenderWatermarkText("Confidential", Style(90));
  // A quarter turn swaps the sides, within 2 pixels of rounding.
  EXPECT_NEAR(flat.width, quarter.height, 2);
  EXPECT_NEAR(flat.height, quarter.width, 2);
}

TEST(WatermarkTextTest, UnknownFamilyFallsBackToSansSerif) {
  WatermarkStyle unknown = Style();
  unknown.fontName = "No Such Family 4711";
  WatermarkStyle sans = Style();
  sans.fontName = "sans-serif";
  WatermarkStyle serif = Style();
  serif.fontName = "DejaVu Serif";
  vesktest::LogCapture log;
  const Picture fallback = GraphicSystem::RenderWatermarkText("Agenda", unknown);
  EXPECT_TRUE(log.Contains("font family not found: No Such Family 4711"));
  const Picture generic = GraphicSystem::RenderWatermarkText("Agenda", sans);
  ASSERT_FALSE(fallback.IsEmpty());
  // The fallback must match the generic sans-serif rendering pixel for pixel, not just in size.
  EXPECT_EQ(generic.width, fallback.width);
  EXPECT_EQ(generic.pixels, fallback.pixels);
  // A family that exists is used, and looks different.
  const Picture serifText = GraphicSystem::RenderWatermarkText("Agenda", serif);
  EXPECT_NE(generic.pixels, serifText.pixels);
}

TEST(WatermarkTextTest, DegenerateInputsGiveEmptyOrBoundedPictures) {
  EXPECT_TRUE(GraphicSystem::RenderWatermarkText("", Style()).IsEmpty());
  // An overlong text gives an empty picture rather than a huge one.
  EXPECT_TRUE(GraphicSystem::RenderWatermarkText(std::string(5000, 'x'), Style()).IsEmpty());
  WatermarkStyle odd = Style();
  odd.fontSizePt = NAN;
  odd.angleDegrees = INFINITY;
  // A NaN size and an infinite angle must still give a picture.
  EXPECT_FALSE(GraphicSystem::RenderWatermarkText("ok", odd).IsEmpty());
  odd.fontSizePt = 1e9;  // clamped
  const Picture huge = GraphicSystem::RenderWatermarkText("W", odd);
  // The clamped result must still pass IsAcceptablePictureSize.
  EXPECT_TRUE(vesksdk::IsAcceptablePictureSize(huge.width, huge.height));
  // Invalid UTF-8 is drawn with replacement characters, not refused.
  EXPECT_FALSE(GraphicSystem::RenderWatermarkText("bad \xFF\xFE text", Style()).IsEmpty());
}

}  // namespace
