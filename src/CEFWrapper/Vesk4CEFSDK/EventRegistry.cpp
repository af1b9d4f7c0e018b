/*
 * Keeps page event callbacks by event name, window and query id, and delivers a JSON text to them.
 * Each window's callbacks sit behind a shared pointer: Deliver holds a reference while it walks
 * them, and every change goes through Writable, which copies the map first when such a reference
 * exists.
 */
#include "Vesk4CEFSDK/EventRegistry.h"

#include <charconv>
#include <utility>
#include <vector>

#include <glog/logging.h>

namespace vesksdk {

// A use count above one means a delivery holds a snapshot: during Deliver the window entry and
// deliverTo's argument give a count of 2, so the change lands on a fresh copy and the walk goes on
// over the old map.
EventRegistry::QueryMap& EventRegistry::Writable(std::shared_ptr<QueryMap>& callbacks) {
  if (!callbacks) {
    callbacks = std::make_shared<QueryMap>();
  } else if (callbacks.use_count() > 1) {
    callbacks = std::make_shared<QueryMap>(*callbacks);
  }
  return *callbacks;
}

void EventRegistry::Add(const std::string& name, uint32_t window, int64_t queryId, Callback callback) {
  // operator[] creates the event and window entries on first use.
  Writable(events_[name][window]).emplace(queryId, std::move(callback));
}

void EventRegistry::EraseEvent(const std::string& name) { events_.erase(name); }

void EventRegistry::EraseWindow(const std::string& name, uint32_t window) {
  auto event = events_.find(name);
  if (event != events_.end()) event->second.erase(window);
}

void EventRegistry::EmptyWindow(const std::string& name, uint32_t window) {
  auto event = events_.find(name);
  if (event == events_.end()) return;
  auto entry = event->second.find(window);
  if (entry != event->second.end()) Writable(entry->second).clear();
}

void EventRegistry::EraseQuery(const std::string& name, uint32_t window, int64_t queryId) {
  auto event = events_.find(name);
  if (event == events_.end()) return;
  auto entry = event->second.find(window);
  if (entry != event->second.end()) Writable(entry->second).erase(queryId);
}

namespace {

void AppendNumber(std::string& text, int64_t number) {
  // Twenty-four chars hold any int64_t, whose longest form, with the sign, is 20 chars.
  char digits[24];
  text.append(digits, std::to_chars(digits, digits + sizeof digits, number).ptr);
}

}  // namespace

size_t EventRegistry::Deliver(const std::string& name, uint32_t window, const CefString& json,
                              std::string* receivers) {
  auto event = events_.find(name);
  if (event == events_.end()) return 0;

  // A callback may register or unregister while we deliver: each window's callbacks
  // are delivered from a snapshot (held here, copied by the change), and windows from
  // a snapshot of their handles.
  size_t delivered = 0;
  auto deliverTo = [&](uint32_t handle, std::shared_ptr<const QueryMap> snapshot) {
    if (!snapshot) return;
    for (const auto& [queryId, callback] : *snapshot) {
      if (!callback) continue;
      callback->Success(json);
      ++delivered;
      if (receivers) {
        // Each receiver adds "handle:queryId ", e.g. window 12 with queries 3 and 5 gives "12:3
        // 12:5 ".
        AppendNumber(*receivers, int64_t{handle});
        *receivers += ':';
        AppendNumber(*receivers, queryId);
        *receivers += ' ';
      }
    }
  };

  if (window != 0) {
    auto entry = event->second.find(window);
    if (entry != event->second.end()) deliverTo(window, entry->second);
    return delivered;
  }
  // Handles are copied first because a callback may erase windows or the whole event, which would
  // break a live iterator; each handle is looked up again, and a vanished event ends the loop.
  std::vector<uint32_t> windows;
  windows.reserve(event->second.size());
  for (const auto& entry : event->second) windows.push_back(entry.first);
  for (uint32_t handle : windows) {
    auto current = events_.find(name);
    if (current == events_.end()) break;
    auto entry = current->second.find(handle);
    if (entry == current->second.end()) continue;
    deliverTo(handle, entry->second);
  }
  return delivered;
}

void EventRegistry::ClearWindow(uint32_t window) {
  for (auto& [name, windows] : events_) {
    auto entry = windows.find(window);
    if (entry == windows.end()) continue;
    LOG(INFO) << "clear event:" << name << ", size:" << (entry->second ? entry->second->size() : 0);
    // Erasing drops only the registry's reference, so a delivery in progress keeps its own
    // snapshot.
    windows.erase(entry);
  }
}

size_t EventRegistry::CountFor(const std::string& name, uint32_t window) const {
  auto event = events_.find(name);
  if (event == events_.end()) return 0;
  auto entry = event->second.find(window);
  return entry == event->second.end() || !entry->second ? 0 : entry->second->size();
}

}  // namespace vesksdk
