// A memory drawing surface: a 32-bit, top-down, premultiplied pixel buffer (Picture.h) that
// the composition draws pictures and video into and reads back directly.
//
//   std::unique_ptr<IMemoryDC> canvas = CreateMemoryDC();
//   canvas->Create(640, 360);
//   canvas->CopyFrom({0, 0, 640, 360}, *background, {0, 0, background->GetWidth(), ...});
//   canvas->AlphaBlend({10, 10, 64, 64}, *logo, {0, 0, 32, 32});
//
// Guarantees:
// - Every operation reports failure by its result and a log line; none throws.
// - Destination rects may reach outside the surface: drawing is clipped to it. Source rects
//   must lie inside their source.
// - Sizes follow the caps of Picture.h.
// Threads: one thread at a time (the owner's lock).
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "Platform/Picture.h"

namespace vesksdk {

// The mouse cursor as the window system reports it for one window.
struct CursorImage {
  bool visible = false;  // the window is visible and the cursor shown
  int32_t x = 0;         // cursor position relative to the window
  int32_t y = 0;
  int32_t hotspotX = 0;
  int32_t hotspotY = 0;
  Picture image;
};

class IMemoryDC {
 public:
  virtual ~IMemoryDC() = default;

  // Decodes PNG, JPEG or BMP bytes and makes a surface of the picture's size holding it.
  virtual bool CreateFromImage(const uint8_t* bytes, size_t size) = 0;
  // A transparent-black surface of width x height (any previous one is dropped).
  virtual bool Create(int32_t width, int32_t height) = 0;
  // Whether a surface exists (stands for the device context being valid).
  virtual bool IsValid() const = 0;
  virtual int32_t GetWidth() const = 0;
  virtual int32_t GetHeight() const = 0;
  virtual uint8_t* GetPixels() = 0;
  virtual const uint8_t* GetPixels() const = 0;
  virtual uint32_t GetPixelSize() const = 0;  // bytes: width * height * 4
  // A surface of `source`'s size holding a copy of its pixels.
  virtual bool CreateFrom(const IMemoryDC& source) = 0;
  // Blends `sourceRect` of `source` over `destination`, per-pixel alpha, stretched when the
  // sizes differ.
  virtual bool AlphaBlend(const PixelRect& destination, const IMemoryDC& source, const PixelRect& sourceRect) = 0;
  // The same from borrowed pixels; fails on null pixels.
  virtual bool AlphaBlend(const PixelRect& destination, const PixelView& source, const PixelRect& sourceRect) = 0;
  // Replaces `destination` by `sourceRect` of `source`: a plain copy when the sizes are equal,
  // a stretched (filtered) copy otherwise. False when either side has no surface.
  virtual bool CopyFrom(const PixelRect& destination, const IMemoryDC& source, const PixelRect& sourceRect) = 0;
  virtual bool CopyFrom(const PixelRect& destination, const PixelView& source, const PixelRect& sourceRect) = 0;
  // Fills `rect` with a 0xAARRGGBB colour (straight alpha), replacing what was there.
  virtual bool Fill(const PixelRect& rect, uint32_t colour) = 0;
  virtual void Destroy() = 0;
  // Blends the cursor at its position (less its hotspot); false when it is not visible.
  virtual bool DrawCursor(const CursorImage& cursor) = 0;
  // Encodes the surface as BMP or PNG.
  virtual bool SaveToMemory(ImageFormat format, std::vector<uint8_t>& out) const = 0;
  // Writes the surface as a PNG file at `path`.
  virtual bool SaveToPngFile(const std::string& path) const = 0;
  // Draws an I420 frame (Y plane, then U, then V, chroma halved and rounded up; `size` bytes
  // at least) scaled to the whole surface, or to `destination`.
  virtual bool DrawYUV(const uint8_t* data, size_t size, int32_t width, int32_t height) = 0;
  virtual bool DrawYUV(const uint8_t* data, size_t size, int32_t width, int32_t height,
                       const PixelRect& destination) = 0;
};

std::unique_ptr<IMemoryDC> CreateMemoryDC();

// Bytes of an I420 frame of width x height; 0 when the size is not acceptable.
size_t I420FrameSize(int32_t width, int32_t height);

}  // namespace vesksdk
