// The frame source of one received stream, camera preview or desktop share: the engine
// hands it frames (ready `IImageBuffer`s or surfaces), it keeps the latest one and hands
// it to every registered receiver (the views that show the stream), and passes
// watermark settings on to them.
//
//   auto source = std::make_shared<PluginRenderMgr>(0, [] { /* last receiver left */ });
//   stream->SetRender(source.get());              // the engine delivers frames
//   source->AddRenderEvent(view);                 // the view gets the latest frame at once
//
// Guarantees:
// - Frames, settings and receiver changes are serialised by one frame lock, so a
//   receiver never gets a frame after `RemoveRenderEvent` returns, and a receiver added
//   after a frame arrived gets that frame at once.
// - A surface frame is copied once, into a pooled `ImageBuffer` of its size; buffer
//   frames are passed on by reference without a copy.
// - The owner callback runs after the last receiver left (and no desktop observer is
//   registered), outside the frame lock.
// Threads: frames on the engine's render threads; everything else on any thread.
// Receivers must not call back into the source from their callbacks.
// Lifetime: shared by reference count (`std::shared_ptr`); views hold it through
// `Share`. On destruction every receiver still registered is told `OnRenderMgrDestory`.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <unordered_map>

#include "Platform/HWCloneBuffer.h"
#include "VeskSDK/Kernel/FrameRef.h"
#include "VeskSDK/Kernel/SharedRender.h"
#include "vesk/engine/IMemeoryRender.h"

namespace vesksdk {
class IMemoryRenderEvent;
class ImageBufferPool;
}  // namespace vesksdk

// An observer of a desktop-share source: told of every buffer frame the source gets.
class IDesktopSrcEvent {
 public:
  virtual ~IDesktopSrcEvent() = default;
  // Called under the source's frame lock on the engine's render thread; take a
  // reference to keep `frame`.
  virtual void OnDesktopFrame(vesksdk::IImageBuffer* frame) = 0;
};

// Made by `std::make_shared`, so that views hold it through `vesksdk::ShareRender`.
class PluginRenderMgr final : public vesksdk::IMemeoryRender, public vesksdk::SharedRenderSource {
 public:
  using OwnerCallback = std::function<void()>;
  using ValueCallback = std::function<void(int32_t value, const std::string& text)>;

  // `argument` is kept unchanged for the creator. Surface frames are copied into
  // buffers of `pool` (the process-wide pool when null).
  explicit PluginRenderMgr(int32_t argument, OwnerCallback ownerCallback = {},
                           vesksdk::ImageBufferPool* pool = nullptr);
  ~PluginRenderMgr() override;
  PluginRenderMgr(const PluginRenderMgr&) = delete;
  PluginRenderMgr& operator=(const PluginRenderMgr&) = delete;

  int32_t GetArgument() const { return argument_; }

  // IMemeoryRender
  void DeliverSurface(void* source, int32_t pixelType) override;  // source: vesksdk::HWFrameInfo*
  void DeliverFrame(vesksdk::IImageBuffer* buffer) override;
  void UpdateGraphics(int32_t action, const char* data) override;
  void UpdateSetting(const vesksdk::RenderSetting& setting) override;
  void Reserved5() override {}
  void AddRenderEvent(vesksdk::IMemoryRenderEvent* receiver) override;
  void RemoveRenderEvent(vesksdk::IMemoryRenderEvent* receiver) override;
  bool GetDrawSize(int32_t& width, int32_t& height) override;
  bool MapPoint(int32_t& x, int32_t& y) override;
  void ObserveTransparentProperty(const char* value) override;
  void Reserved11() override {}
  void ForwardValue(int32_t value) override;

  // Desktop-share observers by device id; an observer that died is skipped.
  void AddDesktopSrcEvent(const std::string& deviceId, std::weak_ptr<IDesktopSrcEvent> observer);
  void RemoveDesktopSrcEvent(const std::string& deviceId);

  // The callback that `ForwardValue` feeds (with an empty text); empty to drop it.
  void SetValueCallback(ValueCallback callback);

  // Replaces the callback that runs when the last receiver leaves; empty to drop it.
  void SetOwnerCallback(OwnerCallback callback);

  size_t ReceiverCount() const;

 private:
  void NotifyDesktopObservers(vesksdk::IImageBuffer* frame);  // under frameLock_
  bool HasDesktopObservers() const;

  const int32_t argument_;
  vesksdk::ImageBufferPool* const pool_;

  mutable std::mutex frameLock_;
  mutable std::mutex observerLock_;  // taken inside frameLock_ when both are needed

  // Guarded by frameLock_.
  std::set<vesksdk::IMemoryRenderEvent*> receivers_;
  vesksdk::IMemoryRenderEvent* lastReceiver_ = nullptr;
  vesksdk::FrameRef frame_;
  std::unique_ptr<vesksdk::IHWBuffer> hwBuffer_;
  vesksdk::FrameRef hwFrame_;
  std::string transparent_;

  // Guarded by observerLock_.
  std::unordered_map<std::string, std::weak_ptr<IDesktopSrcEvent>> desktopObservers_;

  std::mutex valueLock_;
  ValueCallback valueCallback_;  // guarded by valueLock_, called outside it

  std::mutex ownerLock_;
  OwnerCallback ownerCallback_;  // guarded by ownerLock_, called outside it
};
