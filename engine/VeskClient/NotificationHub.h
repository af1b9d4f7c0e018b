// Routes notifications that the control API asks for to the engine objects that emit
// them, on the thread that created the meeting group (the UI thread).
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>

#include <rapidjson/document.h>

#include "Foundation/TaskQueue.h"

namespace vesksim {

class NotificationHub {
 public:
  // Emits `event` with `args` (a JSON array); runs on the UI thread.
  using Emitter = std::function<void(const std::string& event, const rapidjson::Value& args)>;

  static NotificationHub& Instance();

  // The thread whose queue receives every notification.
  void BindToCurrentThread();
  // Runs `task` on the UI thread after the current call has returned.
  void Post(std::function<void()> task);

  // An engine object (`owner`) announces the events it can emit under its name; a later
  // object of the same name takes the name over.
  void Add(const std::string& object, const void* owner, std::set<std::string> events, Emitter emitter);
  // Drops the name only while `owner` still holds it.
  void Remove(const std::string& object, const void* owner);

  // Queues the notification; false (with `error` set) when the object or event is unknown.
  bool Notify(const std::string& object, const std::string& event, const rapidjson::Value& args,
              std::string& error);

  // Objects and their events, for the control API's listing.
  std::map<std::string, std::set<std::string>> Catalogue() const;

 private:
  struct Entry {
    const void* owner;
    std::set<std::string> events;
    Emitter emitter;
  };

  mutable std::mutex mutex_;
  std::shared_ptr<vesksdk::TaskQueue> queue_;
  std::map<std::string, Entry> objects_;
};

}  // namespace vesksim
