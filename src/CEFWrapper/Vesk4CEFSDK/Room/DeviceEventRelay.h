// Turns the engine's device callbacks into page events: one listener per listener
// interface (microphone, speaker, camera, smart device, RTMP player, serial device),
// subscribed for the kinds 1 to 7 (displays share the serial listener, whose device
// callbacks are all a display has).
//
//   DeviceEventRelay relay(*deviceService);   // subscribed until `relay` goes
//
// Added, removed and status callbacks of every listener lead to one dispatch on the
// reported kind. A serial device is reported as its record, looked up by id; other
// devices as their bare id. A removed camera is first withdrawn from the stream
// monitor's pending preview stops.
//
// UI thread only: the engine calls listeners on the thread that created the meeting
// group, and events are fired without a lock.
#pragma once

#include <memory>

#include "vesk/engine/IOvDeviceService.h"

namespace OvRoom4CEF {

class DeviceEventRelay {
 public:
  explicit DeviceEventRelay(OvRoomCore::IOvDeviceService& devices);
  ~DeviceEventRelay();
  DeviceEventRelay(const DeviceEventRelay&) = delete;
  DeviceEventRelay& operator=(const DeviceEventRelay&) = delete;

 private:
  struct Listeners;

  OvRoomCore::IOvDeviceService& devices_;
  std::unique_ptr<Listeners> listeners_;
};

}  // namespace OvRoom4CEF
