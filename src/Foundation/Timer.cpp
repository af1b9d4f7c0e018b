#include "Foundation/Timer.h"

#include <glog/logging.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <exception>
#include <limits>

#include "Foundation/Clock.h"

namespace vesksdk {

struct TimerTask {
  TimerTask(int64_t taskId, int64_t firstDue, int64_t periodMs, TimerCallback taskCallback)
      : id(taskId), due(firstDue), period(periodMs), callback(std::move(taskCallback)) {}

  const int64_t id;
  // Read and written under the timer lock while the task is in the schedule, and only by the
  // timer thread while it is handling the task.
  int64_t due;
  const int64_t period;
  ITimerRunnable* runnable = nullptr;  // runs instead of callback when set
  const TimerCallback callback;
  std::atomic<bool> cancelled{false};
  std::atomic<bool> running{false};
  // Waited on with the timer lock; signalled when the timer thread has finished with the task.
  std::condition_variable done;
};

namespace {

// Due times saturate instead of overflowing, so absurd delays or periods mean "never".
int64_t SaturatingAdd(int64_t a, int64_t b) {
  int64_t sum = 0;
  if (__builtin_add_overflow(a, b, &sum)) {
    return b > 0 ? std::numeric_limits<int64_t>::max() : std::numeric_limits<int64_t>::min();
  }
  return sum;
}

// Longer waits are split up: converting them to the condition variable's clock would overflow,
// and the loop simply looks at the schedule again when it wakes.
constexpr int64_t kLongestSleepMs = 60 * 60 * 1000;

}  // namespace

bool Timer::EarlierFirst::operator()(const std::shared_ptr<TimerTask>& a,
                                     const std::shared_ptr<TimerTask>& b) const {
  if (a->due != b->due) return a->due < b->due;
  return a->id < b->id;
}

Timer* Timer::Instance() {
  static Timer* const instance = new Timer();
  return instance;
}

Timer::Timer() {
  LOG(INFO) << "new Timer: 0x" << std::hex << reinterpret_cast<uintptr_t>(this);
  // The loop starts by taking the lock, so it sees threadId_ set.
  std::lock_guard<std::mutex> guard(lock_);
  thread_ = std::thread([this] { RunLoop(); });
  threadId_ = thread_.get_id();
  LOG(INFO) << "create time thread: " << threadId_;
}

bool Timer::Schedule(TimerCallback callback, int64_t delayMs, int64_t periodMs, int64_t* outId) {
  const int64_t id = nextId_.fetch_add(1);
  if (outId != nullptr) *outId = id;
  LOG(INFO) << "Timer::Schedule: " << id;
  // A period of zero or less would keep the task due forever and starve every other task.
  if (periodMs <= 0 || !callback) return false;

  auto task = std::make_shared<TimerTask>(id, SaturatingAdd(Clock::NowMs(), delayMs), periodMs,
                                          std::move(callback));
  {
    std::lock_guard<std::mutex> guard(lock_);
    tasks_.emplace(id, task);
    schedule_.insert(task);
  }
  wakeUp_.notify_one();
  return true;
}

void Timer::Cancel(int64_t id) {
  LOG(INFO) << "Timer::Cancel: " << id;
  std::unique_lock<std::mutex> lock(lock_);
  const auto found = tasks_.find(id);
  if (found == tasks_.end()) return;
  const std::shared_ptr<TimerTask> task = found->second;
  task->cancelled = true;
  if (!task->running) {
    schedule_.erase(task);
    tasks_.erase(found);
    return;
  }
  // The timer thread removes a cancelled task once it has finished with it. Only the running
  // task's own callback can call in on the timer thread, and it must not wait for itself.
  if (std::this_thread::get_id() == threadId_) return;
  task->done.wait(lock, [&task] { return !task->running; });
}

void Timer::RunLoop() {
  std::unique_lock<std::mutex> lock(lock_);
  for (;;) {
    wakeUp_.wait(lock, [this] { return !schedule_.empty(); });
    const std::shared_ptr<TimerTask> task = *schedule_.begin();
    schedule_.erase(schedule_.begin());
    task->running = true;
    lock.unlock();

    const int64_t remaining = task->due - Clock::NowMs();
    const bool due = remaining <= 0;
    if (due && !task->cancelled) {
      Fire(*task);
      task->due = SaturatingAdd(task->due, task->period);
    }

    lock.lock();
    if (task->cancelled) {
      tasks_.erase(task->id);
    } else {
      schedule_.insert(task);
    }
    task->running = false;
    task->done.notify_all();
    // Waiting with the lock still held means a task scheduled meanwhile cannot be missed.
    if (!due) wakeUp_.wait_for(lock, std::chrono::milliseconds(std::min(remaining, kLongestSleepMs)));
  }
}

void Timer::Fire(TimerTask& task) {
  // An exception escaping here would end the process; the task keeps its schedule.
  try {
    if (task.runnable != nullptr) {
      task.runnable->Run();
    } else {
      task.callback(static_cast<int32_t>(task.id));
    }
  } catch (const std::exception& e) {
    LOG(ERROR) << "Timer task " << task.id << " threw: " << e.what();
  } catch (...) {
    LOG(ERROR) << "Timer task " << task.id << " threw";
  }
}

}  // namespace vesksdk
