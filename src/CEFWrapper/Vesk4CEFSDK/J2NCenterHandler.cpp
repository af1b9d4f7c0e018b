/*
 * Routes page requests to registered handler callables and manages that table. Handlers register
 * "service/function" keys with a minimum parameter count. Dispatch parses the request in its
 * object or array form, looks up the key and checks the count. It then calls the callable, which
 * writes into `result`, and turns any exception into a failed string result. Callables
 * unregistered during a dispatch are kept in retired_ until the outermost dispatch returns.
 * Finally, any call whose function name is in one of the div sets sends a RegisterDIV or
 * UnregisterDIV message to the renderer.
 */
#include "Vesk4CEFSDK/J2NCenterHandler.h"

#include <algorithm>
#include <cstdio>
#include <exception>
#include <set>
#include <tuple>

#include <glog/logging.h>

#include "Vesk4CEFSDK/PageCallLog.h"
#include "Vesk4CEFSDK/ResultWriter.h"
#include "include/cef_parser.h"

namespace {

const char kTooFewParams[] = "too few params";
const char kRegisterDiv[] = "RegisterDIV";
const char kUnregisterDiv[] = "UnregisterDIV";

// The div sets match on the function name alone, whatever service the request names.
const std::set<std::string> kRegisterDivFunctions = {
    "addDivView",  "addPreviewDivView", "startImmersiveMode", "renderImage",
    "addPreviewView", "addStreamView",  "addImage2DivView"};
const std::set<std::string> kUnregisterDivFunctions = {
    "removeDivView",     "removePreviewDivView", "stopImmersiveMode",     "clearRenderImage",
    "removePreviewView", "removeStreamView",     "removeImageFromDivView"};

// params stays null when the request carries no list or object in the params position.
struct ParsedRequest {
  std::string service;
  std::string function;
  CefRefPtr<CefListValue> params;
};

// Reads either request form; false when the request names no function.
bool ParseRequest(const CefString& request, ParsedRequest& parsed) {
  // The keys of the object form, made once rather than on every request.
  static const CefString kServiceName("serviceName");
  static const CefString kFuncName("funcName");
  static const CefString kParams("params");
  // An array-form request such as ["svc","fn",{"0":1,"1":"a"}] gets params [1,"a"] through
  // cefDirectoryToCEFList. The object form needs a non-empty serviceName and funcName.
  CefRefPtr<CefValue> value = CefParseJSON(request, JSON_PARSER_ALLOW_TRAILING_COMMAS);
  if (!value) return false;
  if (CefRefPtr<CefDictionaryValue> object = value->GetDictionary()) {
    parsed.service = object->GetString(kServiceName).ToString();
    parsed.function = object->GetString(kFuncName).ToString();
    if (parsed.service.empty() || parsed.function.empty()) return false;
    parsed.params = object->GetList(kParams);
    return true;
  }
  CefRefPtr<CefListValue> array = value->GetList();
  // The array form needs at least the service and function entries, so ["svc"] is rejected. An
  // array of exactly two entries leaves params null.
  if (!array || array->GetSize() < 2) return false;
  parsed.service = array->GetString(0).ToString();
  parsed.function = array->GetString(1).ToString();
  if (CefRefPtr<CefListValue> list = array->GetList(2)) {
    parsed.params = list;
  } else if (CefRefPtr<CefDictionaryValue> object = array->GetDictionary(2)) {
    parsed.params = CefListValue::Create();
    J2NCenterHandler::cefDirectoryToCEFList(object, parsed.params);
  }
  return true;
}

// After the call: tell the render process which div the call added or removed.
void SendDivMessage(const std::string& function, const CefRefPtr<CefListValue>& params,
                    const CefRefPtr<CefBrowser>& browser, const CefRefPtr<CefFrame>& frame) {
  // The div id must be the first parameter and must be a string; anything else sends no message.
  if (!params || params->GetType(0) != VTYPE_STRING) return;
  const char* name = nullptr;
  if (kRegisterDivFunctions.count(function)) {
    name = kRegisterDiv;
  } else if (kUnregisterDivFunctions.count(function)) {
    name = kUnregisterDiv;
  }
  if (!name) return;
  CefString divId = params->GetString(0);
  if (divId.empty()) return;
  // The calling frame is preferred; without one, the browser's main frame receives the message.
  CefRefPtr<CefFrame> target = frame ? frame : (browser ? browser->GetMainFrame() : nullptr);
  if (!target) return;
  CefRefPtr<CefProcessMessage> message = CefProcessMessage::Create(name);
  message->GetArgumentList()->SetString(0, divId);
  target->SendProcessMessage(PID_RENDERER, message);
}

}  // namespace

J2NCenterHandler* J2NCenterHandler::Instance() {
  static J2NCenterHandler* instance = nullptr;
  // The instance is created lazily with no lock, which relies on the router being used from the UI
  // thread only. It is never deleted.
  if (!instance) instance = new J2NCenterHandler();  // kept until the library unloads
  return instance;
}

// For example, ("OvRoom4CEF.Meeting", "id") gives "OvRoom4CEF.Meeting/id". The string overload
// reuses the caller's buffer.
void J2NCenterHandler::MakeKey(const std::string& service, const std::string& function, std::string& key) {
  key.assign(service);
  key += '/';
  key += function;
}

std::string J2NCenterHandler::MakeKey(const char* service, const char* function) {
  std::string key;
  // A null service or function name counts as an empty name.
  MakeKey(service ? service : "", function ? function : "", key);
  return key;
}

void J2NCenterHandler::Register(const char* service, const char* function, HandlerFunction fn,
                                uint32_t minParams) {
  DCHECK(threadChecker_.CalledOnValidThread());
  std::string key = MakeKey(service, function);
  if (functions_.count(key)) return;
  functions_.emplace(std::move(key), Entry{std::make_unique<const HandlerFunction>(std::move(fn)), minParams});
}

void J2NCenterHandler::Unregister(const char* service, const char* function) {
  DCHECK(threadChecker_.CalledOnValidThread());
  auto it = functions_.find(MakeKey(service, function));
  if (it == functions_.end()) return;
  // During a dispatch, the callable may be the one running right now. It is moved into retired_ so
  // it outlives the erase, and the erased entry then holds only a null pointer.
  if (dispatching_ > 0) retired_.push_back(std::move(it->second.fn));
  functions_.erase(it);
}

bool J2NCenterHandler::IsRegistered(const char* service, const char* function) const {
  return functions_.count(MakeKey(service, function)) > 0;
}

std::vector<J2NCenterHandler::Registration> J2NCenterHandler::Registrations() const {
  std::vector<Registration> registrations;
  registrations.reserve(functions_.size());
  for (const auto& [key, entry] : functions_) {
    // The key is split at the first slash, so any further slash stays in the function part.
    const size_t slash = key.find('/');  // service names hold none
    registrations.push_back({key.substr(0, slash), key.substr(slash + 1), entry.minParams});
  }
  // The unordered map has no stable order, so the list is sorted to give a fixed order.
  std::sort(registrations.begin(), registrations.end(), [](const Registration& a, const Registration& b) {
    return std::tie(a.service, a.function) < std::tie(b.service, b.function);
  });
  return registrations;
}

void J2NCenterHandler::cefDirectoryToCEFList(CefRefPtr<CefDictionaryValue> dictionary,
                                             CefRefPtr<CefListValue> list) {
  if (!dictionary || !list) return;
  const size_t count = dictionary->GetSize();
  // Only the keys "0" through "count-1" are read. {"0":a,"2":b} has a count of 2: index 0 gets a,
  // the missing "1" falls to the default branch, and the result is [a] with b never read.
  for (size_t i = 0; i < count; ++i) {
    const CefString key(std::to_string(i));
    const CefValueType type = dictionary->GetType(key);
    switch (type) {
      case VTYPE_BOOL:
      case VTYPE_INT:
      case VTYPE_DOUBLE:
      case VTYPE_STRING:
      case VTYPE_BINARY:
      case VTYPE_DICTIONARY:
      case VTYPE_LIST:
        list->SetValue(i, dictionary->GetValue(key));
        break;
      default:
        std::printf("J2NCenterHandler::cefDirectoryToCEFList, not handle type=%d\n", type);
        std::fflush(stdout);
        break;
    }
  }
}

bool J2NCenterHandler::Dispatch(const CefRefPtr<CefBrowser>& browser, const CefRefPtr<CefFrame>& frame,
                                int64 queryId, const CefString& request, bool persistent,
                                const CefRefPtr<CefMessageRouterBrowserSide::Callback>& callback,
                                const CefRefPtr<CefValue>& result) {
  DCHECK(threadChecker_.CalledOnValidThread());
  ParsedRequest parsed;
  // Parse failures come back as false. Allocation exceptions are caught here so Dispatch never
  // throws.
  try {
    if (!ParseRequest(request, parsed)) return false;
  } catch (const std::exception& error) {  // allocation failure on a huge request
    LOG(ERROR) << "do.it request rejected: " << error.what();
    return false;
  }
  // The call is logged before the lookup, so requests for unknown functions are logged too.
  vesksdk::LogPageCall(parsed.service, parsed.function, request, browser.get());

  bool found = false;
  MakeKey(parsed.service, parsed.function, lookupKey_);
  auto it = functions_.find(lookupKey_);
  if (it != functions_.end()) {
    found = true;
    // A null params list counts as zero parameters, which passes only when minParams is 0.
    const size_t count = parsed.params ? parsed.params->GetSize() : 0;
    if (count < it->second.minParams) {
      vesksdk::SetStringResult(result, false, kTooFewParams);
    } else {
      // The callable is held by reference. Unregister keeps it alive in retired_ if the call
      // removes its own entry.
      const HandlerFunction& fn = *it->second.fn;
      ++dispatching_;
      try {
        fn(parsed.params, browser, frame, queryId, persistent, callback, result);
      } catch (const std::exception& error) {
        LOG(ERROR) << "do.it " << parsed.service << ", func:" << parsed.function << " failed: " << error.what();
        vesksdk::SetStringResult(result, false, error.what());
      } catch (...) {
        LOG(ERROR) << "do.it " << parsed.service << ", func:" << parsed.function << " failed";
        vesksdk::SetStringResult(result, false, "internal error");
      }
      // Only the outermost dispatch frees retired callables. A nested dispatch started by a
      // handler must not free callables that outer frames are still running.
      if (--dispatching_ == 0) retired_.clear();
    }
  }
  // The div message is sent whether or not the function was found or succeeded.
  SendDivMessage(parsed.function, parsed.params, browser, frame);
  return found;
}
