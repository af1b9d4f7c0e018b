#pragma once

#include <chrono>
#include <cstdint>

namespace vesksdk {

// Wall-clock time in milliseconds since the Unix epoch. Everything that schedules or stamps work
// reads it here so that all of it agrees on one time base.
class Clock {
 public:
  static int64_t NowMs() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
  }
};

}  // namespace vesksdk
