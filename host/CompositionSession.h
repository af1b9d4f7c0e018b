// The composition operations of the host protocol: composition windows, the page's
// pixels, backgrounds, div rects, paints and snapshots (docs/host-protocol.md).
//
// Files named by messages ("pagePixelsFile", "snapshot") are relative paths inside the
// host's files folder; absolute paths and ".." are refused, so a message can neither
// read nor overwrite anything outside it.
//
// Threads: the UI thread, like the rest of the session.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include <rapidjson/document.h>

#include "CompositionWindowHost.h"

namespace vesksdk {
class IRenderWndMgr;
}

namespace veskhost {

class PixelSurface;

class CompositionSession {
 public:
  using LineSink = std::function<void(const std::string& line)>;
  // The window handle of a browser of the session.
  using WindowHandleOf = std::function<uint32_t(int browser)>;

  CompositionSession(vesksdk::IRenderWndMgr& windows, std::filesystem::path filesFolder, LineSink sink,
                     WindowHandleOf windowHandleOf);
  // Removes the session's windows from the registry.
  ~CompositionSession();
  CompositionSession(const CompositionSession&) = delete;
  CompositionSession& operator=(const CompositionSession&) = delete;

  void AddWindow(const rapidjson::Value& message);
  void RemoveWindow(const rapidjson::Value& message);
  void PagePixels(const rapidjson::Value& message);
  void PagePixelsFile(const rapidjson::Value& message);
  void SetBackground(const rapidjson::Value& message);
  void DivRect(const rapidjson::Value& message);
  void Paint(const rapidjson::Value& message);
  void Snapshot(const rapidjson::Value& message);

 private:
  // The window the message names, or null after answering an error.
  CompositionWindowHost* WindowOf(const rapidjson::Value& message, const char* op);
  // `path` inside the files folder, or nothing for a path that would leave it.
  std::optional<std::filesystem::path> FileIn(const std::string& path) const;
  void FeedPage(const std::string& name, CompositionWindowHost& window, const PixelSurface& page);
  void SendError(const std::string& text);

  vesksdk::IRenderWndMgr& windows_;
  const std::filesystem::path filesFolder_;
  LineSink sink_;
  WindowHandleOf windowHandleOf_;
  std::map<std::string, std::shared_ptr<CompositionWindowHost>> hosts_;
};

}  // namespace veskhost
