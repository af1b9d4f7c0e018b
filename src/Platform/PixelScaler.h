// Scales 32-bit premultiplied pixels (the layout of Picture.h). Each axis is filtered
// on its own:
// - an axis that shrinks averages the source pixels each output pixel covers, each
//   weighted by how much of it is covered (an area filter: fine detail such as small
//   text becomes its average instead of shimmering, at any ratio);
// - an axis that grows interpolates bilinearly between pixel centres (edges repeat);
// - an axis that keeps its size copies.
//
//   PixelScaler scaler;
//   std::vector<uint8_t> out(320 * 180 * 4);
//   scaler.Scale(PixelView::Of(frame), {0, 0, 1280, 720}, 320, 180, {0, 0, 320, 180}, out.data(), 320 * 4);
//
// Only the `window` of the scaled picture is computed, so a draw clipped to a small part
// of a huge destination costs what the part costs. Weights are fixed point, made once
// per pair of sizes and window, and kept with the row buffers for the next call, so a
// stream of equal frames computes them once.
//
// Threads: one at a time.
#pragma once

#include <cstdint>
#include <vector>

#include "Platform/Picture.h"

namespace vesksdk {

class PixelScaler {
 public:
  // Writes the `window` of `part` of `source` scaled to width × height into `target`,
  // rows `targetStride` bytes apart. False, writing nothing, when `part` is empty or not
  // inside `source`, a size is not positive, or `window` is empty, not inside
  // (0, 0, width, height) or larger than a picture this layer makes.
  bool Scale(const PixelView& source, const PixelRect& part, int32_t width, int32_t height, const PixelRect& window,
             uint8_t* target, int32_t targetStride);

 private:
  // The taps of one axis: for each output pixel of the window, the first source pixel
  // it reads, how many it reads and their weights (summing to exactly kOne).
  class AxisTaps {
   public:
    void Make(int32_t sourceLength, int32_t outputLength, int32_t windowStart, int32_t windowLength);
    int32_t First(int32_t i) const { return first_[i]; }
    int32_t Count(int32_t i) const { return static_cast<int32_t>(offset_[i + 1] - offset_[i]); }
    const uint16_t* Weights(int32_t i) const { return weights_.data() + offset_[i]; }
    // Source pixels the window reads: [First(0), End()).
    int32_t End() const { return end_; }

   private:
    void AddArea(int64_t sourceLength, int64_t outputLength, int64_t i);
    void AddBilinear(int64_t sourceLength, int64_t outputLength, int64_t i);

    int32_t sourceLength_ = 0;
    int32_t outputLength_ = 0;
    int32_t windowStart_ = 0;
    int32_t windowLength_ = 0;
    int32_t end_ = 0;
    std::vector<int32_t> first_;
    std::vector<uint32_t> offset_;
    std::vector<uint16_t> weights_;
  };

  AxisTaps columns_;
  AxisTaps rows_;
  std::vector<uint32_t> sums_;    // one row of column sums, 4 channels per source pixel
  std::vector<uint16_t> column_;  // the same rounded to 8.8 fixed point
};

}  // namespace vesksdk
