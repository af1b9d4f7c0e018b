// Pictures as the graphics layer hands them around.
//
// Pixel layout, everywhere in this layer: one native-endian 0xAARRGGBB word per pixel (bytes
// B, G, R, A in memory), colour premultiplied by alpha, rows top-down, stride width * 4. That
// is the layout of the composition's memory surfaces, so a decoded picture can be copied or
// blended into one without conversion.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace vesksdk {

// Left, top, width, height in pixels.
struct PixelRect {
  int32_t left = 0;
  int32_t top = 0;
  int32_t width = 0;
  int32_t height = 0;

  bool IsEmpty() const { return width <= 0 || height <= 0; }
  bool operator==(const PixelRect& other) const {
    return left == other.left && top == other.top && width == other.width && height == other.height;
  }
};

// Largest picture the layer makes or decodes. A side of 16384 is the largest texture common
// graphics cards take; 40 million pixels (160 MiB) holds an 8K UHD frame (33 million) with room
// to spare. Anything declared larger is refused before a byte is allocated, so a hostile header
// cannot make the process reserve gigabytes.
constexpr int32_t kMaxPictureSide = 16384;
constexpr int64_t kMaxPicturePixels = 40'000'000;

// True when width x height is a picture this layer accepts (both sides positive, within the caps).
inline bool IsAcceptablePictureSize(int64_t width, int64_t height) {
  return width > 0 && height > 0 && width <= kMaxPictureSide && height <= kMaxPictureSide &&
         width * height <= kMaxPicturePixels;
}

// An owned picture. Empty (0 x 0, no pixels) when nothing could be made.
struct Picture {
  int32_t width = 0;
  int32_t height = 0;
  std::vector<uint8_t> pixels;  // width * height * 4 bytes

  bool IsEmpty() const { return pixels.empty(); }
  void Clear() {
    width = 0;
    height = 0;
    pixels.clear();
  }
};

// Borrowed pixels in the layout above, with a stride of at least width * 4.
struct PixelView {
  const uint8_t* pixels = nullptr;
  int32_t width = 0;
  int32_t height = 0;
  int32_t stride = 0;

  static PixelView Of(const Picture& picture) {
    return {picture.pixels.data(), picture.width, picture.height, picture.width * 4};
  }
};

// Encoded picture formats the layer reads and writes.
enum class ImageFormat { kBmp, kPng, kJpeg };

}  // namespace vesksdk
