/*
 * Opens serial terminals and writes raw bytes to them. Open checks the path with stat, opens it
 * non-blocking, and then checks the open descriptor with fstat. It compares the device number with
 * the earlier check and confirms the descriptor is a tty before wrapping it. The SerialPort owns
 * the descriptor and closes it when destroyed. Write sets the line to raw 9600 8N1 on first use,
 * loops until every byte is taken (polling whenever the non-blocking descriptor is busy), and then
 * waits in tcdrain until the output has left.
 */
#include "SimSerialPort.h"

#include <fcntl.h>
#include <glob.h>
#include <poll.h>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace vesksim {
namespace {

const char* const kSystemPortPatterns[] = {"/dev/ttyS*", "/dev/ttyUSB*", "/dev/ttyACM*"};
// How long a write waits for a busy line to take more bytes before it gives up.
constexpr int kBusyLineTimeoutMs = 2000;

// Reads errno, so it must be called straight after the failing call and before anything else can
// change errno.
std::string SystemError(const std::string& path, const char* what) {
  return path + ": " + what + " (" + std::strerror(errno) + ")";
}

std::vector<std::string> Glob(const char* pattern) {
  std::vector<std::string> paths;
  glob_t found{};
  // A pattern that matches nothing and a glob error both give an empty list. globfree runs either
  // way on the zero-initialized struct.
  if (glob(pattern, 0, nullptr, &found) == 0) {
    for (size_t i = 0; i < found.gl_pathc; ++i) paths.emplace_back(found.gl_pathv[i]);
  }
  globfree(&found);
  return paths;
}

}  // namespace

std::unique_ptr<SerialPort> SerialPort::Open(const std::string& path, std::string& error) {
  // Checked before opening: opening some devices has effects of its own.
  struct stat before {};
  if (path.empty() || stat(path.c_str(), &before) != 0) {
    error = path.empty() ? "empty serial port path" : SystemError(path, "no such port");
    return nullptr;
  }
  if (!S_ISCHR(before.st_mode)) {
    error = path + ": not a character device";
    return nullptr;
  }
  // O_NONBLOCK keeps open and write from blocking. O_NOCTTY keeps the port from becoming this
  // process's controlling terminal.
  const int fd = open(path.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    error = SystemError(path, "cannot open");
    return nullptr;
  }
  // The path may have been replaced between the check and the open.
  struct stat opened {};
  termios settings{};
  // Comparing st_rdev with the earlier stat catches a path that now names a different device.
  if (fstat(fd, &opened) != 0 || !S_ISCHR(opened.st_mode) || opened.st_rdev != before.st_rdev) {
    error = path + ": changed while being opened";
  } else if (!isatty(fd) || tcgetattr(fd, &settings) != 0) {
    error = path + ": not a terminal";
  } else {
    return std::unique_ptr<SerialPort>(new SerialPort(path, fd));
  }
  close(fd);
  return nullptr;
}

std::vector<std::unique_ptr<SerialPort>> SerialPort::OpenSystemPorts() {
  std::vector<std::unique_ptr<SerialPort>> ports;
  for (const char* pattern : kSystemPortPatterns) {
    for (const std::string& path : Glob(pattern)) {
      std::string ignored;  // ports that do not open as terminals are simply not listed
      if (auto port = Open(path, ignored)) ports.push_back(std::move(port));
    }
  }
  return ports;
}

SerialPort::~SerialPort() { close(fd_); }

bool SerialPort::ConfigureLine() {
  termios settings{};
  if (tcgetattr(fd_, &settings) != 0) return false;
  cfmakeraw(&settings);
  // Clears parity, the second stop bit, the old character size and hardware flow control. It then
  // sets 8 data bits, ignores the modem control lines and enables the receiver.
  settings.c_cflag &= ~static_cast<tcflag_t>(PARENB | CSTOPB | CSIZE | CRTSCTS);
  settings.c_cflag |= CS8 | CLOCAL | CREAD;
  settings.c_iflag &= ~static_cast<tcflag_t>(IXON | IXOFF | IXANY);
  // With VMIN and VTIME both 0, reads return at once with whatever bytes have arrived.
  settings.c_cc[VMIN] = 0;
  settings.c_cc[VTIME] = 0;
  if (cfsetispeed(&settings, B9600) != 0 || cfsetospeed(&settings, B9600) != 0) return false;
  return tcsetattr(fd_, TCSANOW, &settings) == 0;
}

int32_t SerialPort::Write(const uint8_t* data, uint32_t length) {
  // Lengths above INT32_MAX are refused because the byte count is returned as int32_t.
  if ((!data && length > 0) || length > static_cast<uint32_t>(INT32_MAX)) return -1;
  if (!configured_) {
    // configured_ is set only after a successful setup, so a failed setup is tried again on the
    // next write.
    if (!ConfigureLine()) return -1;
    configured_ = true;
  }
  uint32_t written = 0;
  while (written < length) {
    const ssize_t count = write(fd_, data + written, length - written);
    if (count > 0) {
      written += static_cast<uint32_t>(count);
      continue;
    }
    if (count < 0 && errno == EINTR) continue;
    // A write that returns 0, or fails with EAGAIN or EWOULDBLOCK, falls through to poll.
    if (count < 0 && errno != EAGAIN && errno != EWOULDBLOCK) return -1;
    // The line is busy: wait until it takes more.
    pollfd ready{fd_, POLLOUT, 0};
    int polled;
    do {
      polled = poll(&ready, 1, kBusyLineTimeoutMs);
    } while (polled < 0 && errno == EINTR);
    // A timeout, a poll error or an error flag on the line returns -1, even when some bytes were
    // already written.
    if (polled <= 0 || (ready.revents & (POLLERR | POLLHUP | POLLNVAL)) != 0) return -1;
  }
  // Retried while it is interrupted by a signal; any other failure returns -1.
  while (tcdrain(fd_) != 0) {
    if (errno != EINTR) return -1;
  }
  return static_cast<int32_t>(written);
}

}  // namespace vesksim
