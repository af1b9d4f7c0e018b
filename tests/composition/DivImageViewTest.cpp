// Still pictures from pages: Base64 image data (broken, truncated, hostile, valid) and
// the image view's layout and drawing.
#include "VideoComposition/DivImageView.h"

#include <cstring>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Platform/GraphicSystem.h"
#include "VideoComposition/PagePicture.h"
#include "VideoComposition/StretchLayout.h"
#include "composition/CompositionTestSupport.h"
#include "support/Base64Encode.h"
#include "support/LogCapture.h"

namespace vesksdk {
namespace {

using vesktest::kBlue;
using vesktest::kGreen;
using vesktest::kRed;
using vesktest::kTransparent;

// A PNG of 12x4 pixels in three vertical bands (red, green, blue).
std::vector<uint8_t> BandsPng() {
  // BandPixels with true gives vertical bands, so the 12 columns split into red 0..3, green 4..7
  // and blue 8..11. Other tests sample column 5 or the centre four columns and expect green.
  const std::vector<uint8_t> pixels = vesktest::BandPixels(12, 4, true);
  std::vector<uint8_t> png;
  // The row stride is 48 bytes, which is 12 pixels of 4 bytes each with no padding.
  GraphicSystem::Encode({pixels.data(), 12, 4, 48}, ImageFormat::kPng, png);
  return png;
}

// The first 40 bytes of the PNG: signature, header and a piece of the data.
std::vector<uint8_t> TruncatedPng() {
  std::vector<uint8_t> png = BandsPng();
  // A PNG starts with an 8-byte signature and then the 25-byte IHDR chunk, which ends at byte 33.
  // Keeping 40 bytes leaves a valid header followed by only seven bytes of the next chunk.
  png.resize(40);
  return png;
}

// The PNG with its header claiming a width x height picture.
std::vector<uint8_t> PngClaiming(uint32_t width, uint32_t height) {
  std::vector<uint8_t> png = BandsPng();
  // IHDR data starts at byte 16: width then height, big-endian.
  for (int i = 0; i < 4; ++i) {
    // Shifts of 24, 16, 8 and 0 write the most significant byte first. For 1u << 30 the four bytes
    // are 0x40, 0, 0, 0.
    png[16 + i] = uint8_t(width >> (24 - 8 * i));
    png[20 + i] = uint8_t(height >> (24 - 8 * i));
  }
  return png;
}

// One input that must not decode. The name becomes the instance's test name through the lambda
// below, so each name must be unique and a valid identifier.
struct BrokenCase {
  const char* name;
  std::string text;
};

class CompositionPagePictureBroken : public testing::TestWithParam<BrokenCase> {};

// Every broken input must give a picture that is empty with width 0 and log a warning containing
// "page picture". The whole captured log is printed when the check fails.
TEST_P(CompositionPagePictureBroken, GivesAnEmptyPictureAndALogLine) {
  vesktest::LogCapture log;
  const std::string& text = GetParam().text;
  const Picture picture = PagePicture::FromBase64(text.c_str(), text.size());
  EXPECT_TRUE(picture.IsEmpty());
  EXPECT_EQ(picture.width, 0);
  EXPECT_TRUE(log.Contains("page picture", google::GLOG_WARNING)) << log.All();
}

// The cases cover text that is not Base64, a data URL head with no payload, 300 random-looking
// bytes, a cut PNG, a signature-only PNG, a PNG whose header claims 2^30 x 2^30 pixels, and a
// ten-byte JPEG start.
INSTANTIATE_TEST_SUITE_P(
    Table, CompositionPagePictureBroken,
    testing::Values(BrokenCase{"NotBase64", "!!!!****"}, BrokenCase{"DataUrlWithoutData", "data:image/png;base64,"},
                    BrokenCase{"JunkBytes", vesktest::Base64Encode(std::vector<uint8_t>(300, 0xA5))},
                    BrokenCase{"TruncatedPng", vesktest::Base64Encode(TruncatedPng())},
                    BrokenCase{"PngSignatureOnly", "iVBORw0KGgo="},
                    BrokenCase{"AbsurdSize", vesktest::Base64Encode(PngClaiming(1u << 30, 1u << 30))},
                    BrokenCase{"TruncatedJpeg",
                               vesktest::Base64Encode({0xFF, 0xD8, 0xFF, 0xE0, 0x00, 0x10, 'J', 'F', 'I', 'F'})}),
    [](const testing::TestParamInfo<BrokenCase>& info) { return info.param.name; });

// The null pointer is tried before the log capture exists, so only its empty result is checked.
// One character over kMaxBase64Chars must be refused with the "too large" message.
TEST(CompositionPagePicture, NullAndOverlongTextsAreRefused) {
  EXPECT_TRUE(PagePicture::FromBase64(nullptr, 0).IsEmpty());
  const std::string huge(PagePicture::kMaxBase64Chars + 1, 'A');
  vesktest::LogCapture log;
  EXPECT_TRUE(PagePicture::FromBase64(huge.c_str(), huge.size()).IsEmpty());
  EXPECT_TRUE(log.Contains("page picture too large"));
}

TEST(CompositionPagePicture, DecodesValidImagesWithOrWithoutADataUrlHead) {
  const std::string base64 = vesktest::Base64Encode(BandsPng());
  for (const std::string& text : {base64, "data:image/png;base64," + base64}) {
    // A length of 0 makes FromBase64 read up to the terminating NUL. The same bytes must decode
    // whether or not they carry the "data:image/png;base64," head.
    const Picture picture = PagePicture::FromBase64(text.c_str(), 0);  // NUL-terminated
    ASSERT_EQ(picture.width, 12);
    ASSERT_EQ(picture.height, 4);
    uint32_t pixel = 0;
    // The offset (2 * 12 + 5) * 4 = 116 is row 2, column 5. Column 5 is in the middle band, which
    // is green.
    std::memcpy(&pixel, picture.pixels.data() + (2 * 12 + 5) * 4, 4);
    EXPECT_EQ(pixel, kGreen);
  }
}

// Each test gets a fake window and a 20x20 recording render whose pixels start transparent.
class CompositionImageViewTest : public testing::Test {
 protected:
  vesktest::FakeRenderWnd window_;
  vesktest::RecordingRender render_{20, 20};
};

TEST_F(CompositionImageViewTest, BrokenBase64ShowsOnlyTheDivColour) {
  const Picture picture = PagePicture::FromBase64("%%%broken%%%", 0);
  // The broken text gives width 0, height 0 and no pixels. The view is still built with stretch
  // type 2 and div colour 0xFF336699.
  DivImageView view(&window_, "logo", 2, 0xFF336699, picture.width, picture.height, picture.pixels.data(),
                    uint32_t(picture.pixels.size()), 0);
  view.UpdateRect({2, 2, 8, 8});
  view.Draw(&render_, nullptr, 1.0f);
  // The rect {2, 2, 8, 8} covers x and y 2..9. So (5, 5) gets the div colour, (12, 12) stays
  // transparent, and no photo is drawn.
  EXPECT_EQ(render_.PixelAt(5, 5), 0xFF336699u);
  EXPECT_EQ(render_.PixelAt(12, 12), kTransparent);
  EXPECT_TRUE(render_.PhotoDraws().empty());
}

TEST_F(CompositionImageViewTest, KeepRadioCutShowsTheCentreOfAWiderPicture) {
  const Picture picture = PagePicture::FromBase64(vesktest::Base64Encode(BandsPng()).c_str(), 0);
  vesktest::LogCapture log;
  DivImageView view(&window_, "logo", kStretchKeepRadioCut, 0, picture.width, picture.height, picture.pixels.data(),
                    uint32_t(picture.pixels.size()), 0);
  EXPECT_TRUE(log.Contains("new DivImageView:"));
  view.UpdateRect({2, 2, 4, 4});
  // Keeping the ratio, the 12x4 picture scales to height 4 at factor 1. Only 4 of its 12 columns
  // fit, so the cut is centred at (12 - 4) / 2 = 4. That gives {4, 0, 4, 4}, the green columns.
  EXPECT_EQ(view.GetCutRect(), (RenderRect{4, 0, 4, 4}));
  view.Draw(&render_, nullptr, 1.0f);
  EXPECT_EQ(render_.PixelAt(2, 2), kGreen);
  EXPECT_EQ(render_.PixelAt(5, 5), kGreen);
  // The view spans 2..5, so (6, 6) lies outside it.
  EXPECT_EQ(render_.PixelAt(6, 6), kTransparent);
}

TEST_F(CompositionImageViewTest, UpdateReplacesOrRemovesThePicture) {
  const std::vector<uint8_t> red = vesktest::SolidPixels(4, 4, kRed);
  DivImageView view(&window_, "logo", kStretchFill, 0, 4, 4, red.data(), uint32_t(red.size()), 0);
  view.UpdateRect({0, 0, 8, 8});
  view.Draw(&render_, nullptr, 1.0f);
  EXPECT_EQ(render_.PixelAt(4, 4), kRed);

  const std::vector<uint8_t> blue = vesktest::SolidPixels(2, 2, kBlue);
  // Update swaps in a 2x2 blue picture. With div colour 0, the picture fills the 8x8 view.
  view.Update(0, 2, 2, blue.data(), uint32_t(blue.size()));
  view.Draw(&render_, nullptr, 1.0f);
  EXPECT_EQ(render_.PixelAt(4, 4), kBlue);

  // Null pixels with size 0 remove the picture, so the new div colour 0xFF00FF00 is all that is
  // drawn.
  view.Update(0xFF00FF00, 0, 0, nullptr, 0);
  view.Draw(&render_, nullptr, 1.0f);
  EXPECT_EQ(render_.PixelAt(4, 4), 0xFF00FF00u);
}

struct UnusablePixels {
  const char* name;
  int32_t width, height;
  uint32_t size;
};

class CompositionImageViewUnusable : public CompositionImageViewTest,
                                     public testing::WithParamInterface<UnusablePixels> {};

// Each unusable buffer must leave the view with no picture. Only the div colour 0xFF000010 is
// drawn, and a warning is logged.
TEST_P(CompositionImageViewUnusable, AreLoggedAndLeaveNoPicture) {
  const UnusablePixels& c = GetParam();
  const std::vector<uint8_t> pixels = vesktest::SolidPixels(4, 4, kRed);
  vesktest::LogCapture log;
  DivImageView view(&window_, "logo", kStretchFill, 0xFF000010, c.width, c.height, pixels.data(), c.size, 0);
  view.UpdateRect({0, 0, 8, 8});
  view.Draw(&render_, nullptr, 1.0f);
  EXPECT_EQ(render_.PixelAt(4, 4), 0xFF000010u);
  EXPECT_TRUE(log.Contains("picture is not usable", google::GLOG_WARNING));
}

// TooShort gives 63 bytes where 4x4x4 = 64 are needed. Absurd claims 2^30 x 2^30 pixels, and
// ZeroWidth has no columns.
INSTANTIATE_TEST_SUITE_P(Table, CompositionImageViewUnusable,
                         testing::Values(UnusablePixels{"TooShort", 4, 4, 63}, UnusablePixels{"Absurd", 1 << 30, 1 << 30, 64},
                                         UnusablePixels{"ZeroWidth", 0, 4, 64}),
                         [](const testing::TestParamInfo<UnusablePixels>& info) { return info.param.name; });

TEST_F(CompositionImageViewTest, UnusedOperationsAreLogged) {
  // No picture is given and the index is 3. The capture starts after construction, so only the
  // four calls below are checked.
  DivImageView view(&window_, "logo", kStretchFill, 0, 0, 0, nullptr, 0, 3);
  vesktest::LogCapture log;
  view.UpdateStrechType(2, 1.0);
  view.UpdateDivScroll(1, 1);
  view.UpdateAttribute(nullptr, 0, 1, 0);
  view.UpdatePicData(1, 1, nullptr, 0);
  for (const char* text : {"DivImageView::UpdateStrechType no used", "DivImageView::UpdateDivScroll no used",
                           "DivImageView::UpdateAttribute no used", "DivImageView::UpdatePicData no used"}) {
    EXPECT_TRUE(log.Contains(text)) << text;
  }
  // None of the four calls changes the index given at construction.
  EXPECT_EQ(view.GetIndex(), 3u);
}

}  // namespace
}  // namespace vesksdk
