// A frame sink that ignores every operation: tests and benchmarks derive from it and
// override only the deliveries they look at.
#pragma once

#include <cstdint>

#include "vesk/engine/IMemeoryRender.h"

namespace vesktest {

class NullFrameSink : public vesksdk::IMemeoryRender {
 public:
  void DeliverSurface(void*, int32_t) override {}
  void DeliverFrame(vesksdk::IImageBuffer*) override {}
  void UpdateGraphics(int32_t, const char*) override {}
  void UpdateSetting(const vesksdk::RenderSetting&) override {}
  void Reserved5() override {}
  void AddRenderEvent(vesksdk::IMemoryRenderEvent*) override {}
  void RemoveRenderEvent(vesksdk::IMemoryRenderEvent*) override {}
  bool GetDrawSize(int32_t&, int32_t&) override { return false; }
  bool MapPoint(int32_t&, int32_t&) override { return false; }
  void ObserveTransparentProperty(const char*) override {}
  void Reserved11() override {}
  void ForwardValue(int32_t) override {}
};

}  // namespace vesktest
