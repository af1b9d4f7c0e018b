/*
 * Bookkeeping for page function registration. Every function registered through this base is
 * recorded as a pair of service and function names, and the destructor removes each recorded pair
 * from the router.
 */
#include "Vesk4CEFSDK/ServiceHandler.h"

#include "Vesk4CEFSDK/J2NCenterHandler.h"
#include "Vesk4CEFSDK/N2JCallbackHandler.h"

ServiceHandler::~ServiceHandler() {
  J2NCenterHandler* router = J2NCenterHandler::Instance();
  for (const auto& [service, function] : registeredFunctions_) router->Unregister(service.c_str(), function.c_str());
}

void ServiceHandler::RegisterFunction(const char* service, const char* function, HandlerFunction fn,
                                      uint32_t minParams) {
  J2NCenterHandler::Instance()->Register(service, function, std::move(fn), minParams);
  // A set, so registering the same pair twice leaves one record and one removal.
  registeredFunctions_.emplace(service, function);
}

void ServiceHandler::RegisterPageEventFunctions(const char* service,
                                                std::optional<uint32_t> unregisterEventMinParams) {
  N2JCallbackHandler* events = N2JCallbackHandler::Instance();
  // Bound to the process-wide page-event registry rather than to this handler, so these calls
  // never reach the derived object.
  RegisterMember(service, "registerEvent", events, &N2JCallbackHandler::RegisterEvent, 1);
  if (unregisterEventMinParams) {
    RegisterMember(service, "unregisterEvent", events, &N2JCallbackHandler::UnregisterEvent,
                   *unregisterEventMinParams);
  }
}
