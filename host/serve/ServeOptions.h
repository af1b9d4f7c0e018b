// What `vesk-host --serve` is told on its command line.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

namespace veskhost {

struct ServeOptions {
  std::string bind = "127.0.0.1";
  uint16_t port = 8080;                // 0: a free port, printed
  std::filesystem::path pageFolder;    // the app served at "/" (absolute)
  std::filesystem::path sdkFolder;     // PryxVeskSDK.js and bridge.js, served under "/vesk/"
  std::filesystem::path filesFolder;   // the working folder: relative file names in page calls
  bool dev = false;                    // accepts the simulator's operations
  bool open = false;                   // starts a browser on the printed URL
};

// Runs the server until SIGINT or SIGTERM; the process's exit code.
int RunServe(const ServeOptions& options);

}  // namespace veskhost
