// The time base of the composition: monotonic milliseconds, injectable so that tests
// drive removal ages and bullet-chat motion without sleeping.
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>

namespace vesksdk {

using MonotonicClock = std::function<int64_t()>;

// Milliseconds of the steady clock (its epoch is unspecified; only differences count).
inline int64_t SteadyClockMs() {
  using namespace std::chrono;
  return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

}  // namespace vesksdk
