/*
 * Implements the host's in-memory photo on a PixelSurface. Create accepts only the two photo
 * formats and either copies the given pixels or makes a fresh surface of the given size. Update
 * rejects hardware pixel types and short buffers. A destination-size photo with a differing target
 * is resized and redrawn stretched; otherwise the pixels are copied at their own size. UpdateSync
 * never scales, and both it and GetCurrentRect report the whole surface.
 */
#include "SoftwarePhoto.h"

namespace veskhost {
namespace {

// Hardware surface codes; every other pixel-type code counts as memory pixels.
constexpr int32_t kD3D9Surface = 5;
constexpr int32_t kD3D11Texture = 6;

// `pixels` as a view of width × height 32-bit pixels, or an empty view when they are
// missing or too short.
PixelView ViewOf(const uint8_t* pixels, uint32_t size, int32_t width, int32_t height) {
  if (pixels == nullptr || !IsSurfaceSize(width, height)) return {};
  // The size is compared in 64 bits because width × height × 4 can exceed 32 bits.
  if (uint64_t{size} < uint64_t(width) * uint64_t(height) * 4) return {};
  return {reinterpret_cast<const uint32_t*>(pixels), width, height, width * 4};
}

}  // namespace

bool SoftwarePhoto::IsMemoryFormat(int32_t format) { return format != kD3D9Surface && format != kD3D11Texture; }

SoftwarePhoto* SoftwarePhoto::Create(int32_t format, const uint8_t* pixels, uint32_t size, int32_t width,
                                     int32_t height) {
  if (format != vesksdk::kPhotoAtPictureSize && format != vesksdk::kPhotoAtDestinationSize) return nullptr;
  auto* photo = new SoftwarePhoto(format);
  const bool made = pixels == nullptr ? photo->surface_.Reset(width, height)
                                      : photo->surface_.CopyFrom(ViewOf(pixels, size, width, height));
  if (!made) {
    // The destructor is private, so a failed photo is freed through Release, which deletes it.
    photo->Release();
    return nullptr;
  }
  return photo;
}

bool SoftwarePhoto::Update(int32_t format, const uint8_t* pixels, uint32_t size, int32_t width, int32_t height,
                           int32_t targetWidth, int32_t targetHeight) {
  const PixelView source = ViewOf(pixels, size, width, height);
  if (!IsMemoryFormat(format) || source.pixels == nullptr) return false;
  // Example: a destination-size photo updated with 640×480 pixels and a 1280×720 target is reset
  // to 1280×720 and drawn stretched. A zero target, or one equal to the source size, copies the
  // pixels unchanged.
  const bool scaled = format_ == vesksdk::kPhotoAtDestinationSize && targetWidth > 0 && targetHeight > 0 &&
                      (targetWidth != width || targetHeight != height);
  if (!scaled) return surface_.CopyFrom(source);
  // The surface is reallocated only when its size differs from the target.
  if ((surface_.Width() != targetWidth || surface_.Height() != targetHeight) &&
      !surface_.Reset(targetWidth, targetHeight)) {
    return false;
  }
  surface_.Draw(source, {0, 0, width, height}, {0, 0, targetWidth, targetHeight}, false);
  return true;
}

bool SoftwarePhoto::UpdateSync(int32_t format, const uint8_t* pixels, uint32_t size, int32_t width, int32_t height,
                               void*, vesksdk::RenderRect& changed) {
  // Passes a zero target, so this path never scales.
  if (!Update(format, pixels, size, width, height, 0, 0)) return false;
  changed = {0, 0, surface_.Width(), surface_.Height()};
  return true;
}

bool SoftwarePhoto::GetCurrentRect(vesksdk::RenderRect& rect) {
  if (surface_.IsEmpty()) return false;
  rect = {0, 0, surface_.Width(), surface_.Height()};
  return true;
}

}  // namespace veskhost
