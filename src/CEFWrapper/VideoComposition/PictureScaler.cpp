/*
 * Scales a part of a picture to a requested size. When the part starts at the origin and already
 * has that size, the source view itself is returned and nothing is copied. Otherwise PixelScaler
 * writes into scratch_, and the returned view points into it.
 */
#include "VideoComposition/PictureScaler.h"

namespace vesksdk {

PixelView PictureScaler::Scale(const PixelView& source, const PixelRect& part, int32_t width, int32_t height) {
  if (source.pixels == nullptr || part.IsEmpty() || !IsAcceptablePictureSize(width, height)) return {};
  if (part.left == 0 && part.top == 0 && part.width == width && part.height == height) return source;
  const size_t bytes = size_t(width) * size_t(height) * 4;
  // The buffer only grows, so a smaller request reuses the larger allocation.
  if (scratch_.size() < bytes) scratch_.resize(bytes);
  // Premultiplied pixels average correctly channel by channel, alpha included.
  if (!scaler_.Scale(source, part, width, height, {0, 0, width, height}, scratch_.data(), width * 4)) return {};
  return {scratch_.data(), width, height, width * 4};
}

}  // namespace vesksdk
