/*
 * Maps timer ids from the shared Timer to page-chosen names under one mutex. Start schedules a
 * timer and records its entry. Cancel and CancelAll cancel timers by id without erasing their
 * entries. Each firing prints the entry's id and name.
 */
#include "Vesk4CEFSDK/PageTimers.h"

#include <cinttypes>
#include <cstdio>
#include <vector>

#include "Foundation/Timer.h"

namespace vesksdk {

PageTimers::~PageTimers() { CancelAll(); }

void PageTimers::CancelAll() {
  std::vector<int64_t> ids;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    for (const auto& entry : timers_) ids.push_back(entry.first);
  }
  // Outside the lock: Cancel waits for a running callback, which takes the lock.
  for (int64_t id : ids) Timer::Instance()->Cancel(id);
}

PageTimers::StartResult PageTimers::Start(const std::string& name, uint32_t delayMs, uint32_t periodMs) {
  std::lock_guard<std::mutex> lock(mutex_);
  // Names are found by a linear scan of the id-keyed map.
  for (const auto& entry : timers_) {
    if (entry.second == name) return StartResult::kNameTaken;
  }
  int64_t id = 0;
  // The lock is held across Schedule so the first firing finds the entry.
  if (!Timer::Instance()->Schedule([this](int32_t taskId) { OnFire(taskId); }, delayMs, periodMs, &id)) {
    return StartResult::kRefused;
  }
  timers_[id] = name;
  return StartResult::kStarted;
}

void PageTimers::Cancel(const std::string& name) {
  int64_t found = 0;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    for (const auto& entry : timers_) {
      // The map iterates in id order, so the last match wins. An id of 0 is read as "not found".
      if (entry.second == name) found = entry.first;
    }
  }
  if (found != 0) Timer::Instance()->Cancel(found);
}

void PageTimers::OnFire(int64_t id) {
  std::lock_guard<std::mutex> lock(mutex_);
  auto it = timers_.find(id);
  // Ids with no entry are ignored.
  if (it == timers_.end()) return;
  std::printf("TimerCallback: %" PRId64 " %s\r\n", id, it->second.c_str());
  std::fflush(stdout);
}

}  // namespace vesksdk
