// The page-side script, read from "PryxVeskSDK.js" beside the host executable and
// registered as the V8 extension "v8/cef_vesk_sdk".
#pragma once

#include <string>

#include "Platform/ProcessImage.h"  // ExecutableDirectory(), the usual `directory`

namespace vesksdk {

// The script text up to its first zero byte; "" when the file cannot be read.
std::string ReadSdkScript(const std::string& directory);

// Reads the script beside the executable and registers the extension.
bool RegisterSdkScriptExtension();

}  // namespace vesksdk
