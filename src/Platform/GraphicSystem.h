// Picture decoding and encoding, and watermark text rendering, into the pixel layout of
// Picture.h.
//
//   Picture picture;
//   if (GraphicSystem::DecodeFile("/path/background.jpg", picture)) {
//     surface->Create(picture.width, picture.height); ...
//   }
//
// Guarantees:
// - Decoders accept PNG, JPEG and uncompressed 24/32-bit BMP, recognised by their leading
//   bytes. Broken, truncated or oversized data (see kMaxPictureSide) gives false, an empty
//   picture and a log line; nothing throws and no allocation depends on a size not yet checked.
// - `out` is left empty on every failure, so a caller that ignores the result sees 0 x 0.
// - Every function may be called from any thread.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "Platform/Picture.h"

namespace vesksdk {

// How watermark text is drawn.
struct WatermarkStyle {
  std::string fontName;       // family name; unknown families fall back to the sans-serif one
  double fontSizePt = 16.0;   // points at 96 dpi; clamped to 1..512
  double angleDegrees = 0.0;  // rotation, clockwise on screen
  uint32_t colour = 0;        // 0xRRGGBB (higher bits ignored)
  uint8_t transparency = 255; // alpha of the fill: 0 invisible .. 255 opaque
};

class GraphicSystem {
 public:
  GraphicSystem() = delete;

  // Files larger than this are refused before they are read: an encoded picture of the largest
  // accepted size is far smaller.
  static constexpr size_t kMaxEncodedBytes = 256u * 1024 * 1024;

  static bool DecodeFile(const std::string& path, Picture& out);
  static bool DecodeMemory(const uint8_t* bytes, size_t size, Picture& out);

  // Encodes `picture` (any stride) as BMP (32-bit, top-down, alpha kept) or PNG (RGBA). JPEG
  // is read only.
  static bool Encode(const PixelView& picture, ImageFormat format, std::vector<uint8_t>& out);

  // Renders `text` as an anti-aliased outline (filled with the colour at the transparency,
  // stroked with a 1-pixel pen of the same colour) rotated by the style's angle, into a picture
  // just large enough to hold the whole rotated text. Empty text gives an empty picture.
  static Picture RenderWatermarkText(const std::string& text, const WatermarkStyle& style);
};

}  // namespace vesksdk
