// Feeds input lines to the UI thread one at a time.
//
// A line is handled only once the UI queue is idle, so whatever earlier lines caused
// (engine notifications, events, their follow-ups) has run and been reported first;
// output keeps the order in which things happened. End of input is handled the same
// way, after the last line.
#pragma once

#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include "Foundation/TaskQueue.h"

namespace veskhost {

class LineInbox {
 public:
  // `onLine` returns false to end the session; `onEnd` runs once, on the UI thread.
  LineInbox(std::shared_ptr<vesksdk::TaskQueue> ui, std::function<bool(const std::string&)> onLine,
            std::function<void()> onEnd);

  // Reader thread.
  void Push(std::string line);
  void Close();

 private:
  void Pump();
  void PumpLater();

  std::shared_ptr<vesksdk::TaskQueue> ui_;
  std::function<bool(const std::string&)> onLine_;
  std::function<void()> onEnd_;
  std::mutex mutex_;
  std::deque<std::string> lines_;
  bool closed_ = false;
  bool pumping_ = false;
  bool ended_ = false;  // UI thread only
};

}  // namespace veskhost
