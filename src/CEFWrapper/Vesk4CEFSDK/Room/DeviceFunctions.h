// The microphone, speaker and RTMP-player functions as pages call them: each row names
// the function, its minimum parameter count and which device it acts on, and answers
// from that device (null when the engine has none).
//
//   const DeviceFunction<IOvSpeaker>& row = SpeakerFunctions()[1];   // "setVolume"
//   row.answer(speakerOrNull, reader, result);
//
// The handler looks the device up (params[0] names it for kNamedFirst rows, else the
// kind's current device) and calls the row; a row never sees a missing device
// service. Stateless; UI thread only, as the engine calls are.
#pragma once

#include <cstdint>
#include <vector>

#include "Vesk4CEFSDK/ParamReader.h"
#include "include/cef_values.h"
#include "vesk/engine/IOvDevice.h"

namespace OvRoom4CEF {

enum class DeviceChoice {
  kCurrent,     // the kind's current device
  kNamedFirst,  // the device whose id is params[0]
};

template <class Device>
struct DeviceFunction {
  const char* function;
  uint32_t minParams;
  DeviceChoice device;
  void (*answer)(Device* device, const vesksdk::ParamReader& params, const CefRefPtr<CefValue>& result);
};

// The functions of "OvRoom4CEF.Microphone", "OvRoom4CEF.Speaker" and
// "OvRoom4CEF.RtmpService", in the order they are registered.
const std::vector<DeviceFunction<OvRoomCore::IOvMicrophone>>& MicrophoneFunctions();
const std::vector<DeviceFunction<OvRoomCore::IOvSpeaker>>& SpeakerFunctions();
const std::vector<DeviceFunction<OvRoomCore::IOvRtmpService>>& RtmpFunctions();

}  // namespace OvRoom4CEF
