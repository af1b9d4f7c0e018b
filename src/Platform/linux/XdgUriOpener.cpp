/*
 * Starts xdg-open on a URI with posix_spawnp, which searches PATH, and reports only whether the
 * process started, not whether the URI opened. UriOpener hands out the opener set for testing when
 * there is one, otherwise a static system opener.
 */
#include "Platform/linux/XdgUriOpener.h"

#include <signal.h>
#include <spawn.h>
#include <sys/types.h>

#include <glog/logging.h>

extern char** environ;

namespace vesksdk {

bool XdgUriOpener::Open(const std::string& uri) {
  // Children are not waited for; let the kernel reap them.
  signal(SIGCHLD, SIG_IGN);
  std::string program = "xdg-open";
  std::string argument = uri;
  // posix_spawnp takes non-const char pointers, so the program name and URI are copied into
  // mutable strings.
  char* argv[] = {program.data(), argument.data(), nullptr};
  pid_t pid = 0;
  int error = posix_spawnp(&pid, program.c_str(), nullptr, nullptr, argv, environ);
  if (error != 0) LOG(INFO) << "open uri failed: " << uri << ", error:" << error;
  return error == 0;
}

namespace {
// Set by SetUriOpenerForTesting; while null, UriOpener returns the system opener.
IUriOpener* g_testOpener = nullptr;
}  // namespace

IUriOpener* UriOpener() {
  static XdgUriOpener system;
  return g_testOpener ? g_testOpener : &system;
}

void SetUriOpenerForTesting(IUriOpener* opener) { g_testOpener = opener; }

}  // namespace vesksdk
