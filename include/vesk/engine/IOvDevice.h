// Local devices of the engine (microphones, speakers, cameras, the phone camera,
// serial devices, the RTMP player) and their listeners.
//
// Threads: operations are called on the browser UI thread; listeners are called on
// the thread that created the meeting group (the same thread).
#pragma once

#include <cstdint>
#include <string>

#include "vesk/engine/CameraCtrlTypes.h"

namespace vesksdk {
class IMemeoryRender;
}  // namespace vesksdk

namespace OvRoomCore {

// The engine's device type codes.
enum DeviceKind : int32_t {
  kDeviceMicrophone = 1,
  kDeviceSpeaker = 2,
  kDeviceCamera = 3,
  kDeviceSmartDevice = 4,  // a phone used as a camera
  kDeviceRtmpPlayer = 5,
  kDeviceSerial = 6,
  kDeviceDisplay = 7,      // reported through listeners only
};

// What every device has; owned by the engine. The typed interface of a device is
// the one of its kind (IOvCamera for kind 3, ...).
class IOvDevice {
 public:
  virtual ~IOvDevice() = default;             // 0
  virtual DeviceKind GetKind() = 0;           // 1
  virtual const char* GetDeviceId() = 0;      // 2
  virtual const char* GetName() = 0;          // 3
  virtual bool IsDefault() = 0;               // 4
  virtual bool IsAvailable() = 0;             // 5
};

class IOvMicrophone : public IOvDevice {
 public:
  virtual const char* GetTopologyId() = 0;
  virtual bool IsStereoMix() = 0;
  virtual int32_t GetVolume() = 0;
  virtual bool SetVolume(int32_t volume) = 0;
  virtual bool StartRealtimeVolumeReport() = 0;
  virtual bool StopRealtimeVolumeReport() = 0;
  virtual bool GetDeviceMuteStatus() = 0;
  virtual bool SetDeviceMuteStatus(bool mute) = 0;
  virtual bool IsAGCEnable() = 0;
  virtual bool EnableAGC(bool enable) = 0;
  virtual bool SetAec3Level(int32_t level) = 0;
};

class IOvSpeaker : public IOvDevice {
 public:
  virtual const char* GetTopologyId() = 0;
  virtual int32_t GetVolume() = 0;
  virtual bool SetVolume(int32_t volume) = 0;
  virtual bool StartRealtimeVolumeReport() = 0;
  virtual bool StopRealtimeVolumeReport() = 0;
  virtual bool StartPlaySoundVolumeReport() = 0;
  virtual bool StopPlaySoundVolumeReport() = 0;
  virtual bool StartPlaySound(const char* soundFile, bool loop) = 0;
  virtual bool StopPlaySound() = 0;
  virtual bool SetSystemOutputMute(bool mute) = 0;
  virtual bool GetSystemOutputMute() = 0;
};

// How a camera preview runs. The meaning of the fields is the engine's; the SDK's
// preview-view and camera-share paths pass an empty text, no callbacks, and
// values {20, 4, 0, 0}.
struct OvPreviewParam {
  std::string text;
  void* callback = nullptr;
  void* callbackContext = nullptr;
  int32_t values[4] = {0, 0, 0, 0};
};

// Preview modes of IOvCamera::StartPreview and StopPreview.
enum CameraPreviewMode : int32_t {
  kPreviewModePage = 0,   // the page's own startPreview / stopPreview
  kPreviewModeView = 1,   // a preview shown in page divs
  kPreviewModeShare = 2,  // the camera shared as the desktop share
};

// A local camera. Positions count from the IOvDevice destructor; the UVC controls
// sit at 29 to 67 in the order of the camera-control protocol.
class IOvCamera : public IOvDevice {
 public:
  virtual bool IsMirrorUpDown() = 0;                                                        // 6
  virtual bool IsMirrorLeftRight() = 0;                                                     // 7
  virtual bool EnableMirrorUpDown(bool enable, bool extra) = 0;                             // 8
  virtual bool EnableMirrorLeftRight(bool enable, bool extra) = 0;                          // 9
  virtual bool Rotation(int32_t angle) = 0;                                                 // 10
  // Frames go to `render`; 1 when the preview started, else the engine's code.
  virtual int32_t StartPreview(vesksdk::IMemeoryRender* render, const OvPreviewParam& param,
                               CameraPreviewMode mode) = 0;                                 // 11
  // 1 when the preview stopped.
  virtual int32_t StopPreview(const char* text, CameraPreviewMode mode) = 0;                // 12
  virtual bool ChangePreview(const char* text) = 0;                                         // 13
  virtual bool SetPreviewResolution(int32_t width, int32_t height) = 0;                     // 14
  // Effects answer the engine's return code.
  virtual int32_t SetAiResPath(const char* directory) = 0;                                  // 15
  virtual int32_t EnableVirtualBg(bool enable, const char* imagePath, int32_t mode) = 0;    // 16
  virtual int32_t EnableGreenBackground(bool enable, int32_t first, int32_t second, int32_t third, const char* text,
                                        int32_t fourth) = 0;                                // 17
  virtual int32_t EnableGesture(bool enable, const char* resourcePath, int32_t mode) = 0;   // 18
  virtual int32_t EnableFaceMask(bool enable, const char* resourcePath, int32_t mode) = 0;  // 19
  virtual int32_t EnableVideoDecorate(bool enable, const char* resourcePath, int32_t mode) = 0;  // 20
  virtual int32_t EnableBeauty(bool enable, const char* resourcePath, int32_t level1, int32_t level2, int32_t level3,
                               int32_t level4) = 0;                                         // 21
  virtual int32_t EnableBlur(bool enable) = 0;                                              // 22
  virtual int32_t EnablePropSticker(bool enable, const char* resourcePath, int32_t mode) = 0;  // 23
  virtual int32_t EnableTransparentBg(bool enable) = 0;                                     // 24
  virtual int32_t EnableTransparentBg1(bool enable) = 0;                                    // 25
  virtual int32_t SetRotationForTransform(int32_t angle) = 0;                               // 26
  virtual void Reserved27() = 0;                                                            // 27
  virtual void Reserved28() = 0;                                                            // 28
  // UVC controls: protocol operation k is camera position 28 + k.
  virtual bool UvcGetCameraCtrlCaps(vesksdk::CameraCtrlCaps& caps) = 0;                     // 29
  virtual bool UvcIsUvcCtrl() = 0;                                                          // 30
  virtual bool UvcGetDeviceInfo(vesksdk::CameraDeviceInfo& info) = 0;                       // 31
  virtual bool UvcGetPtzInfo(vesksdk::CameraPtzInfo& info) = 0;                             // 32
  virtual bool UvcReserved33() = 0;                                                         // 33
  virtual bool UvcPowerOn() = 0;                                                            // 34
  virtual bool UvcPowerOff() = 0;                                                           // 35
  virtual bool UvcSetDirect(bool forward) = 0;                                              // 36
  virtual bool UvcHomePT() = 0;                                                             // 37
  virtual bool UvcResetPT() = 0;                                                            // 38
  virtual bool UvcTurnUpBegin() = 0;                                                        // 39
  virtual bool UvcTurnDownBegin() = 0;                                                      // 40
  virtual bool UvcTurnLeftBegin() = 0;                                                      // 41
  virtual bool UvcTurnRightBegin() = 0;                                                     // 42
  virtual bool UvcTurnActionEnd() = 0;                                                      // 43
  virtual bool UvcSetPanPosition(int32_t value) = 0;                                        // 44
  virtual bool UvcSetTiltPosition(int32_t value) = 0;                                       // 45
  virtual bool UvcZoomInBegin() = 0;                                                        // 46
  virtual bool UvcZoomOutBegin() = 0;                                                       // 47
  virtual bool UvcSetZoomPosition(int32_t level) = 0;                                       // 48
  virtual bool UvcZoomActionEnd() = 0;                                                      // 49
  virtual bool UvcSetAutoFocus(bool on) = 0;                                                // 50
  virtual bool UvcFocusFar() = 0;                                                           // 51
  virtual bool UvcFocusNear() = 0;                                                          // 52
  virtual bool UvcFocusActionEnd() = 0;                                                     // 53
  virtual bool UvcSetFilterMode(int32_t mode) = 0;                                          // 54
  virtual bool UvcSetBrightness(int32_t value) = 0;                                         // 55
  virtual bool UvcSetContrast(int32_t value) = 0;                                           // 56
  virtual bool UvcSetSaturation(int32_t value) = 0;                                         // 57
  virtual bool UvcSetDefinition(int32_t value) = 0;                                         // 58
  virtual bool UvcSetSharpness(int32_t value) = 0;                                          // 59
  virtual bool UvcSetAutoWB(bool on) = 0;                                                   // 60
  virtual bool UvcSetRGain(int32_t value) = 0;                                              // 61
  virtual bool UvcSetBGain(int32_t value) = 0;                                              // 62
  virtual bool UvcSetWhiteBalance(int32_t value) = 0;                                       // 63
  virtual bool UvcSetPreset(int32_t preset) = 0;                                            // 64
  virtual bool UvcCallPreset(int32_t preset) = 0;                                           // 65
  virtual bool UvcResetPreset(int32_t preset) = 0;                                          // 66
  virtual bool UvcSetIntellView(bool on) = 0;                                               // 67
};

// A phone whose camera the engine can use.
class IOvSmartDevice : public IOvDevice {
 public:
  virtual const char* GetUniquedId() = 0;
  virtual const char* GetLocalizedName() = 0;
};

// A serial port, used to send VISCA packets to a camera.
class IOvSerial : public IOvDevice {
 public:
  // Number of bytes written, negative on failure.
  virtual int32_t Write(const uint8_t* data, uint32_t length) = 0;
  // True when Write returns only after the bytes went out.
  virtual bool IsSynchronous() = 0;
};

// The engine's RTMP player (kind 5; the current one has the empty id).
class IOvRtmpService : public IOvDevice {
 public:
  virtual bool ChangeCycle(bool cycle) = 0;
  // Frames go to `render` until StopPlay.
  virtual bool StartPlay(vesksdk::IMemeoryRender* render, const char* url, int32_t option) = 0;
  virtual bool StopPlay() = 0;
  virtual bool PausePlay() = 0;
  virtual bool ResumPlay() = 0;
  virtual bool SeekToPlayPosition(int32_t position) = 0;
  virtual bool ShowPng(const char* imagePath) = 0;
  virtual bool StopShowPng() = 0;
};

// The three callbacks every device listener has; no destructor in the interface.
class IOvDeviceEvent {
 public:
  virtual void OnDeviceAdded(DeviceKind kind, const char* deviceId) = 0;                  // 0
  virtual void OnDeviceRemoved(DeviceKind kind, const char* deviceId) = 0;                // 1
  virtual void OnDeviceStatusChanged(DeviceKind kind, const char* deviceId, int32_t groupId,
                                     int32_t status) = 0;                                 // 2

 protected:
  ~IOvDeviceEvent() = default;
};

class IOvMicrophoneEvent : public IOvDeviceEvent {
 public:
  virtual void OnMicrophoneVolumeReport(int32_t volume) = 0;
  virtual void OnMicrophoneRealtimeVolumeReport(int32_t volume) = 0;
  virtual void OnMicrophoneErrorCodeReport(uint32_t errorCode) = 0;
  virtual void OnSysCurrentMicrophoneChanged(const char* fromId, const char* toId) = 0;
  virtual void OnAudioDeviceStatusChanged(int32_t status) = 0;

 protected:
  ~IOvMicrophoneEvent() = default;
};

class IOvSpeakerEvent : public IOvDeviceEvent {
 public:
  virtual void OnSpeakerVolumeReport(int32_t volume) = 0;
  virtual void OnSpeakerRealtimeVolumeReport(int32_t volume) = 0;
  virtual void OnSpeakerErrorCodeReport(uint32_t errorCode) = 0;
  virtual void OnSysCurrentSpeakerChanged(const char* fromId, const char* toId) = 0;

 protected:
  ~IOvSpeakerEvent() = default;
};

class IOvCameraEvent : public IOvDeviceEvent {
 public:
  virtual void OnCameraPreviewStarted(const char* deviceId) = 0;
  virtual void OnFaceunityErrorReport(uint32_t errorCode) = 0;  // camera effects

 protected:
  ~IOvCameraEvent() = default;
};

class IOvSmartDeviceEvent : public IOvDeviceEvent {
 public:
  virtual void OnDeviceSizeChanged(int32_t width, int32_t height) = 0;
  virtual void OnDevicePreviewStatus(const char* deviceId, int32_t status, int32_t errorCode) = 0;

 protected:
  ~IOvSmartDeviceEvent() = default;
};

// The RTMP player's listener declares its destructor after the device callbacks.
class IOvRtmpEvent : public IOvDeviceEvent {
 public:
  virtual ~IOvRtmpEvent() = default;                                           // 3
  virtual void OnRtmpPlayStatusReport(int32_t status) = 0;                     // 4
  virtual void OnRtmpInfoReport(uint32_t type, uint32_t totalDuration) = 0;    // 5
  virtual void OnRtmpPlayPositionReport(uint32_t position) = 0;                // 6
  virtual void OnPlayRtmpErrorReport(uint32_t errorCode) = 0;                  // 7
};

class IOvSerialEvent : public IOvDeviceEvent {
 protected:
  ~IOvSerialEvent() = default;
};

}  // namespace OvRoomCore
