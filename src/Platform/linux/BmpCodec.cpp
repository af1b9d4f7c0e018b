// Uncompressed BMP, read and written by hand: the format is a fixed header and rows of pixels,
// and every offset and length read from the file is checked against the data before use.
#include <cstring>

#include <glog/logging.h>

#include "Platform/linux/PictureCodec.h"

namespace vesksdk {
namespace codec {

namespace {

// BMP offsets used below count from the file start: the 14-byte file header, then the info header
// whose size is stored at byte 14.
constexpr size_t kFileHeaderSize = 14;
constexpr uint32_t kInfoHeaderSize = 40;  // BITMAPINFOHEADER; later versions extend it
// The header size EncodeBmp writes; it is large enough to hold all four colour masks and the
// colour space field.
constexpr uint32_t kV4HeaderSize = 108;
constexpr uint32_t kCompressionRgb = 0;
constexpr uint32_t kCompressionBitFields = 3;
constexpr uint32_t kCompressionAlphaBitFields = 6;
// As little-endian words, these masks name bytes B, G, R, A in that order, which is the byte order
// of a Picture pixel.
constexpr uint32_t kRedMask = 0x00FF0000;
constexpr uint32_t kGreenMask = 0x0000FF00;
constexpr uint32_t kBlueMask = 0x000000FF;
constexpr uint32_t kAlphaMask = 0xFF000000;

// All BMP fields are little-endian, so bytes are assembled by hand whatever the host byte order.
uint16_t ReadU16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }
uint32_t ReadU32(const uint8_t* p) {
  return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) | (static_cast<uint32_t>(p[2]) << 16) |
         (static_cast<uint32_t>(p[3]) << 24);
}
void WriteU16(uint8_t* p, uint16_t v) {
  p[0] = static_cast<uint8_t>(v);
  p[1] = static_cast<uint8_t>(v >> 8);
}
void WriteU32(uint8_t* p, uint32_t v) {
  for (int i = 0; i < 4; ++i) p[i] = static_cast<uint8_t>(v >> (8 * i));
}

// Where the colour masks of a BI_BITFIELDS file are and whether they are the byte-aligned
// B, G, R (, A) layout this decoder copies directly.
bool ReadMasks(const uint8_t* bytes, size_t size, uint32_t headerSize, uint32_t compression, bool& hasAlpha) {
  // The masks start right after the 40-byte info header, at byte 54, both when they follow it and
  // when a larger header holds them.
  const size_t masksAt = kFileHeaderSize + kInfoHeaderSize;
  // A header of 56 bytes or more has room for an alpha mask.
  const size_t maskCount = (compression == kCompressionAlphaBitFields || headerSize >= 56) ? 4 : 3;
  if (masksAt + maskCount * 4 > size) return false;
  const uint8_t* masks = bytes + masksAt;
  if (ReadU32(masks) != kRedMask || ReadU32(masks + 4) != kGreenMask || ReadU32(masks + 8) != kBlueMask) return false;
  const uint32_t alphaMask = maskCount == 4 ? ReadU32(masks + 12) : 0;
  // An alpha mask of zero means the file has no alpha; any other value besides 0xFF000000 is
  // refused.
  if (alphaMask != 0 && alphaMask != kAlphaMask) return false;
  hasAlpha = alphaMask == kAlphaMask;
  return true;
}

}  // namespace

bool LooksLikeBmp(const uint8_t* bytes, size_t size) { return size >= 2 && bytes[0] == 'B' && bytes[1] == 'M'; }

bool DecodeBmp(const uint8_t* bytes, size_t size, Picture& out) {
  out.Clear();
  // All fixed header fields lie within these 54 bytes, so every read up to byte 34 below is in
  // range.
  if (size < kFileHeaderSize + kInfoHeaderSize) {
    LOG(INFO) << "bmp too short, size:" << size;
    return false;
  }
  const uint32_t pixelOffset = ReadU32(bytes + 10);
  const uint32_t headerSize = ReadU32(bytes + 14);
  // Read as signed 32-bit so a negative height marks top-down rows; a negative width is refused by
  // the size check.
  const int64_t width = static_cast<int32_t>(ReadU32(bytes + 18));
  const int64_t signedHeight = static_cast<int32_t>(ReadU32(bytes + 22));
  const uint16_t planes = ReadU16(bytes + 26);
  const uint16_t bitsPerPixel = ReadU16(bytes + 28);
  const uint32_t compression = ReadU32(bytes + 30);
  const bool topDown = signedHeight < 0;
  const int64_t height = topDown ? -signedHeight : signedHeight;

  if (headerSize < kInfoHeaderSize || planes != 1 || (bitsPerPixel != 24 && bitsPerPixel != 32)) {
    LOG(INFO) << "bmp kind not supported, header:" << headerSize << ", bits:" << bitsPerPixel;
    return false;
  }
  bool hasAlpha = false;
  const bool bitFields = compression == kCompressionBitFields || compression == kCompressionAlphaBitFields;
  // BI_RGB is accepted at 24 and 32 bits, but then hasAlpha stays false, so a 32-bit file's fourth
  // byte is ignored.
  if (!(compression == kCompressionRgb || (bitFields && bitsPerPixel == 32 &&
                                           ReadMasks(bytes, size, headerSize, compression, hasAlpha)))) {
    LOG(INFO) << "bmp compression not supported:" << compression;
    return false;
  }
  if (!IsAcceptablePictureSize(width, height)) {
    LOG(INFO) << "bmp size refused, width:" << width << ", height:" << signedHeight;
    return false;
  }
  // Rows are padded to 4 bytes: a width of 3 at 24 bits is 72 bits, (72 + 31) / 32 = 3 words, so
  // 12 bytes per row.
  const uint64_t rowBytes = ((static_cast<uint64_t>(width) * bitsPerPixel + 31) / 32) * 4;
  // The offset is checked against size before the subtraction, and the product is 64-bit, so
  // neither can wrap.
  if (pixelOffset < kFileHeaderSize + headerSize || pixelOffset > size ||
      rowBytes * static_cast<uint64_t>(height) > size - pixelOffset) {
    LOG(INFO) << "bmp pixel data truncated, size:" << size << ", offset:" << pixelOffset;
    return false;
  }
  if (!AllocatePicture(static_cast<int32_t>(width), static_cast<int32_t>(height), out)) return false;

  const int bytesPerPixel = bitsPerPixel / 8;
  for (int64_t y = 0; y < height; ++y) {
    // Bottom-up files store the picture's last row first.
    const int64_t fileRow = topDown ? y : height - 1 - y;
    const uint8_t* source = bytes + pixelOffset + fileRow * rowBytes;
    uint8_t* target = out.pixels.data() + y * width * 4;
    for (int64_t x = 0; x < width; ++x, source += bytesPerPixel, target += 4) {
      target[0] = source[0];
      target[1] = source[1];
      target[2] = source[2];
      // Without an alpha mask every pixel is opaque.
      target[3] = hasAlpha ? source[3] : 255;
    }
  }
  // The file holds straight alpha but Picture pixels are premultiplied; opaque pixels need no
  // conversion.
  if (hasAlpha) Premultiply(out.pixels.data(), out.pixels.size() / 4);
  return true;
}

bool EncodeBmp(const PixelView& picture, std::vector<uint8_t>& out) {
  out.clear();
  if (picture.pixels == nullptr || !IsAcceptablePictureSize(picture.width, picture.height)) {
    LOG(INFO) << "bmp encode refused, width:" << picture.width << ", height:" << picture.height;
    return false;
  }
  std::vector<uint8_t> straight;
  // The loop below copies from `straight` as packed rows of width × 4 bytes.
  Unpremultiply(picture, straight);
  const uint32_t headerBytes = kFileHeaderSize + kV4HeaderSize;
  const uint32_t rowBytes = static_cast<uint32_t>(picture.width) * 4;
  // At most 40 million pixels times 4 bytes, so this fits in 32 bits.
  const uint32_t pixelBytes = rowBytes * static_cast<uint32_t>(picture.height);
  // Zero-filled, so header fields not written below stay zero.
  out.assign(headerBytes + static_cast<size_t>(pixelBytes), 0);
  uint8_t* header = out.data();
  header[0] = 'B';
  header[1] = 'M';
  WriteU32(header + 2, headerBytes + pixelBytes);
  WriteU32(header + 10, headerBytes);
  WriteU32(header + 14, kV4HeaderSize);
  WriteU32(header + 18, static_cast<uint32_t>(picture.width));
  WriteU32(header + 22, static_cast<uint32_t>(picture.height));  // positive: bottom-up rows
  WriteU16(header + 26, 1);
  WriteU16(header + 28, 32);
  // Bit fields with all four masks, so DecodeBmp reads this file back with its alpha (header 108 ≥
  // 56 gives four masks).
  WriteU32(header + 30, kCompressionBitFields);
  WriteU32(header + 34, pixelBytes);
  WriteU32(header + 38, 3780);  // 96 dpi in pixels per metre
  WriteU32(header + 42, 3780);
  WriteU32(header + 54, kRedMask);
  WriteU32(header + 58, kGreenMask);
  WriteU32(header + 62, kBlueMask);
  WriteU32(header + 66, kAlphaMask);
  WriteU32(header + 70, 0x73524742);  // colour space 'sRGB'
  // The height is written positive, so row y goes to file row height − 1 − y: with height 2, row 0
  // is stored second.
  for (int32_t y = 0; y < picture.height; ++y) {
    std::memcpy(out.data() + headerBytes + static_cast<size_t>(picture.height - 1 - y) * rowBytes,
                straight.data() + static_cast<size_t>(y) * rowBytes, rowBytes);
  }
  return true;
}

}  // namespace codec
}  // namespace vesksdk
