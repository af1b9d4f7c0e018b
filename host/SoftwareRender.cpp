#include "SoftwareRender.h"

#include <algorithm>

#include "SoftwarePhoto.h"

namespace veskhost {
namespace {

// Photos handed to this render are its own; anything else is not drawn.
const SoftwarePhoto* OwnPhoto(vesksdk::Photo* photo) { return dynamic_cast<const SoftwarePhoto*>(photo); }

}  // namespace

SoftwareRender::SoftwareRender(int32_t width, int32_t height) { canvas_.Reset(width, height); }

bool SoftwareRender::Resize(int32_t width, int32_t height) {
  return IsSurfaceSize(width, height) && canvas_.Reset(width, height);
}

void SoftwareRender::Clear(uint32_t premultiplied) {
  canvas_.Fill({0, 0, canvas_.Width(), canvas_.Height()}, premultiplied);
}

void SoftwareRender::FillRect(const vesksdk::RenderRect& rect, uint32_t colour) {
  canvas_.Fill(rect, Premultiply(colour));
}

// The frame lies inside the rect, so that it never paints over a neighbouring div.
void SoftwareRender::DrawBorder(vesksdk::Photo*, const vesksdk::RenderRect& rect, int32_t width, uint32_t colour) {
  if (rect.IsEmpty() || width <= 0) return;
  // Edges in 64 bits, as a rect may lie anywhere in the 32-bit range; the strips are
  // clipped to the canvas.
  const vesksdk::RenderRect canvas{0, 0, canvas_.Width(), canvas_.Height()};
  const int64_t side = std::min({width, rect.width, rect.height});
  const int64_t right = int64_t{rect.left} + rect.width;
  const int64_t bottom = int64_t{rect.top} + rect.height;
  const int64_t innerHeight = rect.height - 2 * side;
  const uint32_t premultiplied = Premultiply(colour);
  canvas_.Blend(vesksdk::ClipRect(rect.left, rect.top, rect.width, side, canvas), premultiplied);
  canvas_.Blend(vesksdk::ClipRect(rect.left, bottom - side, rect.width, side, canvas), premultiplied);
  if (innerHeight <= 0) return;
  canvas_.Blend(vesksdk::ClipRect(rect.left, rect.top + side, side, innerHeight, canvas), premultiplied);
  canvas_.Blend(vesksdk::ClipRect(right - side, rect.top + side, side, innerHeight, canvas), premultiplied);
}

vesksdk::Photo* SoftwareRender::CreatePhoto(int32_t format, int32_t, const uint8_t* pixels, uint32_t size,
                                            int32_t width, int32_t height) {
  return SoftwarePhoto::Create(format, pixels, size, width, height);
}

// This host shares no surfaces with the page's renderer.
vesksdk::Photo* SoftwareRender::CreatePhotoFromHandle(void*) { return nullptr; }

void SoftwareRender::DrawPhoto(vesksdk::Photo* photo, const vesksdk::RenderRect& destination,
                               const vesksdk::RenderRect& source, bool blend) {
  if (const SoftwarePhoto* own = OwnPhoto(photo)) canvas_.Draw(own->Surface().View(), source, destination, blend);
}

void SoftwareRender::DrawPhotoAt(vesksdk::Photo* photo, const vesksdk::RenderPoint& point, int32_t flag) {
  const SoftwarePhoto* own = OwnPhoto(photo);
  if (own == nullptr) return;
  const PixelSurface& surface = own->Surface();
  const vesksdk::RenderRect whole{0, 0, surface.Width(), surface.Height()};
  canvas_.Draw(surface.View(), whole, {point.x, point.y, whole.width, whole.height}, flag != 0);
}

}  // namespace veskhost

