#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <thread>

#include "Foundation/Export.h"

namespace vesksdk {

// Work a timer task can run in place of its callback.
class VESK_FOUNDATION_EXPORT ITimerRunnable {
 public:
  virtual ~ITimerRunnable() = default;
  virtual void Run() = 0;
};

// Called at each firing with the task's id.
using TimerCallback = std::function<void(int32_t taskId)>;

struct TimerTask;

// The process-wide scheduler of repeating callbacks.
//
//   int64_t id = 0;
//   if (Timer::Instance()->Schedule([](int32_t) { CleanUp(); }, 1000, 5000, &id)) {
//     ...
//     Timer::Instance()->Cancel(id);
//   }
//
// Guarantees:
// - Callbacks run on the one timer thread, one at a time, never with the timer's lock held.
// - A task keeps a fixed rate: its next due time is the previous one plus the period, so a
//   callback that overruns is followed by immediate firings, one per loop, until it has caught up.
// - Tasks due in the same millisecond fire in id order.
// - Once `Cancel` returns, the task's callback never runs again. From another thread `Cancel`
//   waits for a running callback to return; from inside the task's own callback it returns at
//   once and the timer thread drops the task after the callback.
// - `Schedule` and `Cancel` may be called from any thread, callbacks included.
//
// The timer is created on first use and never destroyed: its thread may be asleep or inside a
// callback while the process exits, so nothing may tear it down under it.
class VESK_FOUNDATION_EXPORT Timer {
 public:
  static Timer* Instance();

  Timer(const Timer&) = delete;
  Timer& operator=(const Timer&) = delete;
  ~Timer() = delete;

  // Schedules `callback` every `periodMs`, first at now + `delayMs`. The new id is written to
  // `outId` (when not null) even when the task is refused. Refuses a period that is not positive
  // and an empty callback.
  bool Schedule(TimerCallback callback, int64_t delayMs, int64_t periodMs, int64_t* outId);

  // Stops the task with `id`; unknown ids are ignored.
  void Cancel(int64_t id);

 private:
  struct EarlierFirst {
    bool operator()(const std::shared_ptr<TimerTask>& a, const std::shared_ptr<TimerTask>& b) const;
  };

  Timer();

  // Body of the timer thread.
  void RunLoop();
  static void Fire(TimerTask& task);

  std::mutex lock_;
  std::condition_variable wakeUp_;
  // Guarded by lock_. A task being handled by the timer thread is in tasks_ but not in schedule_.
  std::map<int64_t, std::shared_ptr<TimerTask>> tasks_;
  std::set<std::shared_ptr<TimerTask>, EarlierFirst> schedule_;
  std::thread::id threadId_;
  std::atomic<int64_t> nextId_{1};
  std::thread thread_;
};

}  // namespace vesksdk
