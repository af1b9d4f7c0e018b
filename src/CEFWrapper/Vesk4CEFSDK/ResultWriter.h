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

// The answer kinds of engine calls that report only whether they succeeded, as
// (status, data). Which kind a function gives is part of what pages rely on.
//
//   AnswerFlag(result, ok);     // (ok, ok)
//   AnswerOutcome(result, ok);  // (true, ok): the call was made; ok is its outcome
//   AnswerStatus(result, ok);   // (ok, true)
//   AnswerDone(result);         // (true, true): passed on, nothing to report
//   AnswerFailure(result);      // (false, false): nothing to call, e.g. no such device
void AnswerFlag(const CefRefPtr<CefValue>& result, bool succeeded);
void AnswerOutcome(const CefRefPtr<CefValue>& result, bool succeeded);
void AnswerStatus(const CefRefPtr<CefValue>& result, bool succeeded);
void AnswerDone(const CefRefPtr<CefValue>& result);
void AnswerFailure(const CefRefPtr<CefValue>& result);

}  // namespace vesksdk
