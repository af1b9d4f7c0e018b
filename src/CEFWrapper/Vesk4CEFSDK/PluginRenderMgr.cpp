/*
 * Receives the engine's frames in two forms: ready image buffers through DeliverFrame, and
 * hardware surfaces through DeliverSurface, which are copied into pooled buffers. It passes each
 * frame to the registered receivers under frameLock_. The latest frame is kept in frame_ or
 * hwFrame_, never both, so AddRenderEvent can replay it to a receiver that joins later. Buffer
 * frames also reach the desktop observers, whose map is guarded by observerLock_; that lock is
 * taken either alone or inside frameLock_. Size and point queries go to the receiver added most
 * recently. The owner and value callbacks are copied under their own locks and run outside every
 * lock.
 */
#include "Vesk4CEFSDK/PluginRenderMgr.h"

#include <glog/logging.h>

#include "VeskSDK/Kernel/IMemoryRenderEvent.h"
#include "VeskSDK/Kernel/ImageBuffer.h"

namespace {

// Setting codes handed to the receivers; the whiteboard tool codes are accepted and
// not acted on.
constexpr int32_t kSettingWatermarkSwitch = 22;
constexpr int32_t kSettingWatermarkParams = 23;
constexpr int32_t kSettingWatermarkContent = 24;

// Gives the engine's surface back when a surface frame is done with, however it ends.
class SourceRelease {
 public:
  // Holds a reference, so the buffer must outlive this guard. In DeliverSurface the guard is
  // declared after hwBuffer_ exists and after the lock, so ReleaseSource runs while frameLock_ is
  // still held. This happens on the clone-failure return as well as on the normal ones.
  explicit SourceRelease(vesksdk::IHWBuffer& buffer) : buffer_(buffer) {}
  ~SourceRelease() { buffer_.ReleaseSource(); }
  SourceRelease(const SourceRelease&) = delete;
  SourceRelease& operator=(const SourceRelease&) = delete;

 private:
  vesksdk::IHWBuffer& buffer_;
};

}  // namespace

// A null pool falls back to the process-wide ImageBufferPool; argument is only stored for
// GetArgument.
PluginRenderMgr::PluginRenderMgr(int32_t argument, OwnerCallback ownerCallback, vesksdk::ImageBufferPool* pool)
    : argument_(argument),
      pool_(pool != nullptr ? pool : vesksdk::ImageBufferPool::Instance()),
      ownerCallback_(std::move(ownerCallback)) {
  // With a load factor of 1 and room reserved for 8, up to eight desktop observers can be added
  // without a rehash.
  desktopObservers_.max_load_factor(1.0f);
  desktopObservers_.reserve(8);
  LOG(INFO) << "new PluginRenderMgr:" << this;
}

PluginRenderMgr::~PluginRenderMgr() {
  LOG(INFO) << "~PluginRenderMgr:" << this;
  std::lock_guard<std::mutex> lock(frameLock_);
  // Every receiver still registered is told before the set is cleared; receivers that already left
  // get nothing.
  for (vesksdk::IMemoryRenderEvent* receiver : receivers_) receiver->OnRenderMgrDestory(this);
  receivers_.clear();
}

void PluginRenderMgr::DeliverSurface(void* source, int32_t pixelType) {
  std::lock_guard<std::mutex> lock(frameLock_);
  // Dropping any buffer frame first keeps a single latest frame, so a receiver added later is
  // replayed only the surface frame.
  frame_.Reset(nullptr);
  // The clone buffer is made on the first surface frame, with that frame's pixel type, and is
  // reused for every later one.
  if (!hwBuffer_) {
    hwBuffer_ = vesksdk::CreateHWBuffer(pixelType);
    LOG(INFO) << "CreateHWBuffer: type:" << pixelType << ", PluginRenderMgr:" << this;
  }
  SourceRelease releaseSource(*hwBuffer_);
  if (!hwBuffer_->CloneHWBuffer(static_cast<const vesksdk::HWFrameInfo*>(source))) {
    LOG(WARNING) << "CloneBuffer pixel_type:" << pixelType << " PluginRenderMgr:0x" << std::hex
                 << reinterpret_cast<uintptr_t>(this);
    // On this return hwFrame_ is left as it was, so a receiver added afterwards still gets the
    // previous surface frame.
    return;
  }
  // A fresh pooled buffer per frame: receivers may still be reading the previous one,
  // so it is never written again while they hold it. The pool hands the same memory
  // back once every holder has let go, so a steady stream allocates nothing.
  const uint8_t* bytes = hwBuffer_->GetData();
  hwFrame_ = vesksdk::FrameRef::Adopt(
      bytes == nullptr ? nullptr
                       : pool_->GetImageBuffer(pixelType, hwBuffer_->GetWidth(), hwBuffer_->GetHeight(), bytes,
                                               hwBuffer_->GetSize()));
  // A null clone pointer skips the pool step, so a missing clone, a failed pool allocation and an
  // empty pooled buffer all end the same way: no receiver is called and nothing is left to replay.
  if (!hwFrame_ || hwFrame_->GetData() == nullptr) {
    LOG(WARNING) << "m_buffer/m_buffer->Data/m_hw_buffer->Data is null";
    hwFrame_.Reset(nullptr);
    return;
  }
  // Every receiver gets the same pooled buffer together with the current transparency value.
  for (vesksdk::IMemoryRenderEvent* receiver : receivers_) receiver->OnFrame(hwFrame_.Get(), transparent_);
}

void PluginRenderMgr::DeliverFrame(vesksdk::IImageBuffer* buffer) {
  std::lock_guard<std::mutex> lock(frameLock_);
  // The buffer is kept in frame_ for replay and the previous surface frame is dropped; a null
  // buffer clears both and is sent to nobody.
  frame_.Reset(buffer);
  hwFrame_.Reset(nullptr);
  if (buffer == nullptr) return;
  for (vesksdk::IMemoryRenderEvent* receiver : receivers_) receiver->OnFrame(buffer, transparent_);
  // Observers run after every receiver and still under frameLock_, which matches the lock order of
  // observerLock_.
  NotifyDesktopObservers(buffer);
}

void PluginRenderMgr::NotifyDesktopObservers(vesksdk::IImageBuffer* frame) {
  std::lock_guard<std::mutex> lock(observerLock_);
  // Dead observers are skipped but stay in the map until RemoveDesktopSrcEvent erases their device
  // id, so they still count for HasDesktopObservers.
  for (auto& [deviceId, observer] : desktopObservers_) {
    if (std::shared_ptr<IDesktopSrcEvent> live = observer.lock()) live->OnDesktopFrame(frame);
  }
}

void PluginRenderMgr::UpdateGraphics(int32_t, const char*) {
  // Whiteboard figures are drawn by the page itself; the frame source only accepts them.
}

void PluginRenderMgr::UpdateSetting(const vesksdk::RenderSetting& setting) {
  std::lock_guard<std::mutex> lock(frameLock_);
  // Each setting is routed to every receiver by its type code; codes other than the three
  // watermark ones reach no receiver.
  for (vesksdk::IMemoryRenderEvent* receiver : receivers_) {
    switch (setting.type) {
      case kSettingWatermarkSwitch:
        receiver->OnWatermarkSwitch(setting);
        break;
      case kSettingWatermarkParams:
        receiver->OnWatermarkParams(setting);
        break;
      case kSettingWatermarkContent:
        receiver->OnWatermarkContent(setting);
        break;
      default:  // whiteboard tool settings (12 to 16, 21) and unknown codes
        break;
    }
  }
}

void PluginRenderMgr::AddRenderEvent(vesksdk::IMemoryRenderEvent* receiver) {
  // A null receiver is ignored before any lock is taken.
  if (receiver == nullptr) return;
  std::lock_guard<std::mutex> lock(frameLock_);
  // The newest receiver becomes the one that GetDrawSize and MapPoint ask. Adding a receiver
  // already in the set keeps a single entry but still replays the latest frame to it.
  lastReceiver_ = receiver;
  receivers_.insert(receiver);
  LOG(INFO) << "AddRenderEvent, PluginRenderMgr: " << this << ", render event : " << receiver
            << ", size:" << receivers_.size();
  // At most one of these two is set, because each delivery path resets the other, so a newcomer
  // gets at most one replay.
  if (frame_) receiver->OnFrame(frame_.Get(), transparent_);
  if (hwFrame_) receiver->OnFrame(hwFrame_.Get(), transparent_);
}

void PluginRenderMgr::RemoveRenderEvent(vesksdk::IMemoryRenderEvent* receiver) {
  bool lastLeft = false;
  {
    std::lock_guard<std::mutex> lock(frameLock_);
    // erase returns 0 for an unknown receiver, so removing one twice, or one never added, cannot
    // fire the owner callback.
    const bool removed = receivers_.erase(receiver) > 0;
    LOG(INFO) << "RemoveRenderEvent, PluginRenderMgr: " << this << ", render event: " << receiver
              << ", size:" << receivers_.size();
    lastReceiver_ = nullptr;
    // HasDesktopObservers takes observerLock_ inside frameLock_, the same order
    // NotifyDesktopObservers uses. The callback is due only when this call removed the last
    // receiver and no desktop device id is registered.
    lastLeft = removed && receivers_.empty() && !HasDesktopObservers();
  }
  if (!lastLeft) return;
  // The callback is copied under ownerLock_ and called with no lock held, so it can call
  // SetOwnerCallback without a deadlock.
  OwnerCallback ownerCallback;
  {
    std::lock_guard<std::mutex> lock(ownerLock_);
    ownerCallback = ownerCallback_;
  }
  if (ownerCallback) ownerCallback();
}

void PluginRenderMgr::SetOwnerCallback(OwnerCallback callback) {
  std::lock_guard<std::mutex> lock(ownerLock_);
  ownerCallback_ = std::move(callback);
}

bool PluginRenderMgr::GetDrawSize(int32_t& width, int32_t& height) {
  std::lock_guard<std::mutex> lock(frameLock_);
  // Both outputs are zeroed first, so a false answer always leaves 0 by 0.
  width = height = 0;
  if (lastReceiver_ == nullptr) return false;
  // The receiver's own answer is not checked; true only means there was a receiver to ask.
  lastReceiver_->GetDrawSize(width, height);
  return true;
}

bool PluginRenderMgr::MapPoint(int32_t& x, int32_t& y) {
  std::lock_guard<std::mutex> lock(frameLock_);
  if (lastReceiver_ == nullptr) return false;
  lastReceiver_->MapPoint(x, y);
  // The receiver marks an unmappable point by setting both values to -1. For example, (15, 40)
  // mapped to (-1, -1) gives false, while (-1, 0) still gives true.
  return !(x == -1 && y == -1);
}

void PluginRenderMgr::ObserveTransparentProperty(const char* value) {
  // A null value clears the property. The string is built before locking, so the lock covers only
  // the assignment, and the next frame or replay carries the new value.
  const std::string newValue = value != nullptr ? value : "";
  LOG(INFO) << " PluginRenderMgr::ObserveTransparentProperty, newValue:" << newValue << " ,memoryRender:" << this;
  std::lock_guard<std::mutex> lock(frameLock_);
  transparent_ = newValue;
}

void PluginRenderMgr::ForwardValue(int32_t value) {
  // The callback is copied under valueLock_ and called outside it, so it can be replaced while it
  // runs; with none set, the value is dropped.
  ValueCallback callback;
  {
    std::lock_guard<std::mutex> lock(valueLock_);
    callback = valueCallback_;
  }
  if (callback) callback(value, std::string());
}

void PluginRenderMgr::SetValueCallback(ValueCallback callback) {
  std::lock_guard<std::mutex> lock(valueLock_);
  valueCallback_ = std::move(callback);
}

void PluginRenderMgr::AddDesktopSrcEvent(const std::string& deviceId, std::weak_ptr<IDesktopSrcEvent> observer) {
  std::lock_guard<std::mutex> lock(observerLock_);
  // A device id already present has its observer replaced, so the map holds at most one observer
  // per device.
  desktopObservers_[deviceId] = std::move(observer);
  LOG(INFO) << "AddDesktopSrcEvent, PluginRenderMgr: " << this << ", deviceId:" << deviceId
            << ", size:" << desktopObservers_.size();
}

void PluginRenderMgr::RemoveDesktopSrcEvent(const std::string& deviceId) {
  std::lock_guard<std::mutex> lock(observerLock_);
  // Erasing an absent device id changes nothing.
  desktopObservers_.erase(deviceId);
  LOG(INFO) << "RemoveDesktopSrcEvent, PluginRenderMgr: " << this << ", render event:" << deviceId
            << ", size:" << desktopObservers_.size();
}

bool PluginRenderMgr::HasDesktopObservers() const {
  std::lock_guard<std::mutex> lock(observerLock_);
  return !desktopObservers_.empty();
}

size_t PluginRenderMgr::ReceiverCount() const {
  std::lock_guard<std::mutex> lock(frameLock_);
  return receivers_.size();
}
