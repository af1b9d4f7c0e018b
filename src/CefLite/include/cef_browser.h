// A browser and its host; implemented by the host application.
#pragma once

#include "include/cef_frame.h"
#include "include/internal/cef_export.h"

// Declared ahead because GetHost returns it before its class is defined.
class CefBrowserHost;

// Virtual base, so an object implementing both interfaces holds a single CefBaseRefCounted to
// count.
class CEF_EXPORT CefBrowser : public virtual CefBaseRefCounted {
 public:
  virtual CefRefPtr<CefBrowserHost> GetHost() = 0;
  virtual int GetIdentifier() = 0;
  virtual bool IsSame(CefRefPtr<CefBrowser> that) = 0;
  virtual CefRefPtr<CefFrame> GetMainFrame() = 0;
};

class CEF_EXPORT CefBrowserHost : public virtual CefBaseRefCounted {
 public:
  virtual CefRefPtr<CefBrowser> GetBrowser() = 0;
  virtual cef_window_handle_t GetWindowHandle() = 0;
};
