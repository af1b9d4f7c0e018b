// The signature of every page-callable handler member.
#pragma once

#include <functional>

#include "include/cef_browser.h"
#include "include/cef_values.h"
#include "include/wrapper/cef_message_router.h"

// The parameters come by reference: the router holds them for the whole call, and
// copying a reference-counted pointer costs a locked instruction each way.
using HandlerFunction =
    std::function<void(const CefRefPtr<CefListValue>& params, const CefRefPtr<CefBrowser>& browser,
                       const CefRefPtr<CefFrame>& frame, int64 queryId, bool persistent,
                       const CefRefPtr<CefMessageRouterBrowserSide::Callback>& callback,
                       const CefRefPtr<CefValue>& result)>;

// Declares or defines a page-callable member with the HandlerFunction signature:
//   PAGE_FUNCTION(GetVersion);                      // in the class
//   PAGE_FUNCTION(EndpointHandler::GetVersion) {...} // in the source
// Most members use only some of the seven parameters.
#define PAGE_FUNCTION(Name)                                                                       \
  void Name([[maybe_unused]] const CefRefPtr<CefListValue>& params,                               \
            [[maybe_unused]] const CefRefPtr<CefBrowser>& browser,                                \
            [[maybe_unused]] const CefRefPtr<CefFrame>& frame, [[maybe_unused]] int64 queryId,    \
            [[maybe_unused]] bool persistent,                                                     \
            [[maybe_unused]] const CefRefPtr<CefMessageRouterBrowserSide::Callback>& callback,   \
            [[maybe_unused]] const CefRefPtr<CefValue>& result)
