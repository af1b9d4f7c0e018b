// Stops engine video that pages stopped showing, after the stream delay-closing time.
//
// When the last div view of a received stream, a desktop share or a camera preview
// leaves, its frame source's owner callback hands the item to the monitor; showing it
// again withdraws the pending stop. The meeting group's periodic tick runs `Check`,
// which stops every item handed over more than the delay ago.
//
//   source->SetOwnerCallback(StreamMonitor::VideoViewCheckOnLastLeave(42, 1));
//   StreamMonitor::Instance()->RemoveVideoViewCheck(42);   // shown again
//
// Process-wide (`Instance`); tests make their own with a clock and a registry.
// Threads: UI thread only, except the callbacks made by the *OnLastLeave functions,
// which may run on any thread and hand over on the UI thread.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string>

#include "Vesk4CEFSDK/PluginRenderMgr.h"

namespace OvRoomCore {
class IOvDeviceService;
class IOvStreamService;
}  // namespace OvRoomCore

namespace vesksdk {
class TaskQueue;
}

class RenderMgrRegistry;

class StreamMonitor {
 public:
  using SecondsClock = std::function<uint32_t()>;

  static constexpr uint32_t kDefaultDelaySeconds = 8;

  static StreamMonitor* Instance();

  // Whole seconds of the system clock.
  static uint32_t SystemSeconds();

  StreamMonitor(SecondsClock clock, RenderMgrRegistry& registry);
  StreamMonitor(const StreamMonitor&) = delete;
  StreamMonitor& operator=(const StreamMonitor&) = delete;

  void SetDeviceService(OvRoomCore::IOvDeviceService* deviceService) { deviceService_ = deviceService; }
  void SetStreamService(OvRoomCore::IOvStreamService* streamService) { streamService_ = streamService; }
  void SetDelayClosingTime(uint32_t seconds) { delaySeconds_ = seconds; }
  uint32_t delayClosingTime() const { return delaySeconds_; }
  OvRoomCore::IOvDeviceService* deviceService() const { return deviceService_; }
  OvRoomCore::IOvStreamService* streamService() const { return streamService_; }

  // Hand an item over for a delayed stop. An item the engine no longer has, or any
  // item while the delay is 0, is stopped at once; an item already pending keeps its
  // first time.
  void AddVideoPreviewCheck(const std::string& deviceName);
  void AddVideoViewCheck(uint32_t streamId, int32_t streamType);
  void AddDesktopViewCheck(uint32_t streamId);

  // Withdraw a pending stop without stopping anything; absent items are ignored.
  void RemoveVideoPreviewCheck(const std::string& deviceName);
  void RemoveVideoViewCheck(uint32_t streamId);
  void RemoveDesktopViewCheck(uint32_t streamId);

  // Runs on every periodic tick: stops, oldest first, every item handed over more
  // than the delay ago. Returns the current time in seconds.
  uint32_t Check();

  // Owner callbacks for frame sources: hand the item to the process-wide monitor on
  // the calling UI thread's queue (inline when already on it).
  static PluginRenderMgr::OwnerCallback VideoPreviewCheckOnLastLeave(const std::string& deviceName);
  static PluginRenderMgr::OwnerCallback VideoViewCheckOnLastLeave(uint32_t streamId, int32_t streamType);
  static PluginRenderMgr::OwnerCallback DesktopViewCheckOnLastLeave(uint32_t streamId);

  size_t pendingCount() const { return checks_.size(); }

 private:
  enum class Kind { kVideoPreview = 1, kVideoView = 2, kDesktopView = 4 };

  struct Entry {
    Kind kind;
    std::string deviceName;  // previews
    uint32_t streamId;       // views
    int32_t extra;           // video views: the stream type
    uint32_t time;
  };

  bool EngineHas(const Entry& entry) const;
  void Add(Entry entry, const char* logText);
  void Remove(Kind kind, const std::string& deviceName, uint32_t streamId);
  void Stop(const Entry& entry);
  static PluginRenderMgr::OwnerCallback OnUiThread(std::function<void(StreamMonitor&)> handOver);

  const SecondsClock clock_;
  RenderMgrRegistry& registry_;
  uint32_t delaySeconds_ = kDefaultDelaySeconds;
  std::deque<Entry> checks_;  // in the order they were handed over
  OvRoomCore::IOvDeviceService* deviceService_ = nullptr;
  OvRoomCore::IOvStreamService* streamService_ = nullptr;
};
