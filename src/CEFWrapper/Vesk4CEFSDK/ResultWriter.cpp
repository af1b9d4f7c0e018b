#include "Vesk4CEFSDK/ResultWriter.h"

namespace vesksdk {

const char kResultStatus[] = "ResultStatus";
const char kResultData[] = "ResultData";

namespace {

// The keys as CEF strings, converted once rather than on every answer.
const CefString& StatusKey() {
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
  if (!answer) answer = CefDictionaryValue::Create();
  answer->SetBool(StatusKey(), status);
  if (status) writeData(*answer);
  result->SetDictionary(answer);
}

}  // namespace

void SetResult(CefRefPtr<CefValue> result, bool status, bool data) {
  WriteResult(result, status, [data](CefDictionaryValue& d) { d.SetBool(DataKey(), data); });
}

void SetResult(CefRefPtr<CefValue> result, bool status, int data) {
  WriteResult(result, status, [data](CefDictionaryValue& d) { d.SetInt(DataKey(), data); });
}

void SetResult(CefRefPtr<CefValue> result, bool status, uint32_t data) {
  WriteResult(result, status, [data](CefDictionaryValue& d) { d.SetDouble(DataKey(), data); });
}

void SetResult(CefRefPtr<CefValue> result, bool status, CefRefPtr<CefValue> data) {
  WriteResult(result, status, [&data](CefDictionaryValue& d) { d.SetValue(DataKey(), data); });
}

void SetResult(CefRefPtr<CefValue> result, bool status, CefRefPtr<CefDictionaryValue> data) {
  WriteResult(result, status, [&data](CefDictionaryValue& d) { d.SetDictionary(DataKey(), data); });
}

void SetResult(CefRefPtr<CefValue> result, bool status, CefRefPtr<CefListValue> data) {
  WriteResult(result, status, [&data](CefDictionaryValue& d) { d.SetList(DataKey(), data); });
}

void SetStringResult(CefRefPtr<CefValue> result, bool status, const std::string& data) {
  if (!result) return;
  CefRefPtr<CefDictionaryValue> answer = CefDictionaryValue::Create();
  answer->SetBool(StatusKey(), status);
  answer->SetString(DataKey(), data);
  result->SetDictionary(answer);
}

}  // namespace vesksdk
