/*
 * Checks the frame encoder against a real JPEG decoder. Each frame is a header of a 4-byte magic
 * and the 8-byte paint time, followed by the JPEG of the canvas. EncodeIfChanged must give a frame
 * for the first canvas and nothing for identical pixels. It must give a new frame again after one
 * pixel or the size changes.
 */
#include "FrameEncoder.h"

#include <cstdlib>
#include <cstring>

#include <gtest/gtest.h>
#include <turbojpeg.h>

namespace veskhost {
namespace {

// Decodes a frame's JPEG; the pixel at (x, y) as 0xRRGGBB.
uint32_t DecodedPixel(const std::vector<uint8_t>& frame, int x, int y, int& width, int& height) {
  // Decodes the whole picture on every call and reports its size through width and height;
  // skipping kHeaderBytes leaves only the JPEG bytes.
  tjhandle decoder = tjInitDecompress();
  const unsigned char* jpeg = frame.data() + FrameEncoder::kHeaderBytes;
  const unsigned long size = frame.size() - FrameEncoder::kHeaderBytes;
  int subsampling = 0;
  int colourSpace = 0;
  EXPECT_EQ(tjDecompressHeader3(decoder, jpeg, size, &width, &height, &subsampling, &colourSpace), 0);
  std::vector<uint8_t> rgb(static_cast<size_t>(width) * height * 3);
  EXPECT_EQ(tjDecompress2(decoder, jpeg, size, rgb.data(), width, width * 3, height, TJPF_RGB, 0), 0);
  tjDestroy(decoder);
  const uint8_t* p = &rgb[(static_cast<size_t>(y) * width + x) * 3];
  return (uint32_t{p[0]} << 16) | (uint32_t{p[1]} << 8) | p[2];
}

// JPEG is lossy, so colours match when each RGB channel differs by at most 8; 0xE53935 and
// 0xE03A30 differ by 5, 1 and 5 and pass.
bool Near(uint32_t a, uint32_t b) {
  for (int shift = 0; shift < 24; shift += 8) {
    if (std::abs(static_cast<int>((a >> shift) & 0xFF) - static_cast<int>((b >> shift) & 0xFF)) > 8) return false;
  }
  return true;
}

TEST(FrameEncoderTest, EncodesOnlyChangedCanvases) {
  PixelSurface canvas;
  ASSERT_TRUE(canvas.Reset(64, 32));
  canvas.Fill({0, 0, 64, 32}, 0xFF000000u);
  // Left half black, right half (x 32 to 63) red, so (48, 16) must decode red and (8, 16) black;
  // the alpha byte does not reach the RGB decode.
  canvas.Fill({32, 0, 32, 32}, 0xFFE53935u);
  FrameEncoder encoder;

  auto first = encoder.EncodeIfChanged(canvas.View(), 1234.5);
  ASSERT_TRUE(first.has_value());
  uint32_t magic = 0;
  double paintedAt = 0;
  std::memcpy(&magic, first->data(), 4);
  std::memcpy(&paintedAt, first->data() + 4, 8);
  EXPECT_EQ(magic, FrameEncoder::kMagic);
  EXPECT_EQ(paintedAt, 1234.5);
  int width = 0;
  int height = 0;
  EXPECT_TRUE(Near(DecodedPixel(*first, 48, 16, width, height), 0xE53935));
  EXPECT_TRUE(Near(DecodedPixel(*first, 8, 16, width, height), 0x000000));
  EXPECT_EQ(width, 64);
  EXPECT_EQ(height, 32);

  EXPECT_FALSE(encoder.EncodeIfChanged(canvas.View(), 2000).has_value());
  canvas.Fill({0, 0, 1, 1}, 0xFFFFFFFFu);
  EXPECT_TRUE(encoder.EncodeIfChanged(canvas.View(), 3000).has_value());

  PixelSurface bigger;  // same pixels, another size: a new frame
  ASSERT_TRUE(bigger.Reset(64, 33));
  EXPECT_TRUE(encoder.EncodeIfChanged(bigger.View(), 4000).has_value());
}

}  // namespace
}  // namespace veskhost
