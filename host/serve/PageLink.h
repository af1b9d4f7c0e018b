// The UI thread's handle on one page's WebSocket. Thread-safe; after the connection
// or the server is gone its operations do nothing.
//
// Text messages are all delivered, in order. Frames are not queued: at most one waits
// behind the one being written, and a newer frame replaces it; the server reports
// each frame that reached the socket, so the sender can wait before encoding the next.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace veskhost {

class PageLink {
 public:
  virtual ~PageLink() = default;
  virtual void SendText(std::string text) = 0;
  virtual void SendFrame(std::vector<uint8_t> frame) = 0;
  // Ends the connection (a close handshake).
  virtual void Close() = 0;
};

}  // namespace veskhost
