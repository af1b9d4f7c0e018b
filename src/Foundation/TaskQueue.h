// A per-thread queue of tasks: the Linux stand-in for a thread's message queue.
//
//   auto queue = vesksdk::TaskQueue::ForCurrentThread();   // on the owning thread
//   other_thread: queue->Post([] { ... });                  // runs later on the owner
//   other_thread: queue->Send([] { ... });                  // runs on the owner, waits
//   owner: queue->Run();                                    // until Quit()
//
// Guarantees:
// - tasks run on the owning thread only, one at a time, in the order they were posted;
// - `Send` from the owning thread runs the task inline, so it never deadlocks there;
// - `Send` from another thread blocks until the owner has run the task: the owner must
//   be pumping (Run, RunUntilIdle or RunFor), else the caller waits;
// - a queue outlives its thread as long as someone holds it; posting to a queue whose
//   thread has finished is accepted and the task is dropped when the queue dies.
#pragma once

#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

#include "Foundation/Export.h"

namespace vesksdk {

class VESK_FOUNDATION_EXPORT TaskQueue {
 public:
  using Task = std::function<void()>;

  // The calling thread's queue, created on first use.
  static std::shared_ptr<TaskQueue> ForCurrentThread();
  // The calling thread's queue, or null when it never asked for one.
  static std::shared_ptr<TaskQueue> Current();

  TaskQueue(const TaskQueue&) = delete;
  TaskQueue& operator=(const TaskQueue&) = delete;

  void Post(Task task);
  void Send(Task task);
  bool RunsTasksOnCurrentThread() const { return std::this_thread::get_id() == owner_; }

  // Owner thread only. Runs tasks until Quit() is called.
  void Run();
  // Owner thread only. Runs what is queued, including tasks those tasks post; returns
  // how many ran.
  size_t RunUntilIdle();
  // Owner thread only. Runs tasks as they come for at most `duration`, or until Quit().
  void RunFor(std::chrono::milliseconds duration);
  // Any thread: makes Run/RunFor return after the task in progress.
  void Quit();
  // Any thread: whether no task is waiting (the one running does not count).
  bool IsIdle();

 private:
  TaskQueue();
  bool RunOne(std::unique_lock<std::mutex>& lock);

  const std::thread::id owner_;
  std::mutex mutex_;
  std::condition_variable wake_;
  std::deque<Task> tasks_;
  bool quit_ = false;
};

}  // namespace vesksdk
