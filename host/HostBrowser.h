// The host's browsers: each has a number, a window handle (its number unless set
// otherwise) and one frame. Process messages sent to the render process are reported
// through the protocol.
#pragma once

#include <functional>
#include <string>

#include "include/cef_browser.h"

namespace veskhost {

// Reports a process message: (browser number, message).
using ProcessMessageSink = std::function<void(int browser, CefRefPtr<CefProcessMessage> message)>;

class HostBrowser;

class HostFrame : public CefFrame {
 public:
  HostFrame(HostBrowser* browser, ProcessMessageSink sink) : browser_(browser), sink_(std::move(sink)) {}

  bool IsValid() override { return true; }
  bool IsMain() override { return true; }
  int64 GetIdentifier() override;
  CefString GetURL() override;
  CefRefPtr<CefBrowser> GetBrowser() override;
  void SendProcessMessage(CefProcessId target, CefRefPtr<CefProcessMessage> message) override;

 private:
  HostBrowser* browser_;  // the browser owns this frame
  ProcessMessageSink sink_;
  IMPLEMENT_REFCOUNTING(HostFrame);
};

class HostBrowser : public CefBrowser, public CefBrowserHost {
 public:
  HostBrowser(int number, ProcessMessageSink sink)
      : number_(number), window_(static_cast<cef_window_handle_t>(number)), frame_(new HostFrame(this, std::move(sink))) {}

  void SetWindowHandle(cef_window_handle_t window) { window_ = window; }

  // CefBrowser
  CefRefPtr<CefBrowserHost> GetHost() override { return this; }
  int GetIdentifier() override { return number_; }
  bool IsSame(CefRefPtr<CefBrowser> that) override { return that.get() == static_cast<CefBrowser*>(this); }
  CefRefPtr<CefFrame> GetMainFrame() override { return frame_.get(); }
  // CefBrowserHost
  CefRefPtr<CefBrowser> GetBrowser() override { return this; }
  cef_window_handle_t GetWindowHandle() override { return window_; }

 private:
  int number_;
  cef_window_handle_t window_;
  CefRefPtr<HostFrame> frame_;
  IMPLEMENT_REFCOUNTING(HostBrowser);
};

}  // namespace veskhost
