/*
 * Delays the stopping of camera previews, video views and desktop views after their last page
 * leaves. A render manager's owner callback, built by the OnLastLeave functions, queues a check on
 * the UI thread, and the Remove functions cancel a pending one. The periodic Check stops every
 * entry older than the delay: first in the engine, then by taking its frame source out of the
 * registry. Checks are kept in the order they were added, each stamped with the clock, so the
 * oldest comes first.
 */
#include "Vesk4CEFSDK/StreamMonitor.h"

#include <algorithm>
#include <utility>

#include <glog/logging.h>

#include "Foundation/Clock.h"
#include "Foundation/TaskQueue.h"
#include "Vesk4CEFSDK/RenderMgrRegistry.h"
#include "vesk/engine/IOvDeviceService.h"
#include "vesk/engine/IOvStreamService.h"

namespace {

constexpr int32_t kDesktopStreamType = 2;
// The camera's answer of a preview that stopped.
constexpr int32_t kPreviewStopped = 1;

OvRoomCore::IOvCamera* FindCamera(OvRoomCore::IOvDeviceService* devices, const std::string& deviceName) {
  if (devices == nullptr) return nullptr;
  return dynamic_cast<OvRoomCore::IOvCamera*>(devices->GetDevice(OvRoomCore::kDeviceCamera, deviceName.c_str()));
}

OvRoomCore::IOvVideoStream* FindVideoStream(OvRoomCore::IOvStreamService* streams, uint32_t streamId, int32_t type) {
  if (streams == nullptr) return nullptr;
  OvRoomCore::IOvStream* stream = streams->GetStream(type, streamId);
  return stream != nullptr ? stream->AsVideoStream() : nullptr;
}

OvRoomCore::IOvDesktopStream* FindDesktopStream(OvRoomCore::IOvStreamService* streams, uint32_t streamId) {
  if (streams == nullptr) return nullptr;
  OvRoomCore::IOvStream* stream = streams->GetStream(kDesktopStreamType, streamId);
  return stream != nullptr ? stream->AsDesktopStream() : nullptr;
}

}  // namespace

StreamMonitor* StreamMonitor::Instance() {
  // The monitor is created on first use and never deleted, so a task posted to a queue can still
  // reach it late.
  static StreamMonitor* instance = new StreamMonitor(SystemSeconds, RenderMgrRegistry::Instance());  // kept until unload
  return instance;
}

// Whole seconds, truncated; the count wraps in 32 bits, which the unsigned subtraction in Check
// tolerates.
uint32_t StreamMonitor::SystemSeconds() { return static_cast<uint32_t>(vesksdk::Clock::NowMs() / 1000); }

StreamMonitor::StreamMonitor(SecondsClock clock, RenderMgrRegistry& registry)
    : clock_(std::move(clock)), registry_(registry) {}

void StreamMonitor::AddVideoPreviewCheck(const std::string& deviceName) {
  Add({Kind::kVideoPreview, deviceName, 0, 0, 0}, "add video preview check:");
}

void StreamMonitor::AddVideoViewCheck(uint32_t streamId, int32_t streamType) {
  Add({Kind::kVideoView, std::string(), streamId, streamType, 0}, "add video view check:");
}

void StreamMonitor::AddDesktopViewCheck(uint32_t streamId) {
  Add({Kind::kDesktopView, std::string(), streamId, 0, 0}, "add desktop view check:");
}

void StreamMonitor::RemoveVideoPreviewCheck(const std::string& deviceName) {
  Remove(Kind::kVideoPreview, deviceName, 0);
}

void StreamMonitor::RemoveVideoViewCheck(uint32_t streamId) { Remove(Kind::kVideoView, std::string(), streamId); }

void StreamMonitor::RemoveDesktopViewCheck(uint32_t streamId) { Remove(Kind::kDesktopView, std::string(), streamId); }

uint32_t StreamMonitor::Check() {
  const uint32_t now = clock_();
  // Unsigned difference, strictly greater. With a delay of 5, an entry stamped 100 stops at 106,
  // not 105, and a clock that wrapped past zero still yields the right age.
  while (!checks_.empty() && now - checks_.front().time > delaySeconds_) {
    const Entry due = std::move(checks_.front());
    checks_.pop_front();
    Stop(due);
  }
  return now;
}

bool StreamMonitor::EngineHas(const Entry& entry) const {
  switch (entry.kind) {
    case Kind::kVideoPreview:
      // Without a service the monitor cannot ask, so the thing counts as present and the check is
      // queued.
      return deviceService_ == nullptr || FindCamera(deviceService_, entry.deviceName) != nullptr;
    case Kind::kVideoView:
      return streamService_ == nullptr || FindVideoStream(streamService_, entry.streamId, entry.extra) != nullptr;
    case Kind::kDesktopView:
      return streamService_ == nullptr || FindDesktopStream(streamService_, entry.streamId) != nullptr;
  }
  return false;
}

void StreamMonitor::Add(Entry entry, const char* logText) {
  // Something the engine no longer has, or a zero delay, is stopped at once instead of queued.
  if (!EngineHas(entry) || delaySeconds_ == 0) {
    Stop(entry);
    return;
  }
  // The stream type is not compared, so a second view check on the same stream id is dropped even
  // when its type differs.
  const bool pending = std::any_of(checks_.begin(), checks_.end(), [&entry](const Entry& check) {
    return check.kind == entry.kind && check.deviceName == entry.deviceName && check.streamId == entry.streamId;
  });
  if (pending) return;
  if (entry.kind == Kind::kVideoPreview) {
    LOG(INFO) << logText << entry.deviceName;
  } else {
    LOG(INFO) << logText << entry.streamId;
  }
  // Stamped only here, after the duplicate test, so a repeated add keeps the original time and
  // does not extend the delay.
  entry.time = clock_();
  checks_.push_back(std::move(entry));
}

void StreamMonitor::Remove(Kind kind, const std::string& deviceName, uint32_t streamId) {
  auto check = std::find_if(checks_.begin(), checks_.end(), [&](const Entry& entry) {
    return entry.kind == kind && entry.deviceName == deviceName && entry.streamId == streamId;
  });
  if (check != checks_.end()) checks_.erase(check);
}

void StreamMonitor::Stop(const Entry& entry) {
  switch (entry.kind) {
    case Kind::kVideoView: {
      // The engine delivers into the frame source by plain pointer: the source goes only
      // when nothing can deliver into it any more. A stream the engine dropped leaves
      // nothing to receive into either.
      bool stopped = true;
      if (OvRoomCore::IOvVideoStream* stream = FindVideoStream(streamService_, entry.streamId, entry.extra)) {
        LOG(INFO) << "stop video view:" << entry.streamId;
        stopped = stream->StopView();
      }
      // When StopView fails, the registry keeps the frame source; the entry has already left the
      // queue, so no later check retries it.
      if (stopped) registry_.TakeStream(entry.streamId, entry.extra);
      break;
    }
    case Kind::kVideoPreview: {
      bool stopped = true;
      if (OvRoomCore::IOvCamera* camera = FindCamera(deviceService_, entry.deviceName)) {
        LOG(INFO) << "stop video preview:" << entry.deviceName;
        // The page's own preview feeds the same frame source, which goes with the entry
        // below: it stops too, so that nothing is delivered into a freed source.
        const bool viewStopped = camera->StopPreview("", OvRoomCore::kPreviewModeView) == kPreviewStopped;
        const bool pageStopped = camera->StopPreview("", OvRoomCore::kPreviewModePage) == kPreviewStopped;
        // Both stops always run, as separate statements; the source is taken only when the camera
        // reports each as stopped.
        stopped = viewStopped && pageStopped;
      }
      if (stopped) registry_.TakePreview(entry.deviceName);
      break;
    }
    case Kind::kDesktopView:
      // Desktop views take nothing from the registry; only the engine view stops.
      if (OvRoomCore::IOvDesktopStream* stream = FindDesktopStream(streamService_, entry.streamId)) {
        LOG(INFO) << "stop desktop view:" << entry.streamId;
        stream->StopView();
      }
      break;
  }
}

PluginRenderMgr::OwnerCallback StreamMonitor::OnUiThread(std::function<void(StreamMonitor&)> handOver) {
  // The queue that is current when the callback is built, normally the UI thread's; the callback
  // itself may run on another thread.
  std::shared_ptr<vesksdk::TaskQueue> ui = vesksdk::TaskQueue::Current();
  return [ui, handOver = std::move(handOver)] {
    // With no queue, or already on it, the hand-over runs at once; otherwise it is posted, and the
    // monitor is fetched again inside the task.
    if (ui == nullptr || ui->RunsTasksOnCurrentThread()) {
      handOver(*Instance());
    } else {
      ui->Post([handOver] { handOver(*Instance()); });
    }
  };
}

// Each builder copies its key into the callback, so the check is queued for the device or stream
// named at build time.
PluginRenderMgr::OwnerCallback StreamMonitor::VideoPreviewCheckOnLastLeave(const std::string& deviceName) {
  return OnUiThread([deviceName](StreamMonitor& monitor) { monitor.AddVideoPreviewCheck(deviceName); });
}

PluginRenderMgr::OwnerCallback StreamMonitor::VideoViewCheckOnLastLeave(uint32_t streamId, int32_t streamType) {
  return OnUiThread([streamId, streamType](StreamMonitor& monitor) { monitor.AddVideoViewCheck(streamId, streamType); });
}

PluginRenderMgr::OwnerCallback StreamMonitor::DesktopViewCheckOnLastLeave(uint32_t streamId) {
  return OnUiThread([streamId](StreamMonitor& monitor) { monitor.AddDesktopViewCheck(streamId); });
}
