// A serial terminal opened through termios, for the simulated engine's serial devices
// (VISCA camera control).
//
//   std::string error;
//   auto port = vesksim::SerialPort::Open("/dev/ttyUSB0", error);  // null: see `error`
//   if (port) port->Write(bytes, size);  // raw 9600 8N1, all bytes, then drained
//
// Only character devices that are terminals are accepted: anything else is refused
// before it is used. The port is put into raw 9600 8N1 (VISCA's default) on the first
// write, so merely listing ports never changes the settings of a console line.
//
// Threads: one thread at a time (the engine's UI thread).
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace vesksim {

class SerialPort {
 public:
  // Opens `path` non-blocking without making it the controlling terminal; null with
  // `error` set when it is not a character device, not a terminal or cannot be opened.
  static std::unique_ptr<SerialPort> Open(const std::string& path, std::string& error);
  // The system's serial ports (/dev/ttyS*, /dev/ttyUSB*, /dev/ttyACM*) that open as
  // terminals.
  static std::vector<std::unique_ptr<SerialPort>> OpenSystemPorts();

  ~SerialPort();
  SerialPort(const SerialPort&) = delete;
  SerialPort& operator=(const SerialPort&) = delete;

  const std::string& path() const { return path_; }

  // Writes every byte (waiting while the line is busy) and waits until they went
  // out; the count written, or -1 on failure.
  int32_t Write(const uint8_t* data, uint32_t length);

 private:
  SerialPort(std::string path, int fd) : path_(std::move(path)), fd_(fd) {}
  // Raw mode, 9600 baud, 8 data bits, no parity, 1 stop bit, no flow control.
  bool ConfigureLine();

  std::string path_;
  int fd_;
  bool configured_ = false;
};

}  // namespace vesksim
