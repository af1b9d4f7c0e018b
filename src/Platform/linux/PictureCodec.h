// The codecs behind GraphicSystem: each decoder checks the declared size against the caps of
// Picture.h before allocating and leaves `out` empty on failure; each logs why it failed.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "Platform/Picture.h"

namespace vesksdk {
namespace codec {

bool LooksLikePng(const uint8_t* bytes, size_t size);
bool LooksLikeJpeg(const uint8_t* bytes, size_t size);
bool LooksLikeBmp(const uint8_t* bytes, size_t size);

bool DecodePng(const uint8_t* bytes, size_t size, Picture& out);
bool DecodeJpeg(const uint8_t* bytes, size_t size, Picture& out);
// Uncompressed 24-bit and 32-bit BMP (BI_RGB, or BI_BITFIELDS with byte-aligned masks), either
// row order. 32-bit BI_RGB is opaque: its fourth byte is reserved.
bool DecodeBmp(const uint8_t* bytes, size_t size, Picture& out);

// 32-bit BMP with a V4 header (alpha mask set), bottom-up rows as most readers expect.
bool EncodeBmp(const PixelView& picture, std::vector<uint8_t>& out);
bool EncodePng(const PixelView& picture, std::vector<uint8_t>& out);

// Straight <-> premultiplied alpha on B, G, R, A pixels.
void Premultiply(uint8_t* pixels, size_t pixelCount);
// Packs `picture` (any stride) into `straight` (stride width * 4) with straight alpha.
void Unpremultiply(const PixelView& picture, std::vector<uint8_t>& straight);

// Allocates width * height * 4 bytes for `out`; false (and a log line) when memory is short.
bool AllocatePicture(int32_t width, int32_t height, Picture& out);

}  // namespace codec
}  // namespace vesksdk
