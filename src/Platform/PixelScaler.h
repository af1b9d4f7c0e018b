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
  // it reads and the weights of the pixels from there on (summing to exactly kOne).
  // Every output pixel has the same number of taps.
  class AxisTaps {
   public:
    void Make(int32_t sourceLength, int32_t outputLength, int32_t windowStart, int32_t windowLength);
    int32_t First(int32_t i) const { return first_[i]; }
    int32_t Taps() const { return taps_; }
    const uint16_t* Weights(int32_t i) const { return weights_.data() + static_cast<size_t>(i) * taps_; }
    // Source pixels the window reads: [First(0), End()).
    int32_t End() const { return end_; }

   private:
    void AddArea(int64_t sourceLength, int64_t outputLength, int64_t i);
    void AddBilinear(int64_t sourceLength, int64_t outputLength, int64_t i);
    void EvenOut(int32_t sourceLength);

    int32_t sourceLength_ = 0;
    int32_t outputLength_ = 0;
    int32_t windowStart_ = 0;
    int32_t windowLength_ = 0;
    int32_t taps_ = 0;
    int32_t end_ = 0;
    std::vector<int32_t> first_;
    std::vector<uint32_t> offset_;  // while making: where each pixel's weights start
    std::vector<uint16_t> weights_;
  };

  void SumColumns(const uint8_t* origin, int32_t stride, int32_t y, size_t channels);
  void SumRow(uint8_t* out, int32_t width, int32_t firstColumn) const;
  // SumRow for kTaps taps per pixel (0: `taps`, known only at run time).
  template <int32_t kTaps>
  static void SumRowWith(const uint16_t* column, const AxisTaps& columns, int32_t firstColumn, int32_t taps,
                         uint8_t* out, int32_t width);

  AxisTaps columns_;
  AxisTaps rows_;
  std::vector<uint32_t> sums_;    // column sums over more than two rows, 4 channels per source pixel
  std::vector<uint16_t> column_;  // the column sums of the current output row, 8.8 fixed point
};

}  // namespace vesksdk
