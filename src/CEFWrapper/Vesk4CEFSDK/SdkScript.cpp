#include "Vesk4CEFSDK/SdkScript.h"

#include <climits>
#include <cstring>
#include <fstream>
#include <iterator>

#include <unistd.h>

#include "include/cef_v8.h"

namespace vesksdk {
namespace {
const char kSdkScriptFile[] = "PryxVeskSDK.js";
const char kExtensionName[] = "v8/cef_vesk_sdk";
}  // namespace

std::string ExecutableDirectory() {
  char path[PATH_MAX];
  ssize_t length = readlink("/proc/self/exe", path, sizeof(path) - 1);
  if (length <= 0) return {};
  std::string directory(path, static_cast<size_t>(length));
  size_t slash = directory.rfind('/');
  return slash == std::string::npos ? std::string() : directory.substr(0, slash + 1);
}

std::string ReadSdkScript(const std::string& directory) {
  std::ifstream file(directory + kSdkScriptFile, std::ios::binary);
  if (!file) return {};
  std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  size_t zero = text.find('\0');
  if (zero != std::string::npos) text.resize(zero);
  return text;
}

bool RegisterSdkScriptExtension() {
  return CefRegisterExtension(kExtensionName, ReadSdkScript(ExecutableDirectory()), nullptr);
}

}  // namespace vesksdk
