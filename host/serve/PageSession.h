// One page connected over its WebSocket: a browser of the host, with its own number,
// window handle and composition window. Turns the page's messages into SDK calls and
// the SDK's answers, events and render-process messages into messages to the page;
// streams what its composition window paints.
//
// Messages from the page (JSON objects; docs/page-guide.md):
//   {"op":"query","id":N,"request":S,"persistent":B}   a cefQuery
//   {"op":"cancel","id":N}                             a cefQueryCancel
//   {"op":"viewport","width":W,"height":H}             the viewport in device pixels
//   {"op":"divRect","div":D,"rect":[l,t,w,h]}          where a div lies, device pixels
//   {"op":"engine",...}, {"op":"stats"}                the simulator panel (--dev only)
// A malformed message is answered {"op":"error","message":S}; nothing else happens.
//
// Closing the page (destruction) is the browser closing: its persistent queries are
// cancelled, its registrations dropped as by the Window service's "willClose", and its
// composition window removed.
//
// Threads: the UI thread only.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include <rapidjson/document.h>

#include "CompositionWindowHost.h"
#include "FrameStreamer.h"
#include "HostBrowser.h"
#include "PageLink.h"
#include "QueryCallback.h"

namespace vesksdk {
class IRenderWndMgr;
}

namespace veskhost {

// Counts the query callbacks that are alive (held by the page or by the SDK's event
// registries), so that a closed page can be shown to have left none behind.
struct CallbackCount {
  int live = 0;
};

class PageSession {
 public:
  // Answers a simulator operation with one message, or an error when it is refused.
  using DevOperation = std::function<std::string(const rapidjson::Value& message)>;

  PageSession(int browser, std::shared_ptr<PageLink> link, vesksdk::IRenderWndMgr& windows,
              std::shared_ptr<CallbackCount> allCallbacks, DevOperation devOperation);
  ~PageSession();
  PageSession(const PageSession&) = delete;
  PageSession& operator=(const PageSession&) = delete;

  void HandleText(const std::string& text);
  // The last frame sent reached the socket.
  void FrameDelivered();

  int Browser() const { return browser_->GetIdentifier(); }
  const std::string& WindowName() const { return windowName_; }
  int LiveCallbacks() const { return callbacks_->live; }
  size_t OpenQueries() const { return openQueries_.size(); }

 private:
  using Handler = void (PageSession::*)(const rapidjson::Value& message);

  void Query(const rapidjson::Value& message);
  void Cancel(const rapidjson::Value& message);
  void Viewport(const rapidjson::Value& message);
  void DivRect(const rapidjson::Value& message);
  void Dev(const rapidjson::Value& message);

  void Send(const std::string& line);
  void SendError(const std::string& text);
  void SendProcessMessage(CefRefPtr<CefProcessMessage> message);
  CefRefPtr<QueryCallback> NewCallback(int64_t id);
  void CreateWindow(int32_t width, int32_t height);
  // A transparent page of the window's size: the browser composes the page itself.
  void FeedEmptyPage(int32_t width, int32_t height);
  void CloseBrowser();

  std::shared_ptr<PageLink> link_;
  vesksdk::IRenderWndMgr& windows_;
  std::shared_ptr<CallbackCount> callbacks_;
  std::shared_ptr<CallbackCount> allCallbacks_;
  DevOperation devOperation_;
  CefRefPtr<HostBrowser> browser_;
  const std::string windowName_;
  std::map<int64_t, CefRefPtr<QueryCallback>> openQueries_;  // persistent queries
  std::shared_ptr<CompositionWindowHost> window_;
  std::shared_ptr<FrameStreamer> streamer_;  // while the window exists
  static const std::map<std::string, Handler> kHandlers;
};

}  // namespace veskhost
