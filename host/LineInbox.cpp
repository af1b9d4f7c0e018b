/*
 * Hands lines from the reader thread to the UI queue through a mutex-guarded deque, with at most
 * one Pump chain posted at a time: each Pump handles one line, then reposts itself until the deque
 * is empty, and the next Push starts a new chain.
 */
#include "LineInbox.h"

namespace veskhost {

LineInbox::LineInbox(std::shared_ptr<vesksdk::TaskQueue> ui, std::function<bool(const std::string&)> onLine,
                     std::function<void()> onEnd)
    : ui_(std::move(ui)), onLine_(std::move(onLine)), onEnd_(std::move(onEnd)) {}

void LineInbox::Push(std::string line) {
  std::lock_guard<std::mutex> lock(mutex_);
  lines_.push_back(std::move(line));
  PumpLater();
}

void LineInbox::Close() {
  std::lock_guard<std::mutex> lock(mutex_);
  closed_ = true;
  PumpLater();
}

// Called with the lock held.
void LineInbox::PumpLater() {
  if (pumping_) return;
  pumping_ = true;
  ui_->Post([this] { Pump(); });
}

void LineInbox::Pump() {
  if (ended_) return;
  if (!ui_->IsIdle()) {
    ui_->Post([this] { Pump(); });  // let what earlier lines caused run first
    return;
  }
  std::optional<std::string> line;
  bool closed = false;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    if (!lines_.empty()) {
      line = std::move(lines_.front());
      lines_.pop_front();
    }
    closed = closed_;
  }
  // A false return or a closed, drained inbox ends the session; ended_ makes later posted pumps
  // return at once.
  if ((line && !onLine_(*line)) || (!line && closed)) {
    ended_ = true;
    onEnd_();
    return;
  }
  std::lock_guard<std::mutex> lock(mutex_);
  if (!lines_.empty() || closed_) {
    ui_->Post([this] { Pump(); });  // behind what this line caused
  } else {
    pumping_ = false;
  }
}

}  // namespace veskhost
