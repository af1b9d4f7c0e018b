/*
 * Sends the page's watermark switch, layout and text to the desktop share's renderer as
 * RenderSettings. Each member checks the stream service and fills a setting whose type is one of
 * the three codes below. It then passes the setting to Send, which delivers it only if a desktop
 * render exists and answers whether it did.
 */
#include "Vesk4CEFSDK/Room/WatermarkFunctions.h"

#include <cmath>
#include <cstdint>

#include "Vesk4CEFSDK/ParamReader.h"
#include "Vesk4CEFSDK/ResultWriter.h"
#include "Vesk4CEFSDK/Room/StreamAnswer.h"

using vesksdk::ParamReader;

namespace OvRoom4CEF {
namespace {

// Frame-source setting codes of the watermark.
constexpr int32_t kSettingWatermarkSwitch = 22;
constexpr int32_t kSettingWatermarkParams = 23;
constexpr int32_t kSettingWatermarkContent = 24;

// Starts a setting with only its type set; each member fills just the fields its type uses.
vesksdk::RenderSetting WatermarkSetting(int32_t type) {
  vesksdk::RenderSetting setting;
  setting.type = type;
  return setting;
}

}  // namespace

PAGE_FUNCTION(WatermarkFunctions::EnableWatermark) {
  if (!HasStreamService(context_, result)) return;
  vesksdk::RenderSetting setting = WatermarkSetting(kSettingWatermarkSwitch);
  setting.enabled = ParamReader(params).Bool(0);
  Send(setting, result);
}

PAGE_FUNCTION(WatermarkFunctions::SetWatermarkParams) {
  if (!HasStreamService(context_, result)) return;
  const ParamReader reader(params);
  vesksdk::RenderSetting setting = WatermarkSetting(kSettingWatermarkParams);
  setting.fontName = reader.String(0);
  setting.leadNumbers[0] = reader.Int(1);
  setting.leadNumbers[1] = reader.Int(2);
  const double ratio = reader.Double(3);
  // A ratio of NaN or infinity becomes 0; a finite one is narrowed to float, so 1.5 becomes 1.5f.
  setting.ratio = std::isfinite(ratio) ? static_cast<float>(ratio) : 0.0f;
  setting.tailNumbers[0] = reader.Int(4);
  setting.tailNumbers[1] = reader.Int(5);
  Send(setting, result);
}

PAGE_FUNCTION(WatermarkFunctions::SetWatermarkContent) {
  if (!HasStreamService(context_, result)) return;
  vesksdk::RenderSetting setting = WatermarkSetting(kSettingWatermarkContent);
  setting.text = ParamReader(params).String(0);
  Send(setting, result);
}

// Without a desktop share there is nobody to tell.
void WatermarkFunctions::Send(const vesksdk::RenderSetting& setting, const CefRefPtr<CefValue>& result) {
  const std::shared_ptr<PluginRenderMgr>& desktop = receptions_.ExistingDesktopRender();
  // With no desktop render the setting is dropped; nothing here keeps it for a later share.
  if (desktop) desktop->UpdateSetting(setting);
  vesksdk::SetResult(result, true, desktop != nullptr);
}

}  // namespace OvRoom4CEF
