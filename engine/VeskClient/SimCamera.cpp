/*
 * Implements the simulated camera on top of EngineJournal. Each interface call records itself
 * under "Camera" with the device id as its first argument, and a scripted result, when present,
 * replaces the operation's default. The mirror, rotation and preview-size setters store their
 * value only when the result is true, and the mirror getters answer from those stored flags unless
 * scripted. StartPreview keeps one SimFrameFeed per preview mode in feeds_, StopPreview and Stop
 * destroy them, and DescribeState reports this state.
 */
#include "SimCamera.h"

#include "EngineJournal.h"

namespace vesksim {
namespace {

// Journal key for every call here; results scripted through SetResult must use this name.
const char kObject[] = "Camera";

constexpr int32_t kPreviewFps = 15;
// Starting and stopping share the success code 1, and refusal is 0; a scripted code replaces each
// of these.
constexpr int32_t kPreviewStarted = 1;
constexpr int32_t kPreviewRefused = 0;
constexpr int32_t kPreviewStopped = 1;

EngineJournal& Journal() { return EngineJournal::Instance(); }

// A null pointer is recorded as "", since a std::string cannot be built from null.
std::string Text(const char* text) { return text ? text : ""; }

}  // namespace

SimCamera::SimCamera(std::string id, std::string name, uint32_t colour, PreviewStarted previewStarted)
    : SimDevice(OvRoomCore::kDeviceCamera, std::move(id), std::move(name)),
      colour_(colour),
      previewStarted_(std::move(previewStarted)) {}

SimCamera::~SimCamera() { Stop(); }

void SimCamera::Stop() { feeds_.clear(); }  // each feed stops as it goes

void SimCamera::DescribeState(JsonWriter& writer) const {
  writer.Key("color");
  writer.String(ColourText(colour_).c_str());
  writer.Key("previewing");
  writer.Bool(previewing());
  writer.Key("previewModes");
  writer.StartArray();
  // Running modes appear as their integer values, in map key order.
  for (const auto& feed : feeds_) writer.Int(feed.first);
  writer.EndArray();
  writer.Key("mirrorUpDown");
  writer.Bool(mirrorUpDown_);
  writer.Key("mirrorLeftRight");
  writer.Bool(mirrorLeftRight_);
  writer.Key("rotation");
  writer.Int(rotation_);
}

// Without a scripted value this reports the flag stored by the last successful EnableMirrorUpDown,
// which is false at first.
bool SimCamera::IsMirrorUpDown() { return Journal().Record(kObject, "IsMirrorUpDown", id()).Bool(mirrorUpDown_); }

bool SimCamera::IsMirrorLeftRight() {
  return Journal().Record(kObject, "IsMirrorLeftRight", id()).Bool(mirrorLeftRight_);
}

bool SimCamera::EnableMirrorUpDown(bool enable, bool extra) {
  // Defaults to true and stores `enable`. A scripted false keeps the old flag, but the call is
  // still logged. `extra` is only recorded.
  const bool ok = Journal().Record(kObject, "EnableMirrorUpDown", id(), enable, extra).Bool(true);
  if (ok) mirrorUpDown_ = enable;
  return ok;
}

bool SimCamera::EnableMirrorLeftRight(bool enable, bool extra) {
  const bool ok = Journal().Record(kObject, "EnableMirrorLeftRight", id(), enable, extra).Bool(true);
  if (ok) mirrorLeftRight_ = enable;
  return ok;
}

bool SimCamera::Rotation(int32_t angle) {
  // Any angle is accepted and stored; nothing checks its range.
  const bool ok = Journal().Record(kObject, "Rotation", id(), angle).Bool(true);
  if (ok) rotation_ = angle;
  return ok;
}

int32_t SimCamera::StartPreview(vesksdk::IMemeoryRender* render, const OvRoomCore::OvPreviewParam& param,
                                OvRoomCore::CameraPreviewMode mode) {
  // The render pointer is logged only as present or absent. Unless scripted, the code is 1 with a
  // render and 0 without one.
  const int32_t code = Journal()
                           .Record(kObject, "StartPreview", id(), render != nullptr, param.text, param.values[0],
                                   param.values[1], param.values[2], param.values[3], static_cast<int32_t>(mode))
                           .Int(render ? kPreviewStarted : kPreviewRefused);
  // A feed starts only when the code is 1 and a render exists. A scripted 1 with a null render
  // returns 1 and starts nothing. A scripted 0 returns 0, and any feed already running in this
  // mode keeps going.
  if (code != kPreviewStarted || !render) return code;
  // Erasing first destroys the old feed before the new one is made, so a mode never has two feeds
  // at once.
  feeds_.erase(mode);  // a running preview of this mode moves to the new sink
  SimFeedSettings settings;
  settings.width = previewWidth_;
  settings.height = previewHeight_;
  settings.fps = kPreviewFps;
  // Frames are a solid fill of the camera's colour, at the size stored by the last successful
  // SetPreviewResolution and at 15 fps.
  settings.picture = {SimPicture::Kind::kSolid, colour_};
  auto feed = std::make_unique<SimFrameFeed>(render, settings);
  feed->Start();
  feeds_[mode] = std::move(feed);
  // Called after the feed is stored, so previewing() is already true inside the callback. It fires
  // on every successful start, including a restart of a running mode.
  previewStarted_(id());
  return code;
}

int32_t SimCamera::StopPreview(const char* text, OvRoomCore::CameraPreviewMode mode) {
  const int32_t code =
      Journal().Record(kObject, "StopPreview", id(), Text(text), static_cast<int32_t>(mode)).Int(kPreviewStopped);
  // Stopping a mode with no feed only logs the call; a scripted code other than 1 leaves the feed
  // running.
  if (code == kPreviewStopped) feeds_.erase(mode);
  return code;
}

bool SimCamera::ChangePreview(const char* text) {
  // Only logged; running feeds are not touched.
  return Journal().Record(kObject, "ChangePreview", id(), Text(text)).Bool(true);
}

bool SimCamera::SetPreviewResolution(int32_t width, int32_t height) {
  // Width and height are not checked; a scripted false leaves the stored size unchanged.
  const bool ok = Journal().Record(kObject, "SetPreviewResolution", id(), width, height).Bool(true);
  if (ok) {
    // Previews started from now on take the new size.
    previewWidth_ = width;
    previewHeight_ = height;
  }
  return ok;
}

// ---- effects ----

template <class... Args>
int32_t SimCamera::Effect(const char* operation, const Args&... args) {
  // Only the scripted value comes back. No effect state is kept, so DescribeState shows no
  // effects.
  return Journal().Record(kObject, operation, id(), args...).Int(0);
}

int32_t SimCamera::SetAiResPath(const char* directory) { return Effect("SetAiResPath", Text(directory)); }

int32_t SimCamera::EnableVirtualBg(bool enable, const char* imagePath, int32_t mode) {
  return Effect("EnableVirtualBg", enable, Text(imagePath), mode);
}

int32_t SimCamera::EnableGreenBackground(bool enable, int32_t first, int32_t second, int32_t third, const char* text,
                                         int32_t fourth) {
  // For example EnableGreenBackground(true, 1, 2, 3, nullptr, 4) records [id, true, 1, 2, 3, "",
  // 4] and returns 0 unless scripted.
  return Effect("EnableGreenBackground", enable, first, second, third, Text(text), fourth);
}

int32_t SimCamera::EnableGesture(bool enable, const char* resourcePath, int32_t mode) {
  return Effect("EnableGesture", enable, Text(resourcePath), mode);
}

int32_t SimCamera::EnableFaceMask(bool enable, const char* resourcePath, int32_t mode) {
  return Effect("EnableFaceMask", enable, Text(resourcePath), mode);
}

int32_t SimCamera::EnableVideoDecorate(bool enable, const char* resourcePath, int32_t mode) {
  return Effect("EnableVideoDecorate", enable, Text(resourcePath), mode);
}

int32_t SimCamera::EnableBeauty(bool enable, const char* resourcePath, int32_t level1, int32_t level2,
                                int32_t level3, int32_t level4) {
  return Effect("EnableBeauty", enable, Text(resourcePath), level1, level2, level3, level4);
}

int32_t SimCamera::EnableBlur(bool enable) { return Effect("EnableBlur", enable); }

int32_t SimCamera::EnablePropSticker(bool enable, const char* resourcePath, int32_t mode) {
  return Effect("EnablePropSticker", enable, Text(resourcePath), mode);
}

int32_t SimCamera::EnableTransparentBg(bool enable) { return Effect("EnableTransparentBg", enable); }

int32_t SimCamera::EnableTransparentBg1(bool enable) { return Effect("EnableTransparentBg1", enable); }

int32_t SimCamera::SetRotationForTransform(int32_t angle) { return Effect("SetRotationForTransform", angle); }

// ---- UVC controls: a simulated camera has none ----

template <class... Args>
bool SimCamera::Uvc(const char* operation, const Args&... args) {
  // No member changes here, and the reference out-parameters of the getters below are never
  // written.
  return Journal().Record(kObject, operation, id(), args...).Bool(false);
}

// Even with a scripted true, the caps structure is left as the caller passed it.
bool SimCamera::UvcGetCameraCtrlCaps(vesksdk::CameraCtrlCaps&) { return Uvc("UvcGetCameraCtrlCaps"); }
bool SimCamera::UvcIsUvcCtrl() { return Uvc("UvcIsUvcCtrl"); }
bool SimCamera::UvcGetDeviceInfo(vesksdk::CameraDeviceInfo&) { return Uvc("UvcGetDeviceInfo"); }
bool SimCamera::UvcGetPtzInfo(vesksdk::CameraPtzInfo&) { return Uvc("UvcGetPtzInfo"); }
bool SimCamera::UvcPowerOn() { return Uvc("UvcPowerOn"); }
bool SimCamera::UvcPowerOff() { return Uvc("UvcPowerOff"); }
bool SimCamera::UvcSetDirect(bool forward) { return Uvc("UvcSetDirect", forward); }
bool SimCamera::UvcHomePT() { return Uvc("UvcHomePT"); }
bool SimCamera::UvcResetPT() { return Uvc("UvcResetPT"); }
bool SimCamera::UvcTurnUpBegin() { return Uvc("UvcTurnUpBegin"); }
bool SimCamera::UvcTurnDownBegin() { return Uvc("UvcTurnDownBegin"); }
bool SimCamera::UvcTurnLeftBegin() { return Uvc("UvcTurnLeftBegin"); }
bool SimCamera::UvcTurnRightBegin() { return Uvc("UvcTurnRightBegin"); }
bool SimCamera::UvcTurnActionEnd() { return Uvc("UvcTurnActionEnd"); }
bool SimCamera::UvcSetPanPosition(int32_t value) { return Uvc("UvcSetPanPosition", value); }
bool SimCamera::UvcSetTiltPosition(int32_t value) { return Uvc("UvcSetTiltPosition", value); }
bool SimCamera::UvcZoomInBegin() { return Uvc("UvcZoomInBegin"); }
bool SimCamera::UvcZoomOutBegin() { return Uvc("UvcZoomOutBegin"); }
bool SimCamera::UvcSetZoomPosition(int32_t level) { return Uvc("UvcSetZoomPosition", level); }
bool SimCamera::UvcZoomActionEnd() { return Uvc("UvcZoomActionEnd"); }
bool SimCamera::UvcSetAutoFocus(bool on) { return Uvc("UvcSetAutoFocus", on); }
bool SimCamera::UvcFocusFar() { return Uvc("UvcFocusFar"); }
bool SimCamera::UvcFocusNear() { return Uvc("UvcFocusNear"); }
bool SimCamera::UvcFocusActionEnd() { return Uvc("UvcFocusActionEnd"); }
bool SimCamera::UvcSetFilterMode(int32_t mode) { return Uvc("UvcSetFilterMode", mode); }
// UvcSetBrightness(40) records [id, 40] and returns false unless scripted; the value is not kept.
bool SimCamera::UvcSetBrightness(int32_t value) { return Uvc("UvcSetBrightness", value); }
bool SimCamera::UvcSetContrast(int32_t value) { return Uvc("UvcSetContrast", value); }
bool SimCamera::UvcSetSaturation(int32_t value) { return Uvc("UvcSetSaturation", value); }
bool SimCamera::UvcSetDefinition(int32_t value) { return Uvc("UvcSetDefinition", value); }
bool SimCamera::UvcSetSharpness(int32_t value) { return Uvc("UvcSetSharpness", value); }
bool SimCamera::UvcSetAutoWB(bool on) { return Uvc("UvcSetAutoWB", on); }
bool SimCamera::UvcSetRGain(int32_t value) { return Uvc("UvcSetRGain", value); }
bool SimCamera::UvcSetBGain(int32_t value) { return Uvc("UvcSetBGain", value); }
bool SimCamera::UvcSetWhiteBalance(int32_t value) { return Uvc("UvcSetWhiteBalance", value); }
bool SimCamera::UvcSetPreset(int32_t preset) { return Uvc("UvcSetPreset", preset); }
bool SimCamera::UvcCallPreset(int32_t preset) { return Uvc("UvcCallPreset", preset); }
bool SimCamera::UvcResetPreset(int32_t preset) { return Uvc("UvcResetPreset", preset); }
// As with every UVC control here, the flag is only logged.
bool SimCamera::UvcSetIntellView(bool on) { return Uvc("UvcSetIntellView", on); }

}  // namespace vesksim
