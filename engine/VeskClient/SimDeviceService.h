// The simulated engine's device service: the local devices of every kind, their
// defaults, and one listener per kind. The meeting group owns it for its whole life
// and hands it out both as the device service and as the serial camera-control port.
//
// Devices at start: microphones "sim-mic-0" and "sim-mic-1" (stereo mix), speakers
// "sim-speaker-0" and "sim-speaker-1", cameras "sim-camera-0" (#2e7dd7) and
// "sim-camera-1" (#e0762b), the phone "sim-phone-0", the RTMP player (id ""), the
// display "sim-display-0", and the system's serial ports that open as terminals. The
// first device of a kind is its default; the system's current microphone and speaker
// start as the defaults.
//
// Every operation is recorded under "DeviceService" and its result can be scripted: a
// scripted null makes EnumDevices, GetDevice and GetDefaultDevice return nothing.
// Collections are live views of a kind's devices. Every listener callback can be
// emitted through the control API (see the Emit functions); devices added or removed through the
// control API, a preview started and the RTMP play status are reported by the
// service itself, after the current call has returned.
//
// Threads: UI thread only (the thread that created the meeting group); frames are
// delivered from the feeds' render threads, all of them stopped before the service
// is gone.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "NotificationArgs.h"
#include "SimDevices.h"
#include "vesk/engine/IOvDeviceService.h"

namespace vesksim {

class SimDeviceService final : public OvRoomCore::IOvDeviceService {
 public:
  SimDeviceService();
  ~SimDeviceService() override;
  SimDeviceService(const SimDeviceService&) = delete;
  SimDeviceService& operator=(const SimDeviceService&) = delete;

  // Runs `task` on the thread of the service the control API drives (the latest
  // created; null when there is none) with that service, and waits for it; inline when
  // called on that thread, which must be pumping otherwise.
  static void WithLive(const std::function<void(SimDeviceService*)>& task);

  OvRoomCore::IOvDeviceCollection* EnumDevices(OvRoomCore::DeviceKind kind) override;
  OvRoomCore::IOvDevice* GetDevice(OvRoomCore::DeviceKind kind, const char* deviceId) override;
  OvRoomCore::IOvDevice* GetDefaultDevice(OvRoomCore::DeviceKind kind) override;
  bool SetDefaultDevice(OvRoomCore::DeviceKind kind, const char* deviceId) override;
  bool ResetDefaultDevice(OvRoomCore::DeviceKind kind) override;
  const char* GetSysCurrentDeviceId(OvRoomCore::DeviceKind kind) override;
  void Subscribe(OvRoomCore::DeviceKind kind, OvRoomCore::IOvDeviceEvent* listener) override;
  void Unsubscribe(OvRoomCore::DeviceKind kind, OvRoomCore::IOvDeviceEvent* listener) override;

  // Changes asked for through the control API; each reports itself to the kind's
  // listener after the call (a removed device goes once its removal is reported).
  // False with `error` set when refused.
  // Kinds 1 to 4 and 7; `colour` (0xAARRGGBB) is for cameras, else one of a palette.
  bool AddDevice(OvRoomCore::DeviceKind kind, const std::string& id, const std::string& name,
                 std::optional<uint32_t> colour, std::string& error);
  bool RemoveDevice(OvRoomCore::DeviceKind kind, const std::string& id, std::string& error);
  bool AddSerialPort(const std::string& path, std::string& error);
  bool RemoveSerialPort(const std::string& path, std::string& error);
  // Writes an object with one array of device entries per kind.
  void Describe(JsonWriter& writer) const;

 private:
  // A live view of one kind's devices.
  class DeviceList final : public OvRoomCore::IOvDeviceCollection {
   public:
    explicit DeviceList(const std::vector<std::unique_ptr<SimDeviceBase>>& devices) : devices_(devices) {}
    uint32_t GetCount() override { return static_cast<uint32_t>(devices_.size()); }
    OvRoomCore::IOvDevice* GetDevice(uint32_t index) override {
      return index < devices_.size() ? devices_[index]->AsDevice() : nullptr;
    }

   private:
    const std::vector<std::unique_ptr<SimDeviceBase>>& devices_;
  };

  struct KindState {
    std::vector<std::unique_ptr<SimDeviceBase>> devices;
    DeviceList list{devices};
    SimDeviceBase* defaultDevice = nullptr;
    OvRoomCore::IOvDeviceEvent* listener = nullptr;
  };

  static constexpr size_t kKindSlots = OvRoomCore::kDeviceDisplay + 1;

  // Null for a code that is no device kind.
  KindState* State(OvRoomCore::DeviceKind kind);
  const KindState* State(OvRoomCore::DeviceKind kind) const;
  SimDeviceBase* Find(OvRoomCore::DeviceKind kind, const std::string& id);
  void Add(std::unique_ptr<SimDeviceBase> device);
  void Remove(OvRoomCore::DeviceKind kind, const std::string& id);
  void MakeDefault(KindState& state, SimDeviceBase* device);
  std::unique_ptr<SimDeviceBase> MakeDevice(OvRoomCore::DeviceKind kind, const std::string& id,
                                            const std::string& name, std::optional<uint32_t> colour);
  // The listener of `kind` as that kind's interface (the one it subscribed with).
  template <class Listener>
  Listener* ListenerOf(OvRoomCore::DeviceKind kind);

  // Notifications of the control API, by object (see the .cpp for their arguments).
  void EmitDeviceEvent(const std::string& event, const NotificationArgs& args);
  void EmitMicrophoneEvent(const std::string& event, const NotificationArgs& args);
  void EmitSpeakerEvent(const std::string& event, const NotificationArgs& args);
  void EmitCameraEvent(const std::string& event, const NotificationArgs& args);
  void EmitSmartDeviceEvent(const std::string& event, const NotificationArgs& args);
  void EmitRtmpEvent(const std::string& event, const NotificationArgs& args);
  // Runs `report` after the current call has returned, unless the service is gone.
  void Later(std::function<void()> report);
  void ReportAdded(OvRoomCore::DeviceKind kind, const std::string& id);
  // Reports the removal while the device is still listed, then drops it.
  void RemoveAfterReport(OvRoomCore::DeviceKind kind, const std::string& id);

  std::array<KindState, kKindSlots> kinds_;
  // The system's current microphone and speaker ("" when none).
  std::string sysCurrentMicrophone_;
  std::string sysCurrentSpeaker_;
  std::string scriptedText_;  // keeps a scripted GetSysCurrentDeviceId text alive
  size_t camerasAdded_ = 0;  // picks the palette colour of the next added camera
  std::shared_ptr<bool> alive_;  // tells posted reports that the service is gone
};

}  // namespace vesksim
