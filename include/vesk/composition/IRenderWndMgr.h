// The process-wide registry of composition windows, one per browser that shows
// video, by window name. Reached through `GetBrowserVideoWndMgr` (Vesk4CEFSDK.h).
//
// Threads: any; the registry locks its own map. A window pointer stays valid until
// `RemoveRenderWnd` of its name returns.
//
// Usage by a host, per browser:
//   IRenderWndMgr* windows = GetBrowserVideoWndMgr();
//   windows->AddRenderWnd("main", &myHost);                 // myHost: IRenderWndHost
//   IBrowserRenderWnd* window = windows->GetRenderWnd("main");
//   window->UpdateRenderDataAsync(&render, w, h, pixels, w * h * 4);  // the page
//   window->OnPaint(&render, nullptr, true, 1.0f, false);   // on each invalidation
//   windows->RemoveRenderWnd("main");                       // the browser closes
#pragma once

#include <cstdint>

namespace vesksdk {

class IBrowserRenderWnd;
class IRenderWndHost;

class IRenderWndMgr {
 public:
  virtual void Reserved0() {}  // 0
  // The window of that name, or null.
  virtual IBrowserRenderWnd* GetRenderWnd(const char* name) = 0;  // 1
  // Creates the window; false when the name is taken. `host` may be null and must
  // outlive the window.
  virtual bool AddRenderWnd(const char* name, IRenderWndHost* host) = 0;  // 2
  // Closes and destroys the window; false when no window has that name.
  virtual bool RemoveRenderWnd(const char* name) = 0;  // 3
  // Bullet-chat gap (pixels) and speed (pixels per second) of every window, now and later.
  virtual bool SetBulletChatConfig(uint32_t interval, uint32_t speed) = 0;  // 4

 protected:
  // 5. The registry lives until the library unloads; hosts never destroy it.
  virtual ~IRenderWndMgr() = default;
};

}  // namespace vesksdk
