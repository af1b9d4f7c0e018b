// The host's drawing target and the pictures it makes.
//
// Both belong to the host. The composition draws into an `IRender` only inside
// `IBrowserRenderWnd::OnPaint` and the `UpdateRenderData*` operations, on the host's
// UI thread, and keeps the `Photo`s it creates until it gives each back with
// `Photo::Release`. A photo is used by one thread at a time: the thread that paints,
// or the window's render thread under the window's immersive lock.
//
// Pixels are 32-bit, premultiplied by alpha, 0xAARRGGBB in native byte order (bytes
// B, G, R, A in memory), top-down rows of width × 4 bytes.
//
// Operations are listed by position. The reserved ones keep the positions of the
// host's interface; nothing in the composition calls them.
#pragma once

#include <cstdint>

#include "vesk/composition/RenderTypes.h"

namespace vesksdk {

// How a photo keeps its pixels (the `format` of `IRender::CreatePhoto`).
enum PhotoFormat : int32_t {
  kPhotoAtPictureSize = 1,      // pictures, and video drawn at its own size
  kPhotoAtDestinationSize = 3,  // video scaled to its destination when updated
};

class Photo {
 public:
  // Any thread that holds the photo.
  virtual int32_t GetWidth() = 0;   // 0
  virtual int32_t GetHeight() = 0;  // 1
  // Replaces the pixels: `pixels` holds `width` × `height` pixels of pixel-type
  // `format` in `size` bytes. A photo at destination size scales them to
  // `targetWidth` × `targetHeight` (their own size when either is 0 or less); a photo
  // at picture size takes their size. False when the pixels are not usable.
  virtual bool Update(int32_t format, const uint8_t* pixels, uint32_t size, int32_t width, int32_t height,
                      int32_t targetWidth, int32_t targetHeight) = 0;  // 2
  // As `Update` at the pixels' own size, and reports the rect of the photo that
  // changed. `extra` is the page feed's argument, forwarded untouched.
  virtual bool UpdateSync(int32_t format, const uint8_t* pixels, uint32_t size, int32_t width, int32_t height,
                          void* extra, RenderRect& changed) = 0;  // 3
  virtual void Reserved4() {}  // 4
  virtual void Reserved5() {}  // 5
  virtual void Reserved6() {}  // 6
  // The shared-surface handle the photo was made from; null for memory photos.
  virtual void* GetHandle() = 0;  // 7
  // The rect of the photo that holds current content; false when it holds none.
  virtual bool GetCurrentRect(RenderRect& rect) = 0;  // 8
  // Gives the photo back to its render; the pointer is dangling afterwards.
  virtual void Release() = 0;  // 9
  virtual void Reserved10() {}  // 10
  // Whether `Update` takes pixels of this pixel-type code (frame formats: 1 made by
  // the library, 5 and 6 hardware surfaces, 3 and 8 textures filled from memory).
  virtual bool AcceptsFormat(int32_t format) = 0;  // 11

 protected:
  ~Photo() = default;  // through Release only
};

class IRender {
 public:
  // Host's UI thread, like every operation below unless noted.
  virtual ~IRender() = default;  // 0
  virtual void Reserved1() {}    // 1
  virtual void Reserved2() {}    // 2
  // Replaces the rect's pixels by the colour (0xAARRGGBB, not premultiplied).
  virtual void FillRect(const RenderRect& rect, uint32_t colour) = 0;  // 3
  // A frame `width` pixels wide along the inside of `rect` (the view's border);
  // `photo` is the picture it frames and may be null.
  virtual void DrawBorder(Photo* photo, const RenderRect& rect, int32_t width, uint32_t colour) = 0;  // 4
  // A new photo holding `width` × `height` pixels (`pixels` may be null: transparent).
  // `format` is a `PhotoFormat`, or a hardware pixel-type code that the render may
  // refuse; `kind` is 0 for pictures and the view's stream type for video. Null on
  // failure. Any thread (views make photos while composing on the render thread).
  virtual Photo* CreatePhoto(int32_t format, int32_t kind, const uint8_t* pixels, uint32_t size, int32_t width,
                             int32_t height) = 0;  // 5
  // A photo over a shared surface of the host; null when the render has none.
  virtual Photo* CreatePhotoFromHandle(void* handle) = 0;  // 6
  // Draws the `source` rect of the photo scaled into `destination`; blended by alpha
  // when `blend` is true, else the pixels replace the destination's.
  virtual void DrawPhoto(Photo* photo, const RenderRect& destination, const RenderRect& source, bool blend) = 0;  // 7
  // Draws the whole photo unscaled with its top-left corner at `point`; blended by
  // alpha when `flag` is not 0, else the pixels replace the destination's.
  virtual void DrawPhotoAt(Photo* photo, const RenderPoint& point, int32_t flag) = 0;  // 8
  virtual void Reserved9() {}   // 9
  virtual void Reserved10() {}  // 10
  virtual void Reserved11() {}  // 11
  virtual void Reserved12() {}  // 12
  // True when the render draws hardware photos directly; views then draw their cut
  // rect without blending.
  virtual bool DrawsHardwarePhotos() = 0;  // 13
};

}  // namespace vesksdk
