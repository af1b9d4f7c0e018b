/*
 * Exposes the joined meeting's stream engine to pages as seven named services. Construction builds
 * one shared StreamContext, then the helpers that take it (reception bookkeeping, views,
 * watermark, voice, share, whiteboard, recorder, comments and the event relays), attaches the
 * relays as engine listeners and registers every page function. This class itself lists streams,
 * starts and stops reception into render sources kept in RenderMgrRegistry, and answers info
 * queries. receptions_ remembers which receptions were started, so that stopping a view and
 * destroying the handler know which sources the engine may still write into.
 */
#include "Vesk4CEFSDK/Room/OvStreamServiceHandler.h"

#include <string>
#include <vector>

#include <glog/logging.h>

#include "Vesk4CEFSDK/ParamReader.h"
#include "Vesk4CEFSDK/RenderMgrRegistry.h"
#include "Vesk4CEFSDK/ResultWriter.h"
#include "Vesk4CEFSDK/Room/StreamAnswer.h"
#include "Vesk4CEFSDK/Room/StreamRecord.h"
#include "Vesk4CEFSDK/StreamMonitor.h"

using vesksdk::ParamReader;
using vesksdk::SetResult;

namespace OvRoom4CEF {
namespace {

const char kStreamService[] = "OvRoom4CEF.StreamService";
const char kVoiceService[] = "OvRoom4CEF.VoiceService";
const char kVideoStream[] = "OvRoom4CEF.VideoStream";
const char kDesktopStream[] = "OvRoom4CEF.DesktopStream";
const char kIphone[] = "OvRoom4CEF.Iphone";
const char kWhiteboardStream[] = "OvRoom4CEF.WhiteboardStream";
const char kStreamComment[] = "OvRoom4CEF.StreamComment";

const char kDeviceId[] = "deviceId";
const char kIndexId[] = "indexId";

RenderMgrRegistry& Registry() { return RenderMgrRegistry::Instance(); }

}  // namespace

// Members are built in their declaration order in the header, not in this list's order. context_
// must stay declared first and receptions_ before views_ and watermark_, because each of these
// takes a reference to an earlier member. whiteboardRecorder_ must stay declared before
// whiteboardEvents_ and before the lambda of streamEvents_ can run.
OvStreamServiceHandler::OvStreamServiceHandler(OvRoomCore::IOvStreamService* streams,
                                               OvRoomCore::IOvDeviceService* devices, uint32_t ownUserId,
                                               uint32_t conferenceId)
    : context_(streams, devices, ownUserId, conferenceId),
      receptions_(context_),
      views_(context_, receptions_),
      watermark_(context_, receptions_),
      voice_(context_),
      videoShare_(context_),
      whiteboard_(context_),
      whiteboardRecorder_(context_),
      comments_(context_),
      streamEvents_([this](int32_t type, uint32_t streamId) {
        // The relay reports a stream type and id. Only whiteboard streams are passed on, so the
        // recorder drops what it holds for that whiteboard id, and other types are ignored here.
        if (type == kStreamWhiteboard) whiteboardRecorder_.ForgetWhiteboard(streamId);
      }),
      shareEvents_(context_),
      whiteboardEvents_(whiteboardRecorder_),
      commentEvents_(context_) {
  LOG(INFO) << context_.logPrefix << "new OvStreamServiceHandler:" << this;
  // `streams` may be null here; the monitor then holds null until the destructor sets it again.
  StreamMonitor::Instance()->SetStreamService(streams);
  // Runs only after every relay member is constructed, so the engine is never handed a listener
  // that is not yet built.
  AttachListeners(true);
  RegisterFunctions();
}

OvStreamServiceHandler::~OvStreamServiceHandler() {
  LOG(INFO) << context_.logPrefix << "~OvStreamServiceHandler:" << this;
  // Receptions are stopped while the listeners are still attached and the members still exist;
  // after this point no render source should still be receiving engine frames.
  receptions_.StopAll();
  // Detaches before the member relays are destroyed, so no notification can reach a freed relay.
  AttachListeners(false);
  // Clears the monitor's pointer so it stops using the stream service once this handler is gone.
  StreamMonitor::Instance()->SetStreamService(nullptr);
  // The members then let go of the engine; the base class takes every function out
  // of the router last.
}

void OvStreamServiceHandler::RegisterFunctions() {
  using H = OvStreamServiceHandler;
  using V = StreamViewFunctions;
  RegisterPageEventFunctions(kStreamService, 3);
  RegisterMember(kStreamService, "getStreamList", this, &H::GetStreamList, 0);
  RegisterMember(kStreamService, "startReceiveView", this, &H::StartReceiveView, 2);
  RegisterMember(kStreamService, "stopReceiveView", this, &H::StopReceiveView, 1);
  RegisterMember(kStreamService, "startRenderView", this, &H::StartRenderView, 2);
  RegisterMember(kStreamService, "stopRenderView", this, &H::StopRenderView, 2);
  // checkShare and every desktop-capture function further down are bound to the same
  // VideoShareFunctions member.
  RegisterMember(kStreamService, "checkShare", &videoShare_, &VideoShareFunctions::DesktopCaptureUnavailable, 0);
  RegisterMember(kStreamService, "assignVideoToHardware", this, &H::AssignVideoToHardware, 2);
  RegisterMember(kStreamService, "queryVideoAssignedToHardware", this, &H::QueryVideoAssignedToHardware, 0);
  RegisterMember(kStreamService, "startCarousel", this, &H::StartCarousel, 0);
  RegisterMember(kStreamService, "stopCarousel", this, &H::StopCarousel, 0);
  RegisterMember(kStreamService, "queryCarouselStatus", this, &H::QueryCarouselStatus, 0);
  RegisterMember(kStreamService, "addStreamView", &views_, &V::AddStreamView, 9);
  RegisterMember(kStreamService, "removeStreamView", &views_, &V::RemoveStreamView, 4);

  RegisterPageEventFunctions(kVoiceService, 2);
  RegisterMember(kVoiceService, "startVoip", &voice_, &VoiceFunctions::StartVoip, 0);
  RegisterMember(kVoiceService, "startShareSystemSound", &voice_, &VoiceFunctions::StartShareSystemSound, 0);
  RegisterMember(kVoiceService, "stopShareSystemSound", &voice_, &VoiceFunctions::StopShareSystemSound, 0);
  RegisterMember(kVoiceService, "call", &voice_, &VoiceFunctions::Call, 1);
  RegisterMember(kVoiceService, "hangup", &voice_, &VoiceFunctions::Hangup, 1);
  RegisterMember(kVoiceService, "stopVoip", &voice_, &VoiceFunctions::StopVoip, 0);
  RegisterMember(kVoiceService, "enableHearInMute", &voice_, &VoiceFunctions::EnableHearInMute, 1);
  RegisterMember(kVoiceService, "enableBroadcastTone", &voice_, &VoiceFunctions::EnableBroadcastTone, 1);
  RegisterMember(kVoiceService, "bindPhoneToUser", &voice_, &VoiceFunctions::BindPhoneToUser, 2);
  RegisterMember(kVoiceService, "updatePhoneUserName", &voice_, &VoiceFunctions::UpdatePhoneUserName, 2);
  RegisterMember(kVoiceService, "getVoiceInfo", &voice_, &VoiceFunctions::GetVoiceInfo, 0);
  RegisterMember(kVoiceService, "muteAll", &voice_, &VoiceFunctions::MuteAll, 0);
  RegisterMember(kVoiceService, "unmuteAll", &voice_, &VoiceFunctions::UnmuteAll, 0);
  RegisterMember(kVoiceService, "muteUser", &voice_, &VoiceFunctions::MuteUser, 1);
  RegisterMember(kVoiceService, "unmuteUser", &voice_, &VoiceFunctions::UnmuteUser, 1);
  RegisterMember(kVoiceService, "enablePhoneUserHandUpSupport", &voice_,
                 &VoiceFunctions::EnablePhoneUserHandUpSupport, 1);
  RegisterMember(kVoiceService, "updateAudioDeviceInfo", &voice_, &VoiceFunctions::UpdateAudioDeviceInfo, 0);

  RegisterPageEventFunctions(kVideoStream, 2);
  RegisterMember(kVideoStream, "startShare", &videoShare_, &VideoShareFunctions::StartShare, 1);
  RegisterMember(kVideoStream, "stopShare", &videoShare_, &VideoShareFunctions::StopShare, 1);
  RegisterMember(kVideoStream, "setViewResolution", this, &H::SetViewResolution, 5);
  RegisterMember(kVideoStream, "getStreamInfo", this, &H::GetVideoStreamInfo, 1);
  RegisterMember(kVideoStream, "isVideoQualityLevelSupport", this, &H::IsVideoQualityLevelSupport, 1);
  RegisterMember(kVideoStream, "changeShareDevice", &videoShare_, &VideoShareFunctions::ChangeShareDevice, 2);
  RegisterMember(kVideoStream, "addDivView", &views_, &V::AddDivView, 6);
  RegisterMember(kVideoStream, "removeDivView", &views_, &V::RemoveDivView, 2);

  // These immersive-mode functions belong to StreamService, not VideoStream, even though the
  // surrounding block registers VideoStream functions.
  RegisterMember(kStreamService, "startImmersiveMode", &views_, &V::StartImmersiveMode, 4);
  RegisterMember(kStreamService, "stopImmersiveMode", &views_, &V::StopImmersiveMode, 3);
  RegisterMember(kStreamService, "updateImmersiveModeBackground", &views_, &V::UpdateImmersiveModeBackground, 3);

  RegisterMember(kVideoStream, "addImage2DivView", &views_, &V::AddImage2DivView, 5);
  RegisterMember(kVideoStream, "removeImageFromDivView", &views_, &V::RemoveImageFromDivView, 2);
  RegisterMember(kVideoStream, "addImmersiveVideo", &views_, &V::AddImmersiveVideo, 5);
  RegisterMember(kVideoStream, "addImmersivePicture", &views_, &V::AddImmersivePicture, 3);
  RegisterMember(kVideoStream, "removeImmersiveObject", &views_, &V::RemoveImmersiveObject, 2);
  RegisterMember(kVideoStream, "updateRecordList", &videoShare_, &VideoShareFunctions::UpdateRecordList, 1);
  RegisterMember(kVideoStream, "getVideoDevicesIdMap", this, &H::GetVideoDevicesIdMap, 0);

  // Eleven DesktopStream functions share this one member pointer, so they differ only in their
  // page name and the number they are registered with.
  const auto desktopCapture = &VideoShareFunctions::DesktopCaptureUnavailable;
  RegisterPageEventFunctions(kDesktopStream, 2);
  RegisterMember(kDesktopStream, "startShare", &videoShare_, desktopCapture, 4);
  RegisterMember(kDesktopStream, "stopShare", &videoShare_, desktopCapture, 0);
  RegisterMember(kDesktopStream, "getStreamInfo", this, &H::GetDesktopStreamInfo, 1);
  RegisterMember(kDesktopStream, "enableWatermark", &watermark_, &WatermarkFunctions::EnableWatermark, 1);
  RegisterMember(kDesktopStream, "setWatermarkParams", &watermark_, &WatermarkFunctions::SetWatermarkParams, 6);
  RegisterMember(kDesktopStream, "setWatermarkContent", &watermark_, &WatermarkFunctions::SetWatermarkContent, 1);
  RegisterMember(kDesktopStream, "getScreenCount", &videoShare_, desktopCapture, 0);
  RegisterMember(kDesktopStream, "loadScreenInfo", &videoShare_, desktopCapture, 0);
  RegisterMember(kDesktopStream, "getScreenThumbnailFile", &videoShare_, desktopCapture, 1);
  RegisterMember(kDesktopStream, "getScreenInfo", &videoShare_, desktopCapture, 1);
  RegisterMember(kDesktopStream, "showUpdateThumbnail", &videoShare_, desktopCapture, 1);
  RegisterMember(kDesktopStream, "closeViewThumbnail", &videoShare_, desktopCapture, 0);
  RegisterMember(kDesktopStream, "getShareInstanceInfo", &videoShare_, desktopCapture, 0);
  RegisterMember(kDesktopStream, "composeDesktopCommentToFile", &videoShare_, desktopCapture, 4);
  RegisterMember(kDesktopStream, "getRelativeWindowInfo", &videoShare_, desktopCapture, 1);
  RegisterMember(kDesktopStream, "setMaxFrameRate", this, &H::SetMaxFrameRate, 1);

  // The Iphone service gets no RegisterPageEventFunctions call, unlike every other service
  // registered here.
  RegisterMember(kIphone, "startIPhonePreView", &videoShare_, &VideoShareFunctions::StartIPhonePreView, 2);
  RegisterMember(kIphone, "stopIPhonePreView", &videoShare_, &VideoShareFunctions::StopIPhonePreView, 2);

  using W = WhiteboardFunctions;
  RegisterPageEventFunctions(kWhiteboardStream, 2);
  RegisterMember(kWhiteboardStream, "startShare", &whiteboard_, &W::StartShare, 3);
  RegisterMember(kWhiteboardStream, "startShareWithAttribute", &whiteboard_, &W::StartShareWithAttribute, 4);
  RegisterMember(kWhiteboardStream, "stopShare", &whiteboard_, &W::StopShare, 1);
  RegisterMember(kWhiteboardStream, "turnToPage", &whiteboard_, &W::TurnToPage, 2);
  RegisterMember(kWhiteboardStream, "addPage", &whiteboard_, &W::AddPage, 3);
  RegisterMember(kWhiteboardStream, "removePage", &whiteboard_, &W::RemovePage, 2);
  RegisterMember(kWhiteboardStream, "getPageCount", &whiteboard_, &W::GetPageCount, 1);
  RegisterMember(kWhiteboardStream, "getCurrentPageId", &whiteboard_, &W::GetCurrentPageId, 1);
  RegisterMember(kWhiteboardStream, "getStreamInfo", this, &H::GetWhiteboardStreamInfo, 1);
  RegisterMember(kWhiteboardStream, "startRecordWhiteboard", &whiteboardRecorder_,
                 &WhiteboardRecorder::StartRecordWhiteboard, 2);
  RegisterMember(kWhiteboardStream, "stopRecordWhiteboard", &whiteboardRecorder_,
                 &WhiteboardRecorder::StopRecordWhiteboard, 0);
  RegisterMember(kWhiteboardStream, "recordUserHead", &whiteboard_, &W::RecordUserHead, 5);
  RegisterMember(kWhiteboardStream, "updateAttribute", &whiteboard_, &W::UpdateAttribute, 3);
  RegisterMember(kWhiteboardStream, "getCurrentAttribute", &whiteboard_, &W::GetCurrentAttribute, 1);

  using C = CommentFunctions;
  RegisterPageEventFunctions(kStreamComment, 2);
  RegisterMember(kStreamComment, "openComment", &comments_, &C::OpenComment, 2);
  RegisterMember(kStreamComment, "closeComment", &comments_, &C::CloseComment, 2);
  RegisterMember(kStreamComment, "showComment", &comments_, &C::ShowComment, 2);
  RegisterMember(kStreamComment, "clearPage", &comments_, &C::ClearPage, 3);
  RegisterMember(kStreamComment, "addGraffiti", &comments_, &C::AddGraffiti, 6);
  RegisterMember(kStreamComment, "addFigure", &comments_, &C::AddFigure, 3);
  RegisterMember(kStreamComment, "delFigure", &comments_, &C::DelFigure, 2);
  RegisterMember(kStreamComment, "addArrowLaser", &comments_, &C::AddArrowLaser, 3);
  RegisterMember(kStreamComment, "delArrowLaser", &comments_, &C::DelArrowLaser, 2);
  RegisterMember(kStreamComment, "cleanUndoData", &comments_, &C::CleanUndoData, 1);
  RegisterMember(kStreamComment, "canUndo", &comments_, &C::CanUndo, 1);
  RegisterMember(kStreamComment, "undo", &comments_, &C::Undo, 1);
  RegisterMember(kStreamComment, "canRedo", &comments_, &C::CanRedo, 1);
  RegisterMember(kStreamComment, "redo", &comments_, &C::Redo, 1);
  RegisterMember(kStreamComment, "pullFigure", &comments_, &C::PullFigure, 2);
  RegisterMember(kStreamComment, "getNextSerial", &comments_, &C::GetNextSerial, 0);
  RegisterMember(kStreamComment, "updateLaserPointer", &comments_, &C::UpdateLaserPointer, 3);
  RegisterMember(kStreamComment, "delLaserPointer", &comments_, &C::DelLaserPointer, 1);
  RegisterMember(kStreamComment, "resizePage", &comments_, &C::ResizePage, 4);
}

// Null detaches: the engine must not reach a listener that is going away.
void OvStreamServiceHandler::AttachListeners(bool attach) {
  // With no stream service nothing was attached, so there is nothing to detach either.
  OvRoomCore::IOvStreamService* streams = context_.streams;
  if (streams == nullptr) return;
  // One relay serves three engine listener slots (stream, video and audio), and shareEvents_ below
  // serves both the desktop slot and the share slot.
  streams->SetStreamEventHandler(attach ? &streamEvents_ : nullptr);
  streams->SetVideoStreamEventHandler(attach ? &streamEvents_ : nullptr);
  streams->SetAudioStreamEventHandler(attach ? &streamEvents_ : nullptr);
  streams->SetDesktopStreamEventHandler(attach ? &shareEvents_ : nullptr);
  streams->SetWhiteboardStreamEventHandler(attach ? &whiteboardEvents_ : nullptr);
  streams->SetShareEventHandler(attach ? &shareEvents_ : nullptr);
  streams->SetCommentEventHandler(attach ? &commentEvents_ : nullptr);
}

// ---- streams and reception ----

PAGE_FUNCTION(OvStreamServiceHandler::GetStreamList) {
  // HasStreamService writes the failure answer itself when the meeting has no stream service, so
  // the function only has to return.
  if (!HasStreamService(context_, result)) return;
  std::vector<OvRoomCore::IOvStream*> streams;
  // An engine failure answers status false with data false, unlike most functions here, which
  // answer status true.
  if (!context_.streams->GetStreamList(streams)) return SetResult(result, false, false);
  SetResult(result, true, MakeStreamRecordList(streams));
}

// Camera types need a source in the registry, keyed by (streamId, type). It is fetched or created
// before the engine is asked to receive, and params[2] and params[3] are passed through as the
// size.
PAGE_FUNCTION(OvStreamServiceHandler::StartReceiveView) {
  if (!HasStreamService(context_, result)) return;
  const ParamReader reader(params);
  const uint32_t streamId = reader.UInt(0);
  const int32_t type = reader.Int(1);
  if (IsCameraStreamType(type)) {
    OvRoomCore::IOvVideoStream* video = context_.Video(streamId, type);
    // A stream id the engine does not know answers status true with data false; no render source
    // is created.
    if (video == nullptr) return SetResult(result, true, false);
    RenderMgrRegistry::Source render = Registry().GetOrCreateStream(streamId, type);
    const bool started = video->StartReceive(render.get(), reader.Int(2), reader.Int(3));
    // Only a successful start is recorded, so StopRenderView and StopAll later see just the
    // receptions the engine really began.
    if (started) receptions_.Started(streamId, type);
    return SetResult(result, true, started);
  }
  if (type == kStreamDesktop) {
    // A new share must not flash the last picture of the previous one.
    if (const std::shared_ptr<PluginRenderMgr>& shown = receptions_.ExistingDesktopRender()) {
      shown->DeliverFrame(nullptr);
    }
    OvRoomCore::IOvDesktopStream* desktop = context_.Desktop(streamId);
    // The start uses DesktopRender(), while clearing and stopping use ExistingDesktopRender(). A
    // null desktop stream or a failed start answers data false and records nothing.
    const bool started = desktop != nullptr && desktop->StartReceive(receptions_.DesktopRender().get());
    if (started) receptions_.Started(streamId, type);
    return SetResult(result, true, started);
  }
  // Whiteboards get no render source and no reception record; the engine's StartView result is the
  // whole answer.
  if (type == kStreamWhiteboard) {
    OvRoomCore::IOvWhiteboardStream* whiteboard = context_.Whiteboard(streamId);
    return SetResult(result, true, whiteboard != nullptr && whiteboard->StartView());
  }
  // Any other type, including an unknown number, answers data false.
  SetResult(result, true, false);
}

// The stream's render source must already exist. GetStream is used, not GetOrCreateStream, so
// stopping a stream that was never started creates nothing and answers data false.
PAGE_FUNCTION(OvStreamServiceHandler::StopReceiveView) {
  if (!HasStreamService(context_, result)) return;
  const ParamReader reader(params);
  const uint32_t streamId = reader.UInt(0);
  const int32_t type = reader.Int(1);
  bool stopped = false;
  if (IsCameraStreamType(type)) {
    RenderMgrRegistry::Source render = Registry().GetStream(streamId, type);
    OvRoomCore::IOvVideoStream* video = context_.Video(streamId, type);
    stopped = render != nullptr && video != nullptr && video->StopReceive(render.get());
  } else if (type == kStreamDesktop) {
    OvRoomCore::IOvDesktopStream* desktop = context_.Desktop(streamId);
    const std::shared_ptr<PluginRenderMgr>& render = receptions_.ExistingDesktopRender();
    stopped = render != nullptr && desktop != nullptr && desktop->StopReceive(render.get());
  } else if (type == kStreamWhiteboard) {
    OvRoomCore::IOvWhiteboardStream* whiteboard = context_.Whiteboard(streamId);
    stopped = whiteboard != nullptr && whiteboard->StopView();
  }
  // On success the reception record is ended and the registry entry for (streamId, type) is taken
  // away, whatever the type, whiteboard included.
  if (stopped) {
    receptions_.Ended(streamId, type);
    Registry().TakeStream(streamId, type);
  }
  SetResult(result, true, stopped);
}

// Makes sure a render source exists, without calling the engine. For example, (7, camera type)
// creates the registry entry for stream 7 if it is missing and answers true.
PAGE_FUNCTION(OvStreamServiceHandler::StartRenderView) {
  if (!HasStreamService(context_, result)) return;
  const ParamReader reader(params);
  const int32_t type = reader.Int(1);
  if (IsCameraStreamType(type)) {
    return SetResult(result, true, Registry().GetOrCreateStream(reader.UInt(0), type) != nullptr);
  }
  if (type == kStreamDesktop) return SetResult(result, true, receptions_.DesktopRender() != nullptr);
  SetResult(result, true, false);
}

PAGE_FUNCTION(OvStreamServiceHandler::StopRenderView) {
  if (!HasStreamService(context_, result)) return;
  const ParamReader reader(params);
  const int32_t type = reader.Int(1);
  if (IsCameraStreamType(type)) {
    const uint32_t streamId = reader.UInt(0);
    // A source the engine may still deliver into stays.
    if (!receptions_.Stop(streamId, type)) return SetResult(result, true, false);
    // The answer is true only if the registry still held a source for (streamId, type) to take
    // out.
    return SetResult(result, true, Registry().TakeStream(streamId, type) != nullptr);
  }
  // For desktop nothing is removed; the answer only tells whether a desktop source exists.
  if (type == kStreamDesktop) return SetResult(result, true, receptions_.ExistingDesktopRender() != nullptr);
  SetResult(result, true, false);
}

PAGE_FUNCTION(OvStreamServiceHandler::AssignVideoToHardware) {
  if (!HasStreamService(context_, result)) return;
  const ParamReader reader(params);
  // params[0] is read as an unsigned stream id and params[1] as a signed hardware value; the
  // engine's result is the data.
  SetResult(result, true, context_.streams->AssignVideoToHardware(reader.UInt(0), reader.Int(1)));
}

PAGE_FUNCTION(OvStreamServiceHandler::QueryVideoAssignedToHardware) {
  if (!HasStreamService(context_, result)) return;
  SetResult(result, true, context_.streams->QueryVideoAssignedToHardware());
}

PAGE_FUNCTION(OvStreamServiceHandler::StartCarousel) {
  if (!HasStreamService(context_, result)) return;
  SetResult(result, true, context_.streams->StartCarousel());
}

PAGE_FUNCTION(OvStreamServiceHandler::StopCarousel) {
  if (!HasStreamService(context_, result)) return;
  SetResult(result, true, context_.streams->StopCarousel());
}

PAGE_FUNCTION(OvStreamServiceHandler::QueryCarouselStatus) {
  if (!HasStreamService(context_, result)) return;
  SetResult(result, true, context_.streams->QueryCarouselStatus());
}

// The page passes (streamId, width, height, windowName, divId), but the engine takes name, div,
// width, height. The strings are held in locals so their c_str() pointers stay valid while the
// lambda runs.
PAGE_FUNCTION(OvStreamServiceHandler::SetViewResolution) {
  const ParamReader reader(params);
  const int32_t width = reader.Int(1);
  const int32_t height = reader.Int(2);
  const std::string windowName = reader.String(3);
  const std::string divId = reader.String(4);
  // Video takes only the id here, not the (id, type) pair that reception uses. AnswerStream
  // receives the looked-up stream, which may be null, together with the call to make on it.
  AnswerStream(context_, result, context_.Video(reader.UInt(0)), [&](OvRoomCore::IOvVideoStream& video) {
    return video.SetViewResolution(windowName.c_str(), divId.c_str(), width, height);
  });
}

void OvStreamServiceHandler::AnswerStreamInfo(int32_t type, CefRefPtr<CefListValue> params,
                                              CefRefPtr<CefValue> result) {
  if (!HasStreamService(context_, result)) return;
  // Stream type comes from the caller, so the three getStreamInfo functions share this path and
  // differ only in the type they pass.
  CefRefPtr<CefDictionaryValue> record = MakeStreamRecord(context_.Stream(type, ParamReader(params).UInt(0)));
  // A stream the engine does not know leaves the result empty; the page reads that as null.
  if (record) SetResult(result, true, record);
}

PAGE_FUNCTION(OvStreamServiceHandler::GetVideoStreamInfo) { AnswerStreamInfo(kStreamVideo, params, result); }

PAGE_FUNCTION(OvStreamServiceHandler::GetDesktopStreamInfo) { AnswerStreamInfo(kStreamDesktop, params, result); }

PAGE_FUNCTION(OvStreamServiceHandler::GetWhiteboardStreamInfo) {
  AnswerStreamInfo(kStreamWhiteboard, params, result);
}

PAGE_FUNCTION(OvStreamServiceHandler::IsVideoQualityLevelSupport) {
  const int32_t level = ParamReader(params).Int(0);
  // Looks up stream id 0 instead of an id from the page, so the level is always checked on that
  // one video stream.
  AnswerStream(context_, result, context_.Video(0),
               [level](OvRoomCore::IOvVideoStream& video) { return video.IsVideoQualityLevelSupport(level); });
}

PAGE_FUNCTION(OvStreamServiceHandler::GetVideoDevicesIdMap) {
  if (!HasStreamService(context_, result)) return;
  std::vector<OvRoomCore::OvVideoDeviceIndex> devices;
  // An engine failure answers status true with data false. An engine success with no devices
  // answers an empty list.
  if (!context_.streams->GetVideoDevicesIdMap(devices)) return SetResult(result, true, false);
  CefRefPtr<CefListValue> list = CefListValue::Create();
  for (const OvRoomCore::OvVideoDeviceIndex& device : devices) {
    CefRefPtr<CefDictionaryValue> entry = CefDictionaryValue::Create();
    entry->SetString(kDeviceId, device.deviceId);
    entry->SetInt(kIndexId, device.indexId);
    // Appending at the current size keeps the engine's order; for example, two devices become list
    // entries 0 and 1, each holding deviceId and indexId.
    list->SetDictionary(list->GetSize(), entry);
  }
  SetResult(result, true, list);
}

PAGE_FUNCTION(OvStreamServiceHandler::SetMaxFrameRate) {
  const int32_t frameRate = ParamReader(params).Int(0);
  // Like IsVideoQualityLevelSupport, this looks up stream id 0 instead of a page-given id, and the
  // rate goes to that desktop stream.
  AnswerStream(context_, result, context_.Desktop(0),
               [frameRate](OvRoomCore::IOvDesktopStream& desktop) { return desktop.SetMaxFrameRate(frameRate); });
}

}  // namespace OvRoom4CEF
