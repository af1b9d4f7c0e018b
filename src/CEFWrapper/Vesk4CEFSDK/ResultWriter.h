// Writers of a page call's answer: {"ResultStatus": bool, "ResultData": value}.
//
// The SetResult family writes "ResultData" only when the status is true and reuses the
// dictionary `result` already holds; SetStringResult always writes both keys into a
// new dictionary (error texts). A null `result` is ignored.
#pragma once

#include <cstdint>
#include <string>

#include "include/cef_values.h"

namespace vesksdk {

extern const char kResultStatus[];
extern const char kResultData[];

void SetResult(const CefRefPtr<CefValue>& result, bool status, bool data);
void SetResult(const CefRefPtr<CefValue>& result, bool status, int data);
void SetResult(const CefRefPtr<CefValue>& result, bool status, uint32_t data);
void SetResult(const CefRefPtr<CefValue>& result, bool status, const CefRefPtr<CefValue>& data);
void SetResult(const CefRefPtr<CefValue>& result, bool status, const CefRefPtr<CefDictionaryValue>& data);
void SetResult(const CefRefPtr<CefValue>& result, bool status, const CefRefPtr<CefListValue>& data);
void SetStringResult(const CefRefPtr<CefValue>& result, bool status, CefString data);

}  // namespace vesksdk
