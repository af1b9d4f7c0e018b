// The engine's device service: enumeration, lookup, defaults and listeners of the
// local devices. The meeting group hands it out as the device service and, for
// VISCA camera control, as the serial camera-control port.
//
// Threads: called on the browser UI thread; listeners are called on the thread
// that created the meeting group (the same thread).
#pragma once

#include <cstdint>

#include "vesk/engine/IOvDevice.h"

namespace OvRoomCore {

// The devices of one kind; owned by the engine and valid until the next
// enumeration of that kind.
class IOvDeviceCollection {
 public:
  virtual uint32_t GetCount() = 0;
  virtual IOvDevice* GetDevice(uint32_t index) = 0;  // null beyond the count

 protected:
  ~IOvDeviceCollection() = default;
};

class IOvDeviceService {
 public:
  virtual ~IOvDeviceService() = default;
  // Null when the engine cannot list that kind.
  virtual IOvDeviceCollection* EnumDevices(DeviceKind kind) = 0;
  // The empty id means the kind's current device. Null when absent.
  virtual IOvDevice* GetDevice(DeviceKind kind, const char* deviceId) = 0;
  // Null when the kind has no default device.
  virtual IOvDevice* GetDefaultDevice(DeviceKind kind) = 0;
  virtual bool SetDefaultDevice(DeviceKind kind, const char* deviceId) = 0;
  virtual bool ResetDefaultDevice(DeviceKind kind) = 0;
  // The device the operating system currently uses for that kind ("" when none).
  virtual const char* GetSysCurrentDeviceId(DeviceKind kind) = 0;
  // One listener per kind. The listener of kinds 1 to 5 must implement that kind's
  // interface (IOvMicrophoneEvent, IOvSpeakerEvent, IOvCameraEvent,
  // IOvSmartDeviceEvent, IOvRtmpEvent); kinds 6 and 7 get the device callbacks only.
  virtual void Subscribe(DeviceKind kind, IOvDeviceEvent* listener) = 0;
  virtual void Unsubscribe(DeviceKind kind, IOvDeviceEvent* listener) = 0;
};

}  // namespace OvRoomCore
