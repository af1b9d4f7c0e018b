// The callback of one page query. A persistent query stays open until the page
// cancels it; success messages after that are dropped, as the router drops them for a
// query it no longer knows.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "include/wrapper/cef_message_router.h"

namespace veskhost {

class QueryCallback : public CefMessageRouterBrowserSide::Callback {
 public:
  using LineSink = std::function<void(const std::string& line)>;

  QueryCallback(int64_t id, LineSink sink) : id_(id), sink_(std::move(sink)) {}

  void Success(const CefString& response) override;
  void Failure(int errorCode, const CefString& errorMessage) override;
  void Cancel() { cancelled_ = true; }

 private:
  int64_t id_;
  LineSink sink_;
  bool cancelled_ = false;  // UI thread only
  IMPLEMENT_REFCOUNTING(QueryCallback);
};

}  // namespace veskhost
