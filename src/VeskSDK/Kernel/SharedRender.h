// Shared handles on frame sources, so that a view keeps the source it shows alive
// without knowing which class made it.
//
//   class MySource final : public IMemeoryRender, public SharedRenderSource { ... };
//   std::shared_ptr<IMemeoryRender> held = ShareRender(source);
#pragma once

#include <memory>

#include "vesk/engine/IMemeoryRender.h"

namespace vesksdk {

// Base of frame sources that live in a `std::shared_ptr` and can hand out strong
// references to themselves.
class SharedRenderSource : public std::enable_shared_from_this<SharedRenderSource> {
 public:
  virtual ~SharedRenderSource() = default;
};

// A shared handle on `source`: a strong reference when it is a `SharedRenderSource`
// owned by a `std::shared_ptr`, else a handle that does not own it (the caller keeps
// such a source alive while it is used). Null for null.
std::shared_ptr<IMemeoryRender> ShareRender(IMemeoryRender* source);

}  // namespace vesksdk
