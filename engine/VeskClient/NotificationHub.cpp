/*
 * Keeps, per object name, the owner, its event names and an emitter. Notifications are delivered
 * on the queue of the thread that last called BindToCurrentThread. Notify checks the name and
 * event under the lock, then posts a task that looks the emitter up again when it runs. Until a
 * thread is bound, Post drops tasks while Notify still returns true.
 */
#include "NotificationHub.h"

#include <glog/logging.h>

namespace vesksim {

NotificationHub& NotificationHub::Instance() {
  static NotificationHub* hub = new NotificationHub();  // lives as long as the process
  return *hub;
}

void NotificationHub::BindToCurrentThread() {
  std::lock_guard<std::mutex> lock(mutex_);
  queue_ = vesksdk::TaskQueue::ForCurrentThread();
}

void NotificationHub::Post(std::function<void()> task) {
  std::shared_ptr<vesksdk::TaskQueue> queue;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    // The queue pointer is copied under the lock and posted to outside it, so mutex_ is not held
    // while the queue takes the task.
    queue = queue_;
  }
  if (queue) queue->Post(std::move(task));
}

void NotificationHub::Add(const std::string& object, const void* owner, std::set<std::string> events,
                          Emitter emitter) {
  std::lock_guard<std::mutex> lock(mutex_);
  objects_[object] = Entry{owner, std::move(events), std::move(emitter)};
}

void NotificationHub::Remove(const std::string& object, const void* owner) {
  std::lock_guard<std::mutex> lock(mutex_);
  auto it = objects_.find(object);
  // The owner check stops an older object, removed after a newer one took its name, from dropping
  // the newer entry.
  if (it != objects_.end() && it->second.owner == owner) objects_.erase(it);
}

bool NotificationHub::Notify(const std::string& object, const std::string& event, const rapidjson::Value& args,
                             std::string& error) {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    auto it = objects_.find(object);
    if (it == objects_.end()) {
      error = "unknown object: " + object;
      return false;
    }
    if (!it->second.events.count(event)) {
      error = "unknown event: " + object + "." + event;
      return false;
    }
  }
  auto copied = std::make_shared<rapidjson::Document>();
  // The caller's args may be gone when the task runs, so they are copied into a shared document
  // that the task keeps alive.
  copied->CopyFrom(args, copied->GetAllocator());
  Post([this, object, event, copied] {
    Emitter emitter;
    {
      std::lock_guard<std::mutex> lock(mutex_);
      auto it = objects_.find(object);
      if (it == objects_.end()) return;  // the object went away meanwhile
      emitter = it->second.emitter;
    }
    // The emitter runs without the lock, so it can call back into the hub without blocking on
    // mutex_. If another object took the name meanwhile, that object's emitter receives the event.
    emitter(event, *copied);
  });
  return true;
}

std::map<std::string, std::set<std::string>> NotificationHub::Catalogue() const {
  std::lock_guard<std::mutex> lock(mutex_);
  std::map<std::string, std::set<std::string>> catalogue;
  for (const auto& [name, entry] : objects_) catalogue[name] = entry.events;
  return catalogue;
}

}  // namespace vesksim
