// The local devices for pages: "OvRoom4CEF.DeviceService", "OvRoom4CEF.Microphone",
// "OvRoom4CEF.Speaker", "OvRoom4CEF.Camera", "OvRoom4CEF.Iphone",
// "OvRoom4CEF.RtmpService" and three div-view functions of "OvRoom4CEF.StreamService".
//
// Every function is one call on the engine's device service (or a device it hands
// out); camera previews and the RTMP player's picture are shown in page divs through
// the composition windows, their frame sources kept in RenderMgrRegistry's preview
// table. Device callbacks reach pages as events (DeviceEventRelay).
//
// Created by the endpoint with the meeting group's device service (which may be null:
// then every function answers {"ResultStatus": false}) and kept as long as the
// endpoint. UI thread only.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "Vesk4CEFSDK/HandlerFunction.h"
#include "Vesk4CEFSDK/ParamReader.h"
#include "Vesk4CEFSDK/ServiceHandler.h"
#include "vesk/engine/IOvDeviceService.h"

namespace OvRoom4CEF {

class DeviceEventRelay;
struct CameraEffect;
template <class Device>
struct DeviceFunction;

class OvDeviceServiceHandler : public ServiceHandler {
 public:
  explicit OvDeviceServiceHandler(OvRoomCore::IOvDeviceService* deviceService);
  ~OvDeviceServiceHandler();

 private:
  // Registers a member that needs the device service: without one the call answers
  // {"ResultStatus": false} and the member is not run.
  void RegisterDeviceFunction(const char* service, const char* function, PageMember OvDeviceServiceHandler::*member,
                              uint32_t minParams);
  void RegisterCameraEffects();
  // Registers the rows of a device table; see DeviceFunctions.h.
  template <class Device>
  void RegisterDeviceTable(const char* service, OvRoomCore::DeviceKind kind,
                           const std::vector<DeviceFunction<Device>>& table);

  // "OvRoom4CEF.DeviceService"
  PAGE_FUNCTION(GetMicrophoneDeviceList);
  PAGE_FUNCTION(GetSpeakerDeviceList);
  PAGE_FUNCTION(GetCameraDeviceList);
  PAGE_FUNCTION(GetDefaultMicrophone);
  PAGE_FUNCTION(SetDefaultMicrophone);
  PAGE_FUNCTION(ResetDefaultMicrophone);
  PAGE_FUNCTION(GetSysCurrentMicrophone);
  PAGE_FUNCTION(GetDefaultSpeaker);
  PAGE_FUNCTION(SetDefaultSpeaker);
  PAGE_FUNCTION(ResetDefaultSpeaker);
  PAGE_FUNCTION(GetSysCurrentSpeaker);
  PAGE_FUNCTION(GetDefaultCamera);
  PAGE_FUNCTION(SetDefaultCamera);
  PAGE_FUNCTION(AddPreviewDivView);
  PAGE_FUNCTION(RemovePreviewDivView);
  PAGE_FUNCTION(GetSerialDeviceList);
  PAGE_FUNCTION(GetDefaultSerial);
  PAGE_FUNCTION(SetDefaultSerial);

  // "OvRoom4CEF.Camera" (the effects are registered from CameraEffects())
  PAGE_FUNCTION(EnableMirrorUpDown);
  PAGE_FUNCTION(EnableMirrorLeftRight);
  PAGE_FUNCTION(Rotation);
  PAGE_FUNCTION(StartPreview);
  PAGE_FUNCTION(StopPreview);
  PAGE_FUNCTION(ChangePreview);
  PAGE_FUNCTION(SetPreviewResolution);
  PAGE_FUNCTION(AddPreviewView);
  PAGE_FUNCTION(RemovePreviewView);

  // "OvRoom4CEF.Iphone"
  PAGE_FUNCTION(GetIPhoneList);

  // "OvRoom4CEF.StreamService"
  PAGE_FUNCTION(SetDivViewStrechType);
  PAGE_FUNCTION(UpdateDivScroll);
  PAGE_FUNCTION(UpdateIsDrawGreenBorder);

  // Shared bodies.
  void AnswerDeviceList(OvRoomCore::DeviceKind kind, const char* missingListLog, CefRefPtr<CefValue> result);
  void AnswerDefaultDevice(OvRoomCore::DeviceKind kind, const char* logText, CefRefPtr<CefValue> result);
  void AnswerSysCurrentDevice(OvRoomCore::DeviceKind kind, const char* logText, CefRefPtr<CefValue> result);
  void ApplyCameraEffect(const CameraEffect& effect, CefRefPtr<CefListValue> params, CefRefPtr<CefValue> result);

  // The device of that kind and id (the kind's current one for ""), when it has the
  // interface `Device`; null otherwise, also for an id holding a NUL. Only with a
  // device service.
  template <class Device>
  Device* Find(OvRoomCore::DeviceKind kind, const std::string& deviceId = std::string()) const {
    if (vesksdk::HoldsNul(deviceId)) return nullptr;
    return dynamic_cast<Device*>(devices_->GetDevice(kind, deviceId.c_str()));
  }

  OvRoomCore::IOvDeviceService* const devices_;  // may be null
  std::unique_ptr<DeviceEventRelay> eventRelay_;  // present with a device service
};

}  // namespace OvRoom4CEF
