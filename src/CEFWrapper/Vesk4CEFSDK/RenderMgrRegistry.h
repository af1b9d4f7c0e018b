// The frame sources of the process: received streams and local previews, shared by the
// stream and device services, the stream monitor and the endpoint.
//
//   auto& registry = RenderMgrRegistry::Instance();
//   auto source = registry.GetOrCreateStream(42, 1);   // stream 42 of type 1: key "42-1"
//   videoStream->StartReceive(source.get(), 1280, 720);
//   ...
//   registry.TakeStream(42, 1);                         // the last reference may go with it
//
// Two tables: streams keyed by "<streamId>-<type>", previews keyed by a camera's device
// id or "rtmp_device". Entries hold a reference; views and engine calls keep their own.
// Threads: any; one lock guards both tables. Sources are destroyed outside the lock.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <string>

#include "Vesk4CEFSDK/PluginRenderMgr.h"

class RenderMgrRegistry {
 public:
  using Source = std::shared_ptr<PluginRenderMgr>;

  // The key of the RTMP player's picture in the preview table.
  static constexpr const char* kRtmpDeviceKey = "rtmp_device";

  static RenderMgrRegistry& Instance();

  RenderMgrRegistry() = default;
  RenderMgrRegistry(const RenderMgrRegistry&) = delete;
  RenderMgrRegistry& operator=(const RenderMgrRegistry&) = delete;

  static std::string StreamKey(uint32_t streamId, int32_t type);

  Source GetOrCreateStream(uint32_t streamId, int32_t type);
  Source GetStream(uint32_t streamId, int32_t type) const;
  // Removes the entry and hands it back (null when there was none).
  Source TakeStream(uint32_t streamId, int32_t type);
  void ClearStreams();

  Source GetOrCreatePreview(const std::string& key);
  Source GetPreview(const std::string& key) const;
  Source TakePreview(const std::string& key);
  // Moves the entry of `from` to `to`, replacing what `to` held; false when `from` is absent.
  bool RenamePreview(const std::string& from, const std::string& to);
  void ClearPreviews();

 private:
  using Table = std::map<std::string, Source>;

  Source GetOrCreate(Table& table, const std::string& key);
  Source Get(const Table& table, const std::string& key) const;
  Source Take(Table& table, const std::string& key);
  void Clear(Table& table);

  mutable std::mutex lock_;
  Table streams_;
  Table previews_;
};
