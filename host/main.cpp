// vesk-host: runs the SDK with the simulated engine and speaks the host protocol.
//
//   vesk-host --stdio [--verbose] [--files DIR]
//
// DIR (default: the working folder) holds the files that composition messages name.
// One JSON object per line on stdin and stdout; see docs/host-protocol.md.
#include <cstring>
#include <filesystem>
#include <iostream>
#include <string>

#include <glog/logging.h>

#include "Foundation/TaskQueue.h"
#include "HostSession.h"
#include "LineInbox.h"
#include "ProtocolChannel.h"
#include "include/cef_lite_host.h"

// fontconfig keeps its caches until the process ends by design; under LeakSanitizer
// builds that fixed allocation is not a leak of ours.
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig.so\n"; }

namespace {

int RunStdio(const std::filesystem::path& filesFolder) {
  auto ui = vesksdk::TaskQueue::ForCurrentThread();
  cef_lite::BindCurrentThreadAsUI();
  veskhost::ProtocolChannel channel;
  veskhost::HostSession session([&channel](const std::string& line) { channel.Send(line); }, filesFolder);
  veskhost::LineInbox inbox(
      ui, [&session](const std::string& line) { return session.HandleLine(line); }, [&ui] { ui->Quit(); });
  channel.StartReading([&inbox](std::string line) { inbox.Push(std::move(line)); }, [&inbox] { inbox.Close(); });
  ui->Run();
  channel.StopReading();  // the reader reaches the inbox, which goes first
  session.Finish();
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  bool stdio = false;
  bool verbose = false;
  std::filesystem::path filesFolder = std::filesystem::current_path();
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--files") == 0 && i + 1 < argc) filesFolder = argv[++i];
    if (std::strcmp(argv[i], "--stdio") == 0) stdio = true;
    if (std::strcmp(argv[i], "--verbose") == 0) verbose = true;
  }
  FLAGS_logtostderr = true;
  FLAGS_minloglevel = verbose ? google::GLOG_INFO : google::GLOG_WARNING;
  google::InitGoogleLogging(argv[0]);
  if (!stdio) {
    std::cerr << "usage: vesk-host --stdio [--verbose] [--files DIR]\n";
    return 2;
  }
  return RunStdio(filesFolder);
}
