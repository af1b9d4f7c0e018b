// The simulated engine's local devices, apart from the camera and the RTMP player
// (SimCamera.h, SimRtmpPlayer.h): microphones, speakers, the phone camera, displays
// and serial ports.
//
// Every device operation is recorded in the call log under its kind's object name
// ("Microphone", "Speaker", "SmartDevice", "Serial", ...) with the device id as the
// first argument, and its result can be scripted. Reads of a device's identity and
// fixed data (id, name, default and available flags, topology id, stereo-mix flag,
// the phone's ids) are not recorded: they are data reads.
//
// Threads: UI thread only (the thread that created the meeting group).
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include "SimSerialPort.h"
#include "vesk/engine/IOvDevice.h"

namespace vesksim {

using JsonWriter = rapidjson::Writer<rapidjson::StringBuffer>;

// "#rrggbb" of a 0xAARRGGBB colour.
std::string ColourText(uint32_t colour);

// What the device service keeps of every device besides its engine interface.
class SimDeviceBase {
 public:
  SimDeviceBase(OvRoomCore::DeviceKind kind, std::string id, std::string name)
      : kind_(kind), id_(std::move(id)), name_(std::move(name)) {}
  virtual ~SimDeviceBase() = default;
  SimDeviceBase(const SimDeviceBase&) = delete;
  SimDeviceBase& operator=(const SimDeviceBase&) = delete;

  virtual OvRoomCore::IOvDevice* AsDevice() = 0;
  // Stops whatever the device delivers (frames) before it goes away.
  virtual void Stop() {}
  // Writes the members of the device's own state into its entry of the control API's
  // device listing (an open JSON object).
  virtual void DescribeState(JsonWriter&) const {}

  OvRoomCore::DeviceKind kind() const { return kind_; }
  const std::string& id() const { return id_; }
  const std::string& name() const { return name_; }
  bool isDefault() const { return isDefault_; }
  void SetDefault(bool isDefault) { isDefault_ = isDefault; }

 private:
  const OvRoomCore::DeviceKind kind_;
  const std::string id_;
  const std::string name_;
  bool isDefault_ = false;
};

// The IOvDevice part of a device whose engine interface is `Interface`.
template <class Interface>
class SimDevice : public Interface, public SimDeviceBase {
 public:
  using SimDeviceBase::SimDeviceBase;

  OvRoomCore::DeviceKind GetKind() override { return kind(); }
  const char* GetDeviceId() override { return id().c_str(); }
  const char* GetName() override { return name().c_str(); }
  bool IsDefault() override { return isDefault(); }
  bool IsAvailable() override { return true; }

  OvRoomCore::IOvDevice* AsDevice() override { return this; }
};

class SimMicrophone final : public SimDevice<OvRoomCore::IOvMicrophone> {
 public:
  SimMicrophone(std::string id, std::string name, bool stereoMix);

  const char* GetTopologyId() override { return topologyId_.c_str(); }
  bool IsStereoMix() override { return stereoMix_; }
  int32_t GetVolume() override;
  bool SetVolume(int32_t volume) override;
  bool StartRealtimeVolumeReport() override;
  bool StopRealtimeVolumeReport() override;
  bool GetDeviceMuteStatus() override;
  bool SetDeviceMuteStatus(bool mute) override;
  bool IsAGCEnable() override;
  bool EnableAGC(bool enable) override;
  bool SetAec3Level(int32_t level) override;

  void DescribeState(JsonWriter& writer) const override;

 private:
  const std::string topologyId_;
  const bool stereoMix_;
  int32_t volume_ = 80;
  bool mute_ = false;
  bool agc_ = true;
  int32_t aecLevel_ = 0;
  bool realtimeReport_ = false;
};

class SimSpeaker final : public SimDevice<OvRoomCore::IOvSpeaker> {
 public:
  SimSpeaker(std::string id, std::string name);

  const char* GetTopologyId() override { return topologyId_.c_str(); }
  int32_t GetVolume() override;
  bool SetVolume(int32_t volume) override;
  bool StartRealtimeVolumeReport() override;
  bool StopRealtimeVolumeReport() override;
  bool StartPlaySoundVolumeReport() override;
  bool StopPlaySoundVolumeReport() override;
  // Only remembers the file: the simulated engine plays no audio.
  bool StartPlaySound(const char* soundFile, bool loop) override;
  bool StopPlaySound() override;
  bool SetSystemOutputMute(bool mute) override;
  bool GetSystemOutputMute() override;

  void DescribeState(JsonWriter& writer) const override;

 private:
  const std::string topologyId_;
  int32_t volume_ = 60;
  bool realtimeReport_ = false;
  bool playSoundReport_ = false;
  std::string soundFile_;  // empty while no sound plays
  bool loop_ = false;
  bool systemMute_ = false;
};

// A phone used as a camera; its uniqued id and localized name are its id and name.
class SimSmartDevice final : public SimDevice<OvRoomCore::IOvSmartDevice> {
 public:
  using SimDevice::SimDevice;

  const char* GetUniquedId() override { return id().c_str(); }
  const char* GetLocalizedName() override { return name().c_str(); }
};

// A display: known for its events only.
class SimDisplay final : public SimDevice<OvRoomCore::IOvDevice> {
 public:
  using SimDevice::SimDevice;
};

// A serial port; its id is the port's path and its name the path's file name.
class SimSerialDevice final : public SimDevice<OvRoomCore::IOvSerial> {
 public:
  explicit SimSerialDevice(std::unique_ptr<SerialPort> port);

  // A scripted result is answered instead of writing (a failing port).
  int32_t Write(const uint8_t* data, uint32_t length) override;
  bool IsSynchronous() override;

 private:
  std::unique_ptr<SerialPort> port_;
};

}  // namespace vesksim
