// A receiver of a frame source's frames and settings: the face a view shows to the
// `IMemeoryRender` it displays (see PluginRenderMgr).
//
// Threads: the frame source calls every operation under its frame lock, from the
// engine's render thread (frames) or the thread that changes its settings or
// receivers. A receiver must never call back into the source from these operations.
#pragma once

#include <cstdint>
#include <string>

#include "vesk/engine/IMemeoryRender.h"

namespace vesksdk {

class IImageBuffer;

class IMemoryRenderEvent {
 public:
  // The latest frame; the receiver takes its own reference to keep it. `tag` is the
  // source's transparent property ("1" marks a frame with transparency).
  virtual void OnFrame(IImageBuffer* buffer, const std::string& tag) = 0;  // 0
  // Settings of type 22 (switch), 23 (parameters) and 24 (content).
  virtual void OnWatermarkSwitch(const RenderSetting& setting) = 0;   // 1
  virtual void OnWatermarkParams(const RenderSetting& setting) = 0;   // 2
  virtual void OnWatermarkContent(const RenderSetting& setting) = 0;  // 3
  // `source` is being destroyed; the receiver forgets it.
  virtual void OnRenderMgrDestory(IMemeoryRender* source) = 0;  // 4
  // Width and height of the area the frames are drawn into.
  virtual void GetDrawSize(int32_t& width, int32_t& height) = 0;  // 5
  // Maps (x, y), relative to the drawn area, to picture coordinates in place;
  // (-1, -1) when it cannot be mapped.
  virtual void MapPoint(int32_t& x, int32_t& y) = 0;  // 6

 protected:
  ~IMemoryRenderEvent() = default;
};

}  // namespace vesksdk
