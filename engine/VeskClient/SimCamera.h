// A simulated local camera: mirror flags, rotation, effects and UVC controls that are
// recorded in the call log under "Camera" (device id first, results scriptable), and
// previews that deliver moving synthetic frames of the camera's own colour.
//
// Previews: one frame feed per started preview mode (page, view, share). Starting a
// mode that already runs moves that mode's feed to the new frame sink; stopping a
// mode ends its feed before StopPreview returns. Effects answer 0 and UVC controls
// false (with their records left as they were) unless a result is scripted.
//
// Threads: UI thread only; the feeds deliver frames from their own render threads.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "SimDevices.h"
#include "SimFrameFeed.h"

namespace vesksim {

class SimCamera final : public SimDevice<OvRoomCore::IOvCamera> {
 public:
  // Told the camera's id when a preview has started.
  using PreviewStarted = std::function<void(const std::string& deviceId)>;

  // `colour` is 0xAARRGGBB.
  SimCamera(std::string id, std::string name, uint32_t colour, PreviewStarted previewStarted);
  ~SimCamera() override;

  uint32_t colour() const { return colour_; }
  bool previewing() const { return !feeds_.empty(); }

  void Stop() override;
  void DescribeState(JsonWriter& writer) const override;

  bool IsMirrorUpDown() override;
  bool IsMirrorLeftRight() override;
  bool EnableMirrorUpDown(bool enable, bool extra) override;
  bool EnableMirrorLeftRight(bool enable, bool extra) override;
  bool Rotation(int32_t angle) override;
  int32_t StartPreview(vesksdk::IMemeoryRender* render, const OvRoomCore::OvPreviewParam& param,
                       OvRoomCore::CameraPreviewMode mode) override;
  int32_t StopPreview(const char* text, OvRoomCore::CameraPreviewMode mode) override;
  bool ChangePreview(const char* text) override;
  bool SetPreviewResolution(int32_t width, int32_t height) override;

  int32_t SetAiResPath(const char* directory) override;
  int32_t EnableVirtualBg(bool enable, const char* imagePath, int32_t mode) override;
  int32_t EnableGreenBackground(bool enable, int32_t first, int32_t second, int32_t third, const char* text,
                                int32_t fourth) override;
  int32_t EnableGesture(bool enable, const char* resourcePath, int32_t mode) override;
  int32_t EnableFaceMask(bool enable, const char* resourcePath, int32_t mode) override;
  int32_t EnableVideoDecorate(bool enable, const char* resourcePath, int32_t mode) override;
  int32_t EnableBeauty(bool enable, const char* resourcePath, int32_t level1, int32_t level2, int32_t level3,
                       int32_t level4) override;
  int32_t EnableBlur(bool enable) override;
  int32_t EnablePropSticker(bool enable, const char* resourcePath, int32_t mode) override;
  int32_t EnableTransparentBg(bool enable) override;
  int32_t EnableTransparentBg1(bool enable) override;
  int32_t SetRotationForTransform(int32_t angle) override;
  void Reserved27() override {}
  void Reserved28() override {}

  bool UvcGetCameraCtrlCaps(vesksdk::CameraCtrlCaps& caps) override;
  bool UvcIsUvcCtrl() override;
  bool UvcGetDeviceInfo(vesksdk::CameraDeviceInfo& info) override;
  bool UvcGetPtzInfo(vesksdk::CameraPtzInfo& info) override;
  bool UvcReserved33() override { return false; }
  bool UvcPowerOn() override;
  bool UvcPowerOff() override;
  bool UvcSetDirect(bool forward) override;
  bool UvcHomePT() override;
  bool UvcResetPT() override;
  bool UvcTurnUpBegin() override;
  bool UvcTurnDownBegin() override;
  bool UvcTurnLeftBegin() override;
  bool UvcTurnRightBegin() override;
  bool UvcTurnActionEnd() override;
  bool UvcSetPanPosition(int32_t value) override;
  bool UvcSetTiltPosition(int32_t value) override;
  bool UvcZoomInBegin() override;
  bool UvcZoomOutBegin() override;
  bool UvcSetZoomPosition(int32_t level) override;
  bool UvcZoomActionEnd() override;
  bool UvcSetAutoFocus(bool on) override;
  bool UvcFocusFar() override;
  bool UvcFocusNear() override;
  bool UvcFocusActionEnd() override;
  bool UvcSetFilterMode(int32_t mode) override;
  bool UvcSetBrightness(int32_t value) override;
  bool UvcSetContrast(int32_t value) override;
  bool UvcSetSaturation(int32_t value) override;
  bool UvcSetDefinition(int32_t value) override;
  bool UvcSetSharpness(int32_t value) override;
  bool UvcSetAutoWB(bool on) override;
  bool UvcSetRGain(int32_t value) override;
  bool UvcSetBGain(int32_t value) override;
  bool UvcSetWhiteBalance(int32_t value) override;
  bool UvcSetPreset(int32_t preset) override;
  bool UvcCallPreset(int32_t preset) override;
  bool UvcResetPreset(int32_t preset) override;
  bool UvcSetIntellView(bool on) override;

 private:
  // A UVC control: recorded, false unless scripted.
  template <class... Args>
  bool Uvc(const char* operation, const Args&... args);
  // An effect: recorded, 0 unless scripted.
  template <class... Args>
  int32_t Effect(const char* operation, const Args&... args);

  const uint32_t colour_;
  const PreviewStarted previewStarted_;
  bool mirrorUpDown_ = false;
  bool mirrorLeftRight_ = false;
  int32_t rotation_ = 0;
  int32_t previewWidth_ = 0;  // 0: the native size
  int32_t previewHeight_ = 0;
  std::map<OvRoomCore::CameraPreviewMode, std::unique_ptr<SimFrameFeed>> feeds_;
};

}  // namespace vesksim
