// One protocol session: turns protocol lines into SDK calls and SDK callbacks into
// protocol lines. Everything runs on the UI thread (the main thread's task queue).
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include <rapidjson/document.h>

#include "CompositionSession.h"
#include "HostBrowser.h"
#include "QueryCallback.h"

namespace veskhost {

class HostSession {
 public:
  using LineSink = std::function<void(const std::string& line)>;

  // Files named by composition messages (snapshots, page pictures) live in `filesFolder`.
  HostSession(LineSink sink, std::filesystem::path filesFolder);
  ~HostSession();

  // Handles one input line; false once the session should end.
  bool HandleLine(const std::string& line);
  // Tears the SDK down if it is up (end of input).
  void Finish();

 private:
  using Handler = void (HostSession::*)(const rapidjson::Value& message);

  void Init(const rapidjson::Value& message);
  void Uninit(const rapidjson::Value& message);
  void LoadJs(const rapidjson::Value& message);
  void Query(const rapidjson::Value& message);
  void CancelQuery(const rapidjson::Value& message);
  void SetBrowser(const rapidjson::Value& message);
  void N2J(const rapidjson::Value& message);
  void AddWindow(const rapidjson::Value& message);
  void RemoveWindow(const rapidjson::Value& message);
  void PagePixels(const rapidjson::Value& message);
  void PagePixelsFile(const rapidjson::Value& message);
  void SetBackground(const rapidjson::Value& message);
  void DivRect(const rapidjson::Value& message);
  void Paint(const rapidjson::Value& message);
  void Snapshot(const rapidjson::Value& message);
  void Engine(const rapidjson::Value& message);
  void Sync(const rapidjson::Value& message);

  CefRefPtr<HostBrowser> BrowserFor(int number);
  // The composition operations, made on first use (the SDK's window registry too).
  CompositionSession& Composition();
  void SendError(const std::string& message);
  void ReportProcessMessage(int browser, CefRefPtr<CefProcessMessage> message);

  LineSink sink_;
  const std::filesystem::path filesFolder_;
  bool initialized_ = false;
  std::map<int, CefRefPtr<HostBrowser>> browsers_;
  std::map<int64_t, CefRefPtr<QueryCallback>> openQueries_;  // persistent queries
  std::unique_ptr<CompositionSession> composition_;
  static const std::map<std::string, Handler> kHandlers;
};

}  // namespace veskhost
