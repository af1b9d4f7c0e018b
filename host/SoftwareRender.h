// The host's software `IRender`: a canvas of the composition window's size, 32-bit
// premultiplied and top-down, with the photos it makes (`SoftwarePhoto`). It draws
// no hardware photos.
//
// Threads: the host's UI thread draws; `CreatePhoto` may also come from the
// composition's render thread (it touches no state of the render).
#pragma once

#include <cstdint>

#include "PixelSurface.h"
#include "vesk/composition/IRender.h"

namespace veskhost {

class SoftwareRender final : public vesksdk::IRender {
 public:
  // A transparent canvas; an invalid size leaves it empty (draws do nothing).
  SoftwareRender(int32_t width, int32_t height);

  // A new, transparent canvas of that size; false (and the old canvas kept) for a
  // size that is not a surface size.
  bool Resize(int32_t width, int32_t height);
  // Every pixel to the premultiplied colour.
  void Clear(uint32_t premultiplied);
  const PixelSurface& Canvas() const { return canvas_; }

  void FillRect(const vesksdk::RenderRect& rect, uint32_t colour) override;
  void DrawBorder(vesksdk::Photo* photo, const vesksdk::RenderRect& rect, int32_t width, uint32_t colour) override;
  vesksdk::Photo* CreatePhoto(int32_t format, int32_t kind, const uint8_t* pixels, uint32_t size, int32_t width,
                              int32_t height) override;
  vesksdk::Photo* CreatePhotoFromHandle(void* handle) override;
  void DrawPhoto(vesksdk::Photo* photo, const vesksdk::RenderRect& destination, const vesksdk::RenderRect& source,
                 bool blend) override;
  void DrawPhotoAt(vesksdk::Photo* photo, const vesksdk::RenderPoint& point, int32_t flag) override;
  bool DrawsHardwarePhotos() override { return false; }

 private:
  PixelSurface canvas_;
};

}  // namespace veskhost
