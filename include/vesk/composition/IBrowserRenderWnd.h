// One composition window: paints video, pictures, the immersive layout and the
// bullet-chat overlay into the holes of one browser's page, then lays the page on top.
//
// Threads (per operation below): "UI" is the host's UI thread (paint, page pixels,
// window handle, background, close); "page call" is the thread that runs the page's
// service calls; the window's own render thread calls only into the host
// (`IRenderWndHost::Invalidate`). Operations are listed by position.
#pragma once

#include <cstdint>
#include <functional>

#include "vesk/composition/RenderTypes.h"

namespace vesksdk {

class IDivVideoView;
class IImageBuffer;
class IMemeoryRender;
class IRender;

// Receives the page's pixels: (callback id, pixels, byte size, width, height, bytes
// per pixel, always 4). Called on the thread that feeds the page (UI) under the
// window's data lock, and once on registration; the pixels are valid for the call.
using PageDataCallback = std::function<void(uint32_t id, const uint8_t* pixels, uint32_t size, uint32_t width,
                                            uint32_t height, uint32_t bytesPerPixel)>;

// Receives the composed immersive picture (32-bit, format 1) once per composed frame,
// on the window's render thread. Take a reference (`AddRef`) to keep it past the call.
using ImmersiveDataCallback = std::function<void(IImageBuffer* picture)>;

class IBrowserRenderWnd {
 public:
  virtual ~IBrowserRenderWnd() = default;  // 0
  // UI. The page's pixels (32-bit, premultiplied, top-down): kept as the page photo
  // made with `render`, and handed to the page-data callbacks.
  virtual void UpdateRenderDataAsync(IRender* render, int32_t width, int32_t height, const uint8_t* pixels,
                                     uint32_t size) = 0;  // 1
  // UI. As 1, through the photo's synchronous update; `extra` is forwarded to it.
  virtual void UpdateRenderDataSync(IRender* render, int32_t width, int32_t height, const uint8_t* pixels,
                                    uint32_t size, void* extra) = 0;  // 2
  // UI. The page as a shared surface of the host.
  virtual void UpdateRenderDataFromHandle(IRender* render, void* handle) = 0;  // 3
  // UI. Paints the window into `render`: background, views, the page (blended when
  // `blendPage`), the bullet-chat overlay. `context` is forwarded to every view.
  virtual void OnPaint(IRender* render, void* context, bool blendPage, float scale, bool forceBackground) = 0;  // 4
  // Page call. Adds (or updates) the view of `divId` showing the frame source
  // `render`; null only for an empty id.
  virtual IDivVideoView* AddVideoView(IMemeoryRender* render, const char* divId, int32_t stretchType,
                                      int32_t streamType, uint32_t bgColor, uint32_t index) = 0;  // 5
  // Page call. False for a null or empty id; the view leaves on a later paint.
  virtual bool RemoveVideoView(const char* divId) = 0;  // 6
  virtual bool IsImmersiveMode() = 0;                   // 7 (any thread)
  // UI. Releases every drawing resource (photos); the next paint makes them again.
  virtual void ClearRenderResource() = 0;  // 8
  // UI. The window's background rect (the page's area) and colour.
  virtual void SetBackground(int32_t left, int32_t top, int32_t width, int32_t height, uint32_t color) = 0;  // 9
  // UI or page call. The view of that div (video, immersive, image) or null.
  virtual IDivVideoView* FindView(const char* divId) = 0;  // 10
  // UI. The browser closes: the window forgets its host and stops its thread.
  virtual void onClose() = 0;  // 11
  // Any thread. Asks for a repaint of `rect`.
  virtual void Invalidate(const RenderRect& rect) = 0;  // 12
  // Page call. 0 for an empty callback, else its id (from 1).
  virtual uint32_t RegisterDataCallback(PageDataCallback callback) = 0;  // 13
  // UI (from 1 to 3). Copies the page's pixels to the callbacks.
  virtual void UpdatePageData(int32_t width, int32_t height, const uint8_t* pixels, uint32_t size) = 0;  // 14
  virtual bool UnRegisterDataCallback(uint32_t id) = 0;  // 15 (page call)
  virtual uint32_t GetHwnd() = 0;                        // 16 (any thread)
  virtual void SetHwnd(uint32_t hwnd) = 0;               // 17 (UI)
  // Page call, 18 to 21: the bullet-chat overlay.
  virtual void SetBulletChatConfig(uint32_t interval, uint32_t speed) = 0;  // 18
  virtual bool AddBulletChat(int32_t lane, const char* id, int32_t width, int32_t height, const uint8_t* pixels,
                             uint32_t size) = 0;  // 19
  virtual void ClearBulletChat() = 0;             // 20
  virtual void SetBulletChatOffset(int32_t offset) = 0;  // 21
  // Page call, 22 to 32: immersive mode and image views.
  virtual bool StartImmersiveMode(const char* name, const char* backgroundPath, uint32_t bgColor) = 0;  // 22
  virtual void StopImmersiveMode() = 0;                                                                 // 23
  virtual bool UpdateImmersiveModeBackground(const char* name, const char* backgroundPath) = 0;        // 24
  virtual bool AddImageView(const char* divId, int32_t stretchType, uint32_t bgColor, int32_t width, int32_t height,
                            const uint8_t* pixels, uint32_t size, uint32_t index) = 0;  // 25
  virtual bool RemoveImageView(const char* divId) = 0;                                 // 26
  // The immersive view's rect, or zeros without one.
  virtual void GetImmersiveRect(RenderRect& rect) = 0;  // 27
  virtual bool AddImmersiveVideo(uint32_t position, IMemeoryRender* render, int32_t streamType,
                                 uint32_t zorder) = 0;  // 28
  virtual bool AddImmersivePicture(uint32_t position, int32_t streamType, int32_t width, int32_t height,
                                   const uint8_t* pixels, uint32_t size, uint32_t zorder) = 0;  // 29
  virtual bool RemoveImmersiveObject(uint32_t position) = 0;                                     // 30
  // 0 for an empty callback, else 1.
  virtual uint32_t RegisterImmersiveModeDataCallback(ImmersiveDataCallback callback) = 0;  // 31
  virtual bool UnRegisterMixDataCallback(uint32_t id) = 0;                                  // 32
};

}  // namespace vesksdk
