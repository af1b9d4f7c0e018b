#include "Vesk4CEFSDK/Room/OvStreamServiceHandler.h"

#include <cmath>
#include <string>
#include <vector>

#include <glog/logging.h>

#include "Vesk4CEFSDK/ParamReader.h"
#include "Vesk4CEFSDK/RenderMgrRegistry.h"
#include "Vesk4CEFSDK/ResultWriter.h"
#include "Vesk4CEFSDK/Room/StreamAnswer.h"
#include "Vesk4CEFSDK/Room/StreamRecord.h"
#include "Vesk4CEFSDK/StreamMonitor.h"
#include "VideoComposition/PagePicture.h"
#include "VideoComposition/RenderWndMgr.h"
#include "vesk/composition/IBrowserRenderWnd.h"
#include "vesk/composition/IDivVideoView.h"

using vesksdk::IBrowserRenderWnd;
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

const char kInvalidStreamId[] = "invalid stream id";
const char kStreamIdOutOfRange[] = "stream id out of range";

// The view a remote camera shows in the immersive layout, and the picture it needs.
const char kImmersiveVideoDiv[] = "immersiveVideoDiv";
constexpr int32_t kImmersiveVideoWidth = 640;
constexpr int32_t kImmersiveVideoHeight = 360;

// Frame-source setting codes of the watermark.
constexpr int32_t kSettingWatermarkSwitch = 22;
constexpr int32_t kSettingWatermarkParams = 23;
constexpr int32_t kSettingWatermarkContent = 24;

// Index of a view that the page does not place explicitly.
constexpr uint32_t kDefaultViewIndex = 1;

// The composition window the page names, or null; also null when the window name or
// the div id it acts on holds a NUL, which would name another window or div.
IBrowserRenderWnd* WindowNamed(const std::string& name, const std::string& divId = std::string()) {
  if (vesksdk::HoldsNul(name) || vesksdk::HoldsNul(divId)) return nullptr;
  return vesksdk::RenderWndMgr::Instance()->GetRenderWnd(name.c_str());
}

RenderMgrRegistry& Registry() { return RenderMgrRegistry::Instance(); }

// A stream id the page sends as text: decimal digits only, within the engine's
// unsigned 32-bit ids. A number in its place is taken like any numeric id (truncated
// and clamped). On failure `reason` says why.
bool ReadStreamId(const ParamReader& reader, size_t index, uint32_t& id, const char*& reason) {
  if (reader.IsNumber(index)) {
    id = reader.UInt(index);
    return true;
  }
  const std::string text = reader.String(index);
  const bool negative = !text.empty() && text[0] == '-';
  const size_t firstDigit = negative ? 1 : 0;
  if (text.size() == firstDigit || text.find_first_not_of("0123456789", firstDigit) != std::string::npos) {
    reason = kInvalidStreamId;
    return false;
  }
  uint64_t value = 0;
  for (size_t i = firstDigit; i < text.size(); ++i) {
    value = value * 10 + static_cast<uint64_t>(text[i] - '0');
    if (value > UINT32_MAX) break;
  }
  if (negative ? value != 0 : value > UINT32_MAX) {
    reason = kStreamIdOutOfRange;
    return false;
  }
  id = static_cast<uint32_t>(value);
  return true;
}

// The index argument is read only when the page's list has exactly `count` entries.
uint32_t OptionalIndex(const ParamReader& reader, size_t count) {
  return reader.Count() == count ? reader.UInt(count - 1) : kDefaultViewIndex;
}

vesksdk::RenderSetting WatermarkSetting(int32_t type) {
  vesksdk::RenderSetting setting;
  setting.type = type;
  return setting;
}

}  // namespace

OvStreamServiceHandler::OvStreamServiceHandler(OvRoomCore::IOvStreamService* streams,
                                               OvRoomCore::IOvDeviceService* devices, uint32_t ownUserId,
                                               uint32_t conferenceId)
    : context_(streams, devices, ownUserId, conferenceId),
      voice_(context_),
      videoShare_(context_),
      whiteboard_(context_),
      whiteboardRecorder_(context_),
      comments_(context_),
      streamEvents_([this](int32_t type, uint32_t streamId) {
        if (type == kStreamWhiteboard) whiteboardRecorder_.ForgetWhiteboard(streamId);
      }),
      shareEvents_(context_),
      whiteboardEvents_(whiteboardRecorder_),
      commentEvents_(context_) {
  LOG(INFO) << context_.logPrefix << "new OvStreamServiceHandler:" << this;
  StreamMonitor::Instance()->SetStreamService(streams);
  AttachListeners(true);
  RegisterFunctions();
}

OvStreamServiceHandler::~OvStreamServiceHandler() {
  LOG(INFO) << context_.logPrefix << "~OvStreamServiceHandler:" << this;
  StopAllReceptions();
  AttachListeners(false);
  StreamMonitor::Instance()->SetStreamService(nullptr);
  // The members then let go of the engine; the base class takes every function out
  // of the router last.
}

void OvStreamServiceHandler::RegisterFunctions() {
  using H = OvStreamServiceHandler;
  RegisterPageEventFunctions(kStreamService, 3);
  RegisterMember(kStreamService, "getStreamList", this, &H::GetStreamList, 0);
  RegisterMember(kStreamService, "startReceiveView", this, &H::StartReceiveView, 2);
  RegisterMember(kStreamService, "stopReceiveView", this, &H::StopReceiveView, 1);
  RegisterMember(kStreamService, "startRenderView", this, &H::StartRenderView, 2);
  RegisterMember(kStreamService, "stopRenderView", this, &H::StopRenderView, 2);
  RegisterMember(kStreamService, "checkShare", &videoShare_, &VideoShareFunctions::DesktopCaptureUnavailable, 0);
  RegisterMember(kStreamService, "assignVideoToHardware", this, &H::AssignVideoToHardware, 2);
  RegisterMember(kStreamService, "queryVideoAssignedToHardware", this, &H::QueryVideoAssignedToHardware, 0);
  RegisterMember(kStreamService, "startCarousel", this, &H::StartCarousel, 0);
  RegisterMember(kStreamService, "stopCarousel", this, &H::StopCarousel, 0);
  RegisterMember(kStreamService, "queryCarouselStatus", this, &H::QueryCarouselStatus, 0);
  RegisterMember(kStreamService, "addStreamView", this, &H::AddStreamView, 9);
  RegisterMember(kStreamService, "removeStreamView", this, &H::RemoveStreamView, 4);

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
  RegisterMember(kVideoStream, "addDivView", this, &H::AddDivView, 6);
  RegisterMember(kVideoStream, "removeDivView", this, &H::RemoveDivView, 2);

  RegisterMember(kStreamService, "startImmersiveMode", this, &H::StartImmersiveMode, 4);
  RegisterMember(kStreamService, "stopImmersiveMode", this, &H::StopImmersiveMode, 3);
  RegisterMember(kStreamService, "updateImmersiveModeBackground", this, &H::UpdateImmersiveModeBackground, 3);

  RegisterMember(kVideoStream, "addImage2DivView", this, &H::AddImage2DivView, 5);
  RegisterMember(kVideoStream, "removeImageFromDivView", this, &H::RemoveImageFromDivView, 2);
  RegisterMember(kVideoStream, "addImmersiveVideo", this, &H::AddImmersiveVideo, 5);
  RegisterMember(kVideoStream, "addImmersivePicture", this, &H::AddImmersivePicture, 3);
  RegisterMember(kVideoStream, "removeImmersiveObject", this, &H::RemoveImmersiveObject, 2);
  RegisterMember(kVideoStream, "updateRecordList", &videoShare_, &VideoShareFunctions::UpdateRecordList, 1);
  RegisterMember(kVideoStream, "getVideoDevicesIdMap", this, &H::GetVideoDevicesIdMap, 0);

  const auto desktopCapture = &VideoShareFunctions::DesktopCaptureUnavailable;
  RegisterPageEventFunctions(kDesktopStream, 2);
  RegisterMember(kDesktopStream, "startShare", &videoShare_, desktopCapture, 4);
  RegisterMember(kDesktopStream, "stopShare", &videoShare_, desktopCapture, 0);
  RegisterMember(kDesktopStream, "getStreamInfo", this, &H::GetDesktopStreamInfo, 1);
  RegisterMember(kDesktopStream, "enableWatermark", this, &H::EnableWatermark, 1);
  RegisterMember(kDesktopStream, "setWatermarkParams", this, &H::SetWatermarkParams, 6);
  RegisterMember(kDesktopStream, "setWatermarkContent", this, &H::SetWatermarkContent, 1);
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
  OvRoomCore::IOvStreamService* streams = context_.streams;
  if (streams == nullptr) return;
  streams->SetStreamEventHandler(attach ? &streamEvents_ : nullptr);
  streams->SetVideoStreamEventHandler(attach ? &streamEvents_ : nullptr);
  streams->SetAudioStreamEventHandler(attach ? &streamEvents_ : nullptr);
  streams->SetDesktopStreamEventHandler(attach ? &shareEvents_ : nullptr);
  streams->SetWhiteboardStreamEventHandler(attach ? &whiteboardEvents_ : nullptr);
  streams->SetShareEventHandler(attach ? &shareEvents_ : nullptr);
  streams->SetCommentEventHandler(attach ? &commentEvents_ : nullptr);
}

const std::shared_ptr<PluginRenderMgr>& OvStreamServiceHandler::DesktopRender() {
  if (!desktopRender_) desktopRender_ = std::make_shared<PluginRenderMgr>(0);
  return desktopRender_;
}

bool OvStreamServiceHandler::StopReception(uint32_t streamId, int32_t type) {
  if (receptions_.erase({streamId, type}) == 0) return true;
  if (IsCameraStreamType(type)) {
    RenderMgrRegistry::Source render = Registry().GetStream(streamId, type);
    OvRoomCore::IOvVideoStream* video = context_.Video(streamId, type);
    return !render || video == nullptr || video->StopReceive(render.get());
  }
  if (type == kStreamDesktop) {
    OvRoomCore::IOvDesktopStream* desktop = context_.Desktop(streamId);
    return !desktopRender_ || desktop == nullptr || desktop->StopReceive(desktopRender_.get());
  }
  return true;
}

void OvStreamServiceHandler::StopAllReceptions() {
  while (!receptions_.empty()) StopReception(receptions_.begin()->first, receptions_.begin()->second);
}

// ---- streams and reception ----

PAGE_FUNCTION(OvStreamServiceHandler::GetStreamList) {
  if (!HasStreamService(context_, result)) return;
  std::vector<OvRoomCore::IOvStream*> streams;
  if (!context_.streams->GetStreamList(streams)) return SetResult(result, false, false);
  SetResult(result, true, MakeStreamRecordList(streams));
}

PAGE_FUNCTION(OvStreamServiceHandler::StartReceiveView) {
  if (!HasStreamService(context_, result)) return;
  const ParamReader reader(params);
  const uint32_t streamId = reader.UInt(0);
  const int32_t type = reader.Int(1);
  if (IsCameraStreamType(type)) {
    OvRoomCore::IOvVideoStream* video = context_.Video(streamId, type);
    if (video == nullptr) return SetResult(result, true, false);
    RenderMgrRegistry::Source render = Registry().GetOrCreateStream(streamId, type);
    const bool started = video->StartReceive(render.get(), reader.Int(2), reader.Int(3));
    if (started) receptions_.insert({streamId, type});
    return SetResult(result, true, started);
  }
  if (type == kStreamDesktop) {
    // A new share must not flash the last picture of the previous one.
    if (desktopRender_) desktopRender_->DeliverFrame(nullptr);
    OvRoomCore::IOvDesktopStream* desktop = context_.Desktop(streamId);
    const bool started = desktop != nullptr && desktop->StartReceive(DesktopRender().get());
    if (started) receptions_.insert({streamId, type});
    return SetResult(result, true, started);
  }
  if (type == kStreamWhiteboard) {
    OvRoomCore::IOvWhiteboardStream* whiteboard = context_.Whiteboard(streamId);
    return SetResult(result, true, whiteboard != nullptr && whiteboard->StartView());
  }
  SetResult(result, true, false);
}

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
    stopped = desktopRender_ != nullptr && desktop != nullptr && desktop->StopReceive(desktopRender_.get());
  } else if (type == kStreamWhiteboard) {
    OvRoomCore::IOvWhiteboardStream* whiteboard = context_.Whiteboard(streamId);
    stopped = whiteboard != nullptr && whiteboard->StopView();
  }
  if (stopped) {
    receptions_.erase({streamId, type});
    Registry().TakeStream(streamId, type);
  }
  SetResult(result, true, stopped);
}

PAGE_FUNCTION(OvStreamServiceHandler::StartRenderView) {
  if (!HasStreamService(context_, result)) return;
  const ParamReader reader(params);
  const int32_t type = reader.Int(1);
  if (IsCameraStreamType(type)) {
    return SetResult(result, true, Registry().GetOrCreateStream(reader.UInt(0), type) != nullptr);
  }
  if (type == kStreamDesktop) return SetResult(result, true, DesktopRender() != nullptr);
  SetResult(result, true, false);
}

PAGE_FUNCTION(OvStreamServiceHandler::StopRenderView) {
  if (!HasStreamService(context_, result)) return;
  const ParamReader reader(params);
  const int32_t type = reader.Int(1);
  if (IsCameraStreamType(type)) {
    const uint32_t streamId = reader.UInt(0);
    // A source the engine may still deliver into stays.
    if (!StopReception(streamId, type)) return SetResult(result, true, false);
    return SetResult(result, true, Registry().TakeStream(streamId, type) != nullptr);
  }
  if (type == kStreamDesktop) return SetResult(result, true, desktopRender_ != nullptr);
  SetResult(result, true, false);
}

PAGE_FUNCTION(OvStreamServiceHandler::AssignVideoToHardware) {
  if (!HasStreamService(context_, result)) return;
  const ParamReader reader(params);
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

PAGE_FUNCTION(OvStreamServiceHandler::SetViewResolution) {
  const ParamReader reader(params);
  const int32_t width = reader.Int(1);
  const int32_t height = reader.Int(2);
  const std::string windowName = reader.String(3);
  const std::string divId = reader.String(4);
  AnswerStream(context_, result, context_.Video(reader.UInt(0)), [&](OvRoomCore::IOvVideoStream& video) {
    return video.SetViewResolution(windowName.c_str(), divId.c_str(), width, height);
  });
}

void OvStreamServiceHandler::AnswerStreamInfo(int32_t type, CefRefPtr<CefListValue> params,
                                              CefRefPtr<CefValue> result) {
  if (!HasStreamService(context_, result)) return;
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
  AnswerStream(context_, result, context_.Video(0),
               [level](OvRoomCore::IOvVideoStream& video) { return video.IsVideoQualityLevelSupport(level); });
}

PAGE_FUNCTION(OvStreamServiceHandler::GetVideoDevicesIdMap) {
  if (!HasStreamService(context_, result)) return;
  std::vector<OvRoomCore::OvVideoDeviceIndex> devices;
  if (!context_.streams->GetVideoDevicesIdMap(devices)) return SetResult(result, true, false);
  CefRefPtr<CefListValue> list = CefListValue::Create();
  for (const OvRoomCore::OvVideoDeviceIndex& device : devices) {
    CefRefPtr<CefDictionaryValue> entry = CefDictionaryValue::Create();
    entry->SetString(kDeviceId, device.deviceId);
    entry->SetInt(kIndexId, device.indexId);
    list->SetDictionary(list->GetSize(), entry);
  }
  SetResult(result, true, list);
}

PAGE_FUNCTION(OvStreamServiceHandler::SetMaxFrameRate) {
  const int32_t frameRate = ParamReader(params).Int(0);
  AnswerStream(context_, result, context_.Desktop(0),
               [frameRate](OvRoomCore::IOvDesktopStream& desktop) { return desktop.SetMaxFrameRate(frameRate); });
}

// ---- views ----

// The older way of placing a stream, tied to the stream monitor: when the last view of
// the stream leaves, the frame source hands the stream to the monitor, which stops it
// after the delay unless it is shown again first.
PAGE_FUNCTION(OvStreamServiceHandler::AddStreamView) {
  if (!HasStreamService(context_, result)) return;
  const ParamReader reader(params);
  const uint32_t streamId = reader.UInt(1);
  const int32_t type = reader.Int(2);
  const std::string divId = reader.String(3);
  IBrowserRenderWnd* window = WindowNamed(reader.String(0), divId);
  const vesksdk::RenderRect rect{reader.Int(4), reader.Int(5), reader.Int(6), reader.Int(7)};
  const int32_t stretch = reader.Int(8);
  if (window == nullptr) return SetResult(result, true, false);

  std::shared_ptr<PluginRenderMgr> render;
  if (IsCameraStreamType(type)) {
    render = Registry().GetStream(streamId, type);
    if (!render) return SetResult(result, true, false);
    render->SetOwnerCallback(StreamMonitor::VideoViewCheckOnLastLeave(streamId, type));
    StreamMonitor::Instance()->RemoveVideoViewCheck(streamId);
  } else if (type == kStreamDesktop) {
    render = DesktopRender();
    render->SetOwnerCallback(StreamMonitor::DesktopViewCheckOnLastLeave(streamId));
    StreamMonitor::Instance()->RemoveDesktopViewCheck(streamId);
  } else {
    return SetResult(result, true, false);
  }
  vesksdk::IDivVideoView* view = window->AddVideoView(render.get(), divId.c_str(), stretch, type, 0, kDefaultViewIndex);
  if (view != nullptr) view->UpdateRect(rect);
  SetResult(result, true, view != nullptr);
}

PAGE_FUNCTION(OvStreamServiceHandler::RemoveStreamView) {
  if (!HasStreamService(context_, result)) return;
  const ParamReader reader(params);
  const std::string windowName = reader.String(0);
  const uint32_t streamId = reader.UInt(1);
  const int32_t type = reader.Int(2);
  const std::string divId = reader.String(3);
  IBrowserRenderWnd* window = WindowNamed(windowName, divId);
  const bool removed = window != nullptr && window->RemoveVideoView(divId.c_str());
  if (IsCameraStreamType(type)) {
    if (OvRoomCore::IOvVideoStream* video = context_.Video(streamId, type)) {
      video->RemoveView(windowName.c_str(), divId.c_str());
    }
  }
  SetResult(result, true, removed);
}

PAGE_FUNCTION(OvStreamServiceHandler::AddDivView) {
  const ParamReader reader(params);
  const std::string divId = reader.String(0);
  const int32_t stretch = reader.Int(1);
  const uint32_t bgColor = reader.UInt(2);
  const std::string windowName = reader.String(3);
  const int32_t type = reader.Int(5);
  const uint32_t index = OptionalIndex(reader, 7);
  LOG(INFO) << context_.logPrefix << "AddDivView , window name: " << windowName
            << ", streamId: " << (reader.IsNumber(4) ? std::to_string(reader.UInt(4)) : reader.String(4))
            << ", divId: " << divId << ", streamType: " << type << ", bgColor:" << bgColor
            << ", strechType:" << stretch;
  if (!HasStreamService(context_, result)) return;
  uint32_t streamId = 0;
  const char* reason = nullptr;
  if (!ReadStreamId(reader, 4, streamId, reason)) return vesksdk::SetStringResult(result, false, reason);
  IBrowserRenderWnd* window = WindowNamed(windowName, divId);
  if (window == nullptr) return SetResult(result, true, false);

  if (IsCameraStreamType(type)) {
    RenderMgrRegistry::Source render = Registry().GetStream(streamId, type);
    const bool added =
        render != nullptr && window->AddVideoView(render.get(), divId.c_str(), stretch, type, bgColor, index) != nullptr;
    return SetResult(result, true, added);
  }
  if (type == kStreamDesktop) {
    PluginRenderMgr* render = DesktopRender().get();
    window->AddVideoView(render, divId.c_str(), stretch, type, bgColor, index);
    OvRoomCore::IOvDesktopStream* desktop = context_.Desktop(streamId);
    const bool started = desktop != nullptr && desktop->StartReceive(render);
    if (started) receptions_.insert({streamId, type});
    return SetResult(result, true, started);
  }
  SetResult(result, true, false);
}

PAGE_FUNCTION(OvStreamServiceHandler::RemoveDivView) {
  const ParamReader reader(params);
  const std::string windowName = reader.String(0);
  const std::string divId = reader.String(1);
  LOG(INFO) << context_.logPrefix << "RemoveDivView , window name:" << windowName << " divId: " << divId;
  if (!HasStreamService(context_, result)) return;
  IBrowserRenderWnd* window = WindowNamed(windowName, divId);
  SetResult(result, true, window != nullptr && window->RemoveVideoView(divId.c_str()));
}

// The page sends the picture file as Base64 text. Empty text shows the colour alone;
// so does text that does not decode to a picture, answered false so that the page
// learns its picture was bad.
PAGE_FUNCTION(OvStreamServiceHandler::AddImage2DivView) {
  const ParamReader reader(params);
  const std::string divId = reader.String(0);
  const int32_t stretch = reader.Int(1);
  const uint32_t bgColor = reader.UInt(2);
  const std::string windowName = reader.String(3);
  const std::string image = reader.String(4);
  const uint32_t index = OptionalIndex(reader, 6);
  LOG(INFO) << context_.logPrefix << "AddImage2DivView , window name: " << windowName << ", divId: " << divId
            << ", stretchType: " << stretch << ", bgColor:" << bgColor;
  if (!HasStreamService(context_, result)) return;
  IBrowserRenderWnd* window = WindowNamed(windowName, divId);
  if (window == nullptr) return SetResult(result, true, false);
  vesksdk::Picture picture;
  if (!image.empty()) picture = vesksdk::PagePicture::FromBase64(image.c_str(), image.size());
  const bool added = window->AddImageView(divId.c_str(), stretch, bgColor, picture.width, picture.height,
                                          picture.pixels.data(), static_cast<uint32_t>(picture.pixels.size()), index);
  SetResult(result, true, added && (image.empty() || !picture.IsEmpty()));
}

PAGE_FUNCTION(OvStreamServiceHandler::RemoveImageFromDivView) {
  const ParamReader reader(params);
  const std::string windowName = reader.String(0);
  const std::string divId = reader.String(1);
  LOG(INFO) << context_.logPrefix << "RemoveImageFromDivView , window name: " << windowName << ", divId:" << divId;
  if (!HasStreamService(context_, result)) return;
  IBrowserRenderWnd* window = WindowNamed(windowName, divId);
  SetResult(result, true, window != nullptr && window->RemoveImageView(divId.c_str()));
}

// ---- immersive mode ----

PAGE_FUNCTION(OvStreamServiceHandler::StartImmersiveMode) {
  const ParamReader reader(params);
  const std::string windowName = reader.String(0);
  const std::string divId = reader.String(1);
  const std::string resPath = reader.String(2);
  LOG(INFO) << context_.logPrefix << "StartImmersiveMode , window name:" << windowName << " divId: " << divId
            << ", resPath:" << resPath;
  if (!HasStreamService(context_, result)) return;
  IBrowserRenderWnd* window = WindowNamed(windowName, divId);
  SetResult(result, true,
            window != nullptr && window->StartImmersiveMode(divId.c_str(), resPath.c_str(), reader.UInt(3)));
}

PAGE_FUNCTION(OvStreamServiceHandler::StopImmersiveMode) {
  const ParamReader reader(params);
  const std::string windowName = reader.String(0);
  LOG(INFO) << context_.logPrefix << "StopImmersiveMode , window name:" << windowName
            << " divId: " << reader.String(1);
  if (!HasStreamService(context_, result)) return;
  IBrowserRenderWnd* window = WindowNamed(windowName);
  if (window != nullptr) window->StopImmersiveMode();
  SetResult(result, true, window != nullptr);
}

PAGE_FUNCTION(OvStreamServiceHandler::UpdateImmersiveModeBackground) {
  const ParamReader reader(params);
  const std::string windowName = reader.String(0);
  const std::string divId = reader.String(1);
  const std::string resPath = reader.String(2);
  LOG(INFO) << context_.logPrefix << "UpdateImmersiveModeBackground , window name:" << windowName
            << " divId: " << divId << ", resPath:" << resPath;
  if (!HasStreamService(context_, result)) return;
  IBrowserRenderWnd* window = WindowNamed(windowName, divId);
  SetResult(result, true,
            window != nullptr && window->UpdateImmersiveModeBackground(divId.c_str(), resPath.c_str()));
}

PAGE_FUNCTION(OvStreamServiceHandler::AddImmersiveVideo) {
  const ParamReader reader(params);
  const std::string windowName = reader.String(0);
  const int32_t type = reader.Int(2);
  const uint32_t position = reader.UInt(3);
  const uint32_t zorder = reader.UInt(4);
  LOG(INFO) << context_.logPrefix << "AddImmersiveVideo , window name: " << windowName
            << ", streamId:" << (reader.IsNumber(1) ? std::to_string(reader.UInt(1)) : reader.String(1))
            << ", streamType:" << type << ", position:" << position << ",zorder:" << zorder;
  if (!HasStreamService(context_, result)) return;
  uint32_t streamId = 0;
  const char* reason = nullptr;
  if (!ReadStreamId(reader, 1, streamId, reason)) return vesksdk::SetStringResult(result, false, reason);
  IBrowserRenderWnd* window = WindowNamed(windowName);
  if (window == nullptr) return SetResult(result, true, false);

  std::shared_ptr<PluginRenderMgr> render;
  if (IsCameraStreamType(type)) {
    OvRoomCore::IOvVideoStream* video = context_.Video(streamId, type);
    if (video != nullptr && video->GetSourceId() == context_.ownUserId) {
      const char* deviceId = video->GetDeviceId();
      render = Registry().GetPreview(deviceId != nullptr ? deviceId : "");
    } else {
      // The remote stream is asked for the immersive picture size even when the page
      // has not started receiving it yet.
      render = Registry().GetStream(streamId, type);
      if (video != nullptr) {
        LOG(INFO) << context_.logPrefix << "AddImmersiveVideo , change resolution to 640*360, streamId: " << streamId;
        video->SetViewResolution(windowName.c_str(), kImmersiveVideoDiv, kImmersiveVideoWidth, kImmersiveVideoHeight);
      }
    }
  } else if (type == kStreamDesktop) {
    render = desktopRender_;
  }
  if (!render) {
    LOG(INFO) << context_.logPrefix
              << "AddImmersiveVideo but no pRenderMgr, maybe js dont call start receive, window name: " << windowName;
    return SetResult(result, true, false);
  }
  SetResult(result, true, window->AddImmersiveVideo(position, render.get(), type, zorder));
}

// A still picture in the immersive layout, sent as Base64 picture text.
PAGE_FUNCTION(OvStreamServiceHandler::AddImmersivePicture) {
  const ParamReader reader(params);
  const std::string windowName = reader.String(0);
  const std::string image = reader.String(1);
  const uint32_t position = reader.UInt(2);
  const uint32_t zorder = reader.UInt(3);
  LOG(INFO) << context_.logPrefix << "AddImmersivePicture , window name:" << windowName << ", position:" << position
            << ",zorder:" << zorder;
  if (!HasStreamService(context_, result)) return;
  IBrowserRenderWnd* window = WindowNamed(windowName);
  if (window == nullptr) return SetResult(result, true, false);
  const vesksdk::Picture picture = vesksdk::PagePicture::FromBase64(image.c_str(), image.size());
  if (picture.IsEmpty()) return SetResult(result, true, false);
  SetResult(result, true,
            window->AddImmersivePicture(position, 0, picture.width, picture.height, picture.pixels.data(),
                                        static_cast<uint32_t>(picture.pixels.size()), zorder));
}

PAGE_FUNCTION(OvStreamServiceHandler::RemoveImmersiveObject) {
  const ParamReader reader(params);
  const std::string windowName = reader.String(0);
  const uint32_t position = reader.UInt(1);
  LOG(INFO) << context_.logPrefix << "RemoveImmersiveObject, window name:" << windowName << ",position:" << position;
  if (!HasStreamService(context_, result)) return;
  IBrowserRenderWnd* window = WindowNamed(windowName);
  SetResult(result, true, window != nullptr && window->RemoveImmersiveObject(position));
}

// ---- watermark ----
// The settings go to the desktop share's frame source, which hands them to the views
// showing it; without a desktop share there is nobody to tell.

PAGE_FUNCTION(OvStreamServiceHandler::EnableWatermark) {
  if (!HasStreamService(context_, result)) return;
  vesksdk::RenderSetting setting = WatermarkSetting(kSettingWatermarkSwitch);
  setting.enabled = ParamReader(params).Bool(0);
  if (desktopRender_) desktopRender_->UpdateSetting(setting);
  SetResult(result, true, desktopRender_ != nullptr);
}

PAGE_FUNCTION(OvStreamServiceHandler::SetWatermarkParams) {
  if (!HasStreamService(context_, result)) return;
  const ParamReader reader(params);
  vesksdk::RenderSetting setting = WatermarkSetting(kSettingWatermarkParams);
  setting.fontName = reader.String(0);
  setting.leadNumbers[0] = reader.Int(1);
  setting.leadNumbers[1] = reader.Int(2);
  const double ratio = reader.Double(3);
  setting.ratio = std::isfinite(ratio) ? static_cast<float>(ratio) : 0.0f;
  setting.tailNumbers[0] = reader.Int(4);
  setting.tailNumbers[1] = reader.Int(5);
  if (desktopRender_) desktopRender_->UpdateSetting(setting);
  SetResult(result, true, desktopRender_ != nullptr);
}

PAGE_FUNCTION(OvStreamServiceHandler::SetWatermarkContent) {
  if (!HasStreamService(context_, result)) return;
  vesksdk::RenderSetting setting = WatermarkSetting(kSettingWatermarkContent);
  setting.text = ParamReader(params).String(0);
  if (desktopRender_) desktopRender_->UpdateSetting(setting);
  SetResult(result, true, desktopRender_ != nullptr);
}

}  // namespace OvRoom4CEF
