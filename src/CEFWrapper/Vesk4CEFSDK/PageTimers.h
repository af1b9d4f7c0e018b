// Named repeating timers started by pages on the process-wide timer.
//
// The table is changed on the UI thread and read on the timer thread, so it is
// guarded; destruction cancels every timer so none fires into a destroyed owner.
#pragma once

#include <cstdint>
#include <map>
#include <mutex>
#include <string>

namespace vesksdk {

class PageTimers {
 public:
  enum class StartResult { kStarted, kNameTaken, kRefused };

  PageTimers() = default;
  ~PageTimers();
  PageTimers(const PageTimers&) = delete;
  PageTimers& operator=(const PageTimers&) = delete;

  StartResult Start(const std::string& name, uint32_t delayMs, uint32_t periodMs);
  // Cancels the timer of that name (the latest entry when several match). The name
  // stays taken, so it cannot be started again.
  void Cancel(const std::string& name);
  // Cancels every timer; after it returns none of their callbacks runs again.
  void CancelAll();

 private:
  void OnFire(int64_t id);

  std::mutex mutex_;
  std::map<int64_t, std::string> timers_;  // id -> name
};

}  // namespace vesksdk
