// The process-wide registry of composition windows by window name. The host reaches
// it through `GetBrowserVideoWndMgr`; the stream, device and chat services look
// windows up by the name the page passes.
//
// Threads: any. The mutex guards the map and the bullet-chat settings; a window
// pointer handed out stays valid until `RemoveRenderWnd` of its name returns.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <string>

#include "VideoComposition/MonotonicClock.h"
#include "vesk/composition/IRenderWndMgr.h"

namespace vesksdk {

class BrowserRenderWnd;

class RenderWndMgr final : public IRenderWndMgr {
 public:
  // The process-wide registry, made on first use and never destroyed.
  static RenderWndMgr* Instance();

  // A registry whose windows read `clock` (tests make their own).
  explicit RenderWndMgr(MonotonicClock clock = SteadyClockMs);
  ~RenderWndMgr() override;
  RenderWndMgr(const RenderWndMgr&) = delete;
  RenderWndMgr& operator=(const RenderWndMgr&) = delete;

  IBrowserRenderWnd* GetRenderWnd(const char* name) override;
  bool AddRenderWnd(const char* name, IRenderWndHost* host) override;
  bool RemoveRenderWnd(const char* name) override;
  bool SetBulletChatConfig(uint32_t interval, uint32_t speed) override;

 private:
  const MonotonicClock clock_;
  std::mutex mutex_;
  std::map<std::string, std::unique_ptr<BrowserRenderWnd>> windows_;  // guarded by mutex_
  uint32_t bulletInterval_ = 30;                                      // guarded by mutex_
  uint32_t bulletSpeed_ = 30;                                         // guarded by mutex_
};

}  // namespace vesksdk
