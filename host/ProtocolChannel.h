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

  // Starts reading stdin on a thread of its own; `onLine` gets every non-empty line,
  // `onEnd` runs once at end of input. Both run on the reader thread.
  void StartReading(std::function<void(std::string)> onLine, std::function<void()> onEnd);
  // Stops the reader and waits for it; neither callback runs afterwards. Call it before
  // anything the callbacks reach goes away (the destructor calls it too).
  void StopReading();

 private:
  void ReadLines(const std::function<void(std::string)>& onLine, const std::function<void()>& onEnd);

  int protocolFd_ = -1;
  std::mutex writeMutex_;
  std::thread reader_;
  int stopPipe_[2] = {-1, -1};  // a byte written to [1] stops the reader
};

}  // namespace veskhost
