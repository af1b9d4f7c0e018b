#include "Vesk4CEFSDK/Room/PreviewViews.h"

#include <glog/logging.h>

#include "Vesk4CEFSDK/RenderMgrRegistry.h"
#include "Vesk4CEFSDK/StreamMonitor.h"
#include "VideoComposition/RenderWndMgr.h"
#include "vesk/composition/IBrowserRenderWnd.h"
#include "vesk/composition/IDivVideoView.h"

namespace OvRoom4CEF {
namespace {

// Previews are drawn as camera video.
constexpr int32_t kVideoStreamType = 1;
// The engine's answer of a preview that started or stopped.
constexpr int32_t kPreviewDone = 1;

// How a preview shown in divs runs: the same as for a camera shared as the desktop.
OvRoomCore::OvPreviewParam ViewPreviewParam() {
  OvRoomCore::OvPreviewParam param;
  param.values[0] = 20;
  param.values[1] = 4;
  return param;
}

void LogAddPreview(const PreviewViewRequest& request, const char* keyLabel) {
  LOG(INFO) << "AddPreviewDivView , window name:" << request.windowName << keyLabel << request.key
            << ", divId:" << request.divId << ", strechType:" << request.stretchType
            << ", bgColor:" << request.bgColor;
}

// A div id holding a NUL names no div: the window would see it cut short.
bool AddView(vesksdk::IBrowserRenderWnd& window, PluginRenderMgr& source, const PreviewViewRequest& request) {
  if (vesksdk::HoldsNul(request.divId)) return false;
  return window.AddVideoView(&source, request.divId.c_str(), request.stretchType, kVideoStreamType, request.bgColor,
                             request.index) != nullptr;
}

}  // namespace

PreviewViewRequest PreviewViewRequest::Read(const vesksdk::ParamReader& params) {
  PreviewViewRequest request;
  request.divId = params.String(0);
  request.stretchType = params.Int(1);
  request.bgColor = params.UInt(2);
  request.windowName = params.String(3);
  request.key = params.String(4);
  if (params.Count() == 6) request.index = params.UInt(5);
  return request;
}

vesksdk::IBrowserRenderWnd* CompositionWindow(const std::string& windowName) {
  if (vesksdk::HoldsNul(windowName)) return nullptr;
  return vesksdk::RenderWndMgr::Instance()->GetRenderWnd(windowName.c_str());
}

vesksdk::IDivVideoView* DivView(const std::string& windowName, const std::string& divId) {
  vesksdk::IBrowserRenderWnd* window = CompositionWindow(windowName);
  return window && !vesksdk::HoldsNul(divId) ? window->FindView(divId.c_str()) : nullptr;
}

bool AddPreviewDivView(const PreviewViewRequest& request) {
  LogAddPreview(request, ", streamId:");
  vesksdk::IBrowserRenderWnd* window = CompositionWindow(request.windowName);
  if (!window) return false;
  RenderMgrRegistry::Source source = RenderMgrRegistry::Instance().GetOrCreatePreview(request.key);
  return AddView(*window, *source, request);
}

bool AddCameraPreviewView(OvRoomCore::IOvCamera& camera, const PreviewViewRequest& request) {
  LogAddPreview(request, ", deviceId:");
  vesksdk::IBrowserRenderWnd* window = CompositionWindow(request.windowName);
  if (!window) return false;
  const std::string& deviceId = request.key;
  RenderMgrRegistry::Source source = RenderMgrRegistry::Instance().GetOrCreatePreview(deviceId);
  const bool alreadyShown = source->ReceiverCount() > 0;
  if (!request.divId.empty()) AddView(*window, *source, request);
  const bool running =
      alreadyShown || camera.StartPreview(source.get(), ViewPreviewParam(), OvRoomCore::kPreviewModeView) == kPreviewDone;

  StreamMonitor* monitor = StreamMonitor::Instance();
  if (source->ReceiverCount() == 0) {
    // Nothing shows it: the camera runs only until the delay-closing time is over.
    monitor->AddVideoPreviewCheck(deviceId);
  } else {
    source->SetOwnerCallback(StreamMonitor::VideoPreviewCheckOnLastLeave(deviceId));
    monitor->RemoveVideoPreviewCheck(deviceId);
  }
  return running;
}

bool RemovePreviewDivView(const std::string& windowName, const std::string& divId) {
  LOG(INFO) << "RemovePreviewDivView , window name:" << windowName << " divId:" << divId;
  vesksdk::IBrowserRenderWnd* window = CompositionWindow(windowName);
  return window && !vesksdk::HoldsNul(divId) && window->RemoveVideoView(divId.c_str());
}

int32_t StartCameraPreview(OvRoomCore::IOvCamera& camera, const std::string& deviceId, const std::string& text) {
  RenderMgrRegistry::Source source = RenderMgrRegistry::Instance().GetOrCreatePreview(deviceId);
  OvRoomCore::OvPreviewParam param;
  param.text = text;
  return camera.StartPreview(source.get(), param, OvRoomCore::kPreviewModePage);
}

bool StopCameraPreview(OvRoomCore::IOvCamera* camera, const std::string& deviceId, const std::string& text) {
  RenderMgrRegistry& registry = RenderMgrRegistry::Instance();
  RenderMgrRegistry::Source source = registry.GetPreview(deviceId);
  if (!source) {
    LOG(INFO) << "StopPreview error: " << deviceId << ", is not in preview";
    return false;
  }
  const size_t divCount = source->ReceiverCount();
  if (divCount > 0) {
    // The camera keeps capturing while any div shows it.
    LOG(INFO) << "StopPreview error: " << deviceId << ", Render div Count is:" << divCount;
    return false;
  }
  if (!camera || camera->StopPreview(text.c_str(), OvRoomCore::kPreviewModePage) != kPreviewDone) return false;
  // No div shows the camera, so a preview started for views only waits for its delayed
  // stop; it ends now, before its frame source goes, so that nothing delivers into a
  // source that is gone.
  StreamMonitor::Instance()->RemoveVideoPreviewCheck(deviceId);
  // A view preview the camera did not stop still delivers into the source: it stays.
  if (camera->StopPreview("", OvRoomCore::kPreviewModeView) == kPreviewDone) registry.TakePreview(deviceId);
  return true;
}

}  // namespace OvRoom4CEF
