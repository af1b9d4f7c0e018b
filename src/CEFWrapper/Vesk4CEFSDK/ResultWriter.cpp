/*
 * Builds the answer dictionary of a page call inside a CefValue. Each SetResult overload passes a
 * lambda that writes its own value type under "ResultData" to one template. That template writes
 * the status first and stores the dictionary back only when it had to create one. The Answer
 * helpers map a success flag onto fixed (status, data) pairs through the bool overload.
 */
#include "Vesk4CEFSDK/ResultWriter.h"

#include <utility>

namespace vesksdk {

const char kResultStatus[] = "ResultStatus";
const char kResultData[] = "ResultData";

namespace {

// The keys as CEF strings, converted once rather than on every answer.
const CefString& StatusKey() {
  // Function-local statics are built on first use and shared by every later call.
  static const CefString key(kResultStatus);
  return key;
}

const CefString& DataKey() {
  static const CefString key(kResultData);
  return key;
}

// Writes the status, lets `writeData` add "ResultData" when the status is true, and
// stores the dictionary back into `result`.
template <class WriteData>
void WriteResult(const CefRefPtr<CefValue>& result, bool status, WriteData writeData) {
  if (!result) return;
  CefRefPtr<CefDictionaryValue> answer = result->GetDictionary();
  // An existing dictionary is written in place; only a newly created one has to be stored into
  // result.
  const bool fresh = !answer;
  if (fresh) answer = CefDictionaryValue::Create();
  answer->SetBool(StatusKey(), status);
  if (status) writeData(*answer);
  // Moved in: a copy would cost a locked instruction each way.
  if (fresh) result->SetDictionary(std::move(answer));
}

}  // namespace

void SetResult(const CefRefPtr<CefValue>& result, bool status, bool data) {
  WriteResult(result, status, [data](CefDictionaryValue& d) { d.SetBool(DataKey(), data); });
}

void SetResult(const CefRefPtr<CefValue>& result, bool status, int data) {
  WriteResult(result, status, [data](CefDictionaryValue& d) { d.SetInt(DataKey(), data); });
}

void SetResult(const CefRefPtr<CefValue>& result, bool status, uint32_t data) {
  // CEF's integer setter takes a signed 32-bit int, so the unsigned value is stored as a double. A
  // double holds every uint32 exactly, so 4000000000 stays 4000000000.
  WriteResult(result, status, [data](CefDictionaryValue& d) { d.SetDouble(DataKey(), data); });
}

void SetResult(const CefRefPtr<CefValue>& result, bool status, const CefRefPtr<CefValue>& data) {
  WriteResult(result, status, [&data](CefDictionaryValue& d) { d.SetValue(DataKey(), data); });
}

void SetResult(const CefRefPtr<CefValue>& result, bool status, const CefRefPtr<CefDictionaryValue>& data) {
  WriteResult(result, status, [&data](CefDictionaryValue& d) { d.SetDictionary(DataKey(), data); });
}

void SetResult(const CefRefPtr<CefValue>& result, bool status, const CefRefPtr<CefListValue>& data) {
  WriteResult(result, status, [&data](CefDictionaryValue& d) { d.SetList(DataKey(), data); });
}

void SetStringResult(const CefRefPtr<CefValue>& result, bool status, CefString data) {
  if (!result) return;
  // Unlike WriteResult, this replaces any dictionary the result already held, and it writes the
  // string even when status is false.
  CefRefPtr<CefDictionaryValue> answer = CefDictionaryValue::Create();
  answer->SetBool(StatusKey(), status);
  answer->SetString(DataKey(), std::move(data));
  result->SetDictionary(std::move(answer));
}

// With ok false, the bool overload writes a false status and skips the data, so the answer is just
// {"ResultStatus": false}.
void AnswerFlag(const CefRefPtr<CefValue>& result, bool succeeded) { SetResult(result, succeeded, succeeded); }

// The status is always true, so the data carries the outcome: false yields {"ResultStatus": true,
// "ResultData": false}.
void AnswerOutcome(const CefRefPtr<CefValue>& result, bool succeeded) { SetResult(result, true, succeeded); }

void AnswerStatus(const CefRefPtr<CefValue>& result, bool succeeded) { SetResult(result, succeeded, true); }

void AnswerDone(const CefRefPtr<CefValue>& result) { SetResult(result, true, true); }

void AnswerFailure(const CefRefPtr<CefValue>& result) { SetResult(result, false, false); }

}  // namespace vesksdk
