/*
 * Implements the surface as a vector of 32-bit pixels wrapped without copying by a pixman image,
 * so pixman fills and composites write straight into pixels_. Reset remakes both together, and
 * CopyFrom reuses them when the size already matches. Draw composites a sub-image of the source
 * directly when source and destination sizes match; otherwise it scales only the visible part of
 * the destination into the reused scaled_ buffer and composites that.
 */
#include "PixelSurface.h"

#include <algorithm>
#include <cstring>
#include <memory>

#include <pixman.h>

namespace veskhost {
namespace {

using vesksdk::RenderRect;

RenderRect Intersect(const RenderRect& a, const RenderRect& b) {
  const int64_t left = std::max<int64_t>(a.left, b.left);
  const int64_t top = std::max<int64_t>(a.top, b.top);
  // In 64 bits so left + width cannot overflow int32; no overlap gives a zero rect. Example:
  // {0,0,10,10} and {5,5,10,10} give {5,5,5,5}.
  const int64_t right = std::min<int64_t>(int64_t{a.left} + a.width, int64_t{b.left} + b.width);
  const int64_t bottom = std::min<int64_t>(int64_t{a.top} + a.height, int64_t{b.top} + b.height);
  if (right <= left || bottom <= top) return {};
  return {static_cast<int32_t>(left), static_cast<int32_t>(top), static_cast<int32_t>(right - left),
          static_cast<int32_t>(bottom - top)};
}

struct ImageDeleter {
  void operator()(pixman_image_t* image) const { pixman_image_unref(image); }
};
using ImagePtr = std::unique_ptr<pixman_image_t, ImageDeleter>;

// A pixman image over `rect` of `view`: reads never leave the rect.
ImagePtr SubImage(const PixelView& view, const RenderRect& rect) {
  // Offsets to the rect's first pixel and keeps the view's stride, so the rect must already lie
  // inside the view, as Draw's clipped cut does.
  const auto* base = reinterpret_cast<const uint8_t*>(view.pixels) + static_cast<size_t>(rect.top) * view.strideBytes +
                     static_cast<size_t>(rect.left) * 4;
  // pixman takes a mutable pointer; a source image is only read.
  return ImagePtr(pixman_image_create_bits(PIXMAN_a8r8g8b8, rect.width, rect.height,
                                           reinterpret_cast<uint32_t*>(const_cast<uint8_t*>(base)),
                                           view.strideBytes));
}

}  // namespace

bool IsSurfaceSize(int32_t width, int32_t height) {
  // The area is checked in 64 bits: 16384 × 16384 passes both side checks but is 1 << 28 pixels,
  // over the cap.
  return width > 0 && height > 0 && width <= kMaxSurfaceSide && height <= kMaxSurfaceSide &&
         int64_t{width} * height <= kMaxSurfacePixels;
}

uint32_t Premultiply(uint32_t colour) {
  const uint32_t alpha = colour >> 24;
  // Rounds to nearest: 0x80FF0000 has alpha 128, so red becomes (255 × 128 + 127) / 255 = 128,
  // giving 0x80800000.
  auto channel = [alpha](uint32_t value) { return (value * alpha + 127) / 255; };
  return (alpha << 24) | (channel((colour >> 16) & 0xFF) << 16) | (channel((colour >> 8) & 0xFF) << 8) |
         channel(colour & 0xFF);
}

PixelSurface::~PixelSurface() {
  if (image_ != nullptr) pixman_image_unref(image_);
}

bool PixelSurface::Reset(int32_t width, int32_t height) {
  // Released first, so a rejected size leaves an empty surface.
  if (image_ != nullptr) pixman_image_unref(image_);
  image_ = nullptr;
  width_ = height_ = 0;
  pixels_.clear();
  if (!IsSurfaceSize(width, height)) return false;
  pixels_.assign(static_cast<size_t>(width) * height, 0u);
  width_ = width;
  height_ = height;
  // Made after the final assign because it points into pixels_; zero pixels are transparent.
  image_ = pixman_image_create_bits(PIXMAN_a8r8g8b8, width, height, pixels_.data(), StrideBytes());
  return image_ != nullptr;
}

bool PixelSurface::CopyFrom(const PixelView& source) {
  if (source.pixels == nullptr || source.strideBytes < source.width * 4) return false;
  if ((width_ != source.width || height_ != source.height) && !Reset(source.width, source.height)) return false;
  const auto* row = reinterpret_cast<const uint8_t*>(source.pixels);
  // Copied row by row because the source stride may exceed width × 4, while pixels_ is packed.
  for (int32_t y = 0; y < height_; ++y, row += source.strideBytes) {
    std::memcpy(&pixels_[static_cast<size_t>(y) * width_], row, static_cast<size_t>(width_) * 4);
  }
  return true;
}

void PixelSurface::Fill(const RenderRect& rect, uint32_t premultiplied) {
  const RenderRect clipped = Intersect(rect, {0, 0, width_, height_});
  if (clipped.IsEmpty()) return;
  // pixman_fill takes the stride in 32-bit words, which for this packed surface is width_.
  pixman_fill(pixels_.data(), width_, 32, clipped.left, clipped.top, clipped.width, clipped.height, premultiplied);
}

void PixelSurface::Blend(const RenderRect& rect, uint32_t premultiplied) {
  const RenderRect clipped = Intersect(rect, {0, 0, width_, height_});
  if (clipped.IsEmpty()) return;
  // pixman colours are premultiplied, 16 bits per channel.
  auto wide = [premultiplied](int shift) { return static_cast<uint16_t>(((premultiplied >> shift) & 0xFF) * 257); };
  const pixman_color_t colour{wide(16), wide(8), wide(0), wide(24)};
  const pixman_rectangle16_t box{static_cast<int16_t>(clipped.left), static_cast<int16_t>(clipped.top),
                                 static_cast<uint16_t>(clipped.width), static_cast<uint16_t>(clipped.height)};
  pixman_image_fill_rectangles(PIXMAN_OP_OVER, image_, &colour, 1, &box);
}

void PixelSurface::Draw(const PixelView& from, const RenderRect& source, const RenderRect& destination, bool blend) {
  if (image_ == nullptr || from.pixels == nullptr || destination.IsEmpty()) return;
  const RenderRect cut = Intersect(source, {0, 0, from.width, from.height});
  if (cut.IsEmpty()) return;
  const pixman_op_t op = blend ? PIXMAN_OP_OVER : PIXMAN_OP_SRC;
  // Sizes are compared after clipping the source, so a source partly outside from is stretched
  // over the whole destination.
  if (cut.width == destination.width && cut.height == destination.height) {
    ImagePtr sourceImage = SubImage(from, cut);
    if (!sourceImage) return;
    // pixman clips this composite to the surface, so the destination may reach past its edges.
    pixman_image_composite32(op, sourceImage.get(), nullptr, image_, 0, 0, 0, 0, destination.left, destination.top,
                             destination.width, destination.height);
    return;
  }
  // Only the part of the destination on this surface is scaled, then laid on unscaled.
  const RenderRect visible = Intersect(destination, {0, 0, width_, height_});
  if (visible.IsEmpty()) return;
  const size_t pixels = static_cast<size_t>(visible.width) * static_cast<size_t>(visible.height);
  if (scaled_.size() < pixels) scaled_.resize(pixels);
  const vesksdk::PixelView view{reinterpret_cast<const uint8_t*>(from.pixels), from.width, from.height,
                                from.strideBytes};
  // The visible part's offset inside the full scaled destination: destination {-10,0,100,50} on an
  // 80×60 surface gives visible {0,0,80,50} and window {10,0,80,50}.
  const vesksdk::PixelRect window{visible.left - destination.left, visible.top - destination.top, visible.width,
                                  visible.height};
  if (!scaler_.Scale(view, {cut.left, cut.top, cut.width, cut.height}, destination.width, destination.height, window,
                     reinterpret_cast<uint8_t*>(scaled_.data()), visible.width * 4)) {
    return;
  }
  ImagePtr scaledImage(
      pixman_image_create_bits(PIXMAN_a8r8g8b8, visible.width, visible.height, scaled_.data(), visible.width * 4));
  if (!scaledImage) return;
  pixman_image_composite32(op, scaledImage.get(), nullptr, image_, 0, 0, 0, 0, visible.left, visible.top,
                           visible.width, visible.height);
}

}  // namespace veskhost
