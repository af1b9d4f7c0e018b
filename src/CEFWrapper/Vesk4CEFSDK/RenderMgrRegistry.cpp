/*
 * Keeps the process's shared frame sources in two string-keyed tables under one mutex. GetOrCreate
 * makes a PluginRenderMgr on first use, and every lookup returns another shared reference. Take,
 * RenamePreview and Clear move references out of the tables, so a source whose last reference goes
 * is destroyed after the lock is released. This keeps PluginRenderMgr's destructor from running
 * under the registry lock.
 */
#include "Vesk4CEFSDK/RenderMgrRegistry.h"

#include <utility>

RenderMgrRegistry& RenderMgrRegistry::Instance() {
  // The function-local static is initialised once, even when the first calls come from several
  // threads at the same time.
  static RenderMgrRegistry* instance = new RenderMgrRegistry();  // kept until the library unloads
  return *instance;
}

std::string RenderMgrRegistry::StreamKey(uint32_t streamId, int32_t type) {
  // Negative types keep their sign, so stream 7 of type -1 becomes "7--1".
  return std::to_string(streamId) + "-" + std::to_string(type);
}

RenderMgrRegistry::Source RenderMgrRegistry::GetOrCreateStream(uint32_t streamId, int32_t type) {
  return GetOrCreate(streams_, StreamKey(streamId, type));
}

RenderMgrRegistry::Source RenderMgrRegistry::GetStream(uint32_t streamId, int32_t type) const {
  return Get(streams_, StreamKey(streamId, type));
}

RenderMgrRegistry::Source RenderMgrRegistry::TakeStream(uint32_t streamId, int32_t type) {
  return Take(streams_, StreamKey(streamId, type));
}

void RenderMgrRegistry::ClearStreams() { Clear(streams_); }

RenderMgrRegistry::Source RenderMgrRegistry::GetOrCreatePreview(const std::string& key) {
  return GetOrCreate(previews_, key);
}

RenderMgrRegistry::Source RenderMgrRegistry::GetPreview(const std::string& key) const { return Get(previews_, key); }

RenderMgrRegistry::Source RenderMgrRegistry::TakePreview(const std::string& key) { return Take(previews_, key); }

bool RenderMgrRegistry::RenamePreview(const std::string& from, const std::string& to) {
  Source replaced;  // released after the lock
  std::lock_guard<std::mutex> lock(lock_);
  auto entry = previews_.find(from);
  if (entry == previews_.end()) return false;
  Source moved = std::move(entry->second);
  previews_.erase(entry);
  // Renaming a key to itself still works: the entry is erased, recreated empty and gets the moved
  // source back, which leaves replaced empty.
  Source& target = previews_[to];
  replaced = std::exchange(target, std::move(moved));
  return true;
}

void RenderMgrRegistry::ClearPreviews() { Clear(previews_); }

RenderMgrRegistry::Source RenderMgrRegistry::GetOrCreate(Table& table, const std::string& key) {
  std::lock_guard<std::mutex> lock(lock_);
  Source& entry = table[key];
  // New sources get argument 0 and no owner callback.
  if (!entry) entry = std::make_shared<PluginRenderMgr>(0);
  return entry;
}

RenderMgrRegistry::Source RenderMgrRegistry::Get(const Table& table, const std::string& key) const {
  std::lock_guard<std::mutex> lock(lock_);
  auto entry = table.find(key);
  return entry != table.end() ? entry->second : nullptr;
}

RenderMgrRegistry::Source RenderMgrRegistry::Take(Table& table, const std::string& key) {
  std::lock_guard<std::mutex> lock(lock_);
  auto entry = table.find(key);
  if (entry == table.end()) return nullptr;
  // The source is moved out before the erase, so the erase drops an empty pointer and any last
  // reference leaves with the caller.
  Source taken = std::move(entry->second);
  table.erase(entry);
  return taken;
}

void RenderMgrRegistry::Clear(Table& table) {
  Table dropped;
  {
    std::lock_guard<std::mutex> lock(lock_);
    // The swap empties the table under the lock; the old entries die when dropped goes out of
    // scope, after the lock is released.
    dropped.swap(table);
  }
}
