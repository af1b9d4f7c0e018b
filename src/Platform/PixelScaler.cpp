#include "Platform/PixelScaler.h"

#include <algorithm>

namespace vesksdk {
namespace {

// Weights are fractions of kOne. With 8-bit channels a column sum stays below 2^22;
// rounded to 8.8 fixed point it stays below 2^16, so a row sum stays below 2^30.
constexpr int32_t kWeightBits = 14;
constexpr int64_t kOne = int64_t{1} << kWeightBits;
constexpr int32_t kColumnShift = kWeightBits - 8;
constexpr int32_t kRowShift = kWeightBits + 8;

bool Inside(const PixelRect& rect, int64_t width, int64_t height) {
  return !rect.IsEmpty() && rect.left >= 0 && rect.top >= 0 && rect.left + int64_t{rect.width} <= width &&
         rect.top + int64_t{rect.height} <= height;
}

// Rounds numerator / denominator (both non-negative) to the nearest integer.
int64_t RoundedRatio(int64_t numerator, int64_t denominator) { return (numerator + denominator / 2) / denominator; }

}  // namespace

void PixelScaler::AxisTaps::Make(int32_t sourceLength, int32_t outputLength, int32_t windowStart,
                                 int32_t windowLength) {
  if (sourceLength == sourceLength_ && outputLength == outputLength_ && windowStart == windowStart_ &&
      windowLength == windowLength_) {
    return;
  }
  sourceLength_ = sourceLength;
  outputLength_ = outputLength;
  windowStart_ = windowStart;
  windowLength_ = windowLength;
  first_.clear();
  offset_.assign(1, 0);
  weights_.clear();
  for (int64_t i = windowStart; i < int64_t{windowStart} + windowLength; ++i) {
    if (outputLength < sourceLength) {
      AddArea(sourceLength, outputLength, i);
    } else {
      AddBilinear(sourceLength, outputLength, i);
    }
    offset_.push_back(static_cast<uint32_t>(weights_.size()));
  }
  end_ = first_.back() + Count(windowLength - 1);
}

// Output pixel i covers source [i × s, (i + 1) × s) with s = source / output. In units of
// 1 / output source pixels that is [i × source, (i + 1) × source), and source pixel j is
// [j × output, (j + 1) × output). Each weight is the covered share of the span; the
// weights are differences of rounded running totals, so they sum to exactly kOne.
void PixelScaler::AxisTaps::AddArea(int64_t sourceLength, int64_t outputLength, int64_t i) {
  const int64_t begin = i * sourceLength;
  const int64_t end = begin + sourceLength;
  const int64_t firstPixel = begin / outputLength;
  const int64_t lastPixel = (end - 1) / outputLength;
  first_.push_back(static_cast<int32_t>(firstPixel));
  int64_t before = 0;
  for (int64_t j = firstPixel; j <= lastPixel; ++j) {
    const int64_t coveredEnd = std::min(end, (j + 1) * outputLength) - begin;
    const int64_t total = RoundedRatio(coveredEnd * kOne, sourceLength);
    weights_.push_back(static_cast<uint16_t>(total - before));
    before = total;
  }
}

// The centre of output pixel i lies at source x = (i + ½) × s − ½, that is
// ((2i + 1) × source − output) / (2 × output); it blends the two source pixels around
// it, and repeats the edge pixels beyond the first and last centre.
void PixelScaler::AxisTaps::AddBilinear(int64_t sourceLength, int64_t outputLength, int64_t i) {
  const int64_t numerator = (2 * i + 1) * sourceLength - outputLength;
  const int64_t denominator = 2 * outputLength;
  int64_t pixel = 0;
  int64_t next = 0;
  if (numerator > 0) {
    pixel = numerator / denominator;
    next = RoundedRatio((numerator % denominator) * kOne, denominator);
  }
  if (pixel >= sourceLength - 1) {
    pixel = sourceLength - 1;
    next = 0;
  }
  first_.push_back(static_cast<int32_t>(pixel));
  if (next == 0) {
    weights_.push_back(static_cast<uint16_t>(kOne));
  } else if (next == kOne) {
    first_.back() = static_cast<int32_t>(pixel + 1);
    weights_.push_back(static_cast<uint16_t>(kOne));
  } else {
    weights_.push_back(static_cast<uint16_t>(kOne - next));
    weights_.push_back(static_cast<uint16_t>(next));
  }
}

bool PixelScaler::Scale(const PixelView& source, const PixelRect& part, int32_t width, int32_t height,
                        const PixelRect& window, uint8_t* target, int32_t targetStride) {
  if (source.pixels == nullptr || target == nullptr || width <= 0 || height <= 0) return false;
  if (!Inside(part, source.width, source.height) || !Inside(window, width, height)) return false;
  if (!IsAcceptablePictureSize(window.width, window.height) || targetStride < window.width * 4) return false;

  columns_.Make(part.width, width, window.left, window.width);
  rows_.Make(part.height, height, window.top, window.height);
  const int32_t firstColumn = columns_.First(0);
  const size_t channels = static_cast<size_t>(columns_.End() - firstColumn) * 4;
  sums_.resize(channels);
  column_.resize(channels);
  const uint8_t* origin = source.pixels + static_cast<size_t>(part.top) * source.stride +
                          static_cast<size_t>(part.left + firstColumn) * 4;

  for (int32_t y = 0; y < window.height; ++y) {
    // Down the columns: the weighted sum of the source rows this output row covers.
    std::fill(sums_.begin(), sums_.end(), 0u);
    const uint16_t* rowWeights = rows_.Weights(y);
    for (int32_t tap = 0; tap < rows_.Count(y); ++tap) {
      const uint8_t* row = origin + static_cast<size_t>(rows_.First(y) + tap) * source.stride;
      const uint32_t weight = rowWeights[tap];
      for (size_t k = 0; k < channels; ++k) sums_[k] += weight * row[k];
    }
    for (size_t k = 0; k < channels; ++k) {
      column_[k] = static_cast<uint16_t>((sums_[k] + (1u << (kColumnShift - 1))) >> kColumnShift);
    }
    // Along the row: the weighted sum of the column sums each output pixel covers.
    uint8_t* out = target + static_cast<size_t>(y) * targetStride;
    for (int32_t x = 0; x < window.width; ++x, out += 4) {
      const uint16_t* columnWeights = columns_.Weights(x);
      const uint16_t* from = column_.data() + static_cast<size_t>(columns_.First(x) - firstColumn) * 4;
      uint32_t b = 0, g = 0, r = 0, a = 0;
      for (int32_t tap = 0; tap < columns_.Count(x); ++tap, from += 4) {
        const uint32_t weight = columnWeights[tap];
        b += weight * from[0];
        g += weight * from[1];
        r += weight * from[2];
        a += weight * from[3];
      }
      constexpr uint32_t kHalf = 1u << (kRowShift - 1);
      out[0] = static_cast<uint8_t>((b + kHalf) >> kRowShift);
      out[1] = static_cast<uint8_t>((g + kHalf) >> kRowShift);
      out[2] = static_cast<uint8_t>((r + kHalf) >> kRowShift);
      out[3] = static_cast<uint8_t>((a + kHalf) >> kRowShift);
    }
  }
  return true;
}

}  // namespace vesksdk
