// Geometry shared by the composition interfaces. Rects are (left, top, width, height)
// in signed window pixels; colours are 32-bit 0xAARRGGBB, not premultiplied.
#pragma once

#include <algorithm>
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

// The part of the rect (left, top, width, height) that lies inside `bounds`, or an
// empty rect (all zero). The rect comes in 64 bits, so that sums and differences of
// 32-bit coordinates (a right edge, a margin) are computed without overflow; the part
// inside `bounds` always fits 32 bits again.
inline RenderRect ClipRect(int64_t left, int64_t top, int64_t width, int64_t height, const RenderRect& bounds) {
  const int64_t clippedLeft = std::max<int64_t>(left, bounds.left);
  const int64_t clippedTop = std::max<int64_t>(top, bounds.top);
  const int64_t right = std::min<int64_t>(left + width, int64_t{bounds.left} + bounds.width);
  const int64_t bottom = std::min<int64_t>(top + height, int64_t{bounds.top} + bounds.height);
  if (right <= clippedLeft || bottom <= clippedTop) return {};
  return {static_cast<int32_t>(clippedLeft), static_cast<int32_t>(clippedTop),
          static_cast<int32_t>(right - clippedLeft), static_cast<int32_t>(bottom - clippedTop)};
}

struct RenderPoint {
  int32_t x = 0;
  int32_t y = 0;
};

}  // namespace vesksdk
