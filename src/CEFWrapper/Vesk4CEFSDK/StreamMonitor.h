// Stops engine video that pages stopped showing, after the stream delay-closing time.
//
// Process-wide; driven by the meeting group's periodic tick. UI thread only.
#pragma once

#include <cstdint>

namespace OvRoomCore {
class IOvDeviceService;
}

class StreamMonitor {
 public:
  static StreamMonitor* Instance();

  void SetDeviceService(OvRoomCore::IOvDeviceService* deviceService) { deviceService_ = deviceService; }
  void SetDelayClosingTime(uint32_t seconds) { delaySeconds_ = seconds; }
  uint32_t delayClosingTime() const { return delaySeconds_; }
  OvRoomCore::IOvDeviceService* deviceService() const { return deviceService_; }

  // Runs on every periodic tick; returns the current time in seconds.
  uint32_t Check();

 private:
  StreamMonitor() = default;

  uint32_t delaySeconds_ = 8;
  OvRoomCore::IOvDeviceService* deviceService_ = nullptr;
};
