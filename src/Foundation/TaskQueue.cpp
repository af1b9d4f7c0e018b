/*
 * Runs posted closures on the thread that created the queue. Post appends under the mutex and
 * wakes the owner, and Send blocks on a promise. Run, RunUntilIdle and RunFor pop tasks one at a
 * time through RunOne, which drops the lock while each task runs. Quit sets the shared quit_ flag
 * from any thread.
 */
#include "Foundation/TaskQueue.h"

#include <future>

namespace vesksdk {
namespace {
// There is one queue per thread: ForCurrentThread creates it on first call, and it is held here
// until the thread exits.
thread_local std::shared_ptr<TaskQueue> t_current;
}  // namespace

TaskQueue::TaskQueue() : owner_(std::this_thread::get_id()) {}

std::shared_ptr<TaskQueue> TaskQueue::ForCurrentThread() {
  if (!t_current) t_current.reset(new TaskQueue());
  return t_current;
}

std::shared_ptr<TaskQueue> TaskQueue::Current() { return t_current; }

void TaskQueue::Post(Task task) {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    tasks_.push_back(std::move(task));
  }
  wake_.notify_one();
}

void TaskQueue::Send(Task task) {
  if (RunsTasksOnCurrentThread()) {
    task();
    return;
  }
  std::promise<void> done;
  auto finished = done.get_future();
  // Capturing by reference is sound because this call waits on the future until the task has run.
  Post([&task, &done] {
    task();
    done.set_value();
  });
  finished.wait();
}

bool TaskQueue::RunOne(std::unique_lock<std::mutex>& lock) {
  if (tasks_.empty()) return false;
  Task task = std::move(tasks_.front());
  tasks_.pop_front();
  lock.unlock();
  task();
  task = nullptr;  // release what the task captured before taking the lock again
  lock.lock();
  return true;
}

void TaskQueue::Run() {
  std::unique_lock<std::mutex> lock(mutex_);
  // Clearing quit_ on entry lets a queue be pumped again after an earlier Quit.
  quit_ = false;
  while (!quit_) {
    if (!RunOne(lock)) wake_.wait(lock, [this] { return quit_ || !tasks_.empty(); });
  }
}

size_t TaskQueue::RunUntilIdle() {
  std::unique_lock<std::mutex> lock(mutex_);
  size_t ran = 0;
  while (RunOne(lock)) ++ran;
  return ran;
}

void TaskQueue::RunFor(std::chrono::milliseconds duration) {
  const auto deadline = std::chrono::steady_clock::now() + duration;
  std::unique_lock<std::mutex> lock(mutex_);
  quit_ = false;
  while (!quit_) {
    if (RunOne(lock)) continue;
    if (!wake_.wait_until(lock, deadline, [this] { return quit_ || !tasks_.empty(); })) break;
  }
}

bool TaskQueue::IsIdle() {
  std::lock_guard<std::mutex> lock(mutex_);
  return tasks_.empty();
}

void TaskQueue::Quit() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    quit_ = true;
  }
  wake_.notify_all();
}

}  // namespace vesksdk
