/*
 * Tests SoftwarePhoto, a photo held in CPU memory that is built from 32-bit pixel bytes and
 * replaced by later frames. A photo made with kPhotoAtPictureSize takes the size of each new
 * frame. One made with kPhotoAtDestinationSize scales each frame to the target size given with the
 * update, and keeps the frame's own size when that target is 0 × 0. Create and Update refuse
 * hardware or unknown formats, short buffers and invalid sizes, and a refused update keeps the old
 * picture. Photos are freed through Release, by PhotoPtr's deleter.
 */
#include "SoftwarePhoto.h"

#include <gtest/gtest.h>

#include "../support/Pixels.h"

namespace veskhost {
namespace {

using vesksdk::RenderRect;
using vesksdk::kPhotoAtDestinationSize;
using vesksdk::kPhotoAtPictureSize;
using vesktest::ByteSize;
using vesktest::Bytes;
using vesktest::Solid;
using vesktest::kRed;

constexpr uint32_t kGreen = 0xFF00FF00;

struct PhotoDeleter {
  // Photos from Create are freed by calling Release, not delete.
  void operator()(SoftwarePhoto* photo) const { photo->Release(); }
};
using PhotoPtr = std::unique_ptr<SoftwarePhoto, PhotoDeleter>;

PhotoPtr Make(int32_t format, const std::vector<uint32_t>& pixels, int32_t width, int32_t height) {
  // Bytes and ByteSize give the vector's storage and its length in bytes, so a photo always
  // receives exactly the pixels in the vector.
  return PhotoPtr(SoftwarePhoto::Create(format, Bytes(pixels), ByteSize(pixels), width, height));
}

TEST(SoftwarePhotoTest, PictureSizePhotoTakesTheSizeOfEachUpdate) {
  PhotoPtr photo = Make(kPhotoAtPictureSize, Solid(4, 2, kRed), 4, 2);
  ASSERT_TRUE(photo);
  EXPECT_EQ(photo->GetWidth(), 4);
  const auto next = Solid(3, 5, kGreen);
  ASSERT_TRUE(photo->Update(1, Bytes(next), ByteSize(next), 3, 5, 64, 64));  // target ignored
  EXPECT_EQ(photo->GetWidth(), 3);
  EXPECT_EQ(photo->GetHeight(), 5);
  EXPECT_EQ(photo->Surface().PixelAt(2, 4), kGreen);
}

TEST(SoftwarePhotoTest, DestinationSizePhotoScalesEachUpdateToTheTarget) {
  PhotoPtr photo = Make(kPhotoAtDestinationSize, Solid(4, 4, kRed), 4, 4);
  ASSERT_TRUE(photo);
  // Top half red, bottom half green, 8 × 8 scaled to 4 × 2: one row of each.
  std::vector<uint32_t> frame = Solid(8, 8, kRed);
  // Index 32 is the start of row 4 of 8, so the bottom four rows become green; scaled to 2 rows,
  // each output row covers one colour.
  std::fill(frame.begin() + 32, frame.end(), kGreen);
  ASSERT_TRUE(photo->Update(1, Bytes(frame), ByteSize(frame), 8, 8, 4, 2));
  EXPECT_EQ(photo->GetWidth(), 4);
  EXPECT_EQ(photo->GetHeight(), 2);
  EXPECT_EQ(photo->Surface().PixelAt(1, 0), kRed);
  EXPECT_EQ(photo->Surface().PixelAt(3, 1), kGreen);
  // Without a target the photo keeps the frame's size.
  ASSERT_TRUE(photo->Update(1, Bytes(frame), ByteSize(frame), 8, 8, 0, 0));
  EXPECT_EQ(photo->GetWidth(), 8);
}

TEST(SoftwarePhotoTest, SynchronousUpdateReportsTheWholePhotoAsChanged) {
  PhotoPtr photo = Make(kPhotoAtPictureSize, Solid(2, 2, kRed), 2, 2);
  const auto next = Solid(6, 3, kGreen);
  RenderRect changed;
  // The changed rect spans the whole new 6 × 3 frame, even though the photo was 2 × 2 before the
  // update.
  ASSERT_TRUE(photo->UpdateSync(1, Bytes(next), ByteSize(next), 6, 3, nullptr, changed));
  EXPECT_EQ(changed, (RenderRect{0, 0, 6, 3}));
  RenderRect current;
  ASSERT_TRUE(photo->GetCurrentRect(current));
  EXPECT_EQ(current, (RenderRect{0, 0, 6, 3}));
  // A software photo has no native handle.
  EXPECT_EQ(photo->GetHandle(), nullptr);
}

TEST(SoftwarePhotoTest, NullPixelsMakeATransparentPhoto) {
  // With no pixels and a size of 0, Create still makes a 3 × 3 photo, filled with zeros.
  PhotoPtr photo(SoftwarePhoto::Create(kPhotoAtPictureSize, nullptr, 0, 3, 3));
  ASSERT_TRUE(photo);
  EXPECT_EQ(photo->Surface().PixelAt(1, 1), 0u);
}

struct CreateCase {
  const char* name;
  int32_t format;
  uint32_t size;  // bytes offered for 4 × 4 pixels
  int32_t width;
  int32_t height;
};

class RefusedPhotoTest : public testing::TestWithParam<CreateCase> {};

TEST_P(RefusedPhotoTest, CreateRefuses) {
  // The 20 × 20 buffer is always big enough, so only each case's size field decides whether the
  // pixels are short: a 4 × 4 photo needs 64 bytes, and 63 fails.
  const auto pixels = Solid(20, 20, kRed);
  const CreateCase& c = GetParam();
  EXPECT_EQ(SoftwarePhoto::Create(c.format, Bytes(pixels), c.size, c.width, c.height), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Cases, RefusedPhotoTest,
                         testing::Values(CreateCase{"hardware_format", 6, 64, 4, 4},
                                         CreateCase{"unknown_format", 2, 64, 4, 4},
                                         CreateCase{"short_pixels", 1, 63, 4, 4},
                                         CreateCase{"zero_width", 1, 64, 0, 4},
                                         CreateCase{"negative_height", 3, 64, 4, -4},
                                         CreateCase{"huge", 1, 64, 100000, 100000}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(SoftwarePhotoTest, UpdatesRefuseHardwareFormatsAndShortPixelsAndKeepTheOldPicture) {
  PhotoPtr photo = Make(kPhotoAtPictureSize, Solid(2, 2, kRed), 2, 2);
  const auto next = Solid(2, 2, kGreen);
  // Formats 5 and 6 are refused and formats 1 and 8 are accepted.
  EXPECT_FALSE(photo->AcceptsFormat(5));
  EXPECT_FALSE(photo->AcceptsFormat(6));
  EXPECT_TRUE(photo->AcceptsFormat(1));
  EXPECT_TRUE(photo->AcceptsFormat(8));
  EXPECT_FALSE(photo->Update(5, Bytes(next), ByteSize(next), 2, 2, 0, 0));
  // The update is refused when the size is one byte short of 2 × 2 × 4, or when the pixel pointer
  // is null even though a size is given.
  EXPECT_FALSE(photo->Update(1, Bytes(next), ByteSize(next) - 1, 2, 2, 0, 0));
  EXPECT_FALSE(photo->Update(1, nullptr, 16, 2, 2, 0, 0));
  // None of the refused updates replaced the original red pixels.
  EXPECT_EQ(photo->Surface().PixelAt(0, 0), kRed);
}

}  // namespace
}  // namespace veskhost
