// `vesk-host --serve`: the SDK with the simulated engine behind an HTTP and WebSocket
// server, so that pages run in an ordinary browser.
#include <spawn.h>

#include <iostream>

#include <glog/logging.h>

#include "Foundation/TaskQueue.h"
#include "PageHub.h"
#include "ServeOptions.h"
#include "WebServer.h"
#include "include/cef_lite_host.h"
#include "vesk/Vesk4CEFSDK.h"

extern char** environ;

namespace veskhost {
namespace {

// The address a browser on this machine uses for the bound one.
std::string UrlHost(const std::string& bind) {
  if (bind == "0.0.0.0") return "127.0.0.1";
  if (bind == "::") return "[::1]";
  return bind.find(':') != std::string::npos ? "[" + bind + "]" : bind;
}

// Starts the user's browser on `url` (the desktop's choice through xdg-open, else
// chromium); the host does not wait for it.
void OpenBrowser(const std::string& url) {
  for (std::string program : {"xdg-open", "chromium"}) {
    pid_t pid = 0;
    char* argv[] = {program.data(), const_cast<char*>(url.c_str()), nullptr};
    if (posix_spawnp(&pid, program.c_str(), nullptr, nullptr, argv, environ) == 0) return;
  }
  LOG(WARNING) << "--open: found neither xdg-open nor chromium; open the URL yourself";
}

}  // namespace

int RunServe(const ServeOptions& options) {
  auto ui = vesksdk::TaskQueue::ForCurrentThread();
  cef_lite::BindCurrentThreadAsUI();
  if (!LoadJSSDK() || !InitializVeskSDK("vesk-host", "serve")) {
    LOG(ERROR) << "the SDK did not start";
    return 1;
  }
  int exitCode = 0;
  std::error_code error;
  std::filesystem::current_path(options.filesFolder, error);  // relative file names in page calls
  if (error) LOG(WARNING) << "--files " << options.filesFolder << ": " << error.message();
  {
    PageHub hub(*GetBrowserVideoWndMgr(), options.dev);
    const std::string token = MakeSessionToken();
    WebServer::Handlers handlers{
        [&hub](WebServer::ConnectionId id, std::shared_ptr<PageLink> link) { hub.Opened(id, std::move(link)); },
        [&hub](WebServer::ConnectionId id, std::string text) { hub.Text(id, text); },
        [&hub](WebServer::ConnectionId id) { hub.FrameDelivered(id); },
        [&hub](WebServer::ConnectionId id) { hub.Closed(id); }};
    WebServer server(ui, StaticFiles(options.pageFolder, options.sdkFolder), token, std::move(handlers));
    server.OnSignal([ui] { ui->Quit(); });
    const uint16_t port = server.Start(options.bind, options.port);
    if (port == 0) {
      exitCode = 1;
    } else {
      const std::string url = "http://" + UrlHost(options.bind) + ":" + std::to_string(port) + "/?token=" + token;
      std::cout << "vesk-host: serving " << options.pageFolder.string() << " at " << url << std::endl;
      if (options.open) OpenBrowser(url);
      ui->Run();
      LOG(INFO) << "vesk-host: stopping";
    }
    server.Stop();
    ui->RunUntilIdle();  // what the connections reported before they ended
    hub.CloseAll();
    ui->RunUntilIdle();
  }
  UninitializVeskSDK();
  return exitCode;
}

}  // namespace veskhost
