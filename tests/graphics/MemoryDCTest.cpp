// Memory surfaces: copy, stretch, blend, fill, I420 drawing, cursor, pens and saving, checked
// pixel by pixel on tiny surfaces.
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Platform/Graphic.h"
#include "Platform/GraphicSystem.h"
#include "Platform/MemoryDC.h"
#include "graphics/GraphicsTestUtil.h"
#include "support/Colours.h"
#include "support/LogCapture.h"

namespace {

using vesksdk::CreateMemoryDC;
using vesksdk::IMemoryDC;
using vesksdk::ImageFormat;
using vesksdk::Picture;
using vesksdk::PixelRect;
using vesksdk::PixelView;
using vesktest::PixelAt;
using vesktest::Solid;
using vesktest::kRed;

// Opaque colours as 0xAARRGGBB words, the same layout PixelAt reads.
constexpr uint32_t kBlue = 0xFF0000FF;
constexpr uint32_t kWhite = 0xFFFFFFFF;

// Each channel of `actual` within `tolerance` of `expected`.
::testing::AssertionResult Near(uint32_t expected, uint32_t actual, int tolerance = 1) {
  for (int shift = 0; shift < 32; shift += 8) {
    const int difference = static_cast<int>((expected >> shift) & 0xFF) - static_cast<int>((actual >> shift) & 0xFF);
    if (std::abs(difference) > tolerance) {
      return ::testing::AssertionFailure() << std::hex << "expected 0x" << expected << ", got 0x" << actual;
    }
  }
  return ::testing::AssertionSuccess();
}

// Uses EXPECT rather than ASSERT because the function returns a value. A failed Create or copy is
// reported, but the surface is still returned.
std::unique_ptr<IMemoryDC> SurfaceOf(const Picture& picture) {
  auto dc = CreateMemoryDC();
  EXPECT_TRUE(dc->Create(picture.width, picture.height));
  EXPECT_TRUE(dc->CopyFrom({0, 0, picture.width, picture.height}, PixelView::Of(picture),
                           {0, 0, picture.width, picture.height}));
  return dc;
}

// 4 x 4, pixel (x, y) = opaque 0xFF00xxyy-ish distinct values.
Picture Numbered() {
  return vesktest::MakePicture(4, 4, [](int32_t x, int32_t y) { return 0xFF000000u | (x << 16) | (y << 8) | 0x55u; });
}

// A new 3x2 surface is 3*2*4 = 24 zero bytes. Destroy makes it invalid, with a pixel size of 0.
TEST(MemoryDCTest, CreateGivesTransparentBlackTopDownSurface) {
  auto dc = CreateMemoryDC();
  ASSERT_TRUE(dc->Create(3, 2));
  EXPECT_TRUE(dc->IsValid());
  EXPECT_EQ(3 * 2 * 4u, dc->GetPixelSize());
  for (uint32_t i = 0; i < dc->GetPixelSize(); ++i) EXPECT_EQ(0, dc->GetPixels()[i]);
  dc->Destroy();
  EXPECT_FALSE(dc->IsValid());
  EXPECT_EQ(0u, dc->GetPixelSize());
}

// Non-positive sides and the two oversized surfaces are all refused, each with the same log line.
TEST(MemoryDCTest, UnacceptableSizesAreRefusedWithALogLine) {
  const std::pair<int32_t, int32_t> sizes[] = {{0, 0}, {-1, 5}, {5, 0}, {20000, 1}, {16384, 16384}};
  for (const auto& size : sizes) {
    vesktest::LogCapture log;
    auto dc = CreateMemoryDC();
    EXPECT_FALSE(dc->Create(size.first, size.second)) << size.first << "x" << size.second;
    EXPECT_FALSE(dc->IsValid());
    EXPECT_TRUE(log.Contains("CreateDIBSection GetLastError:"));
  }
}

// Rects are {x, y, width, height}: destination rect, source surface, source rect. The second
// Create resets the surface to zeros, which the clipping checks rely on.
TEST(MemoryDCTest, EqualSizesCopyExactlyAndClipAtTheEdges) {
  auto source = SurfaceOf(Numbered());
  auto dc = CreateMemoryDC();
  ASSERT_TRUE(dc->Create(4, 4));
  ASSERT_TRUE(dc->CopyFrom({0, 0, 2, 2}, *source, {1, 1, 2, 2}));
  EXPECT_EQ(PixelAt(*source, 1, 1), PixelAt(*dc, 0, 0));
  EXPECT_EQ(PixelAt(*source, 2, 2), PixelAt(*dc, 1, 1));
  EXPECT_EQ(0u, PixelAt(*dc, 2, 2));

  // Half outside the top-left corner: only the source rect's bottom-right pixel lands, at (0, 0).
  ASSERT_TRUE(dc->Create(4, 4));
  ASSERT_TRUE(dc->CopyFrom({-1, -1, 2, 2}, *source, {0, 0, 2, 2}));
  EXPECT_EQ(PixelAt(*source, 1, 1), PixelAt(*dc, 0, 0));
  EXPECT_EQ(0u, PixelAt(*dc, 1, 0));
  // Entirely outside: nothing to draw, not an error.
  EXPECT_TRUE(dc->CopyFrom({10, 10, 2, 2}, *source, {0, 0, 2, 2}));
}

// CopyFrom replaces the white pixel, alpha included, with transparent black. AlphaBlend of the
// same transparent pixel leaves white untouched.
TEST(MemoryDCTest, CopyReplacesAlphaWhileBlendComposites) {
  const Picture clear = Solid(1, 1, 0x00000000);
  auto dc = SurfaceOf(Solid(2, 1, kWhite));
  ASSERT_TRUE(dc->CopyFrom({0, 0, 1, 1}, PixelView::Of(clear), {0, 0, 1, 1}));
  ASSERT_TRUE(dc->AlphaBlend({1, 0, 1, 1}, PixelView::Of(clear), {0, 0, 1, 1}));
  EXPECT_EQ(0u, PixelAt(*dc, 0, 0));
  EXPECT_EQ(kWhite, PixelAt(*dc, 1, 0));
}

// Each channel is source + destination*(255 - source alpha)/255. For quarter green over blue, the
// alpha is 0x40 and the factor is 191/255. That gives green 0x40, blue 191 = 0xBF, and alpha 0x40
// + 191 = 0xFF.
TEST(MemoryDCTest, AlphaBlendUsesPremultipliedSourceOver) {
  struct Case {
    uint32_t destination;
    uint32_t source;  // premultiplied
    uint32_t expected;
  };
  const Case cases[] = {
      {kWhite, 0x80800000, 0xFFFF7F7F},  // half red over white
      {kWhite, kBlue, kBlue},            // opaque replaces
      {0x00000000, 0x80800000, 0x80800000},
      {kBlue, 0x40004000, 0xFF0040BF},   // quarter green over blue
  };
  for (const Case& c : cases) {
    auto dc = SurfaceOf(Solid(1, 1, c.destination));
    auto source = SurfaceOf(Solid(1, 1, c.source));
    ASSERT_TRUE(dc->AlphaBlend({0, 0, 1, 1}, *source, {0, 0, 1, 1}));
    EXPECT_TRUE(Near(c.expected, PixelAt(*dc, 0, 0))) << std::hex << c.source << " over " << c.destination;
  }
}

TEST(MemoryDCTest, StretchedCopyKeepsEdgesAndInterpolatesBetween) {
  // (red, blue) stretched to 4 pixels: the outer pixels keep their colours (edges are padded,
  // not faded into transparency), the inner ones mix.
  const Picture pair = vesktest::MakePicture(2, 1, [](int32_t x, int32_t) { return x == 0 ? kRed : kBlue; });
  auto dc = CreateMemoryDC();
  ASSERT_TRUE(dc->Create(4, 1));
  ASSERT_TRUE(dc->CopyFrom({0, 0, 4, 1}, PixelView::Of(pair), {0, 0, 2, 1}));
  EXPECT_TRUE(Near(kRed, PixelAt(*dc, 0, 0)));
  EXPECT_TRUE(Near(kBlue, PixelAt(*dc, 3, 0)));
  const uint32_t inner = PixelAt(*dc, 1, 0);
  EXPECT_EQ(0xFFu, inner >> 24);
  EXPECT_GT((inner >> 16) & 0xFF, (inner & 0xFF));  // nearer the red end
  EXPECT_GT(inner & 0xFF, 0u);
}

// Covers an upscale (1 to 5), an integer downscale (8 to 2) and a non-integer ratio (6 to 4).
// Every destination pixel must stay within 1 of the source colour.
TEST(MemoryDCTest, StretchedCopyOfSolidAreasStaysSolid) {
  struct Case {
    int32_t sourceSide;
    int32_t destinationSide;
  };
  for (const Case& c : {Case{1, 5}, Case{8, 2}, Case{6, 4}}) {
    auto dc = CreateMemoryDC();
    ASSERT_TRUE(dc->Create(c.destinationSide, c.destinationSide));
    const Picture source = Solid(c.sourceSide, c.sourceSide, 0xFF336699);
    ASSERT_TRUE(dc->CopyFrom({0, 0, c.destinationSide, c.destinationSide}, PixelView::Of(source),
                             {0, 0, c.sourceSide, c.sourceSide}));
    for (int32_t y = 0; y < c.destinationSide; ++y) {
      for (int32_t x = 0; x < c.destinationSide; ++x) {
        EXPECT_TRUE(Near(0xFF336699, PixelAt(*dc, x, y))) << c.sourceSide << "->" << c.destinationSide;
      }
    }
  }
}

// The exact grey depends on the filter, so the tolerance of 16 accepts about 0x70 to 0x90 per
// channel. Sampling would give 0x00 or 0xFF.
TEST(MemoryDCTest, DownscaleAveragesNotSamples) {
  // A 1-pixel checkerboard halved becomes its average grey, not one of its colours.
  const Picture checker = vesktest::MakePicture(8, 8, [](int32_t x, int32_t y) { return (x + y) % 2 ? kWhite : 0xFF000000; });
  auto dc = CreateMemoryDC();
  ASSERT_TRUE(dc->Create(4, 4));
  ASSERT_TRUE(dc->CopyFrom({0, 0, 4, 4}, PixelView::Of(checker), {0, 0, 8, 8}));
  EXPECT_TRUE(Near(0xFF808080, PixelAt(*dc, 1, 1), 16));
}

// CopyFrom fails with no destination surface, an empty source surface, or a source rect outside
// the source. It also fails for a zero-width or 70000-wide destination.
TEST(MemoryDCTest, BadSourcesAndSurfacesFail) {
  auto dc = CreateMemoryDC();
  auto source = SurfaceOf(Solid(2, 2, kRed));
  auto empty = CreateMemoryDC();
  // No destination surface.
  EXPECT_FALSE(dc->CopyFrom({0, 0, 1, 1}, *source, {0, 0, 1, 1}));
  ASSERT_TRUE(dc->Create(2, 2));
  // No source surface, source rect outside the source, empty or oversized destinations.
  EXPECT_FALSE(dc->CopyFrom({0, 0, 1, 1}, *empty, {0, 0, 1, 1}));
  EXPECT_FALSE(dc->AlphaBlend({0, 0, 1, 1}, *empty, {0, 0, 1, 1}));
  EXPECT_FALSE(dc->CopyFrom({0, 0, 1, 1}, *source, {1, 1, 2, 2}));
  EXPECT_FALSE(dc->CopyFrom({0, 0, 1, 1}, *source, {-1, 0, 1, 1}));
  EXPECT_FALSE(dc->CopyFrom({0, 0, 0, 1}, *source, {0, 0, 1, 1}));
  EXPECT_FALSE(dc->CopyFrom({0, 0, 70000, 1}, *source, {0, 0, 1, 1}));
  // An origin near the int32 limits counts as off-surface: the call returns true and draws
  // nothing.
  EXPECT_TRUE(dc->CopyFrom({INT32_MAX - 1, INT32_MIN, 2, 2}, *source, {0, 0, 2, 2}));  // far outside: nothing drawn
  EXPECT_EQ(0u, PixelAt(*dc, 0, 0));
  vesktest::LogCapture log;
  // A default PixelView has no data. The call fails and logs it.
  EXPECT_FALSE(dc->AlphaBlend({0, 0, 1, 1}, PixelView{}, {0, 0, 1, 1}));
  EXPECT_TRUE(log.Contains(", data is nullptr"));
  EXPECT_FALSE(dc->CreateFrom(*empty));
  EXPECT_TRUE(log.Contains("err! Create DC width:0, height:0err! from:0x"));
}

// The fill colour is given unpremultiplied: 0x80FF0000 is stored as 0x80800000, since 255*128/255
// = 128. The rect from x = -5 with width 7 covers x -5 to 1, so only x 0 and 1 change and x 2
// stays zero.
TEST(MemoryDCTest, FillPremultipliesAndClips) {
  auto dc = CreateMemoryDC();
  ASSERT_TRUE(dc->Create(3, 1));
  ASSERT_TRUE(dc->Fill({-5, 0, 7, 1}, 0x80FF0000));
  EXPECT_TRUE(Near(0x80800000, PixelAt(*dc, 0, 0)));
  EXPECT_TRUE(Near(0x80800000, PixelAt(*dc, 1, 0)));
  EXPECT_EQ(0u, PixelAt(*dc, 2, 0));
}

// Numbered is opaque, so premultiplication cannot alter it. The PNG round trip through
// CreateFromImage, and then CreateFrom, must reproduce its bytes exactly.
TEST(MemoryDCTest, CreateFromImageAndCreateFromCopyPixels) {
  const Picture picture = Numbered();
  std::vector<uint8_t> png;
  ASSERT_TRUE(vesksdk::GraphicSystem::Encode(PixelView::Of(picture), ImageFormat::kPng, png));
  auto decoded = CreateMemoryDC();
  ASSERT_TRUE(decoded->CreateFromImage(png.data(), png.size()));
  auto copy = CreateMemoryDC();
  ASSERT_TRUE(copy->CreateFrom(*decoded));
  ASSERT_EQ(4, copy->GetWidth());
  EXPECT_EQ(picture.pixels, std::vector<uint8_t>(copy->GetPixels(), copy->GetPixels() + copy->GetPixelSize()));

  vesktest::LogCapture log;
  const uint8_t garbage[] = {1, 2, 3, 4};
  EXPECT_FALSE(decoded->CreateFromImage(garbage, sizeof(garbage)));
  EXPECT_TRUE(log.Contains("create image failed, uSize:4"));
}

// BMP and PNG in memory, and PNG on disk, must all decode back to the exact pixels. An empty path,
// a missing folder and a surface never created all fail.
TEST(MemoryDCTest, SavesRoundTripThroughMemoryAndFile) {
  auto dc = SurfaceOf(Numbered());
  for (ImageFormat format : {ImageFormat::kBmp, ImageFormat::kPng}) {
    std::vector<uint8_t> bytes;
    ASSERT_TRUE(dc->SaveToMemory(format, bytes));
    Picture decoded;
    ASSERT_TRUE(vesksdk::GraphicSystem::DecodeMemory(bytes.data(), bytes.size(), decoded));
    EXPECT_EQ(Numbered().pixels, decoded.pixels);
  }
  const std::string path = testing::TempDir() + "vesk_memory_dc.png";
  ASSERT_TRUE(dc->SaveToPngFile(path));
  Picture fromFile;
  ASSERT_TRUE(vesksdk::GraphicSystem::DecodeFile(path, fromFile));
  EXPECT_EQ(Numbered().pixels, fromFile.pixels);
  std::remove(path.c_str());

  vesktest::LogCapture log;
  EXPECT_FALSE(dc->SaveToPngFile(""));
  EXPECT_TRUE(log.Contains("SaveToFile pFileName is nullptr"));
  EXPECT_FALSE(dc->SaveToPngFile(testing::TempDir() + "no/such/folder/x.png"));
  EXPECT_TRUE(log.Contains("_wfopen GetLastError:"));
  std::vector<uint8_t> bytes;
  EXPECT_FALSE(CreateMemoryDC()->SaveToMemory(ImageFormat::kPng, bytes));
}

// An I420 frame of width x height with constant Y, U and V.
std::vector<uint8_t> I420(int32_t width, int32_t height, uint8_t y, uint8_t u, uint8_t v) {
  const size_t lumaSize = static_cast<size_t>(width) * height;
  const size_t chromaSize = static_cast<size_t>((width + 1) / 2) * ((height + 1) / 2);
  std::vector<uint8_t> frame(lumaSize, y);
  frame.insert(frame.end(), chromaSize, u);
  frame.insert(frame.end(), chromaSize, v);
  return frame;
}

// Studio range maps Y 16 to black and 235 to white. The last pixel, (3, 1), is checked so the
// whole frame must be converted, within 3 per channel.
TEST(MemoryDCTest, DrawYuvConvertsStudioRangeToOpaquePixels) {
  struct Case {
    uint8_t y, u, v;
    uint32_t expected;
  };
  const Case cases[] = {
      {235, 128, 128, kWhite},
      {16, 128, 128, 0xFF000000},
      {81, 90, 240, kRed},  // BT.601 red
  };
  for (const Case& c : cases) {
    auto dc = CreateMemoryDC();
    ASSERT_TRUE(dc->Create(4, 2));
    const std::vector<uint8_t> frame = I420(4, 2, c.y, c.u, c.v);
    ASSERT_TRUE(dc->DrawYUV(frame.data(), frame.size(), 4, 2));
    EXPECT_TRUE(Near(c.expected, PixelAt(*dc, 3, 1), 3)) << int(c.y);
  }
}

// The 3x3 frame is scaled into the 4x4 rect at (1, 1), so pixels (1, 1) to (4, 4) turn white. Row
// and column 0 and pixel (5, 5) stay zero.
TEST(MemoryDCTest, DrawYuvScalesIntoItsDestinationOnly) {
  auto dc = CreateMemoryDC();
  ASSERT_TRUE(dc->Create(6, 6));
  const std::vector<uint8_t> frame = I420(3, 3, 235, 128, 128);  // odd size: chroma rounded up
  ASSERT_EQ(vesksdk::I420FrameSize(3, 3), frame.size());
  ASSERT_TRUE(dc->DrawYUV(frame.data(), frame.size(), 3, 3, {1, 1, 4, 4}));
  EXPECT_EQ(0u, PixelAt(*dc, 0, 0));
  EXPECT_TRUE(Near(kWhite, PixelAt(*dc, 1, 1), 3));
  EXPECT_TRUE(Near(kWhite, PixelAt(*dc, 4, 4), 3));
  EXPECT_EQ(0u, PixelAt(*dc, 5, 5));
}

// A frame one byte short, a null frame, a zero width or an oversized width are all refused, and
// nothing is drawn.
TEST(MemoryDCTest, DrawYuvRefusesShortOrMissingFrames) {
  auto dc = CreateMemoryDC();
  ASSERT_TRUE(dc->Create(4, 4));
  const std::vector<uint8_t> frame = I420(4, 4, 100, 128, 128);
  EXPECT_FALSE(dc->DrawYUV(frame.data(), frame.size() - 1, 4, 4));
  EXPECT_FALSE(dc->DrawYUV(nullptr, frame.size(), 4, 4));
  EXPECT_FALSE(dc->DrawYUV(frame.data(), frame.size(), 0, 4));
  EXPECT_FALSE(dc->DrawYUV(frame.data(), frame.size(), 100000, 1));
  EXPECT_EQ(0u, PixelAt(*dc, 0, 0));
}

// The cursor's top-left lands at (x - hotspotX, y - hotspotY) = (2, 2), so the 2x2 image covers
// (2, 2) to (3, 3). While not visible, DrawCursor returns false and draws nothing.
TEST(MemoryDCTest, CursorIsBlendedAtItsHotspotWhenVisible) {
  vesksdk::CursorImage cursor;
  cursor.image = Solid(2, 2, kRed);
  cursor.x = 3;
  cursor.y = 3;
  cursor.hotspotX = 1;
  cursor.hotspotY = 1;
  auto dc = CreateMemoryDC();
  ASSERT_TRUE(dc->Create(5, 5));
  EXPECT_FALSE(dc->DrawCursor(cursor));
  EXPECT_EQ(0u, PixelAt(*dc, 2, 2));
  cursor.visible = true;
  ASSERT_TRUE(dc->DrawCursor(cursor));
  EXPECT_EQ(kRed, PixelAt(*dc, 2, 2));
  EXPECT_EQ(kRed, PixelAt(*dc, 3, 3));
  EXPECT_EQ(0u, PixelAt(*dc, 4, 4));
}

// The checks run after the pen has gone out of scope. The 4x4 rect at (2, 2) covers (3, 3) but not
// (1, 1). The 2-wide line at y = 10 fills rows 9 and 10 but not row 7. The half-alpha ellipse's
// centre (9, 3) is stored premultiplied.
TEST(MemoryDcPenTest, DrawsShapesInPenAndBrushColours) {
  auto dc = CreateMemoryDC();
  ASSERT_TRUE(dc->Create(12, 12));
  {
    auto pen = vesksdk::CreateMemoryDcPen(*dc);
    ASSERT_TRUE(pen->IsValid());
    pen->SetBrush(kBlue);
    pen->FillRectangle(2, 2, 4, 4);
    pen->SetPen(kRed, 2.0);
    pen->DrawLine(0, 10, 12, 10);
    pen->SetBrush(0x80FF0000);
    pen->FillEllipse(7, 1, 4, 4);
  }
  EXPECT_EQ(kBlue, PixelAt(*dc, 3, 3));
  EXPECT_EQ(0u, PixelAt(*dc, 1, 1));
  EXPECT_EQ(kRed, PixelAt(*dc, 5, 9));
  EXPECT_EQ(kRed, PixelAt(*dc, 5, 10));
  EXPECT_EQ(0u, PixelAt(*dc, 5, 7));
  EXPECT_TRUE(Near(0x80800000, PixelAt(*dc, 9, 3)));  // ellipse centre, premultiplied
}

// A pen on a surface that was never created is invalid. Its drawing calls must simply return.
TEST(MemoryDcPenTest, PenOnASurfaceWithoutPixelsDrawsNothing) {
  auto dc = CreateMemoryDC();
  auto pen = vesksdk::CreateMemoryDcPen(*dc);
  EXPECT_FALSE(pen->IsValid());
  pen->DrawLine(0, 0, 10, 10);
  pen->FillEllipse(0, 0, 5, 5);
}

}  // namespace
