// A 32-bit premultiplied, top-down pixel surface (pixman a8r8g8b8: 0xAARRGGBB in
// native byte order) with the drawing the software render needs: fills and scaled,
// blended or copying draws.
//
// Scaling averages the source pixels each destination pixel covers along an axis that
// shrinks and interpolates bilinearly along one that grows (`PixelScaler`); equal sizes
// copy without filtering. pixman blends.
//
// Threads: one thread at a time.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "Platform/PixelScaler.h"
#include "vesk/composition/RenderTypes.h"

typedef union pixman_image pixman_image_t;

namespace veskhost {

// The largest surface the host makes (per side, and in pixels): bounds what a page
// or a file can make it allocate.
constexpr int32_t kMaxSurfaceSide = 16384;
constexpr int64_t kMaxSurfacePixels = int64_t{1} << 26;

// True when `width` × `height` is a surface the host makes.
bool IsSurfaceSize(int32_t width, int32_t height);
// 0xAARRGGBB (straight alpha) to premultiplied.
uint32_t Premultiply(uint32_t colour);

// Pixels that belong to someone else, described for reading.
struct PixelView {
  const uint32_t* pixels = nullptr;
  int32_t width = 0;
  int32_t height = 0;
  int32_t strideBytes = 0;
};

class PixelSurface {
 public:
  PixelSurface() = default;
  ~PixelSurface();
  PixelSurface(const PixelSurface&) = delete;
  PixelSurface& operator=(const PixelSurface&) = delete;

  // Makes the surface `width` × `height`, transparent; false (and empty) when that is
  // not a surface size.
  bool Reset(int32_t width, int32_t height);
  // Makes the surface the size of `source` and copies it.
  bool CopyFrom(const PixelView& source);

  int32_t Width() const { return width_; }
  int32_t Height() const { return height_; }
  int32_t StrideBytes() const { return width_ * 4; }
  bool IsEmpty() const { return width_ == 0 || height_ == 0; }
  const uint32_t* Pixels() const { return pixels_.data(); }
  uint32_t PixelAt(int32_t x, int32_t y) const { return pixels_[static_cast<size_t>(y) * width_ + x]; }
  PixelView View() const { return {pixels_.data(), width_, height_, StrideBytes()}; }

  // Replaces the pixels of `rect` (clipped) by the premultiplied colour.
  void Fill(const vesksdk::RenderRect& rect, uint32_t premultiplied);
  // Lays the premultiplied colour over `rect` (clipped).
  void Blend(const vesksdk::RenderRect& rect, uint32_t premultiplied);
  // Draws the `source` rect of `from` (clipped to it) scaled into `destination`:
  // blended by alpha, or replacing the destination's pixels.
  void Draw(const PixelView& from, const vesksdk::RenderRect& source, const vesksdk::RenderRect& destination,
            bool blend);

 private:
  std::vector<uint32_t> pixels_;
  int32_t width_ = 0;
  int32_t height_ = 0;
  pixman_image_t* image_ = nullptr;  // over pixels_
  vesksdk::PixelScaler scaler_;
  std::vector<uint32_t> scaled_;  // the visible part of a scaled draw
};

}  // namespace veskhost
