// The entry points of the SDK library, as the host application calls them.
//
// Browser process, UI thread (the thread on which the message router delivers
// queries): InitializVeskSDK, J2NFunctionDispatch, the four N2J exports,
// GetBrowserVideoWndMgr and UninitializVeskSDK. Render process: LoadJSSDK only.
#pragma once

#include <cstdint>

#include "include/cef_browser.h"
#include "include/cef_values.h"
#include "include/wrapper/cef_message_router.h"
#include "vesk/composition/IRenderWndMgr.h"

#define VESK_EXPORT __attribute__((visibility("default")))

extern "C" {

VESK_EXPORT bool InitializVeskSDK(const char* first, const char* second);
VESK_EXPORT void UninitializVeskSDK();
VESK_EXPORT bool J2NFunctionDispatch(CefRefPtr<CefBrowser> browser, CefRefPtr<CefFrame> frame, int64 queryId,
                                     const CefString& request, bool persistent,
                                     CefRefPtr<CefMessageRouterBrowserSide::Callback> callback,
                                     CefRefPtr<CefValue> result);
VESK_EXPORT bool LoadJSSDK();
VESK_EXPORT bool N2JDispatchEvent(const CefString& name, const CefString& data);
VESK_EXPORT bool N2JDispatchEventToHandle(const CefString& name, const CefString& data, uint32_t windowHandle);
VESK_EXPORT bool N2JDispatchEventByDict(const CefString& name, const CefRefPtr<CefDictionaryValue>& data);
VESK_EXPORT bool N2JDispatchEventByDictToHandle(const CefString& name, const CefRefPtr<CefDictionaryValue>& data,
                                                uint32_t windowHandle);
// The composition-window registry, created on first use and never destroyed.
VESK_EXPORT vesksdk::IRenderWndMgr* GetBrowserVideoWndMgr();
}
