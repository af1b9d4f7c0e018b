#include "ProtocolChannel.h"

#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

namespace veskhost {
namespace {

constexpr size_t kReadChunk = 64 * 1024;

}  // namespace

ProtocolChannel::ProtocolChannel() {
  std::fflush(stdout);
  protocolFd_ = dup(STDOUT_FILENO);
  dup2(STDERR_FILENO, STDOUT_FILENO);
}

ProtocolChannel::~ProtocolChannel() {
  StopReading();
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
  if (pipe(stopPipe_) != 0) {
    stopPipe_[0] = stopPipe_[1] = -1;
    onEnd();  // without a way to stop the reader, no reader
    return;
  }
  reader_ = std::thread([this, onLine = std::move(onLine), onEnd = std::move(onEnd)] { ReadLines(onLine, onEnd); });
}

void ProtocolChannel::StopReading() {
  if (reader_.joinable()) {
    const char stop = 0;
    while (write(stopPipe_[1], &stop, 1) < 0 && errno == EINTR) {
    }
    reader_.join();
  }
  for (int& fd : stopPipe_) {
    if (fd >= 0) close(fd);
    fd = -1;
  }
}

// Waits for stdin or the stop pipe, so that stopping never waits for more input.
void ProtocolChannel::ReadLines(const std::function<void(std::string)>& onLine, const std::function<void()>& onEnd) {
  std::string pending;  // input after the last complete line
  std::string chunk(kReadChunk, '\0');
  pollfd watched[2] = {{STDIN_FILENO, POLLIN, 0}, {stopPipe_[0], POLLIN, 0}};
  for (;;) {
    if (poll(watched, 2, -1) < 0) {
      if (errno == EINTR) continue;
      break;
    }
    if (watched[1].revents != 0) return;  // stopped: there is no end of input to report
    const ssize_t count = read(STDIN_FILENO, chunk.data(), chunk.size());
    if (count < 0 && errno == EINTR) continue;
    if (count <= 0) break;
    size_t searchFrom = pending.size();  // earlier input holds no newline
    pending.append(chunk.data(), static_cast<size_t>(count));
    size_t lineStart = 0;
    for (size_t end; (end = pending.find('\n', searchFrom)) != std::string::npos; lineStart = searchFrom = end + 1) {
      if (end > lineStart) onLine(pending.substr(lineStart, end - lineStart));
    }
    pending.erase(0, lineStart);
  }
  if (!pending.empty()) onLine(std::move(pending));
  onEnd();
}

}  // namespace veskhost
