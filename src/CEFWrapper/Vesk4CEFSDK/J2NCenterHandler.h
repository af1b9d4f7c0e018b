// The call router: one table from "service/function" to a handler member.
//
// Every service handler registers its functions here in its constructor and takes them
// out in its destructor. `Dispatch` parses a page request, checks the parameter count,
// calls the member (which writes the answer into `result`) and then tells the page's
// render process about divs that the call added or removed.
//
// UI thread only: the table has no lock; registration and dispatch never overlap.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "Foundation/ThreadChecker.h"
#include "Vesk4CEFSDK/HandlerFunction.h"

class J2NCenterHandler {
 public:
  // The process-wide router, created on first use and kept until the library unloads.
  static J2NCenterHandler* Instance();

  // Keeps an existing entry under the same name; the new one is dropped.
  void Register(const char* service, const char* function, HandlerFunction fn, uint32_t minParams);
  void Unregister(const char* service, const char* function);

  // True when the request named a registered function (also when it was answered
  // "too few params" or the member failed). Never throws.
  bool Dispatch(const CefRefPtr<CefBrowser>& browser, const CefRefPtr<CefFrame>& frame, int64 queryId,
                const CefString& request, bool persistent,
                const CefRefPtr<CefMessageRouterBrowserSide::Callback>& callback, const CefRefPtr<CefValue>& result);

  bool IsRegistered(const char* service, const char* function) const;

  struct Registration {
    std::string service;
    std::string function;
    uint32_t minParams;
  };
  // What is registered now, ordered by service and function.
  std::vector<Registration> Registrations() const;

  // Turns an array-like object {"0": a, "1": b} into the list [a, b].
  static void cefDirectoryToCEFList(CefRefPtr<CefDictionaryValue> dictionary, CefRefPtr<CefListValue> list);

 private:
  struct Entry {
    std::unique_ptr<const HandlerFunction> fn;
    uint32_t minParams;
  };

  J2NCenterHandler() = default;
  // "service/function" into `key`. Page names keep every character, an embedded NUL
  // included, so a name that merely starts like a registered one finds nothing.
  static void MakeKey(const std::string& service, const std::string& function, std::string& key);
  static std::string MakeKey(const char* service, const char* function);

  std::unordered_map<std::string, Entry> functions_;
  // A member may unregister functions while it runs, its own included: during a
  // dispatch their callables wait here and go when the outermost dispatch ends.
  int dispatching_ = 0;
  std::vector<std::unique_ptr<const HandlerFunction>> retired_;
  std::string lookupKey_;  // reused by every dispatch, so a lookup does not allocate
  vesksdk::ThreadChecker threadChecker_;
};
