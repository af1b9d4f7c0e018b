/*
 * Stops the engine receptions the service recorded, matching camera streams to their registry
 * source and desktop shares to one lazily made source.
 */
#include "Vesk4CEFSDK/Room/StreamReceptions.h"

#include "Vesk4CEFSDK/RenderMgrRegistry.h"

namespace OvRoom4CEF {

const std::shared_ptr<PluginRenderMgr>& StreamReceptions::DesktopRender() {
  if (!desktopRender_) desktopRender_ = std::make_shared<PluginRenderMgr>(0);
  return desktopRender_;
}

bool StreamReceptions::Stop(uint32_t streamId, int32_t type) {
  // Unknown pairs count as stopped; the entry is dropped before the engine call, so a failed stop
  // is forgotten too.
  if (receptions_.erase({streamId, type}) == 0) return true;
  if (IsCameraStreamType(type)) {
    RenderMgrRegistry::Source render = RenderMgrRegistry::Instance().GetStream(streamId, type);
    OvRoomCore::IOvVideoStream* video = context_.Video(streamId, type);
    return !render || video == nullptr || video->StopReceive(render.get());
  }
  if (type == kStreamDesktop) {
    OvRoomCore::IOvDesktopStream* desktop = context_.Desktop(streamId);
    return !desktopRender_ || desktop == nullptr || desktop->StopReceive(desktopRender_.get());
  }
  return true;
}

// The loop ends because each Stop erases the first entry.
void StreamReceptions::StopAll() {
  while (!receptions_.empty()) Stop(receptions_.begin()->first, receptions_.begin()->second);
}

}  // namespace OvRoom4CEF
