// The frame sink the engine renders into: the SDK's frame source of one received
// stream, camera preview, desktop share or RTMP player picture.
//
// Threads: DeliverSurface and DeliverFrame arrive on the engine's render threads;
// the other operations on the browser UI thread. The engine keeps the pointer from
// the call that starts reception or preview until the call that stops it, and
// delivers nothing after that call returns.
#pragma once

#include <cstdint>
#include <string>

namespace vesksdk {

class IImageBuffer;
class IMemoryRenderEvent;  // a receiver of the frames (a view of the composition)

// A setting pushed to a frame source and passed on to its receivers.
struct RenderSetting {
  // 22 watermark switch, 23 watermark parameters, 24 watermark content;
  // 12 to 16 and 21 are whiteboard tool settings.
  int32_t type = 0;
  bool enabled = false;          // type 22
  std::string fontName;          // type 23: font name, two numbers, a float, two numbers
  int32_t leadNumbers[2] = {0, 0};
  float ratio = 0.0f;
  int32_t tailNumbers[2] = {0, 0};
  std::string text;              // type 24
};

class IMemeoryRender {
 public:
  virtual ~IMemeoryRender() = default;                                       // 0
  // A frame as a surface of `pixelType` (5 Direct3D 9, 6 Direct3D 11, 3 and 8
  // texture filled from memory, other codes plain memory); `source` is the
  // engine's descriptor of that surface.
  virtual void DeliverSurface(void* source, int32_t pixelType) = 0;          // 1
  // A ready frame; the sink takes its own reference.
  virtual void DeliverFrame(IImageBuffer* buffer) = 0;                       // 2
  // Whiteboard and comment drawing data (action: add graphic, add graphics,
  // remove graphic, clear, remove graphics).
  virtual void UpdateGraphics(int32_t action, const char* data) = 0;        // 3
  virtual void UpdateSetting(const RenderSetting& setting) = 0;              // 4
  virtual void Reserved5() = 0;                                              // 5
  virtual void AddRenderEvent(IMemoryRenderEvent* receiver) = 0;             // 6
  virtual void RemoveRenderEvent(IMemoryRenderEvent* receiver) = 0;          // 7
  // Draw size of the most recent receiver; false without one.
  virtual bool GetDrawSize(int32_t& width, int32_t& height) = 0;             // 8
  // Maps a point of the drawn area to picture coordinates in place.
  virtual bool MapPoint(int32_t& x, int32_t& y) = 0;                         // 9
  virtual void ObserveTransparentProperty(const char* value) = 0;            // 10
  virtual void Reserved11() = 0;                                             // 11
  virtual void ForwardValue(int32_t value) = 0;                              // 12
};

}  // namespace vesksdk
