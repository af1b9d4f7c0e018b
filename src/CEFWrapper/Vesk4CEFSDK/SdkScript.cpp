/*
 * Loads the page-side script from disk and registers it with CEF as a V8 extension.
 */
#include "Vesk4CEFSDK/SdkScript.h"

#include <cstring>
#include <filesystem>
#include <fstream>

#include "Platform/ProcessImage.h"
#include "include/cef_v8.h"

namespace vesksdk {
namespace {
const char kSdkScriptFile[] = "PryxVeskSDK.js";
const char kExtensionName[] = "v8/cef_vesk_sdk";
}  // namespace

std::string ReadSdkScript(const std::string& directory) {
  // Plain concatenation: `directory` must already end with a path separator.
  const std::string path = directory + kSdkScriptFile;
  std::error_code error;
  if (!std::filesystem::is_regular_file(path, error)) return {};
  std::ifstream file(path, std::ios::binary);
  std::string text;
  // The last, partial chunk fails the read but still reports its byte count, so it is appended
  // before the loop ends; a 20000-byte file takes 16384 then 3616 bytes.
  char chunk[16384];
  while (file.read(chunk, sizeof(chunk)) || file.gcount() > 0) text.append(chunk, static_cast<size_t>(file.gcount()));
  if (file.bad()) return {};  // a read that failed partway registers no half script
  size_t zero = text.find('\0');
  if (zero != std::string::npos) text.resize(zero);
  return text;
}

bool RegisterSdkScriptExtension() {
  return CefRegisterExtension(kExtensionName, ReadSdkScript(ExecutableDirectory()), nullptr);
}

}  // namespace vesksdk
