/*
 * Returns the directory of the running executable, with a trailing slash, read from
 * /proc/self/exe, or an empty string when the link cannot be read.
 */
#include "Platform/ProcessImage.h"

#include <climits>

#include <unistd.h>

namespace vesksdk {

std::string ExecutableDirectory() {
  char path[PATH_MAX];
  ssize_t length = readlink("/proc/self/exe", path, sizeof(path) - 1);
  if (length <= 0) return {};
  std::string directory(path, static_cast<size_t>(length));
  size_t slash = directory.rfind('/');
  return slash == std::string::npos ? std::string() : directory.substr(0, slash + 1);
}

}  // namespace vesksdk
