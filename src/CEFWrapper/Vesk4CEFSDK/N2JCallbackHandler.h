// The event registries through which native code reaches pages.
//
// The page-event registry is filled by "registerEvent" of every service but
// "OvRoom4CEF.Event" and fired by service handlers; the room-event registry is filled
// by "OvRoom4CEF.Event" and fired by the host's exports and by pages ("fireEvent").
// A page receives {"CallbackData": payload} as the success text of its registration query.
//
// UI thread only: the registries have no lock.
#pragma once

#include <cstdint>
#include <string>

#include "Foundation/ThreadChecker.h"
#include "Vesk4CEFSDK/EventRegistry.h"
#include "Vesk4CEFSDK/HandlerFunction.h"

class N2JCallbackHandler {
 public:
  // The process-wide registries, created on first use and kept until the library unloads.
  static N2JCallbackHandler* Instance();

  // Page-event firing: true whenever a payload was present, received or not.
  bool FireEvent(const CefString& name, int data);
  bool FireEvent(const CefString& name, uint32_t data);
  bool FireEvent(const CefString& name, const char* data);  // null or "" fires nothing
  bool FireEvent(const CefString& name, CefRefPtr<CefDictionaryValue> data);
  bool FireEvent(const CefString& name, CefRefPtr<CefListValue> data);
  bool FireEvent(const CefString& name, bool data);

  // Room-event firing: true only when at least one callback received the event.
  // `windowHandle` 0 means every window.
  bool FireRoomEvent(const CefString& name, const CefString& data, uint32_t windowHandle);
  bool FireRoomEvent(const CefString& name, int data);
  bool FireRoomEvent(const CefString& name, uint32_t data);
  bool FireRoomEvent(const CefString& name, CefRefPtr<CefDictionaryValue> data, uint32_t windowHandle);
  bool FireRoomEvent(const CefString& name, CefRefPtr<CefListValue> data);
  bool FireRoomEvent(const CefString& name, bool data);

  // Drops every registration made from the browser's window, in both registries.
  bool ClearBrowserCallbackEvent(CefRefPtr<CefBrowser> browser);

  // Page functions, bound by the service handlers.
  PAGE_FUNCTION(RegisterEvent);
  PAGE_FUNCTION(UnregisterEvent);
  PAGE_FUNCTION(RegisterRoomEvent);
  PAGE_FUNCTION(UnregisterRoomEvent);
  PAGE_FUNCTION(WillClose);
  PAGE_FUNCTION(FireEventFromPage);

  const vesksdk::EventRegistry& pageEvents() const { return pageEvents_; }
  const vesksdk::EventRegistry& roomEvents() const { return roomEvents_; }

 private:
  N2JCallbackHandler() = default;

  bool FirePageValue(const CefString& name, CefRefPtr<CefValue> payload);
  bool FireRoomValue(const CefString& name, CefRefPtr<CefValue> payload, uint32_t windowHandle);
  void Register(vesksdk::EventRegistry& registry, CefRefPtr<CefListValue> params, CefRefPtr<CefBrowser> browser,
                int64 queryId, CefRefPtr<CefMessageRouterBrowserSide::Callback> callback,
                CefRefPtr<CefValue> result);

  vesksdk::EventRegistry pageEvents_{"Event:"};
  vesksdk::EventRegistry roomEvents_{"OvRoom.Event:"};
  vesksdk::ThreadChecker threadChecker_;
};

// The window handle that keys a browser's registrations (0 without a browser or host).
uint32_t BrowserWindowHandle(const CefRefPtr<CefBrowser>& browser);
