// The stream service's functions that place streams and still pictures into the
// divs of the page's composition windows, and its immersive layout.
//
// Owned by the stream service handler, which registers the members. Every member
// answers {"ResultStatus": false} without the engine's stream service; a stream id
// given as text that is not a decimal integer in range answers
// {"ResultStatus": false, "ResultData": reason}; otherwise status true with the
// outcome as data (false for a missing window, stream or frame source).
// UI thread only.
#pragma once

#include "Vesk4CEFSDK/HandlerFunction.h"
#include "Vesk4CEFSDK/Room/StreamContext.h"
#include "Vesk4CEFSDK/Room/StreamReceptions.h"

namespace OvRoom4CEF {

class StreamViewFunctions {
 public:
  // `context` and `receptions` outlive this object.
  StreamViewFunctions(const StreamContext& context, StreamReceptions& receptions)
      : context_(context), receptions_(receptions) {}
  StreamViewFunctions(const StreamViewFunctions&) = delete;
  StreamViewFunctions& operator=(const StreamViewFunctions&) = delete;

  // Views in composition windows.
  PAGE_FUNCTION(AddStreamView);     // (windowName, streamId, type, divId, left, top, width, height, stretch)
  PAGE_FUNCTION(RemoveStreamView);  // (windowName, streamId, type, divId)
  PAGE_FUNCTION(AddDivView);        // (divId, stretch, bgColor, windowName, streamId text, type[, index])
  PAGE_FUNCTION(RemoveDivView);     // (windowName, divId)
  PAGE_FUNCTION(AddImage2DivView);  // (divId, stretch, bgColor, windowName, Base64 image[, index])
  PAGE_FUNCTION(RemoveImageFromDivView);  // (windowName, divId)

  // Immersive mode.
  PAGE_FUNCTION(StartImmersiveMode);             // (windowName, divId, resPath, bgColor)
  PAGE_FUNCTION(StopImmersiveMode);              // (windowName, divId)
  PAGE_FUNCTION(UpdateImmersiveModeBackground);  // (windowName, divId, resPath)
  PAGE_FUNCTION(AddImmersiveVideo);      // (windowName, streamId text, type, position, zorder)
  PAGE_FUNCTION(AddImmersivePicture);    // (windowName, Base64 image, position[, zorder])
  PAGE_FUNCTION(RemoveImmersiveObject);  // (windowName, position)

 private:
  const StreamContext& context_;
  StreamReceptions& receptions_;
};

}  // namespace OvRoom4CEF
