// States and checks, in debug builds, that an object is used on one thread only.
//
//   class Router {
//     void Register() { DCHECK(threadChecker_.CalledOnValidThread()); ... }
//     vesksdk::ThreadChecker threadChecker_;  // binds to the first calling thread
//   };
#pragma once

#include <atomic>
#include <thread>

namespace vesksdk {

class ThreadChecker {
 public:
  // True on the thread of the first call, and on no other.
  bool CalledOnValidThread() const {
    const std::thread::id self = std::this_thread::get_id();
    std::thread::id expected{};
    if (owner_.compare_exchange_strong(expected, self)) return true;
    return expected == self;
  }
  // Lets the next caller become the owner (an object handed to another thread).
  void Detach() { owner_.store(std::thread::id{}); }

 private:
  mutable std::atomic<std::thread::id> owner_{};
};

}  // namespace vesksdk
