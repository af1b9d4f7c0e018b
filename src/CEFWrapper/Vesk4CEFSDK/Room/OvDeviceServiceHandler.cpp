#include "Vesk4CEFSDK/Room/OvDeviceServiceHandler.h"

#include <glog/logging.h>

#include "Vesk4CEFSDK/ParamReader.h"
#include "Vesk4CEFSDK/RenderMgrRegistry.h"
#include "Vesk4CEFSDK/ResultWriter.h"
#include "Vesk4CEFSDK/Room/CameraEffects.h"
#include "Vesk4CEFSDK/Room/DeviceEventRelay.h"
#include "Vesk4CEFSDK/Room/DeviceRecords.h"
#include "Vesk4CEFSDK/Room/PreviewViews.h"
#include "vesk/composition/IDivVideoView.h"

using vesksdk::ParamReader;
using vesksdk::SetResult;

namespace OvRoom4CEF {
namespace {

using OvRoomCore::IOvCamera;
using OvRoomCore::IOvMicrophone;
using OvRoomCore::IOvRtmpService;
using OvRoomCore::IOvSpeaker;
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

constexpr int kUnregisterEventMin = 2;

// The answer of startPreview for an empty device id or text.
constexpr int32_t kEmptyPreviewArgument = -1;

// Answer kinds: "success" carries the engine's verdict as data; "status" makes it the
// status (data true); "both" makes it both.
void AnswerSuccess(CefRefPtr<CefValue> result, bool succeeded) { SetResult(result, true, succeeded); }
void AnswerStatus(CefRefPtr<CefValue> result, bool succeeded) { SetResult(result, succeeded, true); }
void AnswerBoth(CefRefPtr<CefValue> result, bool succeeded) { SetResult(result, succeeded, succeeded); }
void AnswerNotFound(CefRefPtr<CefValue> result) { SetResult(result, false, false); }

void AnswerText(CefRefPtr<CefValue> result, const char* text) {
  CefRefPtr<CefValue> data = CefValue::Create();
  data->SetString(DeviceText(text));
  SetResult(result, true, data);
}

}  // namespace

OvDeviceServiceHandler::OvDeviceServiceHandler(OvRoomCore::IOvDeviceService* deviceService)
    : devices_(deviceService) {
  LOG(INFO) << "new OvDeviceServiceHandler:" << this;
  if (devices_) eventRelay_ = std::make_unique<DeviceEventRelay>(*devices_);

  using H = OvDeviceServiceHandler;
  RegisterPageEventFunctions(kDeviceService, kUnregisterEventMin);
  RegisterMember(kDeviceService, "getMicrophoneDeviceList", this, &H::GetMicrophoneDeviceList, 0);
  RegisterMember(kDeviceService, "getSpeakerDeviceList", this, &H::GetSpeakerDeviceList, 0);
  RegisterMember(kDeviceService, "getCameraDeviceList", this, &H::GetCameraDeviceList, 0);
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
  RegisterDeviceFunction(kMicrophone, "setVolume", &H::MicrophoneSetVolume, 2);
  RegisterDeviceFunction(kMicrophone, "getVolume", &H::MicrophoneGetVolume, 1);
  RegisterDeviceFunction(kMicrophone, "startRealtimeVolumeReport", &H::MicrophoneStartRealtimeVolumeReport, 0);
  RegisterDeviceFunction(kMicrophone, "stopRealtimeVolumeReport", &H::MicrophoneStopRealtimeVolumeReport, 0);
  RegisterDeviceFunction(kMicrophone, "getDeviceMuteStatus", &H::GetDeviceMuteStatus, 0);
  RegisterDeviceFunction(kMicrophone, "setDeviceMuteStatus", &H::SetDeviceMuteStatus, 1);
  RegisterDeviceFunction(kMicrophone, "isAGCEnable", &H::IsAGCEnable, 0);
  RegisterDeviceFunction(kMicrophone, "enableAGC", &H::EnableAGC, 1);
  RegisterDeviceFunction(kMicrophone, "setAec3Level", &H::SetAec3Level, 1);

  RegisterPageEventFunctions(kSpeaker, kUnregisterEventMin);
  RegisterDeviceFunction(kSpeaker, "getVolume", &H::SpeakerGetVolume, 1);
  RegisterDeviceFunction(kSpeaker, "setVolume", &H::SpeakerSetVolume, 2);
  RegisterDeviceFunction(kSpeaker, "startRealtimeVolumeReport", &H::SpeakerStartRealtimeVolumeReport, 0);
  RegisterDeviceFunction(kSpeaker, "stopRealtimeVolumeReport", &H::SpeakerStopRealtimeVolumeReport, 0);
  RegisterDeviceFunction(kSpeaker, "startPlaySoundVolumeReport", &H::StartPlaySoundVolumeReport, 0);
  RegisterDeviceFunction(kSpeaker, "stopPlaySoundVolumeReport", &H::StopPlaySoundVolumeReport, 0);
  RegisterDeviceFunction(kSpeaker, "startPlaySound", &H::StartPlaySound, 2);
  RegisterDeviceFunction(kSpeaker, "stopPlaySound", &H::StopPlaySound, 0);
  RegisterDeviceFunction(kSpeaker, "setSystemOutputMute", &H::SetSystemOutputMute, 1);
  RegisterDeviceFunction(kSpeaker, "getSystemOutputMute", &H::GetSystemOutputMute, 0);

  RegisterPageEventFunctions(kCamera, kUnregisterEventMin);
  RegisterDeviceFunction(kCamera, "enableMirrorUpDown", &H::EnableMirrorUpDown, 3);
  RegisterDeviceFunction(kCamera, "enableMirrorLeftRight", &H::EnableMirrorLeftRight, 3);
  RegisterDeviceFunction(kCamera, "rotation", &H::Rotation, 2);
  RegisterDeviceFunction(kCamera, "startPreview", &H::StartPreview, 2);
  RegisterDeviceFunction(kCamera, "stopPreview", &H::StopPreview, 2);
  RegisterDeviceFunction(kCamera, "changePreview", &H::ChangePreview, 2);
  RegisterDeviceFunction(kCamera, "setPreviewResolution", &H::SetPreviewResolution, 2);

  RegisterPageEventFunctions(kIphone, kUnregisterEventMin);
  RegisterMember(kIphone, "getIPhoneList", this, &H::GetIPhoneList, 0);

  RegisterDeviceFunction(kDeviceService, "addPreviewDivView", &H::AddPreviewDivView, 5);
  RegisterDeviceFunction(kDeviceService, "removePreviewDivView", &H::RemovePreviewDivView, 2);

  RegisterDeviceFunction(kStreamService, "setDivViewStrechType", &H::SetDivViewStrechType, 4);
  RegisterDeviceFunction(kStreamService, "updateDivScroll", &H::UpdateDivScroll, 4);
  RegisterDeviceFunction(kStreamService, "updateIsDrawGreenBorder", &H::UpdateIsDrawGreenBorder, 4);

  RegisterDeviceFunction(kCamera, "addPreviewView", &H::AddPreviewView, 6);
  RegisterDeviceFunction(kCamera, "removePreviewView", &H::RemovePreviewView, 3);
  RegisterCameraEffects();

  RegisterPageEventFunctions(kRtmpService, kUnregisterEventMin);
  RegisterDeviceFunction(kRtmpService, "changeCycle", &H::ChangeCycle, 1);
  RegisterDeviceFunction(kRtmpService, "startPlay", &H::StartPlay, 1);
  RegisterDeviceFunction(kRtmpService, "stopPlay", &H::StopPlay, 0);
  RegisterDeviceFunction(kRtmpService, "pausePlay", &H::PausePlay, 0);
  RegisterDeviceFunction(kRtmpService, "resumPlay", &H::ResumPlay, 0);
  RegisterDeviceFunction(kRtmpService, "seekToPlayPosition", &H::SeekToPlayPosition, 1);
  RegisterDeviceFunction(kRtmpService, "showPng", &H::ShowPng, 1);
  RegisterDeviceFunction(kRtmpService, "stopShowPng", &H::StopShowPng, 0);

  RegisterMember(kDeviceService, "getSerialDeviceList", this, &H::GetSerialDeviceList, 0);
  RegisterDeviceFunction(kDeviceService, "getDefaultSerial", &H::GetDefaultSerial, 0);
  RegisterDeviceFunction(kDeviceService, "setDefaultSerial", &H::SetDefaultSerial, 1);
}

OvDeviceServiceHandler::~OvDeviceServiceHandler() {
  LOG(INFO) << "~OvDeviceServiceHandler:" << this;
  eventRelay_.reset();  // unsubscribes every kind
  // The base class then takes every function out of the router.
}

void OvDeviceServiceHandler::RegisterDeviceFunction(const char* service, const char* function,
                                                    Member7 OvDeviceServiceHandler::*member, uint32_t minParams) {
  RegisterFunction(
      service, function,
      [this, member](CefRefPtr<CefListValue> params, CefRefPtr<CefBrowser> browser, CefRefPtr<CefFrame> frame,
                     int64 queryId, bool persistent, CefRefPtr<CefMessageRouterBrowserSide::Callback> callback,
                     CefRefPtr<CefValue> result) {
        if (!devices_) {
          SetResult(result, false, false);
          return;
        }
        (this->*member)(params, browser, frame, queryId, persistent, callback, result);
      },
      minParams);
}

void OvDeviceServiceHandler::RegisterCameraEffects() {
  for (const CameraEffect& effect : CameraEffects()) {
    // Every declared parameter is required; more than declared is a mismatch.
    RegisterFunction(
        kCamera, effect.function,
        [this, &effect](CefRefPtr<CefListValue> params, CefRefPtr<CefBrowser>, CefRefPtr<CefFrame>, int64, bool,
                        CefRefPtr<CefMessageRouterBrowserSide::Callback>,
                        CefRefPtr<CefValue> result) { ApplyCameraEffect(effect, params, result); },
        static_cast<uint32_t>(effect.declared.size()));
  }
}

// ---- Shared bodies ----

void OvDeviceServiceHandler::AnswerDeviceList(OvRoomCore::DeviceKind kind, const char* missingListLog,
                                              CefRefPtr<CefValue> result) {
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
  OvRoomCore::IOvDevice* device = devices_->GetDefaultDevice(kind);
  if (!device) {
    AnswerNotFound(result);
    return;
  }
  const char* deviceId = DeviceText(device->GetDeviceId());
  if (logText) LOG(INFO) << logText << deviceId;
  AnswerText(result, deviceId);
}

void OvDeviceServiceHandler::AnswerSysCurrentDevice(OvRoomCore::DeviceKind kind, const char* logText,
                                                    CefRefPtr<CefValue> result) {
  const char* deviceId = DeviceText(devices_->GetSysCurrentDeviceId(kind));
  LOG(INFO) << logText << deviceId;
  AnswerText(result, deviceId);
}

void OvDeviceServiceHandler::ApplyCameraEffect(const CameraEffect& effect, CefRefPtr<CefListValue> params,
                                               CefRefPtr<CefValue> result) {
  if (!devices_) {
    SetResult(result, false, false);
    return;
  }
  const ParamReader reader(params);
  if (!effect.Accepts(reader)) {
    SetResult(result, true, static_cast<int>(kEffectParamMismatch));
    return;
  }
  IOvCamera* camera = Find<IOvCamera>(kDeviceCamera);
  if (!camera) {
    AnswerNotFound(result);
    return;
  }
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
  AnswerSuccess(result, devices_->SetDefaultDevice(kDeviceMicrophone, ParamReader(params).String(0).c_str()));
}

PAGE_FUNCTION(OvDeviceServiceHandler::ResetDefaultMicrophone) {
  AnswerSuccess(result, devices_->ResetDefaultDevice(kDeviceMicrophone));
}

PAGE_FUNCTION(OvDeviceServiceHandler::GetSysCurrentMicrophone) {
  AnswerSysCurrentDevice(kDeviceMicrophone, "GetSysCurrentMicrophone deviceID:", result);
}

PAGE_FUNCTION(OvDeviceServiceHandler::GetDefaultSpeaker) { AnswerDefaultDevice(kDeviceSpeaker, nullptr, result); }

PAGE_FUNCTION(OvDeviceServiceHandler::SetDefaultSpeaker) {
  AnswerSuccess(result, devices_->SetDefaultDevice(kDeviceSpeaker, ParamReader(params).String(0).c_str()));
}

PAGE_FUNCTION(OvDeviceServiceHandler::ResetDefaultSpeaker) {
  AnswerSuccess(result, devices_->ResetDefaultDevice(kDeviceSpeaker));
}

PAGE_FUNCTION(OvDeviceServiceHandler::GetSysCurrentSpeaker) {
  AnswerSysCurrentDevice(kDeviceSpeaker, "GetSysCurrentSpeaker deviceID:", result);
}

PAGE_FUNCTION(OvDeviceServiceHandler::GetDefaultCamera) {
  AnswerDefaultDevice(kDeviceCamera, "GetDefaultCamera deviceID:", result);
}

PAGE_FUNCTION(OvDeviceServiceHandler::SetDefaultCamera) {
  AnswerSuccess(result, devices_->SetDefaultDevice(kDeviceCamera, ParamReader(params).String(0).c_str()));
}

PAGE_FUNCTION(OvDeviceServiceHandler::AddPreviewDivView) {
  AnswerSuccess(result, OvRoom4CEF::AddPreviewDivView(PreviewViewRequest::Read(ParamReader(params))));
}

PAGE_FUNCTION(OvDeviceServiceHandler::RemovePreviewDivView) {
  const ParamReader reader(params);
  AnswerSuccess(result, OvRoom4CEF::RemovePreviewDivView(reader.String(1), reader.String(0)));
}

PAGE_FUNCTION(OvDeviceServiceHandler::GetSerialDeviceList) {
  AnswerDeviceList(kDeviceSerial, "serials is nullptr", result);
}

PAGE_FUNCTION(OvDeviceServiceHandler::GetDefaultSerial) {
  AnswerDefaultDevice(kDeviceSerial, "GetDefaultSerial deviceID:", result);
}

PAGE_FUNCTION(OvDeviceServiceHandler::SetDefaultSerial) {
  AnswerSuccess(result, devices_->SetDefaultDevice(kDeviceSerial, ParamReader(params).String(0).c_str()));
}

// ---- "OvRoom4CEF.Microphone": the current microphone unless a device id is given ----

PAGE_FUNCTION(OvDeviceServiceHandler::MicrophoneSetVolume) {
  const ParamReader reader(params);
  IOvMicrophone* microphone = Find<IOvMicrophone>(kDeviceMicrophone, reader.String(0));
  AnswerBoth(result, microphone && microphone->SetVolume(reader.Int(1)));
}

PAGE_FUNCTION(OvDeviceServiceHandler::MicrophoneGetVolume) {
  IOvMicrophone* microphone = Find<IOvMicrophone>(kDeviceMicrophone, ParamReader(params).String(0));
  if (!microphone) {
    AnswerNotFound(result);
    return;
  }
  SetResult(result, true, static_cast<int>(microphone->GetVolume()));
}

PAGE_FUNCTION(OvDeviceServiceHandler::MicrophoneStartRealtimeVolumeReport) {
  IOvMicrophone* microphone = Find<IOvMicrophone>(kDeviceMicrophone);
  AnswerStatus(result, microphone && microphone->StartRealtimeVolumeReport());
}

PAGE_FUNCTION(OvDeviceServiceHandler::MicrophoneStopRealtimeVolumeReport) {
  IOvMicrophone* microphone = Find<IOvMicrophone>(kDeviceMicrophone);
  AnswerStatus(result, microphone && microphone->StopRealtimeVolumeReport());
}

PAGE_FUNCTION(OvDeviceServiceHandler::GetDeviceMuteStatus) {
  IOvMicrophone* microphone = Find<IOvMicrophone>(kDeviceMicrophone);
  AnswerSuccess(result, microphone && microphone->GetDeviceMuteStatus());
}

PAGE_FUNCTION(OvDeviceServiceHandler::SetDeviceMuteStatus) {
  IOvMicrophone* microphone = Find<IOvMicrophone>(kDeviceMicrophone);
  AnswerSuccess(result, microphone && microphone->SetDeviceMuteStatus(ParamReader(params).Bool(0)));
}

PAGE_FUNCTION(OvDeviceServiceHandler::IsAGCEnable) {
  IOvMicrophone* microphone = Find<IOvMicrophone>(kDeviceMicrophone);
  if (!microphone) {
    AnswerNotFound(result);
    return;
  }
  SetResult(result, true, microphone->IsAGCEnable());
}

PAGE_FUNCTION(OvDeviceServiceHandler::EnableAGC) {
  IOvMicrophone* microphone = Find<IOvMicrophone>(kDeviceMicrophone);
  AnswerBoth(result, microphone && microphone->EnableAGC(ParamReader(params).Bool(0)));
}

PAGE_FUNCTION(OvDeviceServiceHandler::SetAec3Level) {
  IOvMicrophone* microphone = Find<IOvMicrophone>(kDeviceMicrophone);
  AnswerBoth(result, microphone && microphone->SetAec3Level(ParamReader(params).Int(0)));
}

// ---- "OvRoom4CEF.Speaker": the current speaker unless a device id is given ----

PAGE_FUNCTION(OvDeviceServiceHandler::SpeakerGetVolume) {
  IOvSpeaker* speaker = Find<IOvSpeaker>(kDeviceSpeaker, ParamReader(params).String(0));
  if (!speaker) {
    AnswerNotFound(result);
    return;
  }
  SetResult(result, true, static_cast<int>(speaker->GetVolume()));
}

PAGE_FUNCTION(OvDeviceServiceHandler::SpeakerSetVolume) {
  const ParamReader reader(params);
  IOvSpeaker* speaker = Find<IOvSpeaker>(kDeviceSpeaker, reader.String(0));
  AnswerBoth(result, speaker && speaker->SetVolume(reader.Int(1)));
}

PAGE_FUNCTION(OvDeviceServiceHandler::SpeakerStartRealtimeVolumeReport) {
  IOvSpeaker* speaker = Find<IOvSpeaker>(kDeviceSpeaker);
  AnswerBoth(result, speaker && speaker->StartRealtimeVolumeReport());
}

PAGE_FUNCTION(OvDeviceServiceHandler::SpeakerStopRealtimeVolumeReport) {
  IOvSpeaker* speaker = Find<IOvSpeaker>(kDeviceSpeaker);
  AnswerBoth(result, speaker && speaker->StopRealtimeVolumeReport());
}

PAGE_FUNCTION(OvDeviceServiceHandler::StartPlaySoundVolumeReport) {
  IOvSpeaker* speaker = Find<IOvSpeaker>(kDeviceSpeaker);
  AnswerBoth(result, speaker && speaker->StartPlaySoundVolumeReport());
}

PAGE_FUNCTION(OvDeviceServiceHandler::StopPlaySoundVolumeReport) {
  IOvSpeaker* speaker = Find<IOvSpeaker>(kDeviceSpeaker);
  AnswerBoth(result, speaker && speaker->StopPlaySoundVolumeReport());
}

PAGE_FUNCTION(OvDeviceServiceHandler::StartPlaySound) {
  IOvSpeaker* speaker = Find<IOvSpeaker>(kDeviceSpeaker);
  if (!speaker) {
    AnswerNotFound(result);
    return;
  }
  // The path is the engine's to open; it is passed on as it came.
  const ParamReader reader(params);
  AnswerSuccess(result, speaker->StartPlaySound(reader.String(0).c_str(), reader.Bool(1)));
}

PAGE_FUNCTION(OvDeviceServiceHandler::StopPlaySound) {
  IOvSpeaker* speaker = Find<IOvSpeaker>(kDeviceSpeaker);
  AnswerSuccess(result, speaker && speaker->StopPlaySound());
}

PAGE_FUNCTION(OvDeviceServiceHandler::SetSystemOutputMute) {
  IOvSpeaker* speaker = Find<IOvSpeaker>(kDeviceSpeaker);
  AnswerSuccess(result, speaker && speaker->SetSystemOutputMute(ParamReader(params).Bool(0)));
}

PAGE_FUNCTION(OvDeviceServiceHandler::GetSystemOutputMute) {
  IOvSpeaker* speaker = Find<IOvSpeaker>(kDeviceSpeaker);
  AnswerSuccess(result, speaker && speaker->GetSystemOutputMute());
}

// ---- "OvRoom4CEF.Camera" ----

PAGE_FUNCTION(OvDeviceServiceHandler::EnableMirrorUpDown) {
  const ParamReader reader(params);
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
  if (deviceId.empty() || text.empty()) {
    SetResult(result, true, static_cast<int>(kEmptyPreviewArgument));
    return;
  }
  IOvCamera* camera = Find<IOvCamera>(kDeviceCamera, deviceId);
  if (!camera) {
    AnswerNotFound(result);
    return;
  }
  SetResult(result, true, static_cast<int>(StartCameraPreview(*camera, deviceId, text)));
}

PAGE_FUNCTION(OvDeviceServiceHandler::StopPreview) {
  const ParamReader reader(params);
  const std::string deviceId = reader.String(0);
  AnswerSuccess(result, StopCameraPreview(Find<IOvCamera>(kDeviceCamera, deviceId), deviceId, reader.String(1)));
}

PAGE_FUNCTION(OvDeviceServiceHandler::ChangePreview) {
  const ParamReader reader(params);
  IOvCamera* camera = Find<IOvCamera>(kDeviceCamera, reader.String(0));
  AnswerSuccess(result, camera && camera->ChangePreview(reader.String(1).c_str()));
}

PAGE_FUNCTION(OvDeviceServiceHandler::SetPreviewResolution) {
  const ParamReader reader(params);
  IOvCamera* camera = Find<IOvCamera>(kDeviceCamera);
  AnswerSuccess(result, camera && camera->SetPreviewResolution(reader.Int(0), reader.Int(1)));
}

PAGE_FUNCTION(OvDeviceServiceHandler::AddPreviewView) {
  const PreviewViewRequest request = PreviewViewRequest::Read(ParamReader(params));
  IOvCamera* camera = Find<IOvCamera>(kDeviceCamera, request.key);
  AnswerSuccess(result, camera && AddCameraPreviewView(*camera, request));
}

PAGE_FUNCTION(OvDeviceServiceHandler::RemovePreviewView) {
  const ParamReader reader(params);
  AnswerSuccess(result, OvRoom4CEF::RemovePreviewDivView(reader.String(1), reader.String(0)));
}

// ---- "OvRoom4CEF.Iphone" ----

PAGE_FUNCTION(OvDeviceServiceHandler::GetIPhoneList) { AnswerDeviceList(kDeviceSmartDevice, nullptr, result); }

// ---- "OvRoom4CEF.StreamService": div views of any composition window ----

PAGE_FUNCTION(OvDeviceServiceHandler::SetDivViewStrechType) {
  const ParamReader reader(params);
  const std::string divId = reader.String(0);
  const double percent = reader.Double(1);
  const std::string windowName = reader.String(2);
  const int32_t stretchType = reader.Int(3);
  LOG(INFO) << "SetDivViewStrechType name:" << windowName << " divid:" << divId << ",fPresent:" << percent
            << ", strechType:" << stretchType;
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

// ---- "OvRoom4CEF.RtmpService": the engine's RTMP player ----

PAGE_FUNCTION(OvDeviceServiceHandler::ChangeCycle) {
  IOvRtmpService* player = Find<IOvRtmpService>(kDeviceRtmpPlayer);
  AnswerSuccess(result, player && player->ChangeCycle(ParamReader(params).Bool(0)));
}

PAGE_FUNCTION(OvDeviceServiceHandler::StartPlay) {
  IOvRtmpService* player = Find<IOvRtmpService>(kDeviceRtmpPlayer);
  if (!player) {
    AnswerNotFound(result);
    return;
  }
  const ParamReader reader(params);
  const int32_t option = reader.Count() > 1 ? reader.Int(1) : 0;
  RenderMgrRegistry::Source source = RenderMgrRegistry::Instance().GetOrCreatePreview(RenderMgrRegistry::kRtmpDeviceKey);
  const bool started = player->StartPlay(source.get(), reader.String(0).c_str(), option);
  if (!started) LOG(INFO) << "StartPlay failed";
  AnswerSuccess(result, started);
}

PAGE_FUNCTION(OvDeviceServiceHandler::StopPlay) {
  IOvRtmpService* player = Find<IOvRtmpService>(kDeviceRtmpPlayer);
  const bool stopped = player && player->StopPlay();
  // A player that did not stop may still deliver into the picture's source, so the
  // source stays; views that still show it keep their own reference.
  if (!player || stopped) RenderMgrRegistry::Instance().TakePreview(RenderMgrRegistry::kRtmpDeviceKey);
  AnswerSuccess(result, stopped);
}

PAGE_FUNCTION(OvDeviceServiceHandler::PausePlay) {
  IOvRtmpService* player = Find<IOvRtmpService>(kDeviceRtmpPlayer);
  AnswerSuccess(result, player && player->PausePlay());
}

PAGE_FUNCTION(OvDeviceServiceHandler::ResumPlay) {
  IOvRtmpService* player = Find<IOvRtmpService>(kDeviceRtmpPlayer);
  AnswerSuccess(result, player && player->ResumPlay());
}

PAGE_FUNCTION(OvDeviceServiceHandler::SeekToPlayPosition) {
  IOvRtmpService* player = Find<IOvRtmpService>(kDeviceRtmpPlayer);
  AnswerSuccess(result, player && player->SeekToPlayPosition(ParamReader(params).Int(0)));
}

PAGE_FUNCTION(OvDeviceServiceHandler::ShowPng) {
  IOvRtmpService* player = Find<IOvRtmpService>(kDeviceRtmpPlayer);
  if (!player) {
    AnswerNotFound(result);
    return;
  }
  // The path is the engine's to open; it is passed on as it came.
  AnswerSuccess(result, player->ShowPng(ParamReader(params).String(0).c_str()));
}

PAGE_FUNCTION(OvDeviceServiceHandler::StopShowPng) {
  IOvRtmpService* player = Find<IOvRtmpService>(kDeviceRtmpPlayer);
  AnswerSuccess(result, player && player->StopShowPng());
}

}  // namespace OvRoom4CEF
