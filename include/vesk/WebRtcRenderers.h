// Renderer interfaces the library exports for the host and the meeting engine. They
// are declarations only: the library gives them no behaviour; the engine and the host
// implement them and hand them to each other.
//
// Every class has a virtual destructor and the default and copy constructors and copy
// assignment, defined in the library so that their symbols (and the classes' type
// information) are exported.
//
// Threads: whichever the implementer documents; frames usually arrive on the engine's
// render threads.
#pragma once

#include <cstdint>

#define VESK_RENDERER_EXPORT __attribute__((visibility("default")))

namespace webrtc {

// A renderer fed with decoded frames as bytes.
class VESK_RENDERER_EXPORT ExternalRenderer {
 public:
  ExternalRenderer();
  ExternalRenderer(const ExternalRenderer&);
  ExternalRenderer& operator=(const ExternalRenderer&);
  virtual ~ExternalRenderer();

  // The frames that follow have this size; 0 on success.
  virtual int32_t FrameSizeChange(uint32_t width, uint32_t height, uint32_t numberOfStreams) = 0;
  // One frame of `size` bytes; `handle` is the producer's surface, if any. 0 on success.
  virtual int32_t DeliverFrame(uint8_t* buffer, int32_t size, uint32_t timeStamp, int64_t renderTimeMs,
                               void* handle) = 0;
  // Whether the renderer takes frames as surfaces (`handle`) instead of bytes.
  virtual bool IsTextureSupported() = 0;
};

// Receives each decoded frame of a stream as 32-bit pixels.
class VESK_RENDERER_EXPORT RenderFrameDeliver {
 public:
  RenderFrameDeliver();
  RenderFrameDeliver(const RenderFrameDeliver&);
  RenderFrameDeliver& operator=(const RenderFrameDeliver&);
  virtual ~RenderFrameDeliver();

  virtual void OnDeliverFrame(const uint8_t* pixels, uint32_t size, int32_t width, int32_t height,
                              int32_t pixelType) = 0;
};

// Receives each frame as a drawing context of the producer (a device-context handle).
class VESK_RENDERER_EXPORT RenderHdcDeliver {
 public:
  RenderHdcDeliver();
  RenderHdcDeliver(const RenderHdcDeliver&);
  RenderHdcDeliver& operator=(const RenderHdcDeliver&);
  virtual ~RenderHdcDeliver();

  virtual void OnDeliverHdc(void* hdc, int32_t width, int32_t height) = 0;
};

// Receives the render statistics of one stream.
class VESK_RENDERER_EXPORT StatisticsRenderer {
 public:
  StatisticsRenderer();
  StatisticsRenderer(const StatisticsRenderer&);
  StatisticsRenderer& operator=(const StatisticsRenderer&);
  virtual ~StatisticsRenderer();

  virtual void OnRenderStatistics(uint32_t streamId, uint32_t framesPerSecond, uint32_t renderDelayMs) = 0;
};

// The engine's render control of the streams of one channel.
class VESK_RENDERER_EXPORT ViERender {
 public:
  ViERender();
  ViERender(const ViERender&);
  ViERender& operator=(const ViERender&);
  virtual ~ViERender();

  // Each returns 0 on success.
  virtual int32_t RegisterVideoRenderModule(void* renderModule) = 0;
  virtual int32_t DeRegisterVideoRenderModule(void* renderModule) = 0;
  virtual int32_t AddRenderer(int32_t renderId, void* window, uint32_t zOrder, float left, float top, float right,
                              float bottom) = 0;
  virtual int32_t AddRenderer(int32_t renderId, int32_t pixelType, ExternalRenderer* renderer) = 0;
  virtual int32_t RemoveRenderer(int32_t renderId) = 0;
  virtual int32_t StartRender(int32_t renderId) = 0;
  virtual int32_t StopRender(int32_t renderId) = 0;
  virtual int32_t SetExpectedRenderDelay(int32_t renderId, int32_t delayMs) = 0;
  virtual int32_t ConfigureRender(int32_t renderId, uint32_t zOrder, float left, float top, float right,
                                  float bottom) = 0;
  virtual int32_t MirrorRenderStream(int32_t renderId, bool enable, bool mirrorXAxis, bool mirrorYAxis) = 0;
  virtual int32_t RegisterFrameDeliver(int32_t renderId, RenderFrameDeliver* deliver) = 0;
  virtual int32_t DeregisterFrameDeliver(int32_t renderId) = 0;
  virtual int32_t RegisterHdcDeliver(int32_t renderId, RenderHdcDeliver* deliver) = 0;
  virtual int32_t DeregisterHdcDeliver(int32_t renderId) = 0;
  virtual int32_t RegisterStatisticsRenderer(int32_t renderId, StatisticsRenderer* renderer) = 0;
  virtual int32_t DeregisterStatisticsRenderer(int32_t renderId) = 0;
};

}  // namespace webrtc
