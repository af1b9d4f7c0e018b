// Records filled by pan-tilt-zoom camera control, shared by the SDK's camera
// protocols and the engine camera's UVC controls.
#pragma once

#include <cstdint>

namespace vesksdk {

struct CameraCtrlCaps {
  bool ptCap = false;
  bool zoomCap = false;
  bool focusCap = false;
  bool filterCap = false;
  bool intellViewCap = false;
};

struct CameraPtzInfo {
  int32_t panPos = 0;
  int32_t tiltPos = 0;
  int32_t zoomPos = 0;
};

struct CameraCtrlRange {
  int32_t min = 0;
  int32_t max = 0;
  int32_t step = 0;
  int32_t defVal = 0;
  int32_t curVal = 0;
  int32_t extra = 0;  // the engine's; not read by the SDK
};

struct CameraDeviceInfo {
  bool open = false;
  bool forward = false;
  bool autoFocus = false;
  bool autoWB = false;
  bool follow = false;
  int32_t filterMode = 0;
  CameraCtrlRange brightness;
  CameraCtrlRange contrast;
  CameraCtrlRange saturation;
  CameraCtrlRange definition;
  CameraCtrlRange whiteBalance;
  CameraCtrlRange zoom;
};

}  // namespace vesksdk
