// The stream services of the joined meeting: "OvRoom4CEF.StreamService",
// "OvRoom4CEF.VoiceService", "OvRoom4CEF.VideoStream", "OvRoom4CEF.DesktopStream",
// "OvRoom4CEF.Iphone", "OvRoom4CEF.WhiteboardStream" and "OvRoom4CEF.StreamComment".
//
// The constructor is the one function table of these services (111 functions). This
// class itself lists the streams and starts and stops reception into frame sources;
// the views and immersive layout, watermark, voice, share, whiteboard and comment
// functions are small classes of their own that it owns and registers. It attaches the
// engine listeners that turn stream notifications into page events for its whole life.
//
// Answers: {"ResultStatus": false} only when the meeting has no stream service; a
// stream id given as text that is not a decimal integer in range answers
// {"ResultStatus": false, "ResultData": reason}; otherwise status true with the
// outcome as data (false for a missing window, stream or frame source).
//
// Built by the room-service group on a joined report; hands its stream service to
// the stream monitor until it is destroyed. UI thread only: functions,
// notifications, construction and destruction.
#pragma once

#include <cstdint>

#include "Vesk4CEFSDK/HandlerFunction.h"
#include "Vesk4CEFSDK/Room/CommentEventRelay.h"
#include "Vesk4CEFSDK/Room/CommentFunctions.h"
#include "Vesk4CEFSDK/Room/ShareEventRelay.h"
#include "Vesk4CEFSDK/Room/StreamContext.h"
#include "Vesk4CEFSDK/Room/StreamEventRelay.h"
#include "Vesk4CEFSDK/Room/StreamReceptions.h"
#include "Vesk4CEFSDK/Room/StreamViewFunctions.h"
#include "Vesk4CEFSDK/Room/VideoShareFunctions.h"
#include "Vesk4CEFSDK/Room/VoiceFunctions.h"
#include "Vesk4CEFSDK/Room/WatermarkFunctions.h"
#include "Vesk4CEFSDK/Room/WhiteboardEventRelay.h"
#include "Vesk4CEFSDK/Room/WhiteboardFunctions.h"
#include "Vesk4CEFSDK/Room/WhiteboardRecorder.h"
#include "Vesk4CEFSDK/ServiceHandler.h"

namespace OvRoom4CEF {

class OvStreamServiceHandler : public ServiceHandler {
 public:
  // `streams` may be null (every function then answers failure); `devices` is the
  // meeting group's device service, may be null.
  OvStreamServiceHandler(OvRoomCore::IOvStreamService* streams, OvRoomCore::IOvDeviceService* devices,
                         uint32_t ownUserId, uint32_t conferenceId);
  ~OvStreamServiceHandler();

 private:
  // Streams and reception.
  PAGE_FUNCTION(GetStreamList);
  PAGE_FUNCTION(StartReceiveView);  // (streamId, type[, width, height])
  PAGE_FUNCTION(StopReceiveView);   // (streamId, type)
  PAGE_FUNCTION(StartRenderView);   // (streamId, type, name)
  PAGE_FUNCTION(StopRenderView);    // (streamId, type, name)
  PAGE_FUNCTION(AssignVideoToHardware);  // (streamId, hardware)
  PAGE_FUNCTION(QueryVideoAssignedToHardware);
  PAGE_FUNCTION(StartCarousel);
  PAGE_FUNCTION(StopCarousel);
  PAGE_FUNCTION(QueryCarouselStatus);
  PAGE_FUNCTION(SetViewResolution);  // (streamId, width, height, windowName, divId)
  PAGE_FUNCTION(GetVideoStreamInfo);       // (streamId)
  PAGE_FUNCTION(GetDesktopStreamInfo);     // (streamId)
  PAGE_FUNCTION(GetWhiteboardStreamInfo);  // (streamId)
  PAGE_FUNCTION(IsVideoQualityLevelSupport);  // (level): the local camera stream's
  PAGE_FUNCTION(GetVideoDevicesIdMap);
  PAGE_FUNCTION(SetMaxFrameRate);  // (frameRate): the local desktop share's

  void RegisterFunctions();
  void AttachListeners(bool attach);
  // Answers the stream record of stream (type, params[0]).
  void AnswerStreamInfo(int32_t type, CefRefPtr<CefListValue> params, CefRefPtr<CefValue> result);

  const StreamContext context_;
  StreamReceptions receptions_;

  StreamViewFunctions views_;
  WatermarkFunctions watermark_;
  VoiceFunctions voice_;
  VideoShareFunctions videoShare_;
  WhiteboardFunctions whiteboard_;
  WhiteboardRecorder whiteboardRecorder_;
  CommentFunctions comments_;

  StreamEventRelay streamEvents_;
  ShareEventRelay shareEvents_;
  WhiteboardEventRelay whiteboardEvents_;
  CommentEventRelay commentEvents_;
};

}  // namespace OvRoom4CEF
