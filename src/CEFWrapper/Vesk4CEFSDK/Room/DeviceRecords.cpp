/*
 * Turns the engine's local devices into the dictionaries pages receive. Each record function
 * starts from BasicDeviceRecord's four keys and adds its interface's fields, except PhoneRecord,
 * which builds its own two-key record. DeviceList picks a per-kind entry function through
 * EntryRecordOf, walks the collection by index through ForEachEngineEntry, and appends each record
 * that entry function returns. Most entry functions log the device before building its record.
 * Every engine text passes through DeviceText, so a null text is stored as an empty string.
 */
#include "Vesk4CEFSDK/Room/DeviceRecords.h"

#include <glog/logging.h>

#include "Vesk4CEFSDK/EngineList.h"

namespace OvRoom4CEF {
namespace {

// Keys of the page-visible records; pages read these exact names, so renaming one changes what
// every page receives.
const char kDeviceId[] = "deviceId";
const char kName[] = "name";
const char kIsDefault[] = "isDefault";
const char kIsAvailable[] = "isAvailable";
const char kVolume[] = "volume";
const char kTopologyId[] = "topologyId";
const char kStereoMix[] = "stereoMix";
const char kIsMirrorUpDown[] = "isMirrorUpDown";
const char kIsMirrorLeftRight[] = "isMirrorLeftRight";
const char kUniquedId[] = "uniquedId";
const char kLocalizedName[] = "localizedName";

// The record of entry `index`, logged, or null when the entry lacks the kind's interface.
using EntryRecord = CefRefPtr<CefDictionaryValue> (*)(OvRoomCore::IOvDevice* device, uint32_t index);

// The index is ignored here; only the camera and serial entries log it. A device that is not a
// microphone yields null, which DeviceList skips without adding a slot.
CefRefPtr<CefDictionaryValue> MicrophoneEntry(OvRoomCore::IOvDevice* device, uint32_t /*index*/) {
  auto* microphone = dynamic_cast<OvRoomCore::IOvMicrophone*>(device);
  if (!microphone) return nullptr;
  LOG(INFO) << "EnumMicrophoneDevice deviceId:" << DeviceText(microphone->GetDeviceId())
            << " name:" << DeviceText(microphone->GetName())
            << " topologyId:" << DeviceText(microphone->GetTopologyId()) << " stereoMix:" << microphone->IsStereoMix();
  return MicrophoneRecord(*microphone);
}

CefRefPtr<CefDictionaryValue> SpeakerEntry(OvRoomCore::IOvDevice* device, uint32_t /*index*/) {
  auto* speaker = dynamic_cast<OvRoomCore::IOvSpeaker*>(device);
  if (!speaker) return nullptr;
  LOG(INFO) << "EnumSpeakerDevice isDefault:" << speaker->IsDefault()
            << ", deviceId:" << DeviceText(speaker->GetDeviceId()) << ", name:" << DeviceText(speaker->GetName())
            << ", topologyId:" << DeviceText(speaker->GetTopologyId());
  return SpeakerRecord(*speaker);
}

CefRefPtr<CefDictionaryValue> CameraEntry(OvRoomCore::IOvDevice* device, uint32_t index) {
  auto* camera = dynamic_cast<OvRoomCore::IOvCamera*>(device);
  if (!camera) return nullptr;
  LOG(INFO) << "EnumCameraDevice i:" << index << ", deviceID:" << DeviceText(camera->GetDeviceId());
  return CameraRecord(*camera);
}

// Unlike the other entry functions, this one logs nothing before building its record.
CefRefPtr<CefDictionaryValue> PhoneEntry(OvRoomCore::IOvDevice* device, uint32_t /*index*/) {
  auto* phone = dynamic_cast<OvRoomCore::IOvSmartDevice*>(device);
  return phone ? PhoneRecord(*phone) : nullptr;
}

CefRefPtr<CefDictionaryValue> SerialEntry(OvRoomCore::IOvDevice* device, uint32_t index) {
  auto* serial = dynamic_cast<OvRoomCore::IOvSerial*>(device);
  if (!serial) return nullptr;
  LOG(INFO) << "EnumSerialDevice i:" << index << ", deviceID:" << DeviceText(serial->GetDeviceId());
  return BasicDeviceRecord(*serial);
}

// Kinds without an entry function, such as kDeviceRtmpPlayer, get null, and DeviceList then
// returns an empty list rather than failing.
EntryRecord EntryRecordOf(OvRoomCore::DeviceKind kind) {
  switch (kind) {
    case OvRoomCore::kDeviceMicrophone:
      return MicrophoneEntry;
    case OvRoomCore::kDeviceSpeaker:
      return SpeakerEntry;
    case OvRoomCore::kDeviceCamera:
      return CameraEntry;
    case OvRoomCore::kDeviceSmartDevice:
      return PhoneEntry;
    case OvRoomCore::kDeviceSerial:
      return SerialEntry;
    default:
      return nullptr;
  }
}

}  // namespace

// Serial devices get exactly this record. The microphone, speaker and camera records extend a
// fresh one from this function, so each call creates its own dictionary.
CefRefPtr<CefDictionaryValue> BasicDeviceRecord(OvRoomCore::IOvDevice& device) {
  CefRefPtr<CefDictionaryValue> record = CefDictionaryValue::Create();
  record->SetString(kDeviceId, DeviceText(device.GetDeviceId()));
  record->SetString(kName, DeviceText(device.GetName()));
  record->SetBool(kIsDefault, device.IsDefault());
  record->SetBool(kIsAvailable, device.IsAvailable());
  return record;
}

CefRefPtr<CefDictionaryValue> MicrophoneRecord(OvRoomCore::IOvMicrophone& microphone) {
  CefRefPtr<CefDictionaryValue> record = BasicDeviceRecord(microphone);
  record->SetInt(kVolume, microphone.GetVolume());
  record->SetString(kTopologyId, DeviceText(microphone.GetTopologyId()));
  record->SetBool(kStereoMix, microphone.IsStereoMix());
  return record;
}

CefRefPtr<CefDictionaryValue> SpeakerRecord(OvRoomCore::IOvSpeaker& speaker) {
  CefRefPtr<CefDictionaryValue> record = BasicDeviceRecord(speaker);
  record->SetInt(kVolume, speaker.GetVolume());
  record->SetString(kTopologyId, DeviceText(speaker.GetTopologyId()));
  return record;
}

CefRefPtr<CefDictionaryValue> CameraRecord(OvRoomCore::IOvCamera& camera) {
  CefRefPtr<CefDictionaryValue> record = BasicDeviceRecord(camera);
  record->SetBool(kIsMirrorUpDown, camera.IsMirrorUpDown());
  record->SetBool(kIsMirrorLeftRight, camera.IsMirrorLeftRight());
  return record;
}

CefRefPtr<CefDictionaryValue> PhoneRecord(OvRoomCore::IOvSmartDevice& phone) {
  CefRefPtr<CefDictionaryValue> record = CefDictionaryValue::Create();
  record->SetString(kUniquedId, DeviceText(phone.GetUniquedId()));
  record->SetString(kLocalizedName, DeviceText(phone.GetLocalizedName()));
  return record;
}

// Appends at list->GetSize() instead of at index, so skipped entries leave no holes: if entries 0
// and 2 are valid and entry 1 has another interface, the list holds two records at positions 0 and
// 1. A null device returns false to ForEachEngineEntry and adds nothing; every other entry returns
// true.
CefRefPtr<CefListValue> DeviceList(OvRoomCore::DeviceKind kind, OvRoomCore::IOvDeviceCollection& devices) {
  CefRefPtr<CefListValue> list = CefListValue::Create();
  const EntryRecord entryRecord = EntryRecordOf(kind);
  if (!entryRecord) return list;
  vesksdk::ForEachEngineEntry("devices", devices.GetCount(), [&](uint32_t index) {
    OvRoomCore::IOvDevice* device = devices.GetDevice(index);
    if (!device) return false;
    CefRefPtr<CefDictionaryValue> record = entryRecord(device, index);
    if (record) list->SetDictionary(list->GetSize(), record);
    return true;
  });
  return list;
}

}  // namespace OvRoom4CEF
