// The latest created instance of a service and the queue of the thread it lives on,
// so that the control API can reach it from any thread.
#pragma once

#include <functional>
#include <memory>
#include <mutex>

#include "Foundation/TaskQueue.h"

namespace vesksim {

template <class Service>
class LiveService {
 public:
  // On the service's own thread, as it starts: it becomes the live one.
  void Set(Service* service) {
    std::lock_guard<std::mutex> lock(mutex_);
    service_ = service;
    queue_ = vesksdk::TaskQueue::ForCurrentThread();
  }

  // As `service` goes away; a later service that took its place stays.
  void Clear(Service* service) {
    std::lock_guard<std::mutex> lock(mutex_);
    if (service_ != service) return;
    service_ = nullptr;
    queue_.reset();
  }

  // Runs `task` on the service's thread with the live service (null when there is
  // none) and waits for it; inline when called on that thread, which must be pumping
  // otherwise.
  void Run(const std::function<void(Service*)>& task) {
    std::shared_ptr<vesksdk::TaskQueue> queue;
    {
      std::lock_guard<std::mutex> lock(mutex_);
      queue = queue_;
    }
    if (!queue) {
      task(nullptr);
      return;
    }
    // On the service's thread the service cannot go away while the task runs.
    queue->Send([this, &task] { task(Current()); });
  }

 private:
  Service* Current() {
    std::lock_guard<std::mutex> lock(mutex_);
    return service_;
  }

  std::mutex mutex_;
  Service* service_ = nullptr;
  std::shared_ptr<vesksdk::TaskQueue> queue_;
};

}  // namespace vesksim
