/*
 * Replaces pixels near a key colour with a background, working on three BGRA32 images of equal
 * size. The constructor splits the key into its channels and fills two 256-entry weight tables,
 * one for a hard cut and one for a soft edge. Each table is indexed by a pixel's largest channel
 * distance from the key. Process checks all three images, picks a table by hardSample and hands
 * each row to KeyRow, which copies, substitutes or mixes each pixel by its weight.
 */
#include "ChromaKeyProcess.h"

#include <algorithm>
#include <cstdlib>

namespace vesksdk {
namespace {

// Weights are in 256ths, so Mix can divide by shifting right 8 bits.
constexpr uint32_t kFullWeight = 256;

bool IsUsable(const KVEImage& image) {
  // The width is widened to 64 bits before multiplying by 4, so the product cannot overflow while
  // the check makes sure each row holds width pixels.
  return image.data != nullptr && image.width > 0 && image.height > 0 &&
         static_cast<int64_t>(image.stride) >= static_cast<int64_t>(image.width) * 4;
}

bool IsBgra32(const KVEImage& image) {
  return image.pixelFormat == kKVEPixelBGRA32 && image.bytesPerPixel == 4;
}

bool SameSize(const KVEImage& a, const KVEImage& b) { return a.width == b.width && a.height == b.height; }

// weight 0 gives `under`, kFullWeight gives `over`; premultiplied pixels mix linearly.
inline uint32_t Mix(uint32_t over, uint32_t under, uint32_t weight) {
  const uint32_t rest = kFullWeight - weight;
  // Red and blue share a word in separate 16-bit lanes; 255*weight + 255*rest is at most 65280, so
  // no lane carries into the next. Example: red 200 over 100 at weight 128 gives (25600+12800)>>8
  // = 150.
  const uint32_t redBlue = (((over & 0x00FF00FFu) * weight + (under & 0x00FF00FFu) * rest) >> 8) & 0x00FF00FFu;
  // Alpha and green are shifted down first, so after the multiply each result's high byte already
  // sits in its final place and the mask alone keeps it.
  const uint32_t alphaGreen = (((over >> 8) & 0x00FF00FFu) * weight + ((under >> 8) & 0x00FF00FFu) * rest) & 0xFF00FF00u;
  return redBlue | alphaGreen;
}

}  // namespace

// Up to the tolerance a pixel is background; a hard cut makes everything beyond it
// participant, a soft edge ramps the weight up over the next `tolerance` steps.
ChromaKeyProcess::ChromaKeyProcess(uint32_t keyColor, int32_t tolerance)
    : keyRed_(static_cast<int32_t>((keyColor >> 16) & 0xFF)),
      keyGreen_(static_cast<int32_t>((keyColor >> 8) & 0xFF)),
      keyBlue_(static_cast<int32_t>(keyColor & 0xFF)) {
  // With band 0 the check past >= band runs before the division, so distance 0 maps to background
  // and every other distance to participant, with no division by zero. Example, band 40: distance
  // 40 gives 0 in both tables; distance 60 gives past 20, hard 256, soft 20*256/40 = 128.
  const int32_t band = std::clamp(tolerance, 0, 255);
  for (int32_t distance = 0; distance < 256; ++distance) {
    const int32_t past = distance - band;
    hardWeights_[distance] = past > 0 ? kFullWeight : 0;
    softWeights_[distance] =
        past <= 0 ? 0 : past >= band ? kFullWeight : static_cast<uint16_t>(past * int32_t{kFullWeight} / band);
  }
}

int32_t ChromaKeyProcess::Process(const KVEImageProcessParams& params) {
  const KVEImage& input = params.input;
  const KVEImage& background = params.background;
  const KVEImage& output = params.output;
  if (!IsUsable(input) || !IsUsable(background) || !IsUsable(output)) return kKVEInvalidArgument;
  if (!IsBgra32(input) || !IsBgra32(background) || !IsBgra32(output)) return kKVEUnsupportedFormat;
  if (!SameSize(input, background) || !SameSize(input, output)) return kKVESizeMismatch;

  // A nonzero hardSample selects the hard cut.
  const WeightTable& weights = params.hardSample != 0 ? hardWeights_ : softWeights_;
  for (int32_t y = 0; y < input.height; ++y) {
    // Rows are stepped by each image's own stride, so padding bytes at row ends are skipped;
    // input.width is used for all three because the sizes were checked as equal.
    KeyRow(reinterpret_cast<const uint32_t*>(input.data + static_cast<size_t>(y) * input.stride),
           reinterpret_cast<const uint32_t*>(background.data + static_cast<size_t>(y) * background.stride),
           reinterpret_cast<uint32_t*>(output.data + static_cast<size_t>(y) * output.stride), input.width, weights);
  }
  return kKVESuccess;
}

// Most pixels are plainly key or plainly participant: those are copied, only the
// edge band is mixed.
void ChromaKeyProcess::KeyRow(const uint32_t* input, const uint32_t* background, uint32_t* output, int32_t width,
                              const WeightTable& weights) const {
  for (int32_t x = 0; x < width; ++x) {
    const uint32_t pixel = input[x];
    const int32_t red = static_cast<int32_t>((pixel >> 16) & 0xFF);
    const int32_t green = static_cast<int32_t>((pixel >> 8) & 0xFF);
    const int32_t blue = static_cast<int32_t>(pixel & 0xFF);
    // The largest channel difference is always 0..255, a valid table index; alpha plays no part in
    // the distance.
    const int32_t distance =
        std::max(std::abs(red - keyRed_), std::max(std::abs(green - keyGreen_), std::abs(blue - keyBlue_)));
    const uint32_t weight = weights[distance];
    // Full weight keeps the input pixel unchanged and zero takes the background, so Mix runs only
    // for pixels inside the edge band.
    output[x] = weight == kFullWeight ? pixel : weight == 0 ? background[x] : Mix(pixel, background[x], weight);
  }
}

}  // namespace vesksdk
