// Base of every page service handler: its constructor is its function table.
//
// A derived constructor registers each page function with the router, in table order;
// this base records them and, as the very last act of destruction, takes them out
// again, so a destroyed handler's functions are unknown to the router.
#pragma once

#include <cstdint>
#include <set>
#include <string>
#include <utility>

#include "Vesk4CEFSDK/HandlerFunction.h"

class ServiceHandler {
 public:
  ServiceHandler(const ServiceHandler&) = delete;
  ServiceHandler& operator=(const ServiceHandler&) = delete;

 protected:
  using Member7 = void(const CefRefPtr<CefListValue>&, const CefRefPtr<CefBrowser>&, const CefRefPtr<CefFrame>&,
                       int64, bool, const CefRefPtr<CefMessageRouterBrowserSide::Callback>&,
                       const CefRefPtr<CefValue>&);

  ServiceHandler() = default;
  ~ServiceHandler();

  void RegisterFunction(const char* service, const char* function, HandlerFunction fn, uint32_t minParams);

  // Binds a member of `self` (the derived handler or another long-lived object).
  template <class T>
  void RegisterMember(const char* service, const char* function, T* self, Member7 T::*member,
                      uint32_t minParams) {
    RegisterFunction(
        service, function,
        [self, member](const CefRefPtr<CefListValue>& params, const CefRefPtr<CefBrowser>& browser,
                       const CefRefPtr<CefFrame>& frame, int64 queryId, bool persistent,
                       const CefRefPtr<CefMessageRouterBrowserSide::Callback>& callback,
                       const CefRefPtr<CefValue>& result) {
          (self->*member)(params, browser, frame, queryId, persistent, callback, result);
        },
        minParams);
  }

  // "registerEvent" (minimum 1) and, when `unregisterMin` is given, "unregisterEvent"
  // bound to the page-event registry.
  void RegisterPageEventFunctions(const char* service, int unregisterMin);

 private:
  std::set<std::pair<std::string, std::string>> registeredFunctions_;
};

// Minimum count meaning "this service has no unregisterEvent".
constexpr int kNoUnregisterEvent = -1;
