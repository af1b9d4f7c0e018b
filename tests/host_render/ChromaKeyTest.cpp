/*
 * Checks the chroma-key image process: an input pixel near the key colour is replaced by the
 * background patch pixel at the same place, pixels far from it are kept, and those in between are
 * blended. Tests wrap vectors of 32-bit pixels as images, build a process from a config and
 * compare output pixels, covering padded rows, in-place use, refused arguments and refused
 * configs.
 */
#include <gtest/gtest.h>

#include "../support/Pixels.h"
#include "vesk/AVVeskModule.h"

namespace vesksdk {
namespace {

using vesktest::ChannelDistance;
using vesktest::Solid;

constexpr uint32_t kKey = 0xFF00FF00;
constexpr uint32_t kPatch = 0xFF204080;
constexpr uint32_t kSkin = 0xFFE0A080;

// Releases the process through DeleteKVEImageProcess rather than delete.
struct ProcessDeleter {
  void operator()(IKVEImageProcess* process) const { DeleteKVEImageProcess(process); }
};
using ProcessPtr = std::unique_ptr<IKVEImageProcess, ProcessDeleter>;

// Points at the vector's storage without copying, so the vector must outlive the image; stride is
// 4 bytes per pixel with no padding, and other fields keep their defaults.
KVEImage ImageOf(std::vector<uint32_t>& pixels, int width, int height) {
  KVEImage image;
  image.data = reinterpret_cast<uint8_t*>(pixels.data());
  image.width = width;
  image.height = height;
  image.stride = width * 4;
  return image;
}

class ChromaKeyTest : public testing::Test {
 protected:
  // Cuts a 1 × 1 picture of `pixel` over the patch; the result pixel.
  uint32_t Cut(uint32_t pixel, int32_t hardSample = 0) {
    std::vector<uint32_t> input{pixel};
    std::vector<uint32_t> output{0};
    KVEImageProcessParams params{ImageOf(input, 1, 1), ImageOf(patch_, 1, 1), hardSample, ImageOf(output, 1, 1)};
    EXPECT_EQ(process_->Process(params), kKVESuccess);
    return output[0];
  }

  KVEImageProcessConfig config_;  // key 0xFF00FF00, tolerance 20
  // Declared after config_, so config_ is built first and can be passed here.
  ProcessPtr process_{CreateKVEImageProcess(&config_)};
  std::vector<uint32_t> patch_{kPatch};
};

TEST_F(ChromaKeyTest, KeyGreenShowsThePatchAndTheParticipantStays) {
  ASSERT_TRUE(process_);
  EXPECT_EQ(Cut(kKey), kPatch);
  EXPECT_EQ(Cut(kSkin), kSkin);
}

struct EdgeCase {
  const char* name;
  uint32_t pixel;
  int32_t hardSample;
  uint32_t expected;
};

class ChromaKeyEdgeTest : public ChromaKeyTest, public testing::WithParamInterface<EdgeCase> {};

// Distances are the largest channel difference from the key: up to 20 is background,
// from 40 on the participant, in between a blend; a hard cut has no blend.
TEST_P(ChromaKeyEdgeTest, PixelsNearTheKey) {
  // A difference of 1 per channel absorbs rounding in the blend.
  EXPECT_LE(ChannelDistance(Cut(GetParam().pixel, GetParam().hardSample), GetParam().expected), 1);
}

// Example: 0xFF1EFF00 differs from the key by 0x1E = 30 in one channel, halfway between 20 and 40,
// so each channel averages with the patch: 0x1E and 0x20 give 0x1F, 0xFF and 0x40 give 0x9F, 0x00
// and 0x80 give 0x40, making 0xFF1F9F40. The noisy key's largest difference is 0xFF − 0xF0 = 15.
INSTANTIATE_TEST_SUITE_P(
    Cases, ChromaKeyEdgeTest,
    testing::Values(EdgeCase{"noisy_key_is_background", 0xFF0AF00C, 0, kPatch},
                    EdgeCase{"at_tolerance_is_background", 0xFF14EB00, 0, kPatch},
                    EdgeCase{"beyond_band_is_participant", 0xFF28FF00, 0, 0xFF28FF00},
                    // distance 30: half participant, half patch
                    EdgeCase{"inside_band_blends", 0xFF1EFF00, 0, 0xFF1F9F40},
                    EdgeCase{"hard_cut_inside_band_is_participant", 0xFF1EFF00, 1, 0xFF1EFF00},
                    EdgeCase{"hard_cut_at_tolerance_is_background", 0xFF14FF00, 1, kPatch}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ChromaKeyTest, WorksInPlaceOverRowsWithPadding) {
  // 2 × 2 pixels in rows of 3: the padding column is never touched.
  std::vector<uint32_t> picture{kKey, kSkin, 0xDEADBEEF, kSkin, kKey, 0xDEADBEEF};
  std::vector<uint32_t> patch = Solid(2, 2, kPatch);
  KVEImage image = ImageOf(picture, 2, 2);
  // 12 bytes per row is 3 pixels, so each row's third pixel is padding; the same image as input
  // and output makes the cut in place.
  image.stride = 12;
  KVEImageProcessParams params{image, ImageOf(patch, 2, 2), 0, image};
  ASSERT_EQ(process_->Process(params), kKVESuccess);
  EXPECT_EQ(picture, (std::vector<uint32_t>{kPatch, kSkin, 0xDEADBEEF, kSkin, kPatch, 0xDEADBEEF}));
}

TEST_F(ChromaKeyTest, RefusesBadImagesAndLeavesTheOutput) {
  std::vector<uint32_t> input = Solid(2, 2, kKey);
  std::vector<uint32_t> patch = Solid(2, 2, kPatch);
  std::vector<uint32_t> small = Solid(1, 2, kPatch);
  std::vector<uint32_t> output = Solid(2, 2, 0);
  // Every call targets the same output, so the final check shows no refused call wrote to it.
  auto run = [&](KVEImage in, KVEImage background) {
    return process_->Process({in, background, 0, ImageOf(output, 2, 2)});
  };
  KVEImage noData = ImageOf(input, 2, 2);
  noData.data = nullptr;
  KVEImage narrowStride = ImageOf(input, 2, 2);
  // 4 bytes per row is less than the 8 that two pixels need.
  narrowStride.stride = 4;
  KVEImage otherFormat = ImageOf(input, 2, 2);
  otherFormat.pixelFormat = 1;
  KVEImage threeBytes = ImageOf(input, 2, 2);
  threeBytes.bytesPerPixel = 3;
  EXPECT_EQ(run(noData, ImageOf(patch, 2, 2)), kKVEInvalidArgument);
  EXPECT_EQ(run(narrowStride, ImageOf(patch, 2, 2)), kKVEInvalidArgument);
  EXPECT_EQ(run(otherFormat, ImageOf(patch, 2, 2)), kKVEUnsupportedFormat);
  EXPECT_EQ(run(threeBytes, ImageOf(patch, 2, 2)), kKVEUnsupportedFormat);
  EXPECT_EQ(run(ImageOf(input, 2, 2), ImageOf(small, 1, 2)), kKVESizeMismatch);
  EXPECT_EQ(output, Solid(2, 2, 0));
}

TEST(ChromaKeyCreate, RefusesAMissingConfigurationOrNegativeTolerance) {
  EXPECT_EQ(CreateKVEImageProcess(nullptr), nullptr);
  KVEImageProcessConfig config;
  config.tolerance = -1;
  EXPECT_EQ(CreateKVEImageProcess(&config), nullptr);
  // A null handle passed to the deleter must not crash.
  DeleteKVEImageProcess(nullptr);
}

TEST(ChromaKeyCreate, AnotherKeyColourAndZeroToleranceCutOnlyThatColour) {
  KVEImageProcessConfig config{0xFF0000FF, 0};
  ProcessPtr process(CreateKVEImageProcess(&config));
  std::vector<uint32_t> input{0xFF0000FF, 0xFF0000FE};
  std::vector<uint32_t> patch = Solid(2, 1, kPatch);
  std::vector<uint32_t> output(2);
  ASSERT_EQ(process->Process({ImageOf(input, 2, 1), ImageOf(patch, 2, 1), 0, ImageOf(output, 2, 1)}), kKVESuccess);
  // With tolerance 0, 0xFF0000FE is 1 away in one channel and so is kept.
  EXPECT_EQ(output, (std::vector<uint32_t>{kPatch, 0xFF0000FE}));
}

}  // namespace
}  // namespace vesksdk
