/*
 * Keeps two event registries that carry native events to pages as JSON text. Pages register
 * through RegisterEvent or RegisterRoomEvent, which store the router callback under the event
 * name, the calling browser's window handle and the query id. The FireEvent and FireRoomEvent
 * overloads put a typed payload into a CefValue, serialize it as {"CallbackData": payload} and
 * hand that text to the registry, which delivers it to the stored callbacks. Unregistration
 * removes entries by event, window or query, and WillClose or ClearBrowserCallbackEvent drops
 * everything a window registered. Each registry access is DCHECKed against one thread.
 */
#include "Vesk4CEFSDK/N2JCallbackHandler.h"

#include <sstream>

#include "Foundation/Logging.h"
#include "Vesk4CEFSDK/ParamReader.h"
#include "Vesk4CEFSDK/ResultWriter.h"
#include "include/cef_parser.h"

namespace {

const char kCallbackData[] = "CallbackData";

// {"CallbackData": payload} as JSON text.
CefString WrapPayload(const CefRefPtr<CefValue>& payload) {
  static const CefString key(kCallbackData);  // converted once, not on every fire
  CefRefPtr<CefDictionaryValue> wrapper = CefDictionaryValue::Create();
  wrapper->SetValue(key, payload);
  CefRefPtr<CefValue> value = CefValue::Create();
  value->SetDictionary(wrapper);
  return CefWriteJSON(value, JSON_WRITER_DEFAULT);
}

// Creates an empty value and lets the caller's setter fill it, so each overload only states how
// its type is stored. The setter runs before this returns, which is why the lambdas may capture
// the data by reference.
template <class Setter>
CefRefPtr<CefValue> MakeValue(Setter set) {
  CefRefPtr<CefValue> value = CefValue::Create();
  set(*value);
  return value;
}

// Gives lowercase hex with no prefix, so 255 gives "ff"; callers print "0x" themselves.
std::string Hex(uint64_t number) {
  std::ostringstream text;
  text << std::hex << number;
  return text.str();
}

}  // namespace

uint32_t BrowserWindowHandle(const CefRefPtr<CefBrowser>& browser) {
  if (!browser) return 0;
  CefRefPtr<CefBrowserHost> host = browser->GetHost();
  return host ? static_cast<uint32_t>(host->GetWindowHandle()) : 0;
}

// The pointer is set on the first call and never deleted, so every later caller gets the same
// instance.
N2JCallbackHandler* N2JCallbackHandler::Instance() {
  static N2JCallbackHandler* instance = nullptr;
  if (!instance) instance = new N2JCallbackHandler();  // kept until the library unloads
  return instance;
}

// ---- firing ----

bool N2JCallbackHandler::FirePageValue(const CefString& name, CefRefPtr<CefValue> payload) {
  DCHECK(threadChecker_.CalledOnValidThread());
  const CefString json = WrapPayload(payload);
  const std::string eventName = name.ToString();
  // The receivers are listed only for the INFO line, so only when it is written.
  std::string receivers;
  // Deliver returns how many callbacks received the text. Window 0 addresses every registered
  // window, as it does for room events. Zero receivers is only logged, and the method still
  // reports true.
  if (pageEvents_.Deliver(eventName, 0, json, VESK_LOG_IS_ON(INFO) ? &receivers : nullptr) == 0) {
    LOG(ERROR) << "Event: " << eventName << " is not processed";
  }
  VESK_LOG(INFO) << "Fire Event:" << eventName << ", data:" << json.ToString() << ", receiver: " << receivers;
  return true;
}

bool N2JCallbackHandler::FireRoomValue(const CefString& name, CefRefPtr<CefValue> payload,
                                       uint32_t windowHandle) {
  DCHECK(threadChecker_.CalledOnValidThread());
  const std::string eventName = name.ToString();
  // Unlike page events, the result follows delivery: zero receivers gives false.
  const size_t delivered = roomEvents_.Deliver(eventName, windowHandle, WrapPayload(payload), nullptr);
  if (delivered == 0) LOG(ERROR) << "OvRoom.Event: " << eventName << " is not processed";
  return delivered > 0;
}

bool N2JCallbackHandler::FireEvent(const CefString& name, int data) {
  return FirePageValue(name, MakeValue([data](CefValue& v) { v.SetInt(data); }));
}

// The value is stored as a double because a CefValue int is a signed 32-bit value. 4000000000
// exceeds 2147483647, but a double holds every uint32 exactly.
bool N2JCallbackHandler::FireEvent(const CefString& name, uint32_t data) {
  return FirePageValue(name, MakeValue([data](CefValue& v) { v.SetDouble(data); }));
}

// Null and empty text return false before any value is built or logged.
bool N2JCallbackHandler::FireEvent(const CefString& name, const char* data) {
  if (!data || !*data) return false;
  return FirePageValue(name, MakeValue([data](CefValue& v) { v.SetString(data); }));
}

bool N2JCallbackHandler::FireEvent(const CefString& name, CefRefPtr<CefDictionaryValue> data) {
  if (!data) return false;
  return FirePageValue(name, MakeValue([&data](CefValue& v) { v.SetDictionary(data); }));
}

bool N2JCallbackHandler::FireEvent(const CefString& name, CefRefPtr<CefListValue> data) {
  if (!data) return false;
  return FirePageValue(name, MakeValue([&data](CefValue& v) { v.SetList(data); }));
}

bool N2JCallbackHandler::FireEvent(const CefString& name, bool data) {
  return FirePageValue(name, MakeValue([data](CefValue& v) { v.SetBool(data); }));
}

bool N2JCallbackHandler::FireRoomEvent(const CefString& name, const CefString& data, uint32_t windowHandle) {
  return FireRoomValue(name, MakeValue([&data](CefValue& v) { v.SetString(data); }), windowHandle);
}

bool N2JCallbackHandler::FireRoomEvent(const CefString& name, int data) {
  return FireRoomValue(name, MakeValue([data](CefValue& v) { v.SetInt(data); }), 0);
}

bool N2JCallbackHandler::FireRoomEvent(const CefString& name, uint32_t data) {
  return FireRoomValue(name, MakeValue([data](CefValue& v) { v.SetDouble(data); }), 0);
}

bool N2JCallbackHandler::FireRoomEvent(const CefString& name, CefRefPtr<CefDictionaryValue> data,
                                       uint32_t windowHandle) {
  if (!data) return false;
  return FireRoomValue(name, MakeValue([&data](CefValue& v) { v.SetDictionary(data); }), windowHandle);
}

bool N2JCallbackHandler::FireRoomEvent(const CefString& name, CefRefPtr<CefListValue> data) {
  if (!data) return false;
  return FireRoomValue(name, MakeValue([&data](CefValue& v) { v.SetList(data); }), 0);
}

bool N2JCallbackHandler::FireRoomEvent(const CefString& name, bool data) {
  return FireRoomValue(name, MakeValue([data](CefValue& v) { v.SetBool(data); }), 0);
}

// ---- registration ----

void N2JCallbackHandler::Register(vesksdk::EventRegistry& registry, CefRefPtr<CefListValue> params,
                                  CefRefPtr<CefBrowser> browser, int64 queryId,
                                  CefRefPtr<CefMessageRouterBrowserSide::Callback> callback,
                                  CefRefPtr<CefValue> result) {
  DCHECK(threadChecker_.CalledOnValidThread());
  const uint32_t window = BrowserWindowHandle(browser);
  // A missing or non-string first parameter gives "" as the name, and that name is registered like
  // any other.
  const std::string name = vesksdk::ParamReader(params).String(0);
  LOG(INFO) << "do.it wnd Register " << registry.tag() << name << ", browser:0x"
            << Hex(reinterpret_cast<uintptr_t>(browser.get())) << ", hwnd:0x" << Hex(window)
            << " queryid: " << queryId;
  // The callback is kept under the name, window and query id, so later fires can answer this query
  // again.
  registry.Add(name, window, queryId, callback);
  vesksdk::SetResult(result, true, true);
}

PAGE_FUNCTION(N2JCallbackHandler::RegisterEvent) {
  Register(pageEvents_, params, browser, queryId, callback, result);
}

PAGE_FUNCTION(N2JCallbackHandler::RegisterRoomEvent) {
  Register(roomEvents_, params, browser, queryId, callback, result);
}

PAGE_FUNCTION(N2JCallbackHandler::UnregisterEvent) {
  DCHECK(threadChecker_.CalledOnValidThread());
  const vesksdk::ParamReader reader(params);
  const uint32_t window = BrowserWindowHandle(browser);
  const std::string name = reader.String(0);
  const bool allClear = reader.Bool(1);
  const int64_t targetQueryId = reader.Int(2);
  LOG(INFO) << "do.it wnd UnregisterCallback Event 0x" << Hex(window) << ", eventName:" << name
            << ", all clear:" << allClear << " queryid: " << targetQueryId;
  // Unknown names change nothing. Otherwise allClear erases the event for every window, a query id
  // of 0 erases this window's registrations for the name, and any other id erases only that query.
  if (pageEvents_.HasEvent(name)) {
    if (allClear) {
      pageEvents_.EraseEvent(name);
    } else if (targetQueryId == 0) {
      pageEvents_.EraseWindow(name, window);
    } else {
      pageEvents_.EraseQuery(name, window, targetQueryId);
    }
  }
  vesksdk::SetResult(result, true, true);
}

PAGE_FUNCTION(N2JCallbackHandler::UnregisterRoomEvent) {
  DCHECK(threadChecker_.CalledOnValidThread());
  const vesksdk::ParamReader reader(params);
  const uint32_t window = BrowserWindowHandle(browser);
  const std::string name = reader.String(0);
  const bool allClear = reader.Bool(1);
  const int64_t targetQueryId = reader.Int(2);
  LOG(INFO) << "do.it wnd UnregisterCallback OvRoom.Event 0x" << Hex(window) << ", eventName:" << name
            << ", all clear:" << allClear << " unregQueryID: " << targetQueryId;
  // Here allClear erases the event and a nonzero query id empties this window's entries for the
  // name. A query id of 0 without allClear leaves the registry unchanged.
  if (roomEvents_.HasEvent(name)) {
    if (allClear) {
      roomEvents_.EraseEvent(name);
    } else if (targetQueryId != 0) {
      roomEvents_.EmptyWindow(name, window);
    }
  }
  vesksdk::SetResult(result, true, true);
}

bool N2JCallbackHandler::ClearBrowserCallbackEvent(CefRefPtr<CefBrowser> browser) {
  DCHECK(threadChecker_.CalledOnValidThread());
  const uint32_t window = BrowserWindowHandle(browser);
  LOG(INFO) << "do.it wnd ClearBrowserCallbackEvent 0x" << Hex(window);
  // Both registries are keyed by the same window handle, so one handle clears registrations of
  // both kinds.
  pageEvents_.ClearWindow(window);
  roomEvents_.ClearWindow(window);
  return true;
}

PAGE_FUNCTION(N2JCallbackHandler::WillClose) {
  // Lets a page drop its window's registrations before it closes, so none of its callbacks stay in
  // either registry.
  ClearBrowserCallbackEvent(browser);
  vesksdk::SetResult(result, true, true);
}

PAGE_FUNCTION(N2JCallbackHandler::FireEventFromPage) {
  const vesksdk::ParamReader reader(params);
  const CefString name(reader.String(0));
  CefRefPtr<CefValue> payload = reader.Value(1);
  // A missing payload fires nothing and sets no result.
  if (!payload) return;
  switch (payload->GetType()) {
    case VTYPE_BOOL: FireRoomEvent(name, payload->GetBool()); break;
    case VTYPE_INT: FireRoomEvent(name, payload->GetInt()); break;
    // Doubles go through UInt, which truncates and clamps to [0, 4294967295]: 2.7 fires 2 and -5
    // fires 0.
    case VTYPE_DOUBLE: FireRoomEvent(name, reader.UInt(1)); break;
    case VTYPE_STRING: FireRoomEvent(name, payload->GetString(), 0); break;
    case VTYPE_DICTIONARY: FireRoomEvent(name, payload->GetDictionary(), 0); break;
    case VTYPE_LIST: FireRoomEvent(name, payload->GetList()); break;
    // Any other type, such as null, is written as JSON text and fired as a string.
    default: FireRoomEvent(name, CefWriteJSON(payload, JSON_WRITER_DEFAULT), 0); break;
  }
}
