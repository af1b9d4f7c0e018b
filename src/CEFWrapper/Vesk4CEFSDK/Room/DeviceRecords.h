// The local devices as pages see them: one dictionary per device, and the device list
// of a kind built from the engine's enumeration (each record logged as it is built).
//
//   if (OvRoomCore::IOvDeviceCollection* cameras = devices->EnumDevices(OvRoomCore::kDeviceCamera))
//     SetResult(result, true, DeviceList(OvRoomCore::kDeviceCamera, *cameras));
//
// The engine's texts may be null; they read as "". UI thread only.
#pragma once

#include "include/cef_values.h"
#include "vesk/engine/IOvDeviceService.h"

namespace OvRoom4CEF {

// {deviceId, name, isDefault, isAvailable}: the part every device record has; the
// whole record of a serial device.
CefRefPtr<CefDictionaryValue> BasicDeviceRecord(OvRoomCore::IOvDevice& device);
CefRefPtr<CefDictionaryValue> MicrophoneRecord(OvRoomCore::IOvMicrophone& microphone);
CefRefPtr<CefDictionaryValue> SpeakerRecord(OvRoomCore::IOvSpeaker& speaker);
CefRefPtr<CefDictionaryValue> CameraRecord(OvRoomCore::IOvCamera& camera);
// {uniquedId, localizedName}
CefRefPtr<CefDictionaryValue> PhoneRecord(OvRoomCore::IOvSmartDevice& phone);

// The records of `devices`, in collection order, for the microphone, speaker, camera,
// smart-device and serial kinds (empty for any other kind). Entries that are null or
// lack the kind's interface are left out.
CefRefPtr<CefListValue> DeviceList(OvRoomCore::DeviceKind kind, OvRoomCore::IOvDeviceCollection& devices);

// The engine's text, "" for null.
inline const char* DeviceText(const char* text) { return text ? text : ""; }

}  // namespace OvRoom4CEF
