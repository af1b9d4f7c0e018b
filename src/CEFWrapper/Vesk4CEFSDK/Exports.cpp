// The exported entry points. Each is thin: it forwards to the router, the event
// registry, the endpoint, the script loader or the composition-window registry.
#include "vesk/Vesk4CEFSDK.h"

#include <new>

#include "Vesk4CEFSDK/EndpointHandler.h"
#include "Vesk4CEFSDK/J2NCenterHandler.h"
#include "Vesk4CEFSDK/N2JCallbackHandler.h"
#include "Vesk4CEFSDK/SdkScript.h"
#include "VideoComposition/RenderWndMgr.h"

namespace {
// The single endpoint for the process; it is null before InitializVeskSDK succeeds and again after
// UninitializVeskSDK.
EndpointHandler* g_endpoint = nullptr;
}  // namespace

extern "C" {

// While an endpoint exists, a later call returns true and ignores its new arguments. The nothrow
// new turns an allocation failure into a false return instead of an exception crossing the C
// boundary.
bool InitializVeskSDK(const char* first, const char* second) {
  if (g_endpoint) return true;
  g_endpoint = new (std::nothrow) EndpointHandler(first, second);
  return g_endpoint != nullptr;
}

// Calling this with no endpoint deletes null, which does nothing, so repeated calls are harmless.
void UninitializVeskSDK() {
  EndpointHandler* endpoint = g_endpoint;
  g_endpoint = nullptr;  // cleared first, so nothing reaches a dying endpoint
  delete endpoint;
}

bool J2NFunctionDispatch(CefRefPtr<CefBrowser> browser, CefRefPtr<CefFrame> frame, int64 queryId,
                         const CefString& request, bool persistent,
                         CefRefPtr<CefMessageRouterBrowserSide::Callback> callback, CefRefPtr<CefValue> result) {
  return J2NCenterHandler::Instance()->Dispatch(browser, frame, queryId, request, persistent, callback, result);
}

bool LoadJSSDK() { return vesksdk::RegisterSdkScriptExtension(); }

// This and the dictionary variant pass window handle 0. The ToHandle variants pass the caller's
// handle to the same FireRoomEvent.
bool N2JDispatchEvent(const CefString& name, const CefString& data) {
  return N2JCallbackHandler::Instance()->FireRoomEvent(name, data, 0);
}

bool N2JDispatchEventToHandle(const CefString& name, const CefString& data, uint32_t windowHandle) {
  return N2JCallbackHandler::Instance()->FireRoomEvent(name, data, windowHandle);
}

bool N2JDispatchEventByDict(const CefString& name, const CefRefPtr<CefDictionaryValue>& data) {
  return N2JCallbackHandler::Instance()->FireRoomEvent(name, data, 0);
}

bool N2JDispatchEventByDictToHandle(const CefString& name, const CefRefPtr<CefDictionaryValue>& data,
                                    uint32_t windowHandle) {
  return N2JCallbackHandler::Instance()->FireRoomEvent(name, data, windowHandle);
}

vesksdk::IRenderWndMgr* GetBrowserVideoWndMgr() { return vesksdk::RenderWndMgr::Instance(); }

}  // extern "C"
