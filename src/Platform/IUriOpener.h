// Opens a URI with the desktop's default handler (settings pages, for example).
#pragma once

#include <string>

namespace vesksdk {

class IUriOpener {
 public:
  virtual ~IUriOpener() = default;
  // Starts the opener and returns whether it could be started; does not wait for it.
  virtual bool Open(const std::string& uri) = 0;
};

// The opener the SDK uses; tests may replace it (null restores the default).
IUriOpener* UriOpener();
void SetUriOpenerForTesting(IUriOpener* opener);

}  // namespace vesksdk
