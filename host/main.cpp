// vesk-host: runs the SDK with the simulated engine, in one of two modes.
//
//   vesk-host --stdio [--verbose] [--files DIR]
//     One JSON object per line on stdin and stdout; see docs/host-protocol.md.
//   vesk-host --serve [--port N] [--bind ADDRESS] [--page DIR] [--open] [--dev] [--verbose] [--files DIR]
//     Serves a page folder and the SDK over HTTP and WebSocket; see docs/page-guide.md.
//
// DIR of --files (default: the working folder) holds the files that composition
// messages name.
#include <unistd.h>

#include <filesystem>
#include <iostream>
#include <string>

#include <CLI/CLI.hpp>
#include <glog/logging.h>

#include "Foundation/TaskQueue.h"
#include "HostSession.h"
#include "LineInbox.h"
#include "ProtocolChannel.h"
#include "ServeOptions.h"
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

// The folder of this executable: the SDK's scripts and the demo app are built beside it.
std::filesystem::path ExecutableFolder() {
  std::error_code error;
  const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
  return error ? std::filesystem::current_path() : self.parent_path();
}

}  // namespace

int main(int argc, char** argv) {
  CLI::App app{"vesk-host: the meeting-room SDK with the simulated engine"};
  bool stdio = false;
  bool serve = false;
  bool verbose = false;
  std::filesystem::path filesFolder = std::filesystem::current_path();
  veskhost::ServeOptions serveOptions;
  serveOptions.sdkFolder = ExecutableFolder();
  serveOptions.pageFolder = serveOptions.sdkFolder / "meeting-app";

  auto* stdioFlag = app.add_flag("--stdio", stdio, "speak the host protocol on stdin and stdout");
  auto* serveFlag = app.add_flag("--serve", serve, "serve pages over HTTP and one WebSocket");
  stdioFlag->excludes(serveFlag);
  app.add_flag("--verbose", verbose, "log at INFO level too");
  app.add_option("--files", filesFolder, "--stdio: folder of the files that composition operations name; --serve: the working folder");
  app.add_option("--port", serveOptions.port, "port to listen on (0: a free one, printed)")
      ->capture_default_str()
      ->needs(serveFlag);
  app.add_option("--bind", serveOptions.bind, "address to listen on")->capture_default_str()->needs(serveFlag);
  app.add_option("--page", serveOptions.pageFolder, "folder of the app to serve (default: the demo app)")
      ->check(CLI::ExistingDirectory)
      ->needs(serveFlag);
  app.add_flag("--open", serveOptions.open, "start the browser on the URL")->needs(serveFlag);
  app.add_flag("--dev", serveOptions.dev, "accept the simulator panel's operations")->needs(serveFlag);
  CLI11_PARSE(app, argc, argv);

  FLAGS_logtostderr = true;
  FLAGS_minloglevel = verbose ? google::GLOG_INFO : google::GLOG_WARNING;
  google::InitGoogleLogging(argv[0]);
  if (stdio) return RunStdio(filesFolder);
  if (serve) {
    serveOptions.filesFolder = filesFolder;
    serveOptions.pageFolder = std::filesystem::absolute(serveOptions.pageFolder);
    return veskhost::RunServe(serveOptions);
  }
  std::cerr << app.help();
  return 2;
}
