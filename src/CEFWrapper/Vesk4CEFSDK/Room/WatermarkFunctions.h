// The "OvRoom4CEF.DesktopStream" watermark functions: the settings go to the desktop
// share's frame source, which hands them to the views showing it.
//
// Owned by the stream service handler, which registers the members. Every member
// answers {"ResultStatus": false} without the engine's stream service, (true, false)
// before any desktop share was received, else (true, true). UI thread only.
#pragma once

#include "Vesk4CEFSDK/HandlerFunction.h"
#include "Vesk4CEFSDK/Room/StreamContext.h"
#include "Vesk4CEFSDK/Room/StreamReceptions.h"

namespace OvRoom4CEF {

class WatermarkFunctions {
 public:
  // `context` and `receptions` outlive this object.
  WatermarkFunctions(const StreamContext& context, const StreamReceptions& receptions)
      : context_(context), receptions_(receptions) {}
  WatermarkFunctions(const WatermarkFunctions&) = delete;
  WatermarkFunctions& operator=(const WatermarkFunctions&) = delete;

  PAGE_FUNCTION(EnableWatermark);      // (enabled)
  PAGE_FUNCTION(SetWatermarkParams);   // (fontName, number, number, ratio, number, number)
  PAGE_FUNCTION(SetWatermarkContent);  // (text)

 private:
  void Send(const vesksdk::RenderSetting& setting, const CefRefPtr<CefValue>& result);

  const StreamContext& context_;
  const StreamReceptions& receptions_;
};

}  // namespace OvRoom4CEF
