// The host protocol's transport over stdio: JSON lines in from stdin, out to the
// original stdout. Whatever the libraries print to stdout goes to stderr instead, so
// it can never break a protocol line.
#pragma once

#include <functional>
#include <mutex>
#include <string>
#include <thread>

namespace veskhost {

class ProtocolChannel {
 public:
  ProtocolChannel();
  ~ProtocolChannel();
  ProtocolChannel(const ProtocolChannel&) = delete;
  ProtocolChannel& operator=(const ProtocolChannel&) = delete;

  // Any thread: writes one line (a newline is added).
  void Send(const std::string& line);

  // Starts reading stdin on a thread of its own; `onLine` gets every line, `onEnd` runs
  // once at end of input. Both run on the reader thread.
  void StartReading(std::function<void(std::string)> onLine, std::function<void()> onEnd);

 private:
  int protocolFd_ = -1;
  std::mutex writeMutex_;
  std::thread reader_;
};

}  // namespace veskhost
