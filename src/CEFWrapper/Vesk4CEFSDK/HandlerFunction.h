// The signature of every page-callable handler member.
#pragma once

#include <functional>

#include "include/cef_browser.h"
#include "include/cef_values.h"
#include "include/wrapper/cef_message_router.h"

using HandlerFunction = std::function<void(CefRefPtr<CefListValue> params, CefRefPtr<CefBrowser> browser,
                                           CefRefPtr<CefFrame> frame, int64 queryId, bool persistent,
                                           CefRefPtr<CefMessageRouterBrowserSide::Callback> callback,
                                           CefRefPtr<CefValue> result)>;

// Declares or defines a page-callable member with the HandlerFunction signature:
//   PAGE_FUNCTION(GetVersion);                      // in the class
//   PAGE_FUNCTION(EndpointHandler::GetVersion) {...} // in the source
// Most members use only some of the seven parameters.
#define PAGE_FUNCTION(Name)                                                                     \
  void Name([[maybe_unused]] CefRefPtr<CefListValue> params,                                    \
            [[maybe_unused]] CefRefPtr<CefBrowser> browser, [[maybe_unused]] CefRefPtr<CefFrame> frame, \
            [[maybe_unused]] int64 queryId, [[maybe_unused]] bool persistent,                  \
            [[maybe_unused]] CefRefPtr<CefMessageRouterBrowserSide::Callback> callback,        \
            [[maybe_unused]] CefRefPtr<CefValue> result)
