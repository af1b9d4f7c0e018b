// One registry of page event callbacks: event name -> window -> query id -> callback.
//
// Delivery to a window walks a snapshot of that window's callbacks, so a callback that
// registers or unregisters during delivery does not disturb it. A window's callbacks
// are shared with the delivery that walks them and copied only when changed meanwhile
// (copy on write): delivering to many callbacks copies none of them. UI thread only;
// no lock.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>

#include "include/wrapper/cef_message_router.h"

namespace vesksdk {

class EventRegistry {
 public:
  using Callback = CefRefPtr<CefMessageRouterBrowserSide::Callback>;
  using QueryMap = std::map<int64_t, Callback>;
  using WindowMap = std::unordered_map<uint32_t, std::shared_ptr<QueryMap>>;

  // `tag` names the registry in log lines ("Event:" or "OvRoom.Event:").
  explicit EventRegistry(const char* tag) : tag_(tag) {}

  const char* tag() const { return tag_; }

  // Keeps an existing callback under the same query id.
  void Add(const std::string& name, uint32_t window, int64_t queryId, Callback callback);
  // Erases the event for every window.
  void EraseEvent(const std::string& name);
  // Erases the window's entry under the event.
  void EraseWindow(const std::string& name, uint32_t window);
  // Empties the window's callbacks under the event, keeping its entry.
  void EmptyWindow(const std::string& name, uint32_t window);
  void EraseQuery(const std::string& name, uint32_t window, int64_t queryId);
  bool HasEvent(const std::string& name) const { return events_.count(name) > 0; }

  // Delivers `json` to the callbacks of one window (0 = every window). Fills
  // `receivers` with "hwnd:queryid" items when given; returns how many received it.
  size_t Deliver(const std::string& name, uint32_t window, const CefString& json, std::string* receivers);

  // Drops every registration of the window; logs each event it clears.
  void ClearWindow(uint32_t window);

  // Callback count for a window under an event (tests and logs).
  size_t CountFor(const std::string& name, uint32_t window) const;

 private:
  // The window's callbacks, ready to change: a copy when a delivery still walks them.
  static QueryMap& Writable(std::shared_ptr<QueryMap>& callbacks);

  const char* tag_;
  std::unordered_map<std::string, WindowMap> events_;
};

}  // namespace vesksdk
