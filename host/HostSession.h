// One protocol session: turns protocol lines into SDK calls and SDK callbacks into
// protocol lines. Everything runs on the UI thread (the main thread's task queue).
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include <rapidjson/document.h>

#include "HostBrowser.h"
#include "QueryCallback.h"

namespace veskhost {

class HostSession {
 public:
  using LineSink = std::function<void(const std::string& line)>;

  explicit HostSession(LineSink sink);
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
  void DivRect(const rapidjson::Value& message);
  void Engine(const rapidjson::Value& message);
  void Sync(const rapidjson::Value& message);

  CefRefPtr<HostBrowser> BrowserFor(int number);
  void SendError(const std::string& message);
  void ReportProcessMessage(int browser, CefRefPtr<CefProcessMessage> message);

  LineSink sink_;
  bool initialized_ = false;
  std::map<int, CefRefPtr<HostBrowser>> browsers_;
  std::map<int64_t, CefRefPtr<QueryCallback>> openQueries_;  // persistent queries
  static const std::map<std::string, Handler> kHandlers;
};

}  // namespace veskhost
