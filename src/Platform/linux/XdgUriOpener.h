// Opens URIs through xdg-open, started with an argument vector (never a shell line),
// so a URI cannot change what is run.
#pragma once

#include "Platform/IUriOpener.h"

namespace vesksdk {

class XdgUriOpener : public IUriOpener {
 public:
  bool Open(const std::string& uri) override;
};

}  // namespace vesksdk
