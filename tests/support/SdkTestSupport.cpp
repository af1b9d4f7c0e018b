/*
 * Helpers and fixture behind the service tests. The simulated engine is steered by JSON commands
 * sent through VeskEngineControl, and JSON is compared after rewriting by CEF's writer.
 * SdkPageTest feeds page calls to J2NFunctionDispatch through a fake browser, between bringing the
 * SDK up and taking it down.
 */
#include "support/SdkTestSupport.h"

#include "Foundation/TaskQueue.h"
#include "Vesk4CEFSDK/N2JCallbackHandler.h"
#include "VeskEngineControl.h"
#include "include/cef_parser.h"
#include "vesk/Vesk4CEFSDK.h"

namespace vesktest {

std::string ToJson(const CefRefPtr<CefValue>& value) { return CefWriteJSON(value, JSON_WRITER_DEFAULT).ToString(); }

std::string Normalized(const std::string& json) {
  CefRefPtr<CefValue> value = CefParseJSON(CefString(json), JSON_PARSER_RFC);
  // Unparsable text becomes a marker around the input, so a failed comparison shows what came in.
  return value ? ToJson(value) : "<invalid: " + json + ">";
}

void PumpUiQueue() { vesksdk::TaskQueue::ForCurrentThread()->RunUntilIdle(); }

std::string Engine(const std::string& command) { return VeskEngineControl(command); }

void NotifyEngine(const std::string& object, const std::string& event, const std::string& argsJson) {
  Engine(R"({"cmd":"notify","object":")" + object + R"(","event":")" + event + R"(","args":)" + argsJson + "}");
  // Delivery is queued for the UI thread, which is this one, so it is pumped before returning.
  PumpUiQueue();
}

void ScriptEngine(const std::string& object, const std::string& operation, const std::string& valueJson) {
  Engine(R"({"cmd":"setResult","object":")" + object + R"(","operation":")" + operation + R"(","value":)" +
         valueJson + "}");
}

std::vector<RecordedCall> RecordedEngineCalls() {
  CefRefPtr<CefValue> answer = CefParseJSON(CefString(Engine(R"({"cmd":"calls"})")), JSON_PARSER_RFC);
  CefRefPtr<CefDictionaryValue> log = answer ? answer->GetDictionary() : nullptr;
  CefRefPtr<CefListValue> calls = log ? log->GetList("calls") : nullptr;
  std::vector<RecordedCall> recorded;
  // A missing or unparsable answer, or one without a calls list, yields an empty vector; entries
  // that are not dictionaries are skipped.
  for (size_t i = 0; calls && i < calls->GetSize(); ++i) {
    CefRefPtr<CefDictionaryValue> call = calls->GetDictionary(i);
    if (!call) continue;
    recorded.push_back({call->GetString("object").ToString(), call->GetString("operation").ToString(),
                        ToJson(call->GetValue("args"))});
  }
  return recorded;
}

std::vector<std::string> EngineCalls(const std::string& object, const std::string& operation) {
  std::vector<std::string> found;
  for (const RecordedCall& call : RecordedEngineCalls()) {
    if (call.object == object && call.operation == operation) found.push_back(call.args);
  }
  return found;
}

void SdkPageTest::SetUp() {
  Engine(R"({"cmd":"clearCalls"})");
  ASSERT_TRUE(InitializVeskSDK("first", "second"));
}

void SdkPageTest::TearDown() {
  // Ends any joined meeting while the SDK is still up, and the pump lets it handle that.
  Engine(R"({"cmd":"notify","object":"Meeting","event":"OnQuit","args":[0]})");
  PumpUiQueue();
  // Drops callbacks registered for this fake browser so none outlive its test.
  N2JCallbackHandler::Instance()->ClearBrowserCallbackEvent(browser_.get());
  UninitializVeskSDK();
  Engine(R"({"cmd":"clearResults"})");
  PumpUiQueue();
}

void SdkPageTest::Join() {
  ASSERT_EQ(Call("OvRoom4CEF.Endpoint", "joinMeeting", R"(["room"])"), R"({"ResultData":1,"ResultStatus":true})");
  PumpUiQueue();
}

std::string SdkPageTest::Call(const std::string& service, const std::string& function, const std::string& params,
                              CefRefPtr<CefMessageRouterBrowserSide::Callback> callback, bool* found) {
  // params is itself JSON array text, so joinMeeting with ["room"] becomes
  // ["OvRoom4CEF.Endpoint","joinMeeting",["room"]].
  const std::string request = "[\"" + service + "\",\"" + function + "\"," + params + "]";
  CefRefPtr<CefValue> result = CefValue::Create();
  // Pre-increment gives each call of a fixture its own query id, starting at 1.
  const bool handled =
      J2NFunctionDispatch(browser_.get(), browser_->GetMainFrame(), ++queryId_, request, true, callback, result);
  if (found) *found = handled;
  return ToJson(result);
}

CefRefPtr<FakeCallback> SdkPageTest::Listen(const std::string& service, const std::string& event) {
  CefRefPtr<FakeCallback> callback = new FakeCallback();
  Call(service, "registerEvent", "[\"" + event + "\"]", callback.get());
  return callback;
}

}  // namespace vesktest
