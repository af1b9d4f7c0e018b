// Where the running program's image lies, so that files shipped beside it are found.
//
//   std::string script = ExecutableDirectory() + "PryxVeskSDK.js";
#pragma once

#include <string>

namespace vesksdk {

// The directory of the process image, with its trailing slash; "" when unknown.
std::string ExecutableDirectory();

}  // namespace vesksdk
