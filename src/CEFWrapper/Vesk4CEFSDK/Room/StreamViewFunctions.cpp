/*
 * Implements the page functions that attach stream frame sources and still pictures to divs in
 * composition windows, and that drive a window's immersive layout. Each function reads its
 * arguments positionally with ParamReader and checks for the stream service before doing any work;
 * most also log their arguments. It then finds the window through WindowNamed and answers through
 * SetResult. The status is true, and the data is whether the window call succeeded. Frame sources
 * come from RenderMgrRegistry for cameras and from the shared StreamReceptions for desktop shares.
 * AddStreamView also hands stop-on-last-leave callbacks to StreamMonitor.
 */
#include "Vesk4CEFSDK/Room/StreamViewFunctions.h"

#include <cstdint>
#include <string>

#include <glog/logging.h>

#include "Vesk4CEFSDK/ParamReader.h"
#include "Vesk4CEFSDK/RenderMgrRegistry.h"
#include "Vesk4CEFSDK/ResultWriter.h"
#include "Vesk4CEFSDK/Room/StreamAnswer.h"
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

// Reasons sent back as ResultData when ReadStreamId rejects a textual id.
const char kInvalidStreamId[] = "invalid stream id";
const char kStreamIdOutOfRange[] = "stream id out of range";

// The view a remote camera shows in the immersive layout, and the picture it needs.
const char kImmersiveVideoDiv[] = "immersiveVideoDiv";
// The resolution asked of a remote camera stream when it is placed in the immersive layout, sent
// together with kImmersiveVideoDiv.
constexpr int32_t kImmersiveVideoWidth = 640;
constexpr int32_t kImmersiveVideoHeight = 360;

// Index of a view that the page does not place explicitly.
constexpr uint32_t kDefaultViewIndex = 1;

// The composition window the page names, or null; also null when the window name or
// the div id it acts on holds a NUL, which would name another window or div.
IBrowserRenderWnd* WindowNamed(const std::string& name, const std::string& divId = std::string()) {
  // Rejecting names that contain NUL matters because c_str() would cut them short; "a\0b" would
  // otherwise reach the window manager as "a".
  if (vesksdk::HoldsNul(name) || vesksdk::HoldsNul(divId)) return nullptr;
  return vesksdk::RenderWndMgr::Instance()->GetRenderWnd(name.c_str());
}

// A stream id the page sends as text: decimal digits only, within the engine's
// unsigned 32-bit ids. A number in its place is taken like any numeric id (truncated
// and clamped). On failure `reason` says why.
bool ReadStreamId(const ParamReader& reader, size_t index, uint32_t& id, const char*& reason) {
  // Numeric arguments skip the text checks entirely and are converted by ParamReader::UInt.
  if (reader.IsNumber(index)) {
    id = reader.UInt(index);
    return true;
  }
  const std::string text = reader.String(index);
  // A leading '-' is allowed through the digit check only so that "-0" can be accepted as 0; any
  // other negative id fails with kStreamIdOutOfRange below.
  const bool negative = !text.empty() && text[0] == '-';
  const size_t firstDigit = negative ? 1 : 0;
  // Empty text, a lone "-", and text with any non-digit such as "12a" or "+5" are all answered
  // with kInvalidStreamId.
  if (text.size() == firstDigit || text.find_first_not_of("0123456789", firstDigit) != std::string::npos) {
    reason = kInvalidStreamId;
    return false;
  }
  uint64_t value = 0;
  for (size_t i = firstDigit; i < text.size(); ++i) {
    value = value * 10 + static_cast<uint64_t>(text[i] - '0');
    // Stopping once the value passes UINT32_MAX keeps a long digit string from overflowing the
    // 64-bit accumulator. For example, "99999999999999999999" stops after eleven digits, and
    // "4294967296" ends at 4294967296; both are then rejected as out of range.
    if (value > UINT32_MAX) break;
  }
  if (negative ? value != 0 : value > UINT32_MAX) {
    reason = kStreamIdOutOfRange;
    return false;
  }
  // At this point value is at most UINT32_MAX: "007" gives 7 and "4294967295" gives 4294967295.
  id = static_cast<uint32_t>(value);
  return true;
}

// The index argument is read only when the page's list has exactly `count` entries.
uint32_t OptionalIndex(const ParamReader& reader, size_t count) {
  // The index is taken from the last position only when the list has exactly count entries.
  // AddDivView passes 7, so a seven-entry call reads position 6 and a six-entry call uses
  // kDefaultViewIndex (1). A longer list also falls back to the default.
  return reader.Count() == count ? reader.UInt(count - 1) : kDefaultViewIndex;
}

}  // namespace

// The older way of placing a stream, tied to the stream monitor: when the last view of
// the stream leaves, the frame source hands the stream to the monitor, which stops it
// after the delay unless it is shown again first.
PAGE_FUNCTION(StreamViewFunctions::AddStreamView) {
  // The arguments are read before the window check, but a missing window still answers true with
  // false as data.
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
    // A camera stream must already have a frame source in the registry; without one the call
    // answers false and the monitor is left untouched.
    render = RenderMgrRegistry::Instance().GetStream(streamId, type);
    if (!render) return SetResult(result, true, false);
    render->SetOwnerCallback(StreamMonitor::VideoViewCheckOnLastLeave(streamId, type));
    // Dropping the monitor's pending check matters because the stream is being shown again, so a
    // stop scheduled after its previous last view left must not fire.
    StreamMonitor::Instance()->RemoveVideoViewCheck(streamId);
  } else if (type == kStreamDesktop) {
    // Desktop shares use the single desktop frame source held by receptions_, given the same
    // callback and pending-check treatment as cameras.
    render = receptions_.DesktopRender();
    render->SetOwnerCallback(StreamMonitor::DesktopViewCheckOnLastLeave(streamId));
    StreamMonitor::Instance()->RemoveDesktopViewCheck(streamId);
  } else {
    return SetResult(result, true, false);
  }
  vesksdk::IDivVideoView* view = window->AddVideoView(render.get(), divId.c_str(), stretch, type, 0, kDefaultViewIndex);
  // The rectangle is applied only to a view that was actually created; the view always uses
  // kDefaultViewIndex and background colour 0.
  if (view != nullptr) view->UpdateRect(rect);
  SetResult(result, true, view != nullptr);
}

PAGE_FUNCTION(StreamViewFunctions::RemoveStreamView) {
  if (!HasStreamService(context_, result)) return;
  const ParamReader reader(params);
  const std::string windowName = reader.String(0);
  const uint32_t streamId = reader.UInt(1);
  const int32_t type = reader.Int(2);
  const std::string divId = reader.String(3);
  IBrowserRenderWnd* window = WindowNamed(windowName, divId);
  // The answer reflects only the window's removal. For camera types the engine stream is still
  // told to drop the view by window and div name, even when the window is missing.
  const bool removed = window != nullptr && window->RemoveVideoView(divId.c_str());
  if (IsCameraStreamType(type)) {
    if (OvRoomCore::IOvVideoStream* video = context_.Video(streamId, type)) {
      video->RemoveView(windowName.c_str(), divId.c_str());
    }
  }
  SetResult(result, true, removed);
}

PAGE_FUNCTION(StreamViewFunctions::AddDivView) {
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
  // A bad textual id is answered with status false and the reason, unlike the other failures,
  // which answer status true with false as data.
  if (!ReadStreamId(reader, 4, streamId, reason)) return vesksdk::SetStringResult(result, false, reason);
  IBrowserRenderWnd* window = WindowNamed(windowName, divId);
  if (window == nullptr) return SetResult(result, true, false);

  if (IsCameraStreamType(type)) {
    // Camera views need a registered frame source; the answer is whether both the source exists
    // and the window created the view.
    RenderMgrRegistry::Source render = RenderMgrRegistry::Instance().GetStream(streamId, type);
    const bool added =
        render != nullptr && window->AddVideoView(render.get(), divId.c_str(), stretch, type, bgColor, index) != nullptr;
    return SetResult(result, true, added);
  }
  if (type == kStreamDesktop) {
    PluginRenderMgr* render = receptions_.DesktopRender().get();
    // For a desktop share the answer comes from StartReceive, not from AddVideoView. A successful
    // start is recorded in receptions_ with the stream id and type.
    window->AddVideoView(render, divId.c_str(), stretch, type, bgColor, index);
    OvRoomCore::IOvDesktopStream* desktop = context_.Desktop(streamId);
    const bool started = desktop != nullptr && desktop->StartReceive(render);
    if (started) receptions_.Started(streamId, type);
    return SetResult(result, true, started);
  }
  // Types other than camera and desktop answer false without touching the window.
  SetResult(result, true, false);
}

PAGE_FUNCTION(StreamViewFunctions::RemoveDivView) {
  const ParamReader reader(params);
  const std::string windowName = reader.String(0);
  const std::string divId = reader.String(1);
  LOG(INFO) << context_.logPrefix << "RemoveDivView , window name:" << windowName << " divId: " << divId;
  if (!HasStreamService(context_, result)) return;
  IBrowserRenderWnd* window = WindowNamed(windowName, divId);
  // The window is looked up with the div id, so a div id containing NUL answers false just like an
  // unknown window.
  SetResult(result, true, window != nullptr && window->RemoveVideoView(divId.c_str()));
}

// The page sends the picture file as Base64 text. Empty text shows the colour alone;
// so does text that does not decode to a picture, answered false so that the page
// learns its picture was bad.
PAGE_FUNCTION(StreamViewFunctions::AddImage2DivView) {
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
  // With empty text, picture stays default-constructed, so the window receives a zero-size picture
  // and shows only bgColor.
  if (!image.empty()) picture = vesksdk::PagePicture::FromBase64(image.c_str(), image.size());
  const bool added = window->AddImageView(divId.c_str(), stretch, bgColor, picture.width, picture.height,
                                          picture.pixels.data(), static_cast<uint32_t>(picture.pixels.size()), index);
  // Empty text succeeds whenever the view was added. Text that decodes to nothing yields false
  // even though the colour-only view may have been added.
  SetResult(result, true, added && (image.empty() || !picture.IsEmpty()));
}

PAGE_FUNCTION(StreamViewFunctions::RemoveImageFromDivView) {
  const ParamReader reader(params);
  const std::string windowName = reader.String(0);
  const std::string divId = reader.String(1);
  LOG(INFO) << context_.logPrefix << "RemoveImageFromDivView , window name: " << windowName << ", divId:" << divId;
  if (!HasStreamService(context_, result)) return;
  IBrowserRenderWnd* window = WindowNamed(windowName, divId);
  // Removes only the image view of the div; video views are handled by RemoveDivView and
  // RemoveStreamView.
  SetResult(result, true, window != nullptr && window->RemoveImageView(divId.c_str()));
}

PAGE_FUNCTION(StreamViewFunctions::StartImmersiveMode) {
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

PAGE_FUNCTION(StreamViewFunctions::StopImmersiveMode) {
  const ParamReader reader(params);
  const std::string windowName = reader.String(0);
  LOG(INFO) << context_.logPrefix << "StopImmersiveMode , window name:" << windowName
            << " divId: " << reader.String(1);
  if (!HasStreamService(context_, result)) return;
  IBrowserRenderWnd* window = WindowNamed(windowName);
  // The answer is simply whether the window exists, since the result of StopImmersiveMode is not
  // checked.
  if (window != nullptr) window->StopImmersiveMode();
  SetResult(result, true, window != nullptr);
}

PAGE_FUNCTION(StreamViewFunctions::UpdateImmersiveModeBackground) {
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

PAGE_FUNCTION(StreamViewFunctions::AddImmersiveVideo) {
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
    // The local user's own camera is shown from its device preview rather than a received stream;
    // a null device id is looked up as an empty string.
    if (video != nullptr && video->GetSourceId() == context_.ownUserId) {
      const char* deviceId = video->GetDeviceId();
      render = RenderMgrRegistry::Instance().GetPreview(deviceId != nullptr ? deviceId : "");
    } else {
      // The remote stream is asked for the immersive picture size even when the page
      // has not started receiving it yet.
      render = RenderMgrRegistry::Instance().GetStream(streamId, type);
      if (video != nullptr) {
        LOG(INFO) << context_.logPrefix << "AddImmersiveVideo , change resolution to 640*360, streamId: " << streamId;
        // The resolution request is made whenever the engine knows the stream, even if the
        // registry has no frame source and the call answers false below.
        video->SetViewResolution(windowName.c_str(), kImmersiveVideoDiv, kImmersiveVideoWidth, kImmersiveVideoHeight);
      }
    }
  } else if (type == kStreamDesktop) {
    // Desktop shares use only an existing desktop frame source; any other type leaves render empty
    // and answers false.
    render = receptions_.ExistingDesktopRender();
  }
  if (!render) {
    LOG(INFO) << context_.logPrefix
              << "AddImmersiveVideo but no pRenderMgr, maybe js dont call start receive, window name: " << windowName;
    return SetResult(result, true, false);
  }
  // The result from the window decides the answer; position picks the immersive slot and zorder
  // its stacking.
  SetResult(result, true, window->AddImmersiveVideo(position, render.get(), type, zorder));
}

// A still picture in the immersive layout, sent as Base64 picture text.
PAGE_FUNCTION(StreamViewFunctions::AddImmersivePicture) {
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
  // Unlike AddImage2DivView, there is no colour-only fallback: empty or undecodable text answers
  // false before the window is called.
  if (picture.IsEmpty()) return SetResult(result, true, false);
  SetResult(result, true,
            window->AddImmersivePicture(position, 0, picture.width, picture.height, picture.pixels.data(),
                                        static_cast<uint32_t>(picture.pixels.size()), zorder));
}

PAGE_FUNCTION(StreamViewFunctions::RemoveImmersiveObject) {
  const ParamReader reader(params);
  const std::string windowName = reader.String(0);
  const uint32_t position = reader.UInt(1);
  LOG(INFO) << context_.logPrefix << "RemoveImmersiveObject, window name:" << windowName << ",position:" << position;
  if (!HasStreamService(context_, result)) return;
  IBrowserRenderWnd* window = WindowNamed(windowName);
  // Clears whatever video or picture occupies that immersive position.
  SetResult(result, true, window != nullptr && window->RemoveImmersiveObject(position));
}

}  // namespace OvRoom4CEF
