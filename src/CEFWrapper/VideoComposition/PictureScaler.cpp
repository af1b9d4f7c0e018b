#include "VideoComposition/PictureScaler.h"

#include <libyuv/scale_argb.h>

namespace vesksdk {

PixelView PictureScaler::Scale(const PixelView& source, const PixelRect& part, int32_t width, int32_t height) {
  if (source.pixels == nullptr || part.IsEmpty() || !IsAcceptablePictureSize(width, height)) return {};
  if (part.left == 0 && part.top == 0 && part.width == width && part.height == height) return source;
  const size_t bytes = size_t(width) * size_t(height) * 4;
  if (scratch_.size() < bytes) scratch_.resize(bytes);
  const uint8_t* origin = source.pixels + size_t(part.top) * size_t(source.stride) + size_t(part.left) * 4;
  // Premultiplied pixels average correctly channel by channel, alpha included.
  libyuv::ARGBScale(origin, source.stride, part.width, part.height, scratch_.data(), width * 4, width, height,
                    libyuv::kFilterBox);
  return {scratch_.data(), width, height, width * 4};
}

}  // namespace vesksdk
