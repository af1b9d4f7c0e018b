/*
 * Runs the host binary as a child process whose stdin and stdout are pipes and whose stderr goes
 * to a temporary file, then trades newline-terminated text lines with it. Send writes one line;
 * ReadLine splits what comes back into lines, keeping partial input in pending_ between calls.
 * SyncAndCollect depends on the host answering sync only after the lines it wrote earlier.
 * CloseAndWait ends input and reaps the child, after which StandardError sees the whole log; the
 * destructor kills a child still running and deletes the file. ParseLine and QueryLine build and
 * read protocol lines.
 */
#include "host/HostProcess.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

namespace vesktest {

// The in pipe carries the parent's writes to the child's stdin; the out pipe carries the child's
// stdout back.
HostProcess::HostProcess() {
  int in[2];
  int out[2];
  if (pipe(in) != 0 || pipe(out) != 0) throw std::runtime_error("pipe");
  // mkstemp rewrites the XXXXXX in place, so path then holds the real file name, kept for
  // StandardError and unlink.
  char path[] = "/tmp/vesk-host-stderr-XXXXXX";
  int errFd = mkstemp(path);
  stderrPath_ = path;
  pid_ = fork();
  if (pid_ == 0) {
    dup2(in[0], STDIN_FILENO);
    dup2(out[1], STDOUT_FILENO);
    dup2(errFd, STDERR_FILENO);
    // The child closes its copy of the write end so that its stdin reaches end of file once the
    // parent closes toChild_ in CloseAndWait.
    close(in[1]);
    close(out[0]);
    execl(VESK_HOST_PATH, VESK_HOST_PATH, "--stdio", "--verbose", static_cast<char*>(nullptr));
    // Reached only when execl fails; CloseAndWait then reports 127.
    _exit(127);
  }
  close(errFd);
  // Without closing out[1] here, read would never return 0 after the child exits, because the
  // parent would still hold a write end.
  close(in[0]);
  close(out[1]);
  toChild_ = in[1];
  fromChild_ = out[0];
  // With SIGPIPE ignored, writing to a host that has exited fails with an error, so Send throws
  // rather than the test process being killed.
  signal(SIGPIPE, SIG_IGN);
}

HostProcess::~HostProcess() {
  // pid_ is still positive only if CloseAndWait was not called.
  if (pid_ > 0) {
    kill(pid_, SIGKILL);
    waitpid(pid_, nullptr, 0);
  }
  if (toChild_ >= 0) close(toChild_);
  if (fromChild_ >= 0) close(fromChild_);
  unlink(stderrPath_.c_str());
}

void HostProcess::Send(const std::string& line) {
  std::string data = line + "\n";
  // A short write counts as failure, the same as an error.
  if (write(toChild_, data.data(), data.size()) != static_cast<ssize_t>(data.size())) {
    throw std::runtime_error("write to host");
  }
}

// A complete buffered line is returned first. Otherwise it polls for the remaining time and
// appends one read. Timeout, poll error, end of file and read error all give nullopt, and any
// partial text stays in pending_.
std::optional<std::string> HostProcess::ReadLine(std::chrono::milliseconds timeout) {
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  for (;;) {
    size_t newline = pending_.find('\n');
    if (newline != std::string::npos) {
      std::string line = pending_.substr(0, newline);
      pending_.erase(0, newline + 1);
      return line;
    }
    // The wait is recomputed on each pass, so several partial reads share one deadline: with 10 s
    // and 3 s spent, the next poll waits 7 s.
    auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0) return std::nullopt;
    pollfd fd{fromChild_, POLLIN, 0};
    if (poll(&fd, 1, static_cast<int>(left.count())) <= 0) return std::nullopt;
    char buffer[4096];
    ssize_t got = read(fromChild_, buffer, sizeof(buffer));
    if (got <= 0) return std::nullopt;
    pending_.append(buffer, static_cast<size_t>(got));
  }
}

std::vector<std::string> HostProcess::SyncAndCollect() {
  Send(R"({"op":"sync"})");
  std::vector<std::string> lines;
  // Each line gets ReadLine's default timeout; if one does not arrive, the loop ends and the throw
  // follows.
  while (auto line = ReadLine()) {
    if (*line == R"({"op":"synced"})") return lines;
    lines.push_back(*line);
  }
  throw std::runtime_error("host did not answer sync");
}

int HostProcess::CloseAndWait() {
  close(toChild_);
  toChild_ = -1;
  int status = 0;
  waitpid(pid_, &status, 0);
  pid_ = -1;
  // A signal becomes 128 plus its number, so SIGKILL (9) gives 137.
  return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

// The whole file is read on each call; while the child runs, the text may still be incomplete.
std::string HostProcess::StandardError() const {
  std::ifstream file(stderrPath_);
  std::stringstream text;
  text << file.rdbuf();
  return text.str();
}

rapidjson::Document ParseLine(const std::string& line) {
  rapidjson::Document document;
  // A parse error is left in the returned document for the caller to check.
  document.Parse(line.c_str());
  return document;
}

std::string QueryLine(int browser, long id, const std::string& request, bool persistent) {
  rapidjson::StringBuffer buffer;
  rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
  writer.StartObject();
  writer.Key("op");
  writer.String("query");
  writer.Key("browser");
  writer.Int(browser);
  writer.Key("id");
  writer.Int64(id);
  writer.Key("request");
  // The request is written as a JSON string, so its JSON text is escaped rather than embedded as
  // an object.
  writer.String(request.c_str());
  writer.Key("persistent");
  writer.Bool(persistent);
  writer.EndObject();
  return buffer.GetString();
}

}  // namespace vesktest
