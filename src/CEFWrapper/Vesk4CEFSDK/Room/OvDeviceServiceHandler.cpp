/*
 * Exposes the engine's device service to pages as named functions under several service names, all
 * registered in the constructor. RegisterDeviceFunction wraps a member so that, without a device
 * service, it answers a failed status and the member does not run. Table rows and camera effects
 * check devices_ inside their own lambdas, and the list functions added through RegisterMember
 * rely on AnswerDeviceList's own check. Members reached only through the guard may use devices_
 * untested, as AnswerDefaultDevice and AnswerSysCurrentDevice do. Devices are looked up per call
 * through Find.
 */
#include "Vesk4CEFSDK/Room/OvDeviceServiceHandler.h"

#include <glog/logging.h>

#include "Vesk4CEFSDK/ParamReader.h"
#include "Vesk4CEFSDK/ResultWriter.h"
#include "Vesk4CEFSDK/Room/CameraEffects.h"
#include "Vesk4CEFSDK/Room/DeviceEventRelay.h"
#include "Vesk4CEFSDK/Room/DeviceFunctions.h"
#include "Vesk4CEFSDK/Room/DeviceRecords.h"
#include "Vesk4CEFSDK/Room/PreviewViews.h"
#include "vesk/composition/IDivVideoView.h"

using vesksdk::AnswerFailure;
using vesksdk::AnswerFlag;
using vesksdk::AnswerOutcome;
using vesksdk::AnswerStatus;
using vesksdk::ParamReader;
using vesksdk::SetResult;

namespace OvRoom4CEF {
namespace {

using OvRoomCore::IOvCamera;
using OvRoomCore::kDeviceCamera;
using OvRoomCore::kDeviceMicrophone;
using OvRoomCore::kDeviceRtmpPlayer;
using OvRoomCore::kDeviceSerial;
using OvRoomCore::kDeviceSmartDevice;
using OvRoomCore::kDeviceSpeaker;

const char kDeviceService[] = "OvRoom4CEF.DeviceService";
const char kMicrophone[] = "OvRoom4CEF.Microphone";
const char kSpeaker[] = "OvRoom4CEF.Speaker";
const char kCamera[] = "OvRoom4CEF.Camera";
const char kIphone[] = "OvRoom4CEF.Iphone";
const char kStreamService[] = "OvRoom4CEF.StreamService";
const char kRtmpService[] = "OvRoom4CEF.RtmpService";

// Passed to RegisterPageEventFunctions for every service registered here.
constexpr int kUnregisterEventMin = 2;

// The answer of startPreview for an empty device id or text.
constexpr int32_t kEmptyPreviewArgument = -1;

// Answers success with a string value; a null engine text becomes an empty string through
// DeviceText.
void AnswerText(CefRefPtr<CefValue> result, const char* text) {
  CefRefPtr<CefValue> data = CefValue::Create();
  data->SetString(DeviceText(text));
  SetResult(result, true, data);
}

}  // namespace

OvDeviceServiceHandler::OvDeviceServiceHandler(OvRoomCore::IOvDeviceService* deviceService)
    : devices_(deviceService) {
  LOG(INFO) << "new OvDeviceServiceHandler:" << this;
  // The relay needs a service to subscribe to, so without one eventRelay_ stays empty and no
  // device events reach pages.
  if (devices_) eventRelay_ = std::make_unique<DeviceEventRelay>(*devices_);

  using H = OvDeviceServiceHandler;
  RegisterPageEventFunctions(kDeviceService, kUnregisterEventMin);
  // The list functions are registered without the RegisterDeviceFunction guard; AnswerDeviceList
  // checks devices_ itself before enumerating.
  RegisterMember(kDeviceService, "getMicrophoneDeviceList", this, &H::GetMicrophoneDeviceList, 0);
  RegisterMember(kDeviceService, "getSpeakerDeviceList", this, &H::GetSpeakerDeviceList, 0);
  RegisterMember(kDeviceService, "getCameraDeviceList", this, &H::GetCameraDeviceList, 0);
  // The set functions read the device id from params[0], hence their minimum of one; the getters
  // and resets take none.
  RegisterDeviceFunction(kDeviceService, "getDefaultMicrophone", &H::GetDefaultMicrophone, 0);
  RegisterDeviceFunction(kDeviceService, "setDefaultMicrophone", &H::SetDefaultMicrophone, 1);
  RegisterDeviceFunction(kDeviceService, "resetDefaultMicrophone", &H::ResetDefaultMicrophone, 0);
  RegisterDeviceFunction(kDeviceService, "getSysCurrentMicrophone", &H::GetSysCurrentMicrophone, 0);
  RegisterDeviceFunction(kDeviceService, "getDefaultSpeaker", &H::GetDefaultSpeaker, 0);
  RegisterDeviceFunction(kDeviceService, "setDefaultSpeaker", &H::SetDefaultSpeaker, 1);
  RegisterDeviceFunction(kDeviceService, "resetDefaultSpeaker", &H::ResetDefaultSpeaker, 0);
  RegisterDeviceFunction(kDeviceService, "getSysCurrentSpeaker", &H::GetSysCurrentSpeaker, 0);
  RegisterDeviceFunction(kDeviceService, "getDefaultCamera", &H::GetDefaultCamera, 0);
  RegisterDeviceFunction(kDeviceService, "setDefaultCamera", &H::SetDefaultCamera, 1);

  RegisterPageEventFunctions(kMicrophone, kUnregisterEventMin);
  RegisterDeviceTable(kMicrophone, kDeviceMicrophone, MicrophoneFunctions());

  RegisterPageEventFunctions(kSpeaker, kUnregisterEventMin);
  RegisterDeviceTable(kSpeaker, kDeviceSpeaker, SpeakerFunctions());

  RegisterPageEventFunctions(kCamera, kUnregisterEventMin);
  // The mirror functions take the camera id and two booleans, and rotation takes the id and an
  // int. startPreview, stopPreview and changePreview take the id and a text.
  RegisterDeviceFunction(kCamera, "enableMirrorUpDown", &H::EnableMirrorUpDown, 3);
  RegisterDeviceFunction(kCamera, "enableMirrorLeftRight", &H::EnableMirrorLeftRight, 3);
  RegisterDeviceFunction(kCamera, "rotation", &H::Rotation, 2);
  RegisterDeviceFunction(kCamera, "startPreview", &H::StartPreview, 2);
  RegisterDeviceFunction(kCamera, "stopPreview", &H::StopPreview, 2);
  RegisterDeviceFunction(kCamera, "changePreview", &H::ChangePreview, 2);
  RegisterDeviceFunction(kCamera, "setPreviewResolution", &H::SetPreviewResolution, 2);

  RegisterPageEventFunctions(kIphone, kUnregisterEventMin);
  RegisterMember(kIphone, "getIPhoneList", this, &H::GetIPhoneList, 0);

  // These go through the guard even though they never touch devices_, so they too answer a failure
  // when there is no device service.
  RegisterDeviceFunction(kDeviceService, "addPreviewDivView", &H::AddPreviewDivView, 5);
  RegisterDeviceFunction(kDeviceService, "removePreviewDivView", &H::RemovePreviewDivView, 2);

  // These take a div id and a window name and act on a composition window's div view, not on a
  // device, yet they still go through the device-service guard.
  RegisterDeviceFunction(kStreamService, "setDivViewStrechType", &H::SetDivViewStrechType, 4);
  RegisterDeviceFunction(kStreamService, "updateDivScroll", &H::UpdateDivScroll, 4);
  RegisterDeviceFunction(kStreamService, "updateIsDrawGreenBorder", &H::UpdateIsDrawGreenBorder, 4);

  RegisterDeviceFunction(kCamera, "addPreviewView", &H::AddPreviewView, 6);
  RegisterDeviceFunction(kCamera, "removePreviewView", &H::RemovePreviewView, 3);
  // Each effect gets its own lambda because it checks its parameters against its declaration
  // before the camera is looked up.
  RegisterCameraEffects();

  RegisterPageEventFunctions(kRtmpService, kUnregisterEventMin);
  // The rows here use the kind kDeviceRtmpPlayer, so a kCurrent row acts on the current RTMP
  // player device.
  RegisterDeviceTable(kRtmpService, kDeviceRtmpPlayer, RtmpFunctions());

  RegisterMember(kDeviceService, "getSerialDeviceList", this, &H::GetSerialDeviceList, 0);
  RegisterDeviceFunction(kDeviceService, "getDefaultSerial", &H::GetDefaultSerial, 0);
  RegisterDeviceFunction(kDeviceService, "setDefaultSerial", &H::SetDefaultSerial, 1);
}

OvDeviceServiceHandler::~OvDeviceServiceHandler() {
  LOG(INFO) << "~OvDeviceServiceHandler:" << this;
  eventRelay_.reset();  // unsubscribes every kind
  // The base class then takes every function out of the router.
}

// Every member reached through this wrapper can assume devices_ is non-null. The check runs once
// per call, before the member pointer is invoked with all the router arguments.
void OvDeviceServiceHandler::RegisterDeviceFunction(const char* service, const char* function,
                                                    PageMember OvDeviceServiceHandler::*member, uint32_t minParams) {
  RegisterFunction(
      service, function,
      [this, member](const CefRefPtr<CefListValue>& params, const CefRefPtr<CefBrowser>& browser,
                     const CefRefPtr<CefFrame>& frame, int64 queryId, bool persistent,
                     const CefRefPtr<CefMessageRouterBrowserSide::Callback>& callback,
                     const CefRefPtr<CefValue>& result) {
        if (!devices_) {
          SetResult(result, false, false);
          return;
        }
        (this->*member)(params, browser, frame, queryId, persistent, callback, result);
      },
      minParams);
}

void OvDeviceServiceHandler::RegisterCameraEffects() {
  // Each lambda holds a reference to its CameraEffect row, so the vector CameraEffects() returns
  // must stay alive and unchanged while the functions are registered.
  for (const CameraEffect& effect : CameraEffects()) {
    // Every declared parameter is required; more than declared is a mismatch.
    RegisterFunction(
        kCamera, effect.function,
        [this, &effect](const CefRefPtr<CefListValue>& params, const CefRefPtr<CefBrowser>&,
                        const CefRefPtr<CefFrame>&, int64, bool,
                        const CefRefPtr<CefMessageRouterBrowserSide::Callback>&,
                        const CefRefPtr<CefValue>& result) { ApplyCameraEffect(effect, params, result); },
        static_cast<uint32_t>(effect.declared.size()));
  }
}

template <class Device>
void OvDeviceServiceHandler::RegisterDeviceTable(const char* service, OvRoomCore::DeviceKind kind,
                                                 const std::vector<DeviceFunction<Device>>& table) {
  // Each lambda keeps a reference to its row, so the table must stay alive and unchanged while the
  // functions are registered. The row's minParams becomes the call's minimum.
  for (const DeviceFunction<Device>& row : table) {
    RegisterFunction(
        service, row.function,
        [this, kind, &row](const CefRefPtr<CefListValue>& params, const CefRefPtr<CefBrowser>&,
                           const CefRefPtr<CefFrame>&, int64, bool,
                           const CefRefPtr<CefMessageRouterBrowserSide::Callback>&,
                           const CefRefPtr<CefValue>& result) {
          if (!devices_) return AnswerFailure(result);
          const ParamReader reader(params);
          // Only kNamedFirst rows read params[0] as the device id; other rows pass an empty id,
          // which Find resolves to the kind's current device. Find can still return null for an
          // unknown id, another interface or an id holding a NUL, and the row's answer receives
          // that null.
          const std::string deviceId = row.device == DeviceChoice::kNamedFirst ? reader.String(0) : std::string();
          row.answer(Find<Device>(kind, deviceId), reader, result);
        },
        row.minParams);
  }
}

// ---- Shared bodies ----

void OvDeviceServiceHandler::AnswerDeviceList(OvRoomCore::DeviceKind kind, const char* missingListLog,
                                              CefRefPtr<CefValue> result) {
  // Answers a failure both without a device service and when EnumDevices returns no collection;
  // only the camera and serial lists log the second case, through missingListLog. A kind that
  // DeviceList does not handle still answers success with an empty list.
  if (!devices_) {
    LOG(INFO) << "_deviceService is nullptr";
    SetResult(result, false, false);
    return;
  }
  OvRoomCore::IOvDeviceCollection* collection = devices_->EnumDevices(kind);
  if (!collection) {
    if (missingListLog) LOG(INFO) << missingListLog;
    SetResult(result, false, false);
    return;
  }
  SetResult(result, true, DeviceList(kind, *collection));
}

void OvDeviceServiceHandler::AnswerDefaultDevice(OvRoomCore::DeviceKind kind, const char* logText,
                                                 CefRefPtr<CefValue> result) {
  // Called only from members registered through RegisterDeviceFunction, so devices_ is non-null
  // here. A missing default device answers a failure; a default whose id is null answers success
  // with an empty string.
  OvRoomCore::IOvDevice* device = devices_->GetDefaultDevice(kind);
  if (!device) {
    AnswerFailure(result);
    return;
  }
  const char* deviceId = DeviceText(device->GetDeviceId());
  if (logText) LOG(INFO) << logText << deviceId;
  AnswerText(result, deviceId);
}

void OvDeviceServiceHandler::AnswerSysCurrentDevice(OvRoomCore::DeviceKind kind, const char* logText,
                                                    CefRefPtr<CefValue> result) {
  // The id comes straight from the service, not from a device object. A null id reads as an empty
  // string and still answers success. Like AnswerDefaultDevice, this relies on the registration
  // guard for devices_.
  const char* deviceId = DeviceText(devices_->GetSysCurrentDeviceId(kind));
  LOG(INFO) << logText << deviceId;
  AnswerText(result, deviceId);
}

void OvDeviceServiceHandler::ApplyCameraEffect(const CameraEffect& effect, CefRefPtr<CefListValue> params,
                                               CefRefPtr<CefValue> result) {
  // Registered directly through RegisterFunction, so this body has to check the device service
  // itself.
  if (!devices_) {
    SetResult(result, false, false);
    return;
  }
  const ParamReader reader(params);
  // A parameter mismatch is still a successful call whose data is kEffectParamMismatch, while a
  // missing current camera answers a failure. Because of this order, a bad call is reported as a
  // mismatch even when no camera exists.
  if (!effect.Accepts(reader)) {
    SetResult(result, true, static_cast<int>(kEffectParamMismatch));
    return;
  }
  IOvCamera* camera = Find<IOvCamera>(kDeviceCamera);
  if (!camera) {
    AnswerFailure(result);
    return;
  }
  // The effect's own result code becomes the answer's data as an int.
  SetResult(result, true, static_cast<int>(effect.apply(*camera, reader)));
}

// ---- "OvRoom4CEF.DeviceService" ----

PAGE_FUNCTION(OvDeviceServiceHandler::GetMicrophoneDeviceList) {
  AnswerDeviceList(kDeviceMicrophone, nullptr, result);
}

PAGE_FUNCTION(OvDeviceServiceHandler::GetSpeakerDeviceList) { AnswerDeviceList(kDeviceSpeaker, nullptr, result); }

PAGE_FUNCTION(OvDeviceServiceHandler::GetCameraDeviceList) {
  AnswerDeviceList(kDeviceCamera, "cameras is nullptr", result);
}

PAGE_FUNCTION(OvDeviceServiceHandler::GetDefaultMicrophone) { AnswerDefaultDevice(kDeviceMicrophone, nullptr, result); }

PAGE_FUNCTION(OvDeviceServiceHandler::SetDefaultMicrophone) {
  // The page's id in params[0] goes to the engine unchecked; whether it names a known microphone
  // is left to SetDefaultDevice's outcome.
  AnswerOutcome(result, devices_->SetDefaultDevice(kDeviceMicrophone, ParamReader(params).String(0).c_str()));
}

PAGE_FUNCTION(OvDeviceServiceHandler::ResetDefaultMicrophone) {
  AnswerOutcome(result, devices_->ResetDefaultDevice(kDeviceMicrophone));
}

PAGE_FUNCTION(OvDeviceServiceHandler::GetSysCurrentMicrophone) {
  AnswerSysCurrentDevice(kDeviceMicrophone, "GetSysCurrentMicrophone deviceID:", result);
}

PAGE_FUNCTION(OvDeviceServiceHandler::GetDefaultSpeaker) { AnswerDefaultDevice(kDeviceSpeaker, nullptr, result); }

PAGE_FUNCTION(OvDeviceServiceHandler::SetDefaultSpeaker) {
  AnswerOutcome(result, devices_->SetDefaultDevice(kDeviceSpeaker, ParamReader(params).String(0).c_str()));
}

PAGE_FUNCTION(OvDeviceServiceHandler::ResetDefaultSpeaker) {
  AnswerOutcome(result, devices_->ResetDefaultDevice(kDeviceSpeaker));
}

PAGE_FUNCTION(OvDeviceServiceHandler::GetSysCurrentSpeaker) {
  AnswerSysCurrentDevice(kDeviceSpeaker, "GetSysCurrentSpeaker deviceID:", result);
}

PAGE_FUNCTION(OvDeviceServiceHandler::GetDefaultCamera) {
  AnswerDefaultDevice(kDeviceCamera, "GetDefaultCamera deviceID:", result);
}

PAGE_FUNCTION(OvDeviceServiceHandler::SetDefaultCamera) {
  AnswerOutcome(result, devices_->SetDefaultDevice(kDeviceCamera, ParamReader(params).String(0).c_str()));
}

PAGE_FUNCTION(OvDeviceServiceHandler::AddPreviewDivView) {
  AnswerOutcome(result, OvRoom4CEF::AddPreviewDivView(PreviewViewRequest::Read(ParamReader(params))));
}

// params[1] is passed first and params[0] second; removePreviewView on the camera service calls
// the same function in the same order.
PAGE_FUNCTION(OvDeviceServiceHandler::RemovePreviewDivView) {
  const ParamReader reader(params);
  AnswerOutcome(result, OvRoom4CEF::RemovePreviewDivView(reader.String(1), reader.String(0)));
}

PAGE_FUNCTION(OvDeviceServiceHandler::GetSerialDeviceList) {
  AnswerDeviceList(kDeviceSerial, "serials is nullptr", result);
}

PAGE_FUNCTION(OvDeviceServiceHandler::GetDefaultSerial) {
  AnswerDefaultDevice(kDeviceSerial, "GetDefaultSerial deviceID:", result);
}

PAGE_FUNCTION(OvDeviceServiceHandler::SetDefaultSerial) {
  AnswerOutcome(result, devices_->SetDefaultDevice(kDeviceSerial, ParamReader(params).String(0).c_str()));
}

// ---- "OvRoom4CEF.Camera" ----

PAGE_FUNCTION(OvDeviceServiceHandler::EnableMirrorUpDown) {
  const ParamReader reader(params);
  // An unknown id, a device without the camera interface or a NUL in the id gives null, and the
  // short-circuit then answers a false status without calling the engine.
  IOvCamera* camera = Find<IOvCamera>(kDeviceCamera, reader.String(0));
  AnswerStatus(result, camera && camera->EnableMirrorUpDown(reader.Bool(1), reader.Bool(2)));
}

PAGE_FUNCTION(OvDeviceServiceHandler::EnableMirrorLeftRight) {
  const ParamReader reader(params);
  IOvCamera* camera = Find<IOvCamera>(kDeviceCamera, reader.String(0));
  AnswerStatus(result, camera && camera->EnableMirrorLeftRight(reader.Bool(1), reader.Bool(2)));
}

PAGE_FUNCTION(OvDeviceServiceHandler::Rotation) {
  const ParamReader reader(params);
  IOvCamera* camera = Find<IOvCamera>(kDeviceCamera, reader.String(0));
  AnswerStatus(result, camera && camera->Rotation(reader.Int(1)));
}

PAGE_FUNCTION(OvDeviceServiceHandler::StartPreview) {
  const ParamReader reader(params);
  const std::string deviceId = reader.String(0);
  const std::string text = reader.String(1);
  // Checked before Find, because Find treats an empty id as the current camera. Here an empty id
  // answers success with -1 instead, as does an empty text, e.g. startPreview("", "x").
  if (deviceId.empty() || text.empty()) {
    SetResult(result, true, static_cast<int>(kEmptyPreviewArgument));
    return;
  }
  IOvCamera* camera = Find<IOvCamera>(kDeviceCamera, deviceId);
  if (!camera) {
    AnswerFailure(result);
    return;
  }
  // The preview helper's result code is the answer's data; only a missing camera answers a
  // failure.
  SetResult(result, true, static_cast<int>(StartCameraPreview(*camera, deviceId, text)));
}

PAGE_FUNCTION(OvDeviceServiceHandler::StopPreview) {
  const ParamReader reader(params);
  const std::string deviceId = reader.String(0);
  // The camera may be null here; StopCameraPreview receives the pointer as it is, along with the
  // id and params[1].
  AnswerOutcome(result, StopCameraPreview(Find<IOvCamera>(kDeviceCamera, deviceId), deviceId, reader.String(1)));
}

PAGE_FUNCTION(OvDeviceServiceHandler::ChangePreview) {
  const ParamReader reader(params);
  IOvCamera* camera = Find<IOvCamera>(kDeviceCamera, reader.String(0));
  AnswerOutcome(result, camera && camera->ChangePreview(reader.String(1).c_str()));
}

PAGE_FUNCTION(OvDeviceServiceHandler::SetPreviewResolution) {
  const ParamReader reader(params);
  // No id is read: the two ints in params[0] and params[1] apply to the kind's current camera.
  IOvCamera* camera = Find<IOvCamera>(kDeviceCamera);
  AnswerOutcome(result, camera && camera->SetPreviewResolution(reader.Int(0), reader.Int(1)));
}

PAGE_FUNCTION(OvDeviceServiceHandler::AddPreviewView) {
  const PreviewViewRequest request = PreviewViewRequest::Read(ParamReader(params));
  // request.key, read by PreviewViewRequest, names the camera; the view is added only when that
  // camera is found.
  IOvCamera* camera = Find<IOvCamera>(kDeviceCamera, request.key);
  AnswerOutcome(result, camera && AddCameraPreviewView(*camera, request));
}

PAGE_FUNCTION(OvDeviceServiceHandler::RemovePreviewView) {
  const ParamReader reader(params);
  AnswerOutcome(result, OvRoom4CEF::RemovePreviewDivView(reader.String(1), reader.String(0)));
}

// ---- "OvRoom4CEF.Iphone" ----

PAGE_FUNCTION(OvDeviceServiceHandler::GetIPhoneList) { AnswerDeviceList(kDeviceSmartDevice, nullptr, result); }

// ---- "OvRoom4CEF.StreamService": div views of any composition window ----

PAGE_FUNCTION(OvDeviceServiceHandler::SetDivViewStrechType) {
  // Parameters arrive as div id, percent, window name and stretch type, so the window name sits at
  // params[2] here but at params[1] in the two functions below.
  const ParamReader reader(params);
  const std::string divId = reader.String(0);
  const double percent = reader.Double(1);
  const std::string windowName = reader.String(2);
  const int32_t stretchType = reader.Int(3);
  LOG(INFO) << "SetDivViewStrechType name:" << windowName << " divid:" << divId << ",fPresent:" << percent
            << ", strechType:" << stretchType;
  // A missing window or div is not an error: each div-view function answers success whether or not
  // a view was found.
  if (vesksdk::IDivVideoView* view = DivView(windowName, divId)) view->UpdateStrechType(stretchType, percent);
  SetResult(result, true, true);
}

PAGE_FUNCTION(OvDeviceServiceHandler::UpdateDivScroll) {
  const ParamReader reader(params);
  if (vesksdk::IDivVideoView* view = DivView(reader.String(1), reader.String(0))) {
    view->UpdateDivScroll(reader.Double(2), reader.Double(3));
  }
  SetResult(result, true, true);
}

PAGE_FUNCTION(OvDeviceServiceHandler::UpdateIsDrawGreenBorder) {
  const ParamReader reader(params);
  if (vesksdk::IDivVideoView* view = DivView(reader.String(1), reader.String(0))) {
    view->SetGreenBorder(reader.Bool(2), reader.Int(3), reader.UInt(4));
  }
  SetResult(result, true, true);
}

}  // namespace OvRoom4CEF
