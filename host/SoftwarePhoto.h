// A picture of the software render: pixels in memory, kept at their own size
// (format 1) or scaled to a target size whenever they are updated (format 3).
//
// Threads: one at a time (the painter, or the composition's render thread under the
// window's lock).
#pragma once

#include <cstdint>

#include "PixelSurface.h"
#include "vesk/composition/IRender.h"

namespace veskhost {

class SoftwarePhoto final : public vesksdk::Photo {
 public:
  // Null unless `format` is a `PhotoFormat`, the size is a surface size and
  // `pixels` (when given) holds `size` ≥ width × height × 4 bytes.
  static SoftwarePhoto* Create(int32_t format, const uint8_t* pixels, uint32_t size, int32_t width,
                               int32_t height);
  // Whether a photo takes pixels of this pixel-type code: every memory format, not
  // the hardware surfaces (5 and 6).
  static bool IsMemoryFormat(int32_t format);

  int32_t GetWidth() override { return surface_.Width(); }
  int32_t GetHeight() override { return surface_.Height(); }
  bool Update(int32_t format, const uint8_t* pixels, uint32_t size, int32_t width, int32_t height,
              int32_t targetWidth, int32_t targetHeight) override;
  bool UpdateSync(int32_t format, const uint8_t* pixels, uint32_t size, int32_t width, int32_t height, void* extra,
                  vesksdk::RenderRect& changed) override;
  void* GetHandle() override { return nullptr; }
  bool GetCurrentRect(vesksdk::RenderRect& rect) override;
  void Release() override { delete this; }
  bool AcceptsFormat(int32_t format) override { return IsMemoryFormat(format); }

  int32_t Format() const { return format_; }
  const PixelSurface& Surface() const { return surface_; }

 private:
  explicit SoftwarePhoto(int32_t format) : format_(format) {}
  ~SoftwarePhoto() = default;

  int32_t format_;
  PixelSurface surface_;
};

}  // namespace veskhost
