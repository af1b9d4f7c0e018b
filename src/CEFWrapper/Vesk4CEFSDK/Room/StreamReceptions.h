// The receptions the stream service started: the one frame source of desktop shares
// and the (stream id, type) of every stream the engine delivers into a frame source
// on the page's request.
//
//   receptions.Started(streamId, kStreamVideo);     // after the engine's StartReceive
//   receptions.Stop(streamId, kStreamVideo);        // before the frame source goes
//
// The engine delivers into frame sources by plain pointer: a source must not go while
// the engine still feeds it, so reception stops before a source is dropped.
// Owned by the stream service handler, which stops every reception before the
// meeting's streams go. UI thread only.
#pragma once

#include <cstdint>
#include <memory>
#include <set>
#include <utility>

#include "Vesk4CEFSDK/PluginRenderMgr.h"
#include "Vesk4CEFSDK/Room/StreamContext.h"

namespace OvRoom4CEF {

class StreamReceptions {
 public:
  // `context` outlives this object.
  explicit StreamReceptions(const StreamContext& context) : context_(context) {}
  StreamReceptions(const StreamReceptions&) = delete;
  StreamReceptions& operator=(const StreamReceptions&) = delete;

  // The frame source of desktop shares, made on first need.
  const std::shared_ptr<PluginRenderMgr>& DesktopRender();
  // The frame source of desktop shares if one was made; may be null.
  const std::shared_ptr<PluginRenderMgr>& ExistingDesktopRender() const { return desktopRender_; }

  void Started(uint32_t streamId, int32_t type) { receptions_.insert({streamId, type}); }
  // The engine stopped the reception itself.
  void Ended(uint32_t streamId, int32_t type) { receptions_.erase({streamId, type}); }
  // Stops a reception this object knows; false when the engine did not stop it.
  bool Stop(uint32_t streamId, int32_t type);
  void StopAll();

 private:
  const StreamContext& context_;
  std::shared_ptr<PluginRenderMgr> desktopRender_;
  std::set<std::pair<uint32_t, int32_t>> receptions_;
};

}  // namespace OvRoom4CEF
