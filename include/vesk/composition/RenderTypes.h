// Geometry shared by the composition interfaces. Rects are (left, top, width, height)
// in signed window pixels; colours are 32-bit 0xAARRGGBB, not premultiplied.
#pragma once

#include <cstdint>

namespace vesksdk {

struct RenderRect {
  int32_t left = 0;
  int32_t top = 0;
  int32_t width = 0;
  int32_t height = 0;

  // A rect with a zero (or negative) side covers no pixel.
  bool IsEmpty() const { return width <= 0 || height <= 0; }
  bool operator==(const RenderRect& other) const {
    return left == other.left && top == other.top && width == other.width && height == other.height;
  }
  bool operator!=(const RenderRect& other) const { return !(*this == other); }
};

struct RenderPoint {
  int32_t x = 0;
  int32_t y = 0;
};

}  // namespace vesksdk
