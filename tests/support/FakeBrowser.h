// Browser, frame and query-callback doubles for bridge tests.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "include/cef_browser.h"
#include "include/wrapper/cef_message_router.h"

namespace vesktest {

// One process message as FakeFrame saw it: its name and its arguments read as strings.
struct SentMessage {
  std::string name;
  std::vector<std::string> args;
};

class FakeFrame : public CefFrame {
 public:
  bool IsValid() override { return true; }
  bool IsMain() override { return true; }
  int64 GetIdentifier() override { return 1; }
  CefString GetURL() override { return "about:blank"; }
  CefRefPtr<CefBrowser> GetBrowser() override { return nullptr; }
  // Copies each sent message into messages, so tests can read back, in order, what was sent
  // through this frame.
  void SendProcessMessage(CefProcessId, CefRefPtr<CefProcessMessage> message) override {
    SentMessage sent{message->GetName().ToString(), {}};
    auto args = message->GetArgumentList();
    for (size_t i = 0; i < args->GetSize(); ++i) sent.args.push_back(args->GetString(i).ToString());
    messages.push_back(sent);
  }

  std::vector<SentMessage> messages;
  IMPLEMENT_REFCOUNTING(FakeFrame);
};

// One object plays browser and host: GetHost and GetBrowser return this, and the window handle
// doubles as identifier, so fakes for different windows count as different browsers.
class FakeBrowser : public CefBrowser, public CefBrowserHost {
 public:
  explicit FakeBrowser(cef_window_handle_t window) : window_(window), frame_(new FakeFrame()) {}

  CefRefPtr<CefBrowserHost> GetHost() override { return this; }
  int GetIdentifier() override { return static_cast<int>(window_); }
  bool IsSame(CefRefPtr<CefBrowser> that) override { return that.get() == static_cast<CefBrowser*>(this); }
  // Always the same frame, so messages from every call accumulate in one FakeFrame, also reachable
  // through frame().
  CefRefPtr<CefFrame> GetMainFrame() override { return frame_.get(); }
  CefRefPtr<CefBrowser> GetBrowser() override { return this; }
  cef_window_handle_t GetWindowHandle() override { return window_; }

  FakeFrame& frame() { return *frame_; }

 private:
  cef_window_handle_t window_;
  CefRefPtr<FakeFrame> frame_;
  IMPLEMENT_REFCOUNTING(FakeBrowser);
};

// Records every Success response, and every Failure code with its message, in arrival order for
// the test to inspect.
class FakeCallback : public CefMessageRouterBrowserSide::Callback {
 public:
  void Success(const CefString& response) override { successes.push_back(response.ToString()); }
  void Failure(int code, const CefString& message) override { failures.emplace_back(code, message.ToString()); }

  std::vector<std::string> successes;
  std::vector<std::pair<int, std::string>> failures;
  IMPLEMENT_REFCOUNTING(FakeCallback);
};

}  // namespace vesktest
