// Local previews in page divs: camera previews and other frame sources of the preview
// table (the RTMP player's "rtmp_device"), shown by the composition windows.
//
//   const PreviewViewRequest request = PreviewViewRequest::Read(ParamReader(params));
//   bool shown = AddCameraPreviewView(*camera, request);   // starts the camera if needed
//   ...
//   RemovePreviewDivView(windowName, divId);                 // the monitor stops it later
//
// Frame sources live in RenderMgrRegistry's preview table under the camera's device id
// or the source key; the views hold their own reference. The stream monitor is told
// when a camera preview has no view left, so that it stops the camera after the
// stream delay-closing time.
//
// UI thread only (page calls).
#pragma once

#include <cstdint>
#include <string>

#include "Vesk4CEFSDK/ParamReader.h"
#include "vesk/engine/IOvDevice.h"

namespace vesksdk {
class IBrowserRenderWnd;
class IDivVideoView;
}  // namespace vesksdk

namespace OvRoom4CEF {

// The parameters of the add-preview functions: (div id, stretch type, background
// colour, window name, device id or source key[, index]).
struct PreviewViewRequest {
  // The index is read only when exactly six parameters are given, else it is 1.
  static PreviewViewRequest Read(const vesksdk::ParamReader& params);

  std::string divId;
  int32_t stretchType = 0;
  uint32_t bgColor = 0;
  std::string windowName;
  std::string key;
  uint32_t index = 1;
};

// The composition window of that name, or null.
vesksdk::IBrowserRenderWnd* CompositionWindow(const std::string& windowName);
// The view of `divId` in the named window, or null.
vesksdk::IDivVideoView* DivView(const std::string& windowName, const std::string& divId);

// Shows the source `request.key` of the preview table (made when absent) in the div.
// True when the view was added; false without that window.
bool AddPreviewDivView(const PreviewViewRequest& request);

// Shows the camera whose device id is `request.key` in the div (no view for an empty
// div id) and starts its preview when no view showed it before. True when a view
// already showed it, else whether the preview started. False without that window.
bool AddCameraPreviewView(OvRoomCore::IOvCamera& camera, const PreviewViewRequest& request);

// Takes the div's view out of the named window; false without that window or div id.
bool RemovePreviewDivView(const std::string& windowName, const std::string& divId);

// The page's own preview of a camera into its preview-table source: the engine's code.
int32_t StartCameraPreview(OvRoomCore::IOvCamera& camera, const std::string& deviceId, const std::string& text);

// Stops the page's own preview, and a preview for views that waits for its delayed
// stop, and drops their source. Refused (false) when the device id has no source or a
// div still shows it; false also without a camera.
bool StopCameraPreview(OvRoomCore::IOvCamera* camera, const std::string& deviceId, const std::string& text);

}  // namespace OvRoom4CEF
