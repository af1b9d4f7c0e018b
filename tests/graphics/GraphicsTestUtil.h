// Small helpers for pixel checks on tiny pictures.
#pragma once

#include <cstdint>
#include <cstring>

#include "Platform/MemoryDC.h"
#include "Platform/Picture.h"

namespace vesktest {

// The 0xAARRGGBB word of pixel (x, y) of tightly packed 32-bit pixels.
inline uint32_t PixelAt(const uint8_t* pixels, int32_t width, int32_t x, int32_t y) {
  uint32_t value = 0;
  std::memcpy(&value, pixels + (static_cast<size_t>(y) * width + x) * 4, 4);
  return value;
}
inline uint32_t PixelAt(const vesksdk::Picture& picture, int32_t x, int32_t y) {
  return PixelAt(picture.pixels.data(), picture.width, x, y);
}
inline uint32_t PixelAt(const vesksdk::IMemoryDC& dc, int32_t x, int32_t y) {
  return PixelAt(dc.GetPixels(), dc.GetWidth(), x, y);
}

// A width x height picture whose pixel (x, y) is `colour(x, y)` (premultiplied words).
template <typename ColourOf>
vesksdk::Picture MakePicture(int32_t width, int32_t height, ColourOf colour) {
  vesksdk::Picture picture;
  picture.width = width;
  picture.height = height;
  picture.pixels.resize(static_cast<size_t>(width) * height * 4);
  for (int32_t y = 0; y < height; ++y) {
    for (int32_t x = 0; x < width; ++x) {
      const uint32_t value = colour(x, y);
      std::memcpy(picture.pixels.data() + (static_cast<size_t>(y) * width + x) * 4, &value, 4);
    }
  }
  return picture;
}

inline vesksdk::Picture Solid(int32_t width, int32_t height, uint32_t colour) {
  return MakePicture(width, height, [colour](int32_t, int32_t) { return colour; });
}

}  // namespace vesktest
