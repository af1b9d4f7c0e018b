// The HTTP and WebSocket server of `vesk-host --serve` (Boost.Beast), on an I/O
// thread of its own.
//
// - GET and HEAD of static files (`StaticFiles`), with their MIME type and
//   "Cache-Control: no-store".
// - One WebSocket endpoint, `kSocketPath`, accepted only with the per-run token in the
//   query ("?token=...") and an Origin the server serves; anything else is refused with
//   403 and logged.
// - Every event of a connection is handed to the UI thread's task queue through
//   `Handlers`; nothing of the SDK runs on the I/O thread.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <thread>

#include "PageLink.h"
#include "StaticFiles.h"

namespace vesksdk {
class TaskQueue;
}

namespace veskhost {

class WebServer {
 public:
  using ConnectionId = uint64_t;
  // Called on the UI thread.
  struct Handlers {
    std::function<void(ConnectionId, std::shared_ptr<PageLink>)> opened;
    std::function<void(ConnectionId, std::string)> text;
    std::function<void(ConnectionId)> frameDelivered;
    std::function<void(ConnectionId)> closed;
  };

  static constexpr const char* kSocketPath = "/vesk/socket";
  // The largest message a page may send; a larger one closes its connection (1009).
  static constexpr size_t kMaxMessageBytes = 1 << 20;

  WebServer(std::shared_ptr<vesksdk::TaskQueue> ui, StaticFiles files, std::string token, Handlers handlers);
  ~WebServer();
  WebServer(const WebServer&) = delete;
  WebServer& operator=(const WebServer&) = delete;

  // Binds and starts the I/O thread; the port bound (the free one chosen for 0), or 0
  // after logging why it could not listen.
  uint16_t Start(const std::string& address, uint16_t port);
  // Closes the listener and every connection and joins the I/O thread. Handlers posted
  // before may still be queued on the UI thread.
  void Stop();
  // The I/O thread runs this on SIGINT or SIGTERM (set before Start).
  void OnSignal(std::function<void()> onSignal);

  struct Impl;

 private:
  std::unique_ptr<Impl> impl_;
  std::thread thread_;
};

// A random token of 32 hex digits from the system's random source.
std::string MakeSessionToken();

}  // namespace veskhost
