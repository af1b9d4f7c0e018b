#include "Vesk4CEFSDK/Room/WhiteboardRecorder.h"

#include <glog/logging.h>

#include <algorithm>
#include <limits>
#include <mutex>
#include <sstream>
#include <thread>

#include "Vesk4CEFSDK/ParamReader.h"
#include "Vesk4CEFSDK/ResultWriter.h"
#include "Vesk4CEFSDK/Room/StreamAnswer.h"
#include "VideoComposition/RenderWndMgr.h"
#include "vesk/composition/IBrowserRenderWnd.h"

using OvRoomCore::IOvWhiteboardStream;
using vesksdk::IBrowserRenderWnd;
using vesksdk::ParamReader;

namespace OvRoom4CEF {
namespace {

constexpr uint32_t kBytesPerPixel = 4;

const char kStartUnregisterLog[] = "StartRecordWhiteboard UnRegisterDataCallback id:";
const char kStopUnregisterLog[] = "StopRecordWhiteboard UnRegisterDataCallback id:";
const char kRemovedUnregisterLog[] = "whiteboard removed, UnRegisterDataCallback id:";
const char kDestroyedUnregisterLog[] = "~WhiteboardRecorder UnRegisterDataCallback id:";

int32_t Side(uint32_t pixels) {
  return static_cast<int32_t>(std::min<uint32_t>(pixels, std::numeric_limits<int32_t>::max()));
}

// Log text of an object's address: hex digits (after the caller's "0x").
std::string Address(const void* object) {
  std::ostringstream text;
  text << std::hex << reinterpret_cast<uintptr_t>(object);
  return text.str();
}

}  // namespace

// The whiteboard as the page-data callback sees it. The callback holds the sink by
// reference count, so the sink outlives any callback a window still runs; the lock
// makes `Detach` wait for a delivery in progress, after which the whiteboard is never
// touched again.
//
// The engine frees a removed whiteboard on the UI thread and reports the removal only
// afterwards, so a picture fed on the UI thread in between would reach a freed
// whiteboard: there the sink first asks the engine whether the group still names the
// same whiteboard (engine calls are allowed on that thread). Other threads rely on the
// detach.
class WhiteboardRecorder::FrameSink {
 public:
  FrameSink(OvRoomCore::IOvStreamService* streams, uint32_t groupId, IOvWhiteboardStream* whiteboard)
      : streams_(streams), groupId_(groupId), uiThread_(std::this_thread::get_id()), whiteboard_(whiteboard) {}

  // The thread that feeds the window's page. Hands on whole pictures only.
  void Deliver(const uint8_t* pixels, uint32_t size, uint32_t width, uint32_t height) {
    if (pixels == nullptr || size == 0 || static_cast<uint64_t>(width) * height * kBytesPerPixel > size) return;
    std::lock_guard<std::mutex> lock(lock_);
    if (whiteboard_ == nullptr) return;
    if (std::this_thread::get_id() == uiThread_ && !EngineStillHas()) {
      whiteboard_ = nullptr;
      return;
    }
    whiteboard_->DeliverRecordFrame(pixels, size, Side(width), Side(height));
  }

  // UI thread. Returns once no delivery runs; later deliveries do nothing.
  void Detach() {
    std::lock_guard<std::mutex> lock(lock_);
    whiteboard_ = nullptr;
  }

 private:
  // UI thread, under lock_.
  bool EngineStillHas() const {
    OvRoomCore::IOvStream* stream = streams_->GetStream(kStreamWhiteboard, groupId_);
    return stream != nullptr && stream->AsWhiteboardStream() == whiteboard_;
  }

  OvRoomCore::IOvStreamService* const streams_;
  const uint32_t groupId_;
  const std::thread::id uiThread_;
  std::mutex lock_;
  IOvWhiteboardStream* whiteboard_;  // guarded by lock_; null once detached
};

WhiteboardRecorder::WhiteboardRecorder(const StreamContext& context, vesksdk::IRenderWndMgr* windows)
    : context_(context), windows_(windows != nullptr ? windows : vesksdk::RenderWndMgr::Instance()) {}

WhiteboardRecorder::~WhiteboardRecorder() { EndRecording(kDestroyedUnregisterLog); }

PAGE_FUNCTION(WhiteboardRecorder::StartRecordWhiteboard) {
  const ParamReader reader(params);
  const std::string windowName = reader.String(0);
  const uint32_t groupId = reader.UInt(1);
  LOG(INFO) << context_.logPrefix << "do.it whiteboard StartRecordWhiteboard name:[" << windowName << "] GroupID:["
            << groupId << "]";
  if (!HasStreamService(context_, result)) return;

  IBrowserRenderWnd* window = vesksdk::HoldsNul(windowName) ? nullptr : windows_->GetRenderWnd(windowName.c_str());
  IOvWhiteboardStream* whiteboard = context_.Whiteboard(groupId);
  if (window == nullptr || whiteboard == nullptr || groupId == 0) {
    LOG(WARNING) << context_.logPrefix << "err! StartRecordWhiteboard whiteboard:0x" << Address(whiteboard)
                 << ", browserRenderWnd:0x" << Address(window);
    vesksdk::SetResult(result, true, false);
    return;
  }

  EndRecording(kStartUnregisterLog);
  const bool started = whiteboard->StartRecord();
  if (started) {
    recordGroupId_ = groupId;
    recordWindowName_ = windowName;
    sink_ = std::make_shared<FrameSink>(context_.streams, groupId, whiteboard);
    recordCallbackId_ = window->RegisterDataCallback(
        [sink = sink_](uint32_t, const uint8_t* pixels, uint32_t size, uint32_t width, uint32_t height, uint32_t) {
          sink->Deliver(pixels, size, width, height);
        });
    LOG(INFO) << context_.logPrefix << "StartRecordWhiteboard RegisterDataCallback id:" << recordCallbackId_;
  } else {
    LOG(WARNING) << context_.logPrefix << "err! StartRecordWhiteboard false";
  }
  vesksdk::SetResult(result, true, started);
}

PAGE_FUNCTION(WhiteboardRecorder::StopRecordWhiteboard) {
  LOG(INFO) << context_.logPrefix << "do.it whiteboard StopRecordWhiteboard name:" << recordWindowName_
            << ", recordCallbackID:" << recordCallbackId_;
  // Group 0 is never recorded: without a recording there is no whiteboard to stop.
  IOvWhiteboardStream* whiteboard = recordGroupId_ != 0 ? context_.Whiteboard(recordGroupId_) : nullptr;
  // The page stops feeding the whiteboard before the whiteboard stops recording.
  EndRecording(kStopUnregisterLog);
  if (!HasStreamService(context_, result)) return;
  if (whiteboard == nullptr) {
    LOG(INFO) << context_.logPrefix << "err! whiteboard is nullptr";
    vesksdk::SetResult(result, true, false);
    return;
  }
  vesksdk::SetResult(result, true, whiteboard->StopRecord());
}

void WhiteboardRecorder::ForgetWhiteboard(uint32_t streamId) {
  if (recordCallbackId_ != 0 && recordGroupId_ == streamId) EndRecording(kRemovedUnregisterLog);
}

void WhiteboardRecorder::EndRecording(const char* unregisterLogText) {
  if (recordCallbackId_ != 0) {
    // A window removed meanwhile took its callbacks with it.
    if (IBrowserRenderWnd* window = windows_->GetRenderWnd(recordWindowName_.c_str())) {
      LOG(INFO) << context_.logPrefix << unregisterLogText << recordCallbackId_;
      window->UnRegisterDataCallback(recordCallbackId_);
    }
  }
  if (sink_) sink_->Detach();
  sink_.reset();
  recordWindowName_.clear();
  recordCallbackId_ = 0;
  recordGroupId_ = 0;
}

}  // namespace OvRoom4CEF
