#include "ProtocolChannel.h"

#include <unistd.h>

#include <cstdio>
#include <iostream>

namespace veskhost {

ProtocolChannel::ProtocolChannel() {
  std::fflush(stdout);
  protocolFd_ = dup(STDOUT_FILENO);
  dup2(STDERR_FILENO, STDOUT_FILENO);
}

ProtocolChannel::~ProtocolChannel() {
  if (reader_.joinable()) reader_.detach();  // blocked in read(); the process is ending
  if (protocolFd_ >= 0) close(protocolFd_);
}

void ProtocolChannel::Send(const std::string& line) {
  std::lock_guard<std::mutex> lock(writeMutex_);
  std::string out = line + "\n";
  const char* data = out.data();
  size_t left = out.size();
  while (left > 0) {
    ssize_t written = write(protocolFd_, data, left);
    if (written <= 0) return;  // the reader went away; nothing more to say
    data += written;
    left -= static_cast<size_t>(written);
  }
}

void ProtocolChannel::StartReading(std::function<void(std::string)> onLine, std::function<void()> onEnd) {
  reader_ = std::thread([onLine = std::move(onLine), onEnd = std::move(onEnd)] {
    std::string line;
    while (std::getline(std::cin, line)) {
      if (!line.empty()) onLine(std::move(line));
    }
    onEnd();
  });
}

}  // namespace veskhost
