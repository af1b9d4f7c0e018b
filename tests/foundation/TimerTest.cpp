#include "Foundation/Timer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <future>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace vesksdk {
namespace {

using std::chrono::milliseconds;

// Only guards against a hang; nothing here expects to wait this long.
constexpr auto kGuard = std::chrono::seconds(10);

// What the timer thread did, in order, for the test thread to wait on.
class EventLog {
 public:
  void Add(const std::string& event) {
    {
      std::lock_guard<std::mutex> guard(mutex_);
      events_.push_back(event);
    }
    changed_.notify_all();
  }

  // True once `event` has been logged `times` times.
  bool WaitFor(const std::string& event, size_t times = 1) {
    std::unique_lock<std::mutex> lock(mutex_);
    return changed_.wait_for(lock, kGuard, [&] { return CountLocked(event) >= times; });
  }

  size_t Count(const std::string& event) {
    std::lock_guard<std::mutex> guard(mutex_);
    return CountLocked(event);
  }

  std::vector<std::string> Events() {
    std::lock_guard<std::mutex> guard(mutex_);
    return events_;
  }

 private:
  size_t CountLocked(const std::string& event) const {
    return static_cast<size_t>(std::count(events_.begin(), events_.end(), event));
  }

  std::mutex mutex_;
  std::condition_variable changed_;
  std::vector<std::string> events_;
};

// Cancels its task when it goes out of scope, so no callback outlives the state it uses.
class ScopedTask {
 public:
  ScopedTask(TimerCallback callback, int64_t delayMs, int64_t periodMs) {
    scheduled_ = Timer::Instance()->Schedule(std::move(callback), delayMs, periodMs, &id_);
  }
  ~ScopedTask() { Timer::Instance()->Cancel(id_); }
  ScopedTask(const ScopedTask&) = delete;
  ScopedTask& operator=(const ScopedTask&) = delete;

  bool scheduled() const { return scheduled_; }
  int64_t id() const { return id_; }

 private:
  bool scheduled_ = false;
  int64_t id_ = 0;
};

TimerCallback LogAs(EventLog& log, const std::string& name) {
  return [&log, name](int32_t) { log.Add(name); };
}

// Every task fires in due order on one thread, so once a marker due after some other task's
// next firing has fired, that other task has had its chance to fire.
void WaitForMarker(EventLog& log, int64_t delayMs) {
  ScopedTask marker(LogAs(log, "marker"), delayMs, 100000);
  ASSERT_TRUE(marker.scheduled());
  ASSERT_TRUE(log.WaitFor("marker"));
}

struct RefusedCase {
  const char* name;
  bool withCallback;
  int64_t periodMs;
};

class TimerRefusalTest : public ::testing::TestWithParam<RefusedCase> {};

TEST_P(TimerRefusalTest, WritesIdButAddsNoTask) {
  EventLog log;
  int64_t id = 0;
  TimerCallback callback = GetParam().withCallback ? LogAs(log, "refused") : TimerCallback();

  EXPECT_FALSE(Timer::Instance()->Schedule(callback, 0, GetParam().periodMs, &id));
  EXPECT_GT(id, 0);

  WaitForMarker(log, 20);
  EXPECT_EQ(log.Count("refused"), 0u);
  Timer::Instance()->Cancel(id);  // nothing to cancel; must simply return
}

INSTANTIATE_TEST_SUITE_P(Timer, TimerRefusalTest,
                         ::testing::Values(RefusedCase{"PeriodZero", true, 0},
                                           RefusedCase{"PeriodNegative", true, -5},
                                           RefusedCase{"EmptyCallback", false, 10}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(TimerTest, AcceptsNullOutId) {
  EventLog log;
  EXPECT_FALSE(Timer::Instance()->Schedule(LogAs(log, "refused"), 0, 0, nullptr));
}

TEST(TimerTest, IdsIncreaseByOneIncludingRefusedOnes) {
  EventLog log;
  ScopedTask first(LogAs(log, "a"), 100000, 100000);
  int64_t refusedId = 0;
  EXPECT_FALSE(Timer::Instance()->Schedule(LogAs(log, "b"), 0, 0, &refusedId));
  ScopedTask third(LogAs(log, "c"), 100000, 100000);

  EXPECT_EQ(refusedId, first.id() + 1);
  EXPECT_EQ(third.id(), first.id() + 2);
}

TEST(TimerTest, DelayZeroFiresAtOnceAndRepeatsWithTaskId) {
  std::mutex mutex;
  std::vector<int32_t> firedIds;
  EventLog log;
  ScopedTask task(
      [&](int32_t id) {
        {
          std::lock_guard<std::mutex> guard(mutex);
          firedIds.push_back(id);
        }
        log.Add("tick");
      },
      0, 10);
  ASSERT_TRUE(task.scheduled());

  ASSERT_TRUE(log.WaitFor("tick", 3));
  std::lock_guard<std::mutex> guard(mutex);
  for (int32_t id : firedIds) EXPECT_EQ(id, static_cast<int32_t>(task.id()));
}

TEST(TimerTest, TasksDueTogetherFireInIdOrder) {
  EventLog log;
  // Scheduled back to back, so most of them share a due millisecond and only the id orders them.
  std::vector<std::unique_ptr<ScopedTask>> tasks;
  std::vector<std::string> expected;
  for (int i = 0; i < 8; ++i) {
    expected.push_back(std::to_string(i));
    tasks.push_back(std::make_unique<ScopedTask>(LogAs(log, expected.back()), 50, 100000));
    ASSERT_TRUE(tasks.back()->scheduled());
  }

  ASSERT_TRUE(log.WaitFor(expected.back()));
  EXPECT_EQ(log.Events(), expected);
}

TEST(TimerTest, CancelOfUnknownIdsDoesNothing) {
  EventLog log;
  ScopedTask live(LogAs(log, "live"), 0, 10);
  ASSERT_TRUE(live.scheduled());
  int64_t gone = 0;
  {
    ScopedTask cancelled(LogAs(log, "gone"), 100000, 100000);
    gone = cancelled.id();
  }

  for (int64_t id : {int64_t{0}, int64_t{-1}, gone, live.id() + 1000000}) {
    Timer::Instance()->Cancel(id);
  }

  const size_t before = log.Count("live");
  EXPECT_TRUE(log.WaitFor("live", before + 2));
}

TEST(TimerTest, CancelInsideOwnCallbackReturnsAndStopsTheTask) {
  EventLog log;
  ScopedTask task(
      [&log](int32_t id) {
        log.Add("fired");
        Timer::Instance()->Cancel(id);
        log.Add("cancel returned");
      },
      0, 10);
  ASSERT_TRUE(task.scheduled());
  ASSERT_TRUE(log.WaitFor("cancel returned"));

  WaitForMarker(log, 50);  // due after several more periods of the cancelled task
  EXPECT_EQ(log.Count("fired"), 1u);
}

TEST(TimerTest, CancelFromAnotherThreadWaitsForRunningCallback) {
  EventLog log;
  std::promise<void> release;
  std::shared_future<void> released = release.get_future().share();
  ScopedTask task(
      [&log, released](int32_t) {
        log.Add("entered");
        released.wait();
        log.Add("left");
      },
      0, 10);
  ASSERT_TRUE(task.scheduled());
  ASSERT_TRUE(log.WaitFor("entered"));

  const int64_t id = task.id();
  std::future<void> cancelled = std::async(std::launch::async, [id] { Timer::Instance()->Cancel(id); });
  // A Cancel that does not wait would be back well within this window.
  EXPECT_EQ(cancelled.wait_for(milliseconds(100)), std::future_status::timeout);

  release.set_value();
  ASSERT_EQ(cancelled.wait_for(kGuard), std::future_status::ready);
  EXPECT_EQ(log.Count("left"), 1u);

  WaitForMarker(log, 50);
  EXPECT_EQ(log.Count("entered"), 1u);
}

TEST(TimerTest, OverrunningTaskCatchesUpAtFixedRate) {
  EventLog log;
  // The marker is due after the overrunning task's second firing but long before its first
  // callback returns. At a fixed rate the task's missed firings come due at once and the second
  // one precedes the marker; rescheduling from the end of the callback would put it after.
  ScopedTask marker(LogAs(log, "marker"), 60, 100000);
  bool first = true;
  ScopedTask overrun(
      [&log, &first](int32_t) {
        log.Add("tick");
        if (first) {
          first = false;
          std::this_thread::sleep_for(milliseconds(200));  // the overrunning work
        }
      },
      0, 20);
  ASSERT_TRUE(marker.scheduled());
  ASSERT_TRUE(overrun.scheduled());

  ASSERT_TRUE(log.WaitFor("marker"));
  ASSERT_TRUE(log.WaitFor("tick", 6));  // the catch-up firings all happen
  const std::vector<std::string> events = log.Events();
  ASSERT_GE(events.size(), 3u);
  EXPECT_EQ(events[0], "tick");
  EXPECT_EQ(events[1], "tick");
}

TEST(TimerTest, ThrowingCallbackKeepsTimerRunning) {
  EventLog log;
  ScopedTask thrower(
      [&log](int32_t) {
        log.Add("threw");
        throw std::runtime_error("callback failure");
      },
      0, 10);
  ASSERT_TRUE(thrower.scheduled());

  EXPECT_TRUE(log.WaitFor("threw", 2));
  WaitForMarker(log, 0);
}

}  // namespace
}  // namespace vesksdk
