// The pages connected to the server, one `PageSession` (one browser) per WebSocket
// connection; browser numbers count from 1 and are never reused. With `dev` it also
// answers the simulator panel's operations: "engine" (the simulated engine's control
// API) and "stats" (what the host and the SDK's registries hold for each page).
//
// Threads: the UI thread only.
#pragma once

#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <string>

#include <rapidjson/document.h>

#include "PageLink.h"
#include "PageSession.h"

namespace vesksdk {
class IRenderWndMgr;
}

namespace veskhost {

class PageHub {
 public:
  using ConnectionId = uint64_t;

  PageHub(vesksdk::IRenderWndMgr& windows, bool dev);
  ~PageHub();

  void Opened(ConnectionId connection, std::shared_ptr<PageLink> link);
  void Text(ConnectionId connection, const std::string& text);
  void FrameDelivered(ConnectionId connection);
  void Closed(ConnectionId connection);
  // Closes every page; pages that connect later are closed at once.
  void CloseAll();

 private:
  std::string DevOperation(const rapidjson::Value& message);
  std::string Stats();

  vesksdk::IRenderWndMgr& windows_;
  const bool dev_;
  bool closing_ = false;
  int nextBrowser_ = 1;
  std::shared_ptr<CallbackCount> allCallbacks_;
  std::map<ConnectionId, std::unique_ptr<PageSession>> pages_;
  std::deque<std::string> closedWindows_;  // the latest ones, for "stats"
};

}  // namespace veskhost
