// The camera-share and phone-preview functions of the stream service, and the answer
// of the desktop-capture functions while this build has no screen device.
//
// Registered by OvStreamServiceHandler (service, function, minimum parameter count):
//   StartShare                 "OvRoom4CEF.VideoStream"   "startShare"          1
//   StopShare                  "OvRoom4CEF.VideoStream"   "stopShare"           1
//   ChangeShareDevice          "OvRoom4CEF.VideoStream"   "changeShareDevice"   2
//   UpdateRecordList           "OvRoom4CEF.VideoStream"   "updateRecordList"    1
//   StartIPhonePreView         "OvRoom4CEF.Iphone"        "startIPhonePreView"  2
//   StopIPhonePreView          "OvRoom4CEF.Iphone"        "stopIPhonePreView"   2
//   DesktopCaptureUnavailable  "OvRoom4CEF.StreamService" "checkShare"          0
//                              "OvRoom4CEF.DesktopStream" "startShare" 4, "stopShare" 0,
//                                "getScreenCount" 0, "loadScreenInfo" 0,
//                                "getScreenThumbnailFile" 1, "getScreenInfo" 1,
//                                "showUpdateThumbnail" 1, "closeViewThumbnail" 0,
//                                "getShareInstanceInfo" 0, "composeDesktopCommentToFile" 4,
//                                "getRelativeWindowInfo" 1
//
// Answers: without the engine's stream service (false); a missing stream (true, false);
// otherwise (true, the engine's verdict). UI thread only.
#pragma once

#include "Vesk4CEFSDK/HandlerFunction.h"
#include "Vesk4CEFSDK/Room/StreamContext.h"

namespace OvRoom4CEF {

class VideoShareFunctions {
 public:
  // `context` outlives this object.
  explicit VideoShareFunctions(const StreamContext& context) : context_(context) {}
  VideoShareFunctions(const VideoShareFunctions&) = delete;
  VideoShareFunctions& operator=(const VideoShareFunctions&) = delete;

  // (deviceId: string): the local camera stream shares that camera.
  PAGE_FUNCTION(StartShare);
  // (streamId: int)
  PAGE_FUNCTION(StopShare);
  // (streamId: number, deviceId: string)
  PAGE_FUNCTION(ChangeShareDevice);
  // (streamIds: list of numbers): the local camera stream's record list; elements
  // that are not numbers are skipped.
  PAGE_FUNCTION(UpdateRecordList);
  // (first: string, second: string)
  PAGE_FUNCTION(StartIPhonePreView);
  PAGE_FUNCTION(StopIPhonePreView);
  // Screens and windows cannot be captured yet: every such call answers
  // {"ResultStatus": false}.
  PAGE_FUNCTION(DesktopCaptureUnavailable);

 private:
  const StreamContext& context_;
};

}  // namespace OvRoom4CEF
