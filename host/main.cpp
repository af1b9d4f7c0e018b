// vesk-host: runs the SDK with the simulated engine and speaks the host protocol.
//
//   vesk-host --stdio [--verbose]
//
// One JSON object per line on stdin and stdout; see docs/host-protocol.md.
#include <cstring>
#include <iostream>
#include <string>

#include <glog/logging.h>

#include "Foundation/TaskQueue.h"
#include "HostSession.h"
#include "LineInbox.h"
#include "ProtocolChannel.h"
#include "include/cef_lite_host.h"

namespace {

int RunStdio() {
  auto ui = vesksdk::TaskQueue::ForCurrentThread();
  cef_lite::BindCurrentThreadAsUI();
  veskhost::ProtocolChannel channel;
  veskhost::HostSession session([&channel](const std::string& line) { channel.Send(line); });
  veskhost::LineInbox inbox(
      ui, [&session](const std::string& line) { return session.HandleLine(line); }, [&ui] { ui->Quit(); });
  channel.StartReading([&inbox](std::string line) { inbox.Push(std::move(line)); }, [&inbox] { inbox.Close(); });
  ui->Run();
  session.Finish();
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  bool stdio = false;
  bool verbose = false;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--stdio") == 0) stdio = true;
    if (std::strcmp(argv[i], "--verbose") == 0) verbose = true;
  }
  FLAGS_logtostderr = true;
  FLAGS_minloglevel = verbose ? google::GLOG_INFO : google::GLOG_WARNING;
  google::InitGoogleLogging(argv[0]);
  if (!stdio) {
    std::cerr << "usage: vesk-host --stdio [--verbose]\n";
    return 2;
  }
  return RunStdio();
}
