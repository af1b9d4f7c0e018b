// Collects the glog lines written while it lives, for assertions on log texts.
#pragma once

#include <mutex>
#include <string>
#include <vector>

#include <glog/logging.h>

namespace vesktest {

class LogCapture : public google::LogSink {
 public:
  LogCapture() { google::AddLogSink(this); }
  ~LogCapture() override { google::RemoveLogSink(this); }

  void send(google::LogSeverity severity, const char*, const char*, int, const google::LogMessageTime&,
            const char* message, size_t length) override {
    std::lock_guard<std::mutex> lock(mutex_);
    lines_.push_back({severity, std::string(message, length)});
  }

  // True when a line at `severity` (or any, when -1) contains `text`.
  bool Contains(const std::string& text, int severity = -1) const {
    std::lock_guard<std::mutex> lock(mutex_);
    for (const auto& line : lines_) {
      if ((severity < 0 || line.severity == severity) && line.text.find(text) != std::string::npos) return true;
    }
    return false;
  }

  std::string All() const {
    std::lock_guard<std::mutex> lock(mutex_);
    std::string all;
    for (const auto& line : lines_) all += line.text + "\n";
    return all;
  }

 private:
  struct Line {
    int severity;
    std::string text;
  };
  mutable std::mutex mutex_;
  std::vector<Line> lines_;
};

}  // namespace vesktest
