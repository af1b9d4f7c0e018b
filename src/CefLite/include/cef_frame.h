// A frame of a browser; implemented by the host.
#pragma once

#include "include/cef_process_message.h"
#include "include/internal/cef_export.h"

// Declared ahead: cef_browser.h includes this header before defining CefBrowser, which GetBrowser
// names.
class CefBrowser;

// Virtual base, as for CefBrowser and CefBrowserHost.
class CEF_EXPORT CefFrame : public virtual CefBaseRefCounted {
 public:
  virtual bool IsValid() = 0;
  virtual bool IsMain() = 0;
  virtual int64 GetIdentifier() = 0;
  virtual CefString GetURL() = 0;
  virtual CefRefPtr<CefBrowser> GetBrowser() = 0;
  virtual void SendProcessMessage(CefProcessId target_process, CefRefPtr<CefProcessMessage> message) = 0;
};
