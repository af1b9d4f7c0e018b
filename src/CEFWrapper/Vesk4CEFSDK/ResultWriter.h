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

void SetResult(CefRefPtr<CefValue> result, bool status, bool data);
void SetResult(CefRefPtr<CefValue> result, bool status, int data);
void SetResult(CefRefPtr<CefValue> result, bool status, uint32_t data);
void SetResult(CefRefPtr<CefValue> result, bool status, CefRefPtr<CefValue> data);
void SetResult(CefRefPtr<CefValue> result, bool status, CefRefPtr<CefDictionaryValue> data);
void SetResult(CefRefPtr<CefValue> result, bool status, CefRefPtr<CefListValue> data);
void SetStringResult(CefRefPtr<CefValue> result, bool status, const std::string& data);

}  // namespace vesksdk
