#include "Platform/PixelScaler.h"

#include <algorithm>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace vesksdk {
namespace {

// Weights are fractions of kOne. With 8-bit channels a column sum stays below 2^22;
// rounded to 8.7 fixed point it fits a signed 16-bit lane, so that pairs of taps
// multiply and add in one step (SSE2 `pmaddwd`), and a row sum stays below 2^31.
constexpr int32_t kWeightBits = 14;
constexpr int64_t kOne = int64_t{1} << kWeightBits;
constexpr int32_t kColumnShift = kWeightBits - 7;
constexpr int32_t kRowShift = kWeightBits + 7;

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
  EvenOut(sourceLength);
  end_ = first_.back() + taps_;
}

// Gives every output pixel the same number of taps, the largest any has, so that the
// loops over them have a fixed length: shorter lists get leading zero weights and start
// earlier (a list never has more taps than the source has pixels).
void PixelScaler::AxisTaps::EvenOut(int32_t sourceLength) {
  int32_t taps = 0;
  for (size_t i = 0; i + 1 < offset_.size(); ++i) taps = std::max(taps, static_cast<int32_t>(offset_[i + 1] - offset_[i]));
  std::vector<uint16_t> even(first_.size() * static_cast<size_t>(taps), 0);
  for (size_t i = 0; i < first_.size(); ++i) {
    const int32_t start = std::max(0, std::min(first_[i], sourceLength - taps));
    const int32_t lead = first_[i] - start;
    std::copy(weights_.begin() + offset_[i], weights_.begin() + offset_[i + 1],
              even.begin() + static_cast<ptrdiff_t>(i * taps + lead));
    first_[i] = start;
  }
  weights_.swap(even);
  offset_.clear();
  taps_ = taps;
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

// Down the columns: the weighted sum of the source rows output row y covers, in 8.7
// fixed point. One and two rows (every enlargement, and shrinking by up to 2) take
// loops the compiler vectorises; more rows add up in 32 bits first.
void PixelScaler::SumColumns(const uint8_t* origin, int32_t stride, int32_t y, size_t channels) {
  const uint16_t* weights = rows_.Weights(y);
  const uint8_t* first = origin + static_cast<size_t>(rows_.First(y)) * stride;
  uint16_t* __restrict column = column_.data();
  constexpr uint32_t kHalf = 1u << (kColumnShift - 1);
  if (rows_.Taps() == 1) {
    const uint32_t weight = weights[0];
    for (size_t k = 0; k < channels; ++k) column[k] = static_cast<uint16_t>((weight * first[k] + kHalf) >> kColumnShift);
    return;
  }
  if (rows_.Taps() == 2) {
    const uint8_t* second = first + stride;
    const uint32_t w0 = weights[0];
    const uint32_t w1 = weights[1];
    size_t k = 0;
#if defined(__SSE2__)
    // Sixteen channels at a time: the two rows' bytes interleaved, times the two weights.
    const __m128i pair = _mm_set1_epi32(static_cast<int32_t>(w0 | (w1 << 16)));
    const __m128i half = _mm_set1_epi32(static_cast<int32_t>(kHalf));
    const __m128i zero = _mm_setzero_si128();
    auto weigh = [&](__m128i interleaved) {
      return _mm_srli_epi32(_mm_add_epi32(_mm_madd_epi16(interleaved, pair), half), kColumnShift);
    };
    for (; k + 16 <= channels; k += 16) {
      const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(first + k));
      const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(second + k));
      const __m128i low = _mm_unpacklo_epi8(a, b);
      const __m128i high = _mm_unpackhi_epi8(a, b);
      const __m128i sums0 = _mm_packs_epi32(weigh(_mm_unpacklo_epi8(low, zero)), weigh(_mm_unpackhi_epi8(low, zero)));
      const __m128i sums1 = _mm_packs_epi32(weigh(_mm_unpacklo_epi8(high, zero)), weigh(_mm_unpackhi_epi8(high, zero)));
      _mm_storeu_si128(reinterpret_cast<__m128i*>(column + k), sums0);
      _mm_storeu_si128(reinterpret_cast<__m128i*>(column + k + 8), sums1);
    }
#endif
    for (; k < channels; ++k) {
      column[k] = static_cast<uint16_t>((w0 * first[k] + w1 * second[k] + kHalf) >> kColumnShift);
    }
    return;
  }
  uint32_t* __restrict sums = sums_.data();
  std::fill(sums, sums + channels, kHalf);
  for (int32_t tap = 0; tap < rows_.Taps(); ++tap) {
    const uint8_t* row = first + static_cast<size_t>(tap) * stride;
    const uint32_t weight = weights[tap];
    for (size_t k = 0; k < channels; ++k) sums[k] += weight * row[k];
  }
  for (size_t k = 0; k < channels; ++k) column[k] = static_cast<uint16_t>(sums[k] >> kColumnShift);
}

// Along the row: the weighted sum of the column sums each output pixel covers, the four
// channels at once; the tap count is a constant of the loop where it is small.
template <int32_t kTaps>
void PixelScaler::SumRowWith(const uint16_t* column, const AxisTaps& columns, int32_t firstColumn, int32_t taps,
                             uint8_t* out, int32_t width) {
  const int32_t count = kTaps > 0 ? kTaps : taps;
  for (int32_t x = 0; x < width; ++x, out += 4) {
    const uint16_t* weights = columns.Weights(x);
    const uint16_t* from = column + static_cast<size_t>(columns.First(x) - firstColumn) * 4;
#if defined(__SSE2__)
    // Two taps at a time: their four channels interleaved, times the two weights.
    __m128i sum = _mm_set1_epi32(1 << (kRowShift - 1));
    int32_t tap = 0;
    for (; tap + 1 < count; tap += 2) {
      const __m128i first = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(from + tap * 4));
      const __m128i second = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(from + tap * 4 + 4));
      const __m128i pair = _mm_set1_epi32(static_cast<int32_t>(weights[tap] | (uint32_t{weights[tap + 1]} << 16)));
      sum = _mm_add_epi32(sum, _mm_madd_epi16(_mm_unpacklo_epi16(first, second), pair));
    }
    if (tap < count) {
      const __m128i last = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(from + tap * 4));
      sum = _mm_add_epi32(sum, _mm_madd_epi16(_mm_unpacklo_epi16(last, _mm_setzero_si128()),
                                              _mm_set1_epi32(weights[tap])));
    }
    sum = _mm_srli_epi32(sum, kRowShift);
    const int32_t bytes = _mm_cvtsi128_si32(_mm_packus_epi16(_mm_packs_epi32(sum, sum), sum));
    std::memcpy(out, &bytes, 4);
#else
    uint32_t sum[4] = {1u << (kRowShift - 1), 1u << (kRowShift - 1), 1u << (kRowShift - 1), 1u << (kRowShift - 1)};
    for (int32_t tap = 0; tap < count; ++tap) {
      const uint32_t weight = weights[tap];
      for (int c = 0; c < 4; ++c) sum[c] += weight * from[tap * 4 + c];
    }
    for (int c = 0; c < 4; ++c) out[c] = static_cast<uint8_t>(sum[c] >> kRowShift);
#endif
  }
}

void PixelScaler::SumRow(uint8_t* out, int32_t width, int32_t firstColumn) const {
  switch (columns_.Taps()) {
    case 1: return SumRowWith<1>(column_.data(), columns_, firstColumn, 1, out, width);
    case 2: return SumRowWith<2>(column_.data(), columns_, firstColumn, 2, out, width);
    case 3: return SumRowWith<3>(column_.data(), columns_, firstColumn, 3, out, width);
    case 4: return SumRowWith<4>(column_.data(), columns_, firstColumn, 4, out, width);
    default: return SumRowWith<0>(column_.data(), columns_, firstColumn, columns_.Taps(), out, width);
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
    SumColumns(origin, source.stride, y, channels);
    SumRow(target + static_cast<size_t>(y) * targetStride, window.width, firstColumn);
  }
  return true;
}

}  // namespace vesksdk
