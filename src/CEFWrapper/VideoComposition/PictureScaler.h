// Scales a part of a 32-bit premultiplied picture to a given size, for the immersive
// canvas: area averaging when shrinking, bilinear when growing (`PixelScaler`), into a
// scratch buffer that grows to the largest size asked and is reused.
//
//   PictureScaler scaler;
//   PixelView scaled = scaler.Scale(frame, {106, 0, 426, 360}, 320, 270);
//   canvas->AlphaBlend({x, y, 320, 270}, scaled, {0, 0, 320, 270});
//
// Threads: one at a time (the owner's lock).
#pragma once

#include <cstdint>
#include <vector>

#include "Platform/Picture.h"
#include "Platform/PixelScaler.h"

namespace vesksdk {

class PictureScaler {
 public:
  // `part` of `source` scaled to width x height; the view is valid until the next call.
  // An empty view when `part` does not lie inside `source` or a size is not acceptable.
  PixelView Scale(const PixelView& source, const PixelRect& part, int32_t width, int32_t height);

 private:
  PixelScaler scaler_;
  std::vector<uint8_t> scratch_;
};

}  // namespace vesksdk
