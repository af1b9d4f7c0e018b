// Ownership of a host `Photo`: given back through the photo's own `Release`.
#pragma once

#include <memory>

#include "vesk/composition/IRender.h"

namespace vesksdk {

struct PhotoReleaser {
  void operator()(Photo* photo) const {
    if (photo != nullptr) photo->Release();
  }
};
using PhotoPtr = std::unique_ptr<Photo, PhotoReleaser>;

}  // namespace vesksdk
