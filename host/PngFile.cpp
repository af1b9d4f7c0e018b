/*
 * Saves and loads PNG files of 32-bit premultiplied pixels through libpng's simplified API, which
 * stores straight alpha. WritePng undoes premultiplication while packing the view's rows into one
 * buffer, then writes that buffer. ReadPng checks the header's size before it allocates, decodes,
 * then premultiplies each pixel and copies the result into the surface. Both put libpng's own
 * message in `error` when the library fails.
 */
#include "PngFile.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include <png.h>

namespace veskhost {
namespace {

// Reverses premultiplication with rounding: for alpha 128 and a stored channel of 64, (64·255 +
// 64) / 128 = 128. Alpha 0 yields an all-zero pixel, and the min clamps to 255 any channel that
// exceeds its alpha.
uint32_t Unpremultiply(uint32_t pixel) {
  const uint32_t alpha = pixel >> 24;
  if (alpha == 0) return 0;
  if (alpha == 255) return pixel;
  auto channel = [alpha](uint32_t value) { return std::min<uint32_t>(255, (value * 255 + alpha / 2) / alpha); };
  return (alpha << 24) | (channel((pixel >> 16) & 0xFF) << 16) | (channel((pixel >> 8) & 0xFF) << 8) |
         channel(pixel & 0xFF);
}

// Bytes B, G, R, A in memory: a native 0xAARRGGBB pixel on a little-endian machine.
constexpr png_uint_32 kNativeFormat = PNG_FORMAT_BGRA;

}  // namespace

bool WritePng(const std::string& path, const PixelView& pixels, std::string& error) {
  if (pixels.pixels == nullptr || !IsSurfaceSize(pixels.width, pixels.height)) {
    error = "nothing to write";
    return false;
  }
  std::vector<uint32_t> straight(static_cast<size_t>(pixels.width) * pixels.height);
  const auto* row = reinterpret_cast<const uint8_t*>(pixels.pixels);
  // Steps by strideBytes so padded source rows are read correctly. The output is packed at width
  // pixels per row, which matches the row stride of 0 passed to libpng.
  for (int32_t y = 0; y < pixels.height; ++y, row += pixels.strideBytes) {
    const auto* source = reinterpret_cast<const uint32_t*>(row);
    for (int32_t x = 0; x < pixels.width; ++x) straight[static_cast<size_t>(y) * pixels.width + x] = Unpremultiply(source[x]);
  }
  png_image image;
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  image.width = static_cast<png_uint_32>(pixels.width);
  image.height = static_cast<png_uint_32>(pixels.height);
  image.format = kNativeFormat;
  if (!png_image_write_to_file(&image, path.c_str(), 0, straight.data(), 0, nullptr)) {
    error = image.message;
    return false;
  }
  return true;
}

bool ReadPng(const std::string& path, PixelSurface& surface, std::string& error) {
  png_image image;
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&image, path.c_str())) {
    error = image.message;
    return false;
  }
  // Clamping before the cast stops a side beyond the int32 range from wrapping to a negative value
  // ahead of the size check. The check runs before the buffer is allocated.
  if (!IsSurfaceSize(static_cast<int32_t>(std::min<png_uint_32>(image.width, kMaxSurfaceSide + 1)),
                     static_cast<int32_t>(std::min<png_uint_32>(image.height, kMaxSurfaceSide + 1)))) {
    png_image_free(&image);
    error = "picture too large";
    return false;
  }
  image.format = kNativeFormat;
  std::vector<uint32_t> straight(static_cast<size_t>(image.width) * image.height);
  if (!png_image_finish_read(&image, nullptr, straight.data(), 0, nullptr)) {
    error = image.message;
    return false;
  }
  for (uint32_t& pixel : straight) pixel = Premultiply(pixel);
  const int32_t width = static_cast<int32_t>(image.width);
  return surface.CopyFrom({straight.data(), width, static_cast<int32_t>(image.height), width * 4});
}

}  // namespace veskhost
