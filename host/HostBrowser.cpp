#include "HostBrowser.h"

namespace veskhost {

int64 HostFrame::GetIdentifier() { return browser_->GetIdentifier(); }

CefString HostFrame::GetURL() { return "vesk://browser/" + std::to_string(browser_->GetIdentifier()); }

CefRefPtr<CefBrowser> HostFrame::GetBrowser() { return browser_; }

void HostFrame::SendProcessMessage(CefProcessId target, CefRefPtr<CefProcessMessage> message) {
  // Only non-null messages bound for the renderer reach the sink.
  if (target == PID_RENDERER && message) sink_(browser_->GetIdentifier(), message);
}

}  // namespace veskhost
