/*
 * Converts 4-byte B, G, R, A pixels between straight and premultiplied alpha, and allocates
 * picture buffers. Premultiply works in place on packed pixels. Unpremultiply reads rows of any
 * stride and writes packed rows.
 */
#include <new>

#include <glog/logging.h>

#include "Platform/linux/PictureCodec.h"

namespace vesksdk {
namespace codec {

void Premultiply(uint8_t* pixels, size_t pixelCount) {
  for (size_t i = 0; i < pixelCount; ++i, pixels += 4) {
    const uint32_t alpha = pixels[3];
    // Opaque pixels stay as they are. Other channels are rounded: 200 at alpha 128 gives (25600 +
    // 127) / 255 = 100.
    if (alpha == 255) continue;
    for (int c = 0; c < 3; ++c) pixels[c] = static_cast<uint8_t>((pixels[c] * alpha + 127) / 255);
  }
}

void Unpremultiply(const PixelView& picture, std::vector<uint8_t>& straight) {
  const size_t rowBytes = static_cast<size_t>(picture.width) * 4;
  straight.resize(rowBytes * static_cast<size_t>(picture.height));
  for (int32_t y = 0; y < picture.height; ++y) {
    const uint8_t* source = picture.pixels + static_cast<size_t>(y) * picture.stride;
    uint8_t* target = straight.data() + y * rowBytes;
    for (int32_t x = 0; x < picture.width; ++x, source += 4, target += 4) {
      const uint32_t alpha = source[3];
      target[3] = source[3];
      for (int c = 0; c < 3; ++c) {
        if (alpha == 255) {
          target[c] = source[c];
        } else if (alpha == 0) {
          // With alpha 0 no colour can be recovered, so the channel becomes 0.
          target[c] = 0;
        } else {
          // Dividing with rounding: 100 at alpha 128 gives (25500 + 64) / 128 = 199. A channel
          // larger than its alpha would exceed 255, hence the clamp.
          const uint32_t value = (source[c] * 255u + alpha / 2) / alpha;
          target[c] = static_cast<uint8_t>(value > 255 ? 255 : value);
        }
      }
    }
  }
}

bool AllocatePicture(int32_t width, int32_t height, Picture& out) {
  // Clearing first means a failed allocation leaves `out` empty. The size is multiplied in size_t
  // rather than int32_t.
  out.Clear();
  try {
    out.pixels.resize(static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
  } catch (const std::bad_alloc&) {
    LOG(INFO) << "picture allocation failed, width:" << width << ", height:" << height;
    out.Clear();
    return false;
  }
  out.width = width;
  out.height = height;
  return true;
}

}  // namespace codec
}  // namespace vesksdk
