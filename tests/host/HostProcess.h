// Runs vesk-host --stdio as a child process and talks to it line by line.
#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include <rapidjson/document.h>

namespace vesktest {

class HostProcess {
 public:
  HostProcess();
  ~HostProcess();
  HostProcess(const HostProcess&) = delete;
  HostProcess& operator=(const HostProcess&) = delete;

  void Send(const std::string& line);
  // The next output line, or nothing after `timeout`.
  std::optional<std::string> ReadLine(std::chrono::milliseconds timeout = std::chrono::seconds(10));
  // Sends {"op":"sync"} and returns every line before {"op":"synced"}.
  std::vector<std::string> SyncAndCollect();
  // Closes stdin and waits for the exit status.
  int CloseAndWait();
  // What the host wrote to stderr so far (read after CloseAndWait).
  std::string StandardError() const;

 private:
  int pid_ = -1;
  int toChild_ = -1;
  int fromChild_ = -1;
  std::string stderrPath_;
  std::string pending_;
};

rapidjson::Document ParseLine(const std::string& line);

// A query line for `request` (a JSON text).
std::string QueryLine(int browser, long id, const std::string& request, bool persistent = false);

}  // namespace vesktest
