/*
 * Tests WritePng and ReadPng, which convert between premultiplied 32-bit pixels and PNG files. The
 * fixture gives each test its own temporary folder, named from the process id and the test name.
 * WrittenFileHoldsStraightAlphaPixels decodes the written file with libpng directly, to show it
 * stores straight rather than premultiplied alpha. Other tests cover a round trip with padded rows
 * and failures on missing, corrupt or unwritable files.
 */
#include "PngFile.h"

#include <png.h>

#include <cstdio>
#include <cstring>
#include <filesystem>

#include <gtest/gtest.h>

#include "../support/Pixels.h"

namespace veskhost {
namespace {

class PngFileTest : public testing::Test {
 protected:
  void SetUp() override {
    folder_ = std::filesystem::temp_directory_path() /
              ("vesk_png_" + std::to_string(::getpid()) + "_" +
               testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(folder_);
  }
  void TearDown() override { std::filesystem::remove_all(folder_); }
  std::string PathOf(const char* name) const { return (folder_ / name).string(); }

  std::filesystem::path folder_;
};

// Straight-alpha RGBA bytes of the file, read with libpng itself.
std::vector<uint8_t> ReadRgba(const std::string& path, png_uint_32& width, png_uint_32& height) {
  // The simplified libpng API requires a zeroed png_image with its version set before reading.
  // Setting the format afterwards makes libpng convert whatever is stored into 8-bit RGBA. A row
  // stride of 0 means tightly packed rows. Any failure returns an empty vector, so the caller's
  // size check fails.
  png_image image;
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&image, path.c_str())) return {};
  image.format = PNG_FORMAT_RGBA;
  std::vector<uint8_t> bytes(PNG_IMAGE_SIZE(image));
  if (!png_image_finish_read(&image, nullptr, bytes.data(), 0, nullptr)) return {};
  width = image.width;
  height = image.height;
  return bytes;
}

TEST_F(PngFileTest, WrittenFileHoldsStraightAlphaPixels) {
  // Opaque red, half-transparent white (premultiplied), transparent, opaque blue.
  const std::vector<uint32_t> pixels{0xFFFF0000, 0x80808080, 0x00000000, 0xFF0000FF};
  std::string error;
  ASSERT_TRUE(WritePng(PathOf("a.png"), {pixels.data(), 2, 2, 8}, error)) << error;
  png_uint_32 width = 0, height = 0;
  const std::vector<uint8_t> rgba = ReadRgba(PathOf("a.png"), width, height);
  ASSERT_EQ(rgba.size(), 16u);
  EXPECT_EQ(width, 2u);
  EXPECT_EQ(height, 2u);
  EXPECT_EQ(std::vector<uint8_t>(rgba.begin(), rgba.begin() + 4), (std::vector<uint8_t>{255, 0, 0, 255}));
  // 0x80808080 is white premultiplied at alpha 128; undoing the premultiplication gives colour 255
  // at alpha 128.
  EXPECT_EQ(std::vector<uint8_t>(rgba.begin() + 4, rgba.begin() + 8), (std::vector<uint8_t>{255, 255, 255, 128}));
  // Only the alpha is checked, because a pixel with zero alpha has no recoverable colour.
  EXPECT_EQ(rgba[11], 0);
  EXPECT_EQ(std::vector<uint8_t>(rgba.begin() + 12, rgba.end()), (std::vector<uint8_t>{0, 0, 255, 255}));
}

TEST_F(PngFileTest, RoundTripGivesThePremultipliedPixelsBack) {
  std::vector<uint32_t> pixels{0xFFFF0000, 0x80808080, 0x00000000, 0xFF0000FF, 0x40102030, 0xFF123456};
  std::string error;
  // Rows of 3 pixels padded to 4: the writer honours the stride.
  std::vector<uint32_t> padded{pixels[0], pixels[1], pixels[2], 0xDEADBEEF, pixels[3], pixels[4], pixels[5], 0};
  // A stride of 16 bytes is 4 pixels per row with only 3 used, so the 0xDEADBEEF and 0 fillers
  // must never reach the file.
  ASSERT_TRUE(WritePng(PathOf("b.png"), {padded.data(), 3, 2, 16}, error)) << error;
  PixelSurface surface;
  ASSERT_TRUE(ReadPng(PathOf("b.png"), surface, error)) << error;
  ASSERT_EQ(surface.Width(), 3);
  ASSERT_EQ(surface.Height(), 2);
  for (int i = 0; i < 6; ++i) {
    // A distance of at most 1 per channel allows for rounding when colours are premultiplied and
    // un-premultiplied, as with the translucent 0x40102030.
    EXPECT_LE(vesktest::ChannelDistance(surface.PixelAt(i % 3, i / 3), pixels[i]), 1) << i;
  }
}

TEST_F(PngFileTest, ReadingAMissingOrBrokenFileFailsWithAReason) {
  PixelSurface surface;
  std::string error;
  EXPECT_FALSE(ReadPng(PathOf("missing.png"), surface, error));
  EXPECT_FALSE(error.empty());
  FILE* file = std::fopen(PathOf("broken.png").c_str(), "wb");
  // The file begins with a PNG signature but holds nothing valid after it, so the reader must fail
  // after the signature check rather than at it.
  std::fputs("\x89PNG not really", file);
  std::fclose(file);
  error.clear();
  EXPECT_FALSE(ReadPng(PathOf("broken.png"), surface, error));
  EXPECT_FALSE(error.empty());
}

TEST_F(PngFileTest, WritingIntoAMissingFolderOrNothingFails) {
  const std::vector<uint32_t> pixels{0xFFFFFFFF};
  std::string error;
  EXPECT_FALSE(WritePng(PathOf("no/such/folder.png"), {pixels.data(), 1, 1, 4}, error));
  EXPECT_FALSE(error.empty());
  // An empty surface is refused as well; this call does not check the error text.
  EXPECT_FALSE(WritePng(PathOf("empty.png"), {}, error));
}

}  // namespace
}  // namespace veskhost
