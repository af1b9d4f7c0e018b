// Loops over the entries of an engine list whose length the engine reports (users,
// raised hands, devices, property names, property changes), building a page answer or
// event from them.
//
// The engine is trusted, but one bad count must not take the process down: a loop
// stops at the first entry the engine does not have (its lists answer null or false
// beyond their real length) and never goes beyond kMaxEngineListEntries entries, far
// more than any meeting holds. A cut is logged.
//
//   ForEachEngineEntry("users", service->GetUserCount(), [&](uint32_t index) {
//     IOvUser* user = service->GetUserByIndex(index);
//     if (!user) return false;  // stop: the engine has no more
//     ...
//     return true;
//   });
#pragma once

#include <algorithm>
#include <cstdint>

#include <glog/logging.h>

namespace vesksdk {

constexpr uint32_t kMaxEngineListEntries = 1u << 20;

// Calls take(index) for index 0, 1, ... below `count` and the cap, until take returns
// false; returns how many entries were taken.
template <class Take>
uint32_t ForEachEngineEntry(const char* list, uint32_t count, Take take) {
  const uint32_t bound = std::min(count, kMaxEngineListEntries);
  uint32_t index = 0;
  while (index < bound && take(index)) ++index;
  if (index < count) {
    LOG(ERROR) << "engine list " << list << " reports " << count << " entries; " << index << " taken";
  }
  return index;
}

}  // namespace vesksdk
