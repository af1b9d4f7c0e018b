// Decoding and encoding pictures: round trips per format, premultiplication, and a table of
// hostile inputs that must give an empty picture and a log line.
#include <turbojpeg.h>

#include <climits>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "Platform/GraphicSystem.h"
#include "graphics/GraphicsTestUtil.h"
#include "support/LogCapture.h"

namespace {

using vesksdk::GraphicSystem;
using vesksdk::ImageFormat;
using vesksdk::Picture;
using vesksdk::PixelView;
using vesktest::MakePicture;
using vesktest::PixelAt;

// Four distinct opaque colours and one half-transparent red (premultiplied 0x80800000).
Picture Sample() {
  // A 3 x 2 picture built pixel by pixel: the lambda reads the colour for (x, y) from a row-major
  // table, row y first and then column x.
  return MakePicture(3, 2, [](int32_t x, int32_t y) -> uint32_t {
    static const uint32_t kColours[2][3] = {{0xFFFF0000, 0xFF00FF00, 0xFF0000FF}, {0xFFFFFFFF, 0x80800000, 0xFF102030}};
    return kColours[y][x];
  });
}

// Encodes the whole picture and records a non-fatal failure if encoding fails; the caller then
// gets whatever Encode left in the vector.
std::vector<uint8_t> Encoded(const Picture& picture, ImageFormat format) {
  std::vector<uint8_t> bytes;
  EXPECT_TRUE(GraphicSystem::Encode(PixelView::Of(picture), format, bytes));
  return bytes;
}

// Compresses tightly packed RGB rows (3 bytes per pixel) to a JPEG with libjpeg-turbo. A pitch of
// 0 means rows are width * 3 bytes, 4:4:4 keeps chroma at full resolution, and 95 is the quality.
std::vector<uint8_t> JpegOf(const std::vector<uint8_t>& rgb, int width, int height) {
  tjhandle encoder = tjInitCompress();
  unsigned char* jpeg = nullptr;
  unsigned long size = 0;
  EXPECT_EQ(0, tjCompress2(encoder, rgb.data(), width, 0, height, TJPF_RGB, &jpeg, &size, TJSAMP_444, 95, 0));
  // The buffer that tjCompress2 allocated is copied out and released with tjFree before the handle
  // is destroyed.
  std::vector<uint8_t> bytes(jpeg, jpeg + size);
  tjFree(jpeg);
  tjDestroy(encoder);
  return bytes;
}

std::vector<uint8_t> SolidJpeg(int width, int height, uint8_t grey) {
  // The byte count is computed in size_t so width * height * 3 cannot overflow int. Every byte has
  // the same grey, so R = G = B.
  return JpegOf(std::vector<uint8_t>(static_cast<size_t>(width) * height * 3, grey), width, height);
}

// Noise, so that most of the file is entropy-coded scan data.
std::vector<uint8_t> NoisyJpeg(int width, int height) {
  std::vector<uint8_t> rgb(static_cast<size_t>(width) * height * 3);
  uint32_t state = 12345;
  for (uint8_t& value : rgb) {
    // A linear congruential step that wraps at 2^32. The top byte is used because the low bits of
    // such a generator repeat over short periods, and the fixed seed gives the same JPEG on every
    // run.
    state = state * 1103515245u + 12345u;
    value = static_cast<uint8_t>(state >> 24);
  }
  return JpegOf(rgb, width, height);
}

// Bitwise CRC-32 with the reflected polynomial 0xEDB88320. It starts from all ones and inverts at
// the end, which is the checksum that PNG chunks carry.
uint32_t Crc32(const uint8_t* bytes, size_t size) {
  uint32_t crc = 0xFFFFFFFFu;
  for (size_t i = 0; i < size; ++i) {
    crc ^= bytes[i];
    // 0u - (crc & 1u) is all ones when the low bit is set and zero otherwise, so the polynomial is
    // XORed in without a branch.
    for (int bit = 0; bit < 8; ++bit) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
  }
  return ~crc;
}

// Appends a PNG chunk with no data: a big-endian length of 0, the four type letters, and a CRC
// over the type alone.
void AppendChunk(std::vector<uint8_t>& bytes, const char* type) {
  // start is taken before the length bytes are pushed, so it indexes the first type letter. The
  // CRC covers the type and data but not the length.
  const size_t start = bytes.size() + 4;
  for (int i = 0; i < 4; ++i) bytes.push_back(0);  // empty chunk
  bytes.insert(bytes.end(), type, type + 4);
  const uint32_t crc = Crc32(bytes.data() + start, 4);
  for (int shift = 24; shift >= 0; shift -= 8) bytes.push_back(static_cast<uint8_t>(crc >> shift));
}

// A PNG whose header declares width x height (with correct checksums) and whose image data is
// empty.
std::vector<uint8_t> PngHeaderOnly(uint32_t width, uint32_t height) {
  // The 8-byte PNG signature, then the IHDR chunk's length of 13 and its type, so IHDR's data
  // begins at offset 16.
  std::vector<uint8_t> bytes = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n', 0, 0, 0, 13, 'I', 'H', 'D', 'R'};
  // Width and then height, each as a big-endian 32-bit value.
  for (uint32_t value : {width, height}) {
    for (int shift = 24; shift >= 0; shift -= 8) bytes.push_back(static_cast<uint8_t>(value >> shift));
  }
  // These are followed by compression, filter and interlace methods, all 0.
  for (uint8_t b : {8, 6, 0, 0, 0}) bytes.push_back(b);  // 8-bit RGBA
  // The IHDR CRC runs over the type at offset 12 plus the 13 data bytes, 17 bytes in all.
  const uint32_t crc = Crc32(bytes.data() + 12, 17);
  for (int shift = 24; shift >= 0; shift -= 8) bytes.push_back(static_cast<uint8_t>(crc >> shift));
  // An IDAT with zero bytes holds no compressed stream at all, so a file with a valid header still
  // fails when decoded.
  AppendChunk(bytes, "IDAT");
  AppendChunk(bytes, "IEND");
  return bytes;
}

// A 24-bit BMP header declaring width x height, followed by `pixelBytes` bytes.
std::vector<uint8_t> Bmp24(int32_t width, int32_t height, size_t pixelBytes) {
  // A 14-byte file header plus a 40-byte info header make 54 bytes before the pixels. Fields left
  // at zero include the file size and the compression method (0, uncompressed).
  std::vector<uint8_t> bytes(54 + pixelBytes, 0);
  // Writes v little-endian at byte offset at.
  auto put32 = [&bytes](size_t at, uint32_t v) {
    for (int i = 0; i < 4; ++i) bytes[at + i] = static_cast<uint8_t>(v >> (8 * i));
  };
  bytes[0] = 'B';
  bytes[1] = 'M';
  // Offset of the pixel data from the start of the file.
  put32(10, 54);
  // Size of the info header.
  put32(14, 40);
  put32(18, static_cast<uint32_t>(width));
  // A negative height is written as its two's complement; in BMP a negative height marks top-down
  // rows.
  put32(22, static_cast<uint32_t>(height));
  // One colour plane; offset 28 then gets 24 bits per pixel.
  bytes[26] = 1;
  bytes[28] = 24;
  return bytes;
}

// A valid JPEG with its frame header patched to declare width x height.
std::vector<uint8_t> JpegDeclaring(uint16_t width, uint16_t height) {
  // An 8 x 8 grey JPEG from the encoder serves as the template.
  std::vector<uint8_t> bytes = SolidJpeg(8, 8, 100);
  // Scans for the first 0xFF 0xC0 frame marker, and the bound keeps i + 8 in range. After the
  // marker come a 2-byte length and a 1-byte precision, then height and width big-endian at i + 5
  // and i + 7. If no marker is found, the bytes come back unchanged.
  for (size_t i = 0; i + 8 < bytes.size(); ++i) {
    if (bytes[i] == 0xFF && bytes[i + 1] == 0xC0) {
      bytes[i + 5] = static_cast<uint8_t>(height >> 8);
      bytes[i + 6] = static_cast<uint8_t>(height);
      bytes[i + 7] = static_cast<uint8_t>(width >> 8);
      bytes[i + 8] = static_cast<uint8_t>(width);
      break;
    }
  }
  return bytes;
}

// The first three quarters of `bytes`.
std::vector<uint8_t> Truncated(std::vector<uint8_t> bytes) {
  // Integer arithmetic: 100 bytes become 75, and an empty vector stays empty.
  bytes.resize(bytes.size() * 3 / 4);
  return bytes;
}

TEST(PictureCodecTest, LosslessFormatsRoundTripPremultipliedPixels) {
  const Picture original = Sample();
  for (ImageFormat format : {ImageFormat::kPng, ImageFormat::kBmp}) {
    // Traces the format's integer value so that a failure names the format.
    SCOPED_TRACE(static_cast<int>(format));
    const std::vector<uint8_t> bytes = Encoded(original, format);
    Picture decoded;
    ASSERT_TRUE(GraphicSystem::DecodeMemory(bytes.data(), bytes.size(), decoded));
    EXPECT_EQ(3, decoded.width);
    EXPECT_EQ(2, decoded.height);
    // Exact equality includes the half-transparent 0x80800000. Stored straight as red 0xFF at
    // alpha 0x80, it must premultiply back to 0x80 with no rounding drift.
    EXPECT_EQ(original.pixels, decoded.pixels);
  }
}

TEST(PictureCodecTest, EncodedFilesCarryStraightAlpha) {
  // The half-transparent red is stored as full red at alpha 128, as readers expect.
  const Picture half = vesktest::Solid(1, 1, 0x80800000);
  const std::vector<uint8_t> bmp = Encoded(half, ImageFormat::kBmp);
  // A 14-byte file header, a 108-byte info header and one 4-byte pixel, so the encoder writes 32
  // bits per pixel with nothing else in the file.
  ASSERT_EQ(14u + 108u + 4u, bmp.size());
  // The pixel is stored as blue, green, red, alpha: premultiplied red 0x80 at alpha 0x80 becomes
  // straight 0xFF.
  EXPECT_EQ((std::vector<uint8_t>{0x00, 0x00, 0xFF, 0x80}), std::vector<uint8_t>(bmp.end() - 4, bmp.end()));
}

TEST(PictureCodecTest, JpegDecodesOpaque) {
  const std::vector<uint8_t> bytes = SolidJpeg(16, 8, 200);
  Picture decoded;
  ASSERT_TRUE(GraphicSystem::DecodeMemory(bytes.data(), bytes.size(), decoded));
  ASSERT_EQ(16, decoded.width);
  ASSERT_EQ(8, decoded.height);
  // Pixels read as 0xAARRGGBB, so >> 24 is alpha, & 0xFF is blue and >> 16 is red. JPEG is lossy,
  // so each channel may miss 200 by up to 2.
  const uint32_t pixel = PixelAt(decoded, 5, 5);
  EXPECT_EQ(0xFFu, pixel >> 24);
  EXPECT_NEAR(200, static_cast<int>(pixel & 0xFF), 2);
  EXPECT_NEAR(200, static_cast<int>((pixel >> 16) & 0xFF), 2);
}

TEST(PictureCodecTest, BottomUpAndTopDownBmpRowsLandTopDown) {
  // Two rows, 1 pixel wide: file rows are (blue, red) in file order.
  for (int32_t declaredHeight : {2, -2}) {
    // Each 1-pixel row is 3 bytes padded to 4, so two rows need 8 bytes and the second row starts
    // at 54 + 4 = 58.
    std::vector<uint8_t> bytes = Bmp24(1, declaredHeight, 8);
    const uint8_t firstRow[3] = {0xFF, 0, 0};  // blue
    const uint8_t secondRow[3] = {0, 0, 0xFF}; // red
    std::copy(firstRow, firstRow + 3, bytes.begin() + 54);
    std::copy(secondRow, secondRow + 3, bytes.begin() + 58);
    Picture decoded;
    ASSERT_TRUE(GraphicSystem::DecodeMemory(bytes.data(), bytes.size(), decoded));
    // A positive height stores the bottom row first, so the first file row (blue) lands at y = 1
    // and red at the top. With -2 the file order is kept.
    const uint32_t top = declaredHeight > 0 ? 0xFFFF0000 : 0xFF0000FF;
    const uint32_t bottom = declaredHeight > 0 ? 0xFF0000FF : 0xFFFF0000;
    EXPECT_EQ(top, PixelAt(decoded, 0, 0)) << declaredHeight;
    EXPECT_EQ(bottom, PixelAt(decoded, 0, 1)) << declaredHeight;
  }
}

TEST(PictureCodecTest, DecodeFileReadsWhatWasSaved) {
  const std::string path = testing::TempDir() + "vesk_picture_codec.png";
  const std::vector<uint8_t> bytes = Encoded(Sample(), ImageFormat::kPng);
  // The temporary stream is destroyed at the end of this statement, which flushes and closes the
  // file before DecodeFile reads it.
  std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), bytes.size());
  Picture decoded;
  EXPECT_TRUE(GraphicSystem::DecodeFile(path, decoded));
  EXPECT_EQ(Sample().pixels, decoded.pixels);
  std::remove(path.c_str());
  // After removal the decode must fail and must also clear the picture that the previous
  // successful call filled.
  EXPECT_FALSE(GraphicSystem::DecodeFile(path, decoded));
  EXPECT_TRUE(decoded.IsEmpty());
}

TEST(PictureCodecTest, DirectoriesAreNotPictures) {
  Picture decoded;
  // TempDir names an existing directory, so this path opens as a directory rather than as a
  // missing file.
  EXPECT_FALSE(GraphicSystem::DecodeFile(testing::TempDir(), decoded));
  EXPECT_TRUE(decoded.IsEmpty());
}

TEST(PictureCodecTest, JpegIsNotWritten) {
  std::vector<uint8_t> bytes;
  EXPECT_FALSE(GraphicSystem::Encode(PixelView::Of(Sample()), ImageFormat::kJpeg, bytes));
  // A refused format must leave the output vector empty.
  EXPECT_TRUE(bytes.empty());
}

// One hostile input: a name for the trace, the bytes to decode, and a substring that the captured
// log must contain.
struct HostileCase {
  const char* name;
  std::vector<uint8_t> bytes;
  const char* logText;
};

TEST(PictureCodecTest, HostilePicturesGiveEmptyPictureAndLogLine) {
  // Ten bytes that the test expects to be reported as an unknown format.
  const std::vector<uint8_t> garbage = {0x13, 0x37, 0x00, 0xFF, 0x42, 0x42, 0x42, 0x42, 0x42, 0x42};
  // The BMP cases cover an INT32_MIN height, whose negation overflows int32_t, and a 64 x 64
  // picture that needs 64 rows of 192 bytes but gets only 100 bytes.
  const HostileCase cases[] = {
      {"empty", {}, "no data"},
      {"garbage", garbage, "unknown format"},
      {"truncated png", Truncated(Encoded(Sample(), ImageFormat::kPng)), "png"},
      {"png signature only", {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'}, "png header error"},
      {"png huge declared size", PngHeaderOnly(20000, 20000), "png size refused"},
      {"png wide and short beyond the pixel cap", PngHeaderOnly(16384, 4000), "png size refused"},
      {"png zero width", PngHeaderOnly(0, 10), "png header error"},
      {"png without image data", PngHeaderOnly(4, 4), "png decode error"},
      {"truncated jpeg", Truncated(NoisyJpeg(64, 64)), "jpeg decode error"},
      {"jpeg huge declared size", JpegDeclaring(60000, 60000), "jpeg size refused"},
      {"jpeg zero height", JpegDeclaring(8, 0), "jpeg header error"},
      {"jpeg start marker only", {0xFF, 0xD8, 0xFF}, "jpeg"},
      {"bmp header only", {'B', 'M', 0, 0}, "bmp too short"},
      {"bmp huge declared size", Bmp24(100000, 100000, 16), "bmp size refused"},
      {"bmp zero width", Bmp24(0, 4, 16), "bmp size refused"},
      {"bmp most negative height", Bmp24(4, INT32_MIN, 16), "bmp size refused"},
      {"bmp pixels truncated", Bmp24(64, 64, 100), "bmp pixel data truncated"},
  };
  for (const HostileCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Created inside the loop, so each case gets its own capture.
    vesktest::LogCapture log;
    Picture decoded;
    decoded.width = 7;  // stale values must be cleared
    // In the empty case, data() of an empty vector may be null, paired with a size of 0.
    EXPECT_FALSE(GraphicSystem::DecodeMemory(c.bytes.data(), c.bytes.size(), decoded));
    EXPECT_TRUE(decoded.IsEmpty());
    EXPECT_EQ(0, decoded.width);
    EXPECT_EQ(0, decoded.height);
    EXPECT_TRUE(log.Contains(c.logText)) << log.All();
  }
}

TEST(PictureCodecTest, UnsupportedBmpKindsAreRefused) {
  // 2 x 2 pictures with 16 pixel bytes, enough for two padded 24-bit rows of 8 bytes each; only
  // one header field differs from a valid file.
  std::vector<uint8_t> eightBit = Bmp24(2, 2, 16);
  // Bits per pixel set to 8.
  eightBit[28] = 8;
  std::vector<uint8_t> runLength = Bmp24(2, 2, 16);
  // The compression field at offset 30 is set to 1 instead of 0.
  runLength[30] = 1;
  for (const auto& bytes : {eightBit, runLength}) {
    Picture decoded;
    EXPECT_FALSE(GraphicSystem::DecodeMemory(bytes.data(), bytes.size(), decoded));
    EXPECT_TRUE(decoded.IsEmpty());
  }
}

}  // namespace
