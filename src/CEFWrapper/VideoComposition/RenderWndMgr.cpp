/*
 * Keeps composition windows by name under one mutex. AddRenderWnd builds a BrowserRenderWnd on the
 * registry's clock and gives it the current bullet-chat settings. RemoveRenderWnd takes the window
 * out of the map before closing it. SetBulletChatConfig stores the settings for later windows and
 * pushes them to the existing ones.
 */
#include "VideoComposition/RenderWndMgr.h"

#include <glog/logging.h>

#include "VideoComposition/BrowserRenderWnd.h"

namespace vesksdk {

RenderWndMgr* RenderWndMgr::Instance() {
  // Never destroyed: windows may still be painted while the library unloads.
  static RenderWndMgr* const instance = new RenderWndMgr();
  return instance;
}

RenderWndMgr::RenderWndMgr(MonotonicClock clock) : clock_(std::move(clock)) {}

RenderWndMgr::~RenderWndMgr() {
  // Closes every window still registered; Instance's registry is never deleted, so only registries
  // made directly reach this.
  for (auto& [name, window] : windows_) window->onClose();
}

IBrowserRenderWnd* RenderWndMgr::GetRenderWnd(const char* name) {
  if (name == nullptr) return nullptr;
  std::lock_guard<std::mutex> lock(mutex_);
  auto it = windows_.find(name);
  return it != windows_.end() ? it->second.get() : nullptr;
}

bool RenderWndMgr::AddRenderWnd(const char* name, IRenderWndHost* host) {
  if (name == nullptr) return false;
  LOG(INFO) << "RenderWndMgr::AddRenderWnd : name:" << name;
  std::lock_guard<std::mutex> lock(mutex_);
  // A name already in use is refused, and the existing window keeps its state.
  if (windows_.count(name) != 0) return false;
  auto window = std::make_unique<BrowserRenderWnd>(host, clock_);
  // A new window starts from the settings last set, which are 30 and 30 before any call.
  window->SetBulletChatConfig(bulletInterval_, bulletSpeed_);
  windows_.emplace(name, std::move(window));
  return true;
}

bool RenderWndMgr::RemoveRenderWnd(const char* name) {
  if (name == nullptr) return false;
  LOG(INFO) << "RenderWndMgr::RemoveRenderWnd : name:" << name;
  std::unique_ptr<BrowserRenderWnd> window;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    auto it = windows_.find(name);
    if (it == windows_.end()) return false;
    window = std::move(it->second);
    windows_.erase(it);
  }
  // Closed outside the lock: stopping the render thread must not hold up other windows.
  window->onClose();
  return true;
}

bool RenderWndMgr::SetBulletChatConfig(uint32_t interval, uint32_t speed) {
  LOG(INFO) << "Set BulletChat Config, Interval:" << interval << ", Speed:" << speed;
  std::lock_guard<std::mutex> lock(mutex_);
  bulletInterval_ = interval;
  bulletSpeed_ = speed;
  for (auto& [name, window] : windows_) window->SetBulletChatConfig(interval, speed);
  return true;
}

}  // namespace vesksdk
