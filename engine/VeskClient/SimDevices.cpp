/*
 * Simulated microphones, speakers and serial ports that keep each setting in memory and report it
 * back. Every engine call is first recorded in the engine journal under the device kind and id,
 * and the journal's answer, which may be scripted, becomes the call's result. A state change is
 * applied only when that answer is true, so a scripted failure leaves the device as it was.
 * Getters answer the stored value unless a scripted value replaces it. DescribeState writes the
 * current settings into the control API's device listing.
 */
#include "SimDevices.h"

#include <algorithm>
#include <cstdio>

#include "EngineJournal.h"

namespace vesksim {
namespace {

// Object names for the journal; each device kind logs all of its calls under one of these.
const char kMicrophone[] = "Microphone";
const char kSpeaker[] = "Speaker";
const char kSerial[] = "Serial";

// Volume range applied by both SetVolume methods: a request of 150 is stored as 100, and -5 is
// stored as 0.
constexpr int32_t kMinVolume = 0;
constexpr int32_t kMaxVolume = 100;

EngineJournal& Journal() { return EngineJournal::Instance(); }

// Topology ids are the device id wrapped in this fixed form, so id "abc" gives
// "{0.0.0.00000000}.{abc}".
std::string TopologyId(const std::string& id) { return "{0.0.0.00000000}.{" + id + "}"; }

// The part after the last '/', so "/dev/ttyUSB0" gives "ttyUSB0". A path without a slash is
// returned whole, and a trailing slash gives an empty name.
std::string FileName(const std::string& path) {
  const size_t slash = path.find_last_of('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// Bytes as spaced hex pairs ("81 01 06 01 FF"), as VISCA packets are usually read.
std::string Hex(const uint8_t* data, uint32_t length) {
  std::string text;
  char pair[4];
  // A null pointer gives empty text, whatever the length.
  for (uint32_t i = 0; data && i < length; ++i) {
    // pair has room for a space, two hex digits and the terminator. Only the first byte has no
    // leading space.
    std::snprintf(pair, sizeof pair, i == 0 ? "%02X" : " %02X", data[i]);
    text += pair;
  }
  return text;
}

}  // namespace

// The buffer fits '#', six digits and the terminator. The mask drops the alpha byte, so 0xFFE53935
// gives "#e53935" in lowercase hex.
std::string ColourText(uint32_t colour) {
  char text[8];
  std::snprintf(text, sizeof text, "#%06x", colour & 0xFFFFFFu);
  return text;
}

// ---- SimMicrophone ----

SimMicrophone::SimMicrophone(std::string id, std::string name, bool stereoMix)
    : SimDevice(OvRoomCore::kDeviceMicrophone, std::move(id), std::move(name)),
      topologyId_(TopologyId(this->id())),
      stereoMix_(stereoMix) {}

// Answers the scripted value if there is one, otherwise the stored volume, which starts at 80.
int32_t SimMicrophone::GetVolume() { return Journal().Record(kMicrophone, "GetVolume", id()).Int(volume_); }

bool SimMicrophone::SetVolume(int32_t volume) {
  // The journal's answer defaults to success. Only a scripted false skips the update below.
  const bool ok = Journal().Record(kMicrophone, "SetVolume", id(), volume).Bool(true);
  // Only the clamped value is stored, and the call still reports success.
  if (ok) volume_ = std::clamp(volume, kMinVolume, kMaxVolume);
  return ok;
}

bool SimMicrophone::StartRealtimeVolumeReport() {
  const bool ok = Journal().Record(kMicrophone, "StartRealtimeVolumeReport", id()).Bool(true);
  if (ok) realtimeReport_ = true;
  return ok;
}

bool SimMicrophone::StopRealtimeVolumeReport() {
  const bool ok = Journal().Record(kMicrophone, "StopRealtimeVolumeReport", id()).Bool(true);
  if (ok) realtimeReport_ = false;
  return ok;
}

bool SimMicrophone::GetDeviceMuteStatus() {
  return Journal().Record(kMicrophone, "GetDeviceMuteStatus", id()).Bool(mute_);
}

bool SimMicrophone::SetDeviceMuteStatus(bool mute) {
  const bool ok = Journal().Record(kMicrophone, "SetDeviceMuteStatus", id(), mute).Bool(true);
  if (ok) mute_ = mute;
  return ok;
}

// AGC starts enabled. The getter falls back to the stored flag.
bool SimMicrophone::IsAGCEnable() { return Journal().Record(kMicrophone, "IsAGCEnable", id()).Bool(agc_); }

bool SimMicrophone::EnableAGC(bool enable) {
  const bool ok = Journal().Record(kMicrophone, "EnableAGC", id(), enable).Bool(true);
  if (ok) agc_ = enable;
  return ok;
}

// The level is stored as given, without any range check.
bool SimMicrophone::SetAec3Level(int32_t level) {
  const bool ok = Journal().Record(kMicrophone, "SetAec3Level", id(), level).Bool(true);
  if (ok) aecLevel_ = level;
  return ok;
}

// Appends members to an object the caller has already opened. The keys follow this fixed order.
void SimMicrophone::DescribeState(JsonWriter& writer) const {
  writer.Key("topologyId");
  writer.String(topologyId_.c_str());
  writer.Key("stereoMix");
  writer.Bool(stereoMix_);
  writer.Key("volume");
  writer.Int(volume_);
  writer.Key("mute");
  writer.Bool(mute_);
  writer.Key("agc");
  writer.Bool(agc_);
  writer.Key("aecLevel");
  writer.Int(aecLevel_);
  writer.Key("realtimeVolumeReport");
  writer.Bool(realtimeReport_);
}

// ---- SimSpeaker ----

SimSpeaker::SimSpeaker(std::string id, std::string name)
    : SimDevice(OvRoomCore::kDeviceSpeaker, std::move(id), std::move(name)), topologyId_(TopologyId(this->id())) {}

// Speakers start at volume 60, and the stored volume backs the getter.
int32_t SimSpeaker::GetVolume() { return Journal().Record(kSpeaker, "GetVolume", id()).Int(volume_); }

bool SimSpeaker::SetVolume(int32_t volume) {
  const bool ok = Journal().Record(kSpeaker, "SetVolume", id(), volume).Bool(true);
  if (ok) volume_ = std::clamp(volume, kMinVolume, kMaxVolume);
  return ok;
}

bool SimSpeaker::StartRealtimeVolumeReport() {
  const bool ok = Journal().Record(kSpeaker, "StartRealtimeVolumeReport", id()).Bool(true);
  if (ok) realtimeReport_ = true;
  return ok;
}

bool SimSpeaker::StopRealtimeVolumeReport() {
  const bool ok = Journal().Record(kSpeaker, "StopRealtimeVolumeReport", id()).Bool(true);
  if (ok) realtimeReport_ = false;
  return ok;
}

bool SimSpeaker::StartPlaySoundVolumeReport() {
  const bool ok = Journal().Record(kSpeaker, "StartPlaySoundVolumeReport", id()).Bool(true);
  if (ok) playSoundReport_ = true;
  return ok;
}

bool SimSpeaker::StopPlaySoundVolumeReport() {
  const bool ok = Journal().Record(kSpeaker, "StopPlaySoundVolumeReport", id()).Bool(true);
  if (ok) playSoundReport_ = false;
  return ok;
}

bool SimSpeaker::StartPlaySound(const char* soundFile, bool loop) {
  // A null file name is treated as an empty one.
  const std::string file = soundFile ? soundFile : "";
  // Without a script the call succeeds only for a non-empty file name. An empty name fails and
  // leaves the current sound and loop flag unchanged.
  const bool ok = Journal().Record(kSpeaker, "StartPlaySound", id(), file, loop).Bool(!file.empty());
  if (ok) {
    soundFile_ = file;
    loop_ = loop;
  }
  return ok;
}

bool SimSpeaker::StopPlaySound() {
  const bool ok = Journal().Record(kSpeaker, "StopPlaySound", id()).Bool(true);
  // Clearing the file is what marks that no sound is playing. loop_ keeps its last value.
  if (ok) soundFile_.clear();
  return ok;
}

bool SimSpeaker::SetSystemOutputMute(bool mute) {
  const bool ok = Journal().Record(kSpeaker, "SetSystemOutputMute", id(), mute).Bool(true);
  if (ok) systemMute_ = mute;
  return ok;
}

bool SimSpeaker::GetSystemOutputMute() {
  return Journal().Record(kSpeaker, "GetSystemOutputMute", id()).Bool(systemMute_);
}

void SimSpeaker::DescribeState(JsonWriter& writer) const {
  writer.Key("topologyId");
  writer.String(topologyId_.c_str());
  writer.Key("volume");
  writer.Int(volume_);
  writer.Key("realtimeVolumeReport");
  writer.Bool(realtimeReport_);
  writer.Key("playSoundVolumeReport");
  writer.Bool(playSoundReport_);
  // An empty string here means no sound is playing.
  writer.Key("playingSound");
  writer.String(soundFile_.c_str());
  writer.Key("loop");
  writer.Bool(loop_);
  writer.Key("systemOutputMute");
  writer.Bool(systemMute_);
}

// ---- SimSerialDevice ----

SimSerialDevice::SimSerialDevice(std::unique_ptr<SerialPort> port)
    : SimDevice(OvRoomCore::kDeviceSerial, port->path(), FileName(port->path())), port_(std::move(port)) {}

int32_t SimSerialDevice::Write(const uint8_t* data, uint32_t length) {
  // The written bytes are logged as spaced hex text, so a script can match the exact packet.
  const ScriptedValue scripted = Journal().Record(kSerial, "Write", id(), Hex(data, length));
  // A scripted value replaces the port entirely: nothing is written, and the scripted number (with
  // -1 as Int's fallback) is returned.
  if (scripted.present()) return scripted.Int(-1);
  // Without a script, the real port's own return value is passed through.
  return port_->Write(data, length);
}

// Reports synchronous unless scripted otherwise.
bool SimSerialDevice::IsSynchronous() { return Journal().Record(kSerial, "IsSynchronous", id()).Bool(true); }

}  // namespace vesksim
