/*
 * Gives a shared handle that owns a SharedRenderSource through its own control block, pointing at
 * the frame-source face, or a non-owning handle otherwise.
 */
#include "VeskSDK/Kernel/SharedRender.h"

namespace vesksdk {

std::shared_ptr<IMemeoryRender> ShareRender(IMemeoryRender* source) {
  if (source == nullptr) return nullptr;
  if (auto* shareable = dynamic_cast<SharedRenderSource*>(source)) {
    if (std::shared_ptr<SharedRenderSource> strong = shareable->weak_from_this().lock()) {
      return std::shared_ptr<IMemeoryRender>(strong, source);
    }
  }
  return std::shared_ptr<IMemeoryRender>(source, [](IMemeoryRender*) {});
}

}  // namespace vesksdk
