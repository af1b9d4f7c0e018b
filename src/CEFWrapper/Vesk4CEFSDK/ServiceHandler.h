// Base of every page service handler: its constructor is its function table.
//
// A derived constructor registers each page function with the router, in table order;
// this base records them and, as the very last act of destruction, takes them out
// again, so a destroyed handler's functions are unknown to the router.
#pragma once

#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <utility>

#include "Vesk4CEFSDK/EngineForward.h"
#include "Vesk4CEFSDK/HandlerFunction.h"
#include "Vesk4CEFSDK/ResultWriter.h"

class ServiceHandler {
 public:
  ServiceHandler(const ServiceHandler&) = delete;
  ServiceHandler& operator=(const ServiceHandler&) = delete;

 protected:
  // A handler member with the HandlerFunction signature.
  using PageMember = void(const CefRefPtr<CefListValue>&, const CefRefPtr<CefBrowser>&, const CefRefPtr<CefFrame>&,
                          int64, bool, const CefRefPtr<CefMessageRouterBrowserSide::Callback>&,
                          const CefRefPtr<CefValue>&);

  ServiceHandler() = default;
  ~ServiceHandler();

  void RegisterFunction(const char* service, const char* function, HandlerFunction fn, uint32_t minParams);

  // Binds a member of `self` (the derived handler or another long-lived object).
  template <class T>
  void RegisterMember(const char* service, const char* function, T* self, PageMember T::*member,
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

  // One of the answer kinds of ResultWriter.h.
  using ForwardAnswer = void (*)(const CefRefPtr<CefValue>& result, bool succeeded);

  // A plain forward to `Operation` on `engine`, its flag answered as `answer`; see
  // EngineForward.h for when to use it. `engine` must outlive this handler.
  template <auto Operation, class Engine>
  void RegisterForward(const char* service, const char* function, Engine* engine, uint32_t minParams,
                       ForwardAnswer answer = vesksdk::AnswerFlag) {
    RegisterFunction(
        service, function,
        [engine, answer](const CefRefPtr<CefListValue>& params, const CefRefPtr<CefBrowser>&,
                         const CefRefPtr<CefFrame>&, int64, bool,
                         const CefRefPtr<CefMessageRouterBrowserSide::Callback>&, const CefRefPtr<CefValue>& result) {
          answer(result, vesksdk::ForwardParams(*engine, Operation, vesksdk::ParamReader(params)));
        },
        minParams);
  }

  // "registerEvent" (minimum 1) and, when `unregisterEventMinParams` is given,
  // "unregisterEvent" bound to the page-event registry.
  void RegisterPageEventFunctions(const char* service, std::optional<uint32_t> unregisterEventMinParams);

 private:
  std::set<std::pair<std::string, std::string>> registeredFunctions_;
};

// For services that have no "unregisterEvent".
inline constexpr std::nullopt_t kNoUnregisterEvent = std::nullopt;
