/*
 * Tests the SDK's endpoint, logger, event and window services as a page reaches them through
 * J2NFunctionDispatch, against a simulated engine that the tests steer and query with
 * VeskEngineControl JSON commands. Page wraps a FakeBrowser and builds requests, and
 * EngineReceived reads the engine's call log to check what reached it. The fixtures initialize the
 * SDK in SetUp and tear everything down in TearDown, so each test starts from a fresh endpoint.
 * Deferred reports such as join results reach callbacks only after PumpUiQueue drains the current
 * thread's queue. The last group checks how the page script is found and read from disk.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "Foundation/TaskQueue.h"
#include "Platform/IUriOpener.h"
#include "VeskEngineControl.h"
#include "Vesk4CEFSDK/N2JCallbackHandler.h"
#include "Vesk4CEFSDK/SdkScript.h"
#include "Vesk4CEFSDK/StreamMonitor.h"
#include "include/cef_lite_host.h"
#include "include/cef_parser.h"
#include "support/Answers.h"
#include "support/FakeBrowser.h"
#include "support/LogCapture.h"
#include "vesk/Vesk4CEFSDK.h"

namespace {

using vesktest::FakeBrowser;
using vesktest::FakeCallback;
using vesktest::LogCapture;
using vesktest::kFalseTrue;
using vesktest::kTooFew;
using vesktest::kTrueTrue;

const char kEndpoint[] = "OvRoom4CEF.Endpoint";
const char kLogger[] = "OvRoom4CEF.Logger";

// Results are compared as strings, so expected literals must match the writer's output exactly,
// including key order and spacing.
std::string ToJson(const CefRefPtr<CefValue>& value) { return CefWriteJSON(value, JSON_WRITER_DEFAULT).ToString(); }

// Runs every task queued on this thread until none are left; callbacks posted by the SDK stay
// undelivered until this runs.
void PumpUiQueue() { vesksdk::TaskQueue::ForCurrentThread()->RunUntilIdle(); }

size_t CountOccurrences(const std::string& text, const std::string& part) {
  size_t count = 0;
  // The search resumes one character past each match, so overlapping matches count: "aa" occurs
  // twice in "aaa".
  for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++count;
  return count;
}

// Round-trips a test literal through parser and writer, so spacing in the literal does not matter
// when it is compared with the writer's text of recorded args.
std::string Normalized(const std::string& json) {
  return ToJson(CefParseJSON(CefString(json), JSON_PARSER_RFC));
}

void ClearEngineCalls() { VeskEngineControl(R"({"cmd":"clearCalls"})"); }

// True when the simulated engine recorded `operation` on `object` with exactly these arguments.
bool EngineReceived(const std::string& object, const std::string& operation, const std::string& argsJson) {
  // A missing or malformed reply leaves log or calls null; the loop then never runs and the answer
  // is false.
  CefRefPtr<CefValue> answer = CefParseJSON(CefString(VeskEngineControl(R"({"cmd":"calls"})")), JSON_PARSER_RFC);
  CefRefPtr<CefDictionaryValue> log = answer ? answer->GetDictionary() : nullptr;
  CefRefPtr<CefListValue> calls = log ? log->GetList("calls") : nullptr;
  const std::string expectedArgs = Normalized(argsJson);
  for (size_t i = 0; calls && i < calls->GetSize(); ++i) {
    CefRefPtr<CefDictionaryValue> call = calls->GetDictionary(i);
    if (call && call->GetString("object").ToString() == object &&
        call->GetString("operation").ToString() == operation && ToJson(call->GetValue("args")) == expectedArgs) {
      return true;
    }
  }
  return false;
}

// Holds what J2NFunctionDispatch returned and the JSON text of the result value.
struct Answer {
  // Whether dispatch recognized the service and function; unknown ones leave the result untouched.
  bool found;
  std::string result;  // the result value as JSON ("null" when untouched)
};

// A page in its own window, calling the SDK through J2NFunctionDispatch.
class Page {
 public:
  // The destructor drops callbacks registered under this browser in the process-wide handler.
  // Registrations outlive the endpoint, so without this one test's listeners would still receive
  // another test's events.
  explicit Page(cef_window_handle_t window) : browser_(new FakeBrowser(window)) {}
  ~Page() { N2JCallbackHandler::Instance()->ClearBrowserCallbackEvent(browser_.get()); }

  Answer Call(const std::string& service, const std::string& function, const std::string& paramsJson,
              CefRefPtr<CefMessageRouterBrowserSide::Callback> callback = nullptr) {
    // Builds the array form ["service","function",params]. The names are pasted in unescaped, so
    // they must hold no quotes, and paramsJson must already be JSON array text.
    const std::string request = "[\"" + service + "\",\"" + function + "\"," + paramsJson + "]";
    return Send(request, callback);
  }

  Answer Send(const std::string& request, CefRefPtr<CefMessageRouterBrowserSide::Callback> callback = nullptr) {
    // Starts as an empty value, so a function that never sets it serializes as "null".
    CefRefPtr<CefValue> result = CefValue::Create();
    // Each request gets the next query id, starting at 1 for each Page.
    const bool found =
        J2NFunctionDispatch(browser_.get(), browser_->GetMainFrame(), ++queryId_, request, true, callback, result);
    return {found, ToJson(result)};
  }

  // Registers for a page event through the endpoint service.
  CefRefPtr<FakeCallback> Listen(const std::string& event) {
    // The returned callback collects every success payload as JSON text, in arrival order.
    CefRefPtr<FakeCallback> callback = new FakeCallback();
    Call(kEndpoint, "registerEvent", "[\"" + event + "\"]", callback.get());
    return callback;
  }

 private:
  CefRefPtr<FakeBrowser> browser_;
  int64 queryId_ = 0;
};

// Records each URI and reports success without opening anything, so tests can check which settings
// pages were requested.
class RecordingUriOpener : public vesksdk::IUriOpener {
 public:
  bool Open(const std::string& uri) override {
    opened.push_back(uri);
    return true;
  }
  std::vector<std::string> opened;
};

class EndpointTest : public testing::Test {
 protected:
  void SetUp() override {
    // The log is cleared before initializing, so the engine calls made during setup are the first
    // entries.
    ClearEngineCalls();
    ASSERT_TRUE(InitializVeskSDK("first text", "second text"));
  }

  void TearDown() override {
    // The order matters. Shutdown runs first, then the scripted answers are cleared so they cannot
    // leak into the next test. Tasks posted during shutdown are then drained. Last, the opener
    // pointer is cleared, because a test's RecordingUriOpener is a local that is already gone.
    UninitializVeskSDK();
    VeskEngineControl(R"({"cmd":"clearResults"})");
    PumpUiQueue();
    vesksdk::SetUriOpenerForTesting(nullptr);
  }

  // Sets the value the engine returns for one MeetingGroup operation until clearResults. valueJson
  // is inserted raw and must be valid JSON.
  static void Script(const std::string& operation, const std::string& valueJson) {
    VeskEngineControl(R"({"cmd":"setResult","object":"MeetingGroup","operation":")" + operation + R"(","value":)" +
                      valueJson + "}");
  }

  // Members are built before SetUp, so this browser exists before the SDK is initialized.
  Page page_{0x9001};
};

const char kFalseStatus[] = R"({"ResultStatus":false})";

// ---- life cycle ----

TEST(EndpointLifecycleTest, WithoutAMeetingGroupTheEngineFunctionsAnswerFailure) {
  // With no meeting group created, initialization still succeeds. Meeting functions then answer
  // failure, updateMeetingModuleConfigFile leaves the result untouched, and the device list
  // answers an empty success. This test is outside the fixture, so it clears the scripted result
  // itself.
  VeskEngineControl(R"({"cmd":"setResult","object":"Engine","operation":"CreateMeetingGroup","value":null})");
  Page page(0x9200);
  ASSERT_TRUE(InitializVeskSDK("a", "b"));
  for (const char* function :
       {"joinMeeting", "cancelMeeting", "enableLogEncryption", "getMeetingCount", "getMeetingIds", "getVersion"}) {
    EXPECT_EQ(page.Call(kEndpoint, function, "[1]").result, kFalseStatus) << function;
  }
  EXPECT_EQ(page.Call(kEndpoint, "updateMeetingModuleConfigFile", R"(["cfg"])").result, "null");
  EXPECT_EQ(page.Call(kEndpoint, "getAuthenticationDeviceList", "[]").result,
            R"({"ResultData":[],"ResultStatus":true})");
  EXPECT_EQ(page.Call(kLogger, "info", R"(["x"])").result, kFalseStatus);
  EXPECT_EQ(page.Call("OvRoom4CEF.DeviceService", "getCameraDeviceList", "[]").result, kFalseStatus);
  UninitializVeskSDK();
  VeskEngineControl(R"({"cmd":"clearResults"})");
}

TEST(EndpointLifecycleTest, InitializeTwiceMakesOneEndpointAndUninitializeTwiceIsANoOp) {
  // LogCapture collects SDK log text, and handler creation and destruction are counted by their
  // log messages.
  Page page(0x9100);
  LogCapture log;
  EXPECT_TRUE(InitializVeskSDK("a", "b"));
  // A second initialize while one endpoint lives reuses it, so the creation message appears once.
  EXPECT_TRUE(InitializVeskSDK("c", "d"));
  EXPECT_EQ(CountOccurrences(log.All(), "new EndpointHandler:"), 1u) << log.All();
  EXPECT_TRUE(page.Call(kEndpoint, "getVersion", "[]").found);

  UninitializVeskSDK();
  // The second uninitialize finds nothing to destroy, so the destructor message still appears
  // once.
  UninitializVeskSDK();
  EXPECT_EQ(CountOccurrences(log.All(), "~EndpointHandler:"), 1u) << log.All();
  for (const char* function : {"getVersion", "getDpi", "registerEvent", "joinMeeting"}) {
    // With no endpoint, every service is unknown and the result stays untouched.
    const Answer answer = page.Call(kEndpoint, function, "[\"x\"]");
    EXPECT_FALSE(answer.found) << function;
    EXPECT_EQ(answer.result, "null") << function;
  }
  EXPECT_FALSE(page.Call(kLogger, "info", "[\"x\"]").found);
  EXPECT_FALSE(page.Call("OvRoom4CEF.Event", "registerEvent", "[\"x\"]").found);
  EXPECT_FALSE(page.Call("OvRoom4CEF.Window", "willClose", "[]").found);

  // A fresh endpoint after the first is gone.
  EXPECT_TRUE(InitializVeskSDK(nullptr, nullptr));
  EXPECT_EQ(CountOccurrences(log.All(), "new EndpointHandler:"), 2u);
  EXPECT_TRUE(page.Call(kEndpoint, "getVersion", "[]").found);
  UninitializVeskSDK();
  PumpUiQueue();
}

TEST(EndpointLifecycleTest, UninitializeWithoutInitializeDoesNothing) {
  LogCapture log;
  UninitializVeskSDK();
  EXPECT_FALSE(log.Contains("~EndpointHandler:"));
}

TEST(EndpointLifecycleTest, InitTextsReachTheEngine) {
  ClearEngineCalls();
  // The second text carries non-ASCII bytes, to show both texts pass through unchanged.
  ASSERT_TRUE(InitializVeskSDK("alpha", "\xC3\xBC"));
  UninitializVeskSDK();
  ASSERT_TRUE(InitializVeskSDK(nullptr, nullptr));
  UninitializVeskSDK();
  // Drains shutdown tasks before reading the call log.
  PumpUiQueue();
  EXPECT_TRUE(EngineReceived("MeetingGroup", "Create", "[\"alpha\",\"\xC3\xBC\"]"));
  // Null pointers reach the engine as empty strings.
  EXPECT_TRUE(EngineReceived("MeetingGroup", "Create", R"(["",""])"));
  EXPECT_TRUE(EngineReceived("MeetingGroup", "ShutDown", "[]"));
  EXPECT_TRUE(EngineReceived("Engine", "DestorySDKLog", "[]"));
}

TEST(EndpointLifecycleTest, PageRegistrationsSurviveTheEndpoint) {
  Page page(0x9200);
  ASSERT_TRUE(InitializVeskSDK("a", "b"));
  // The registration is made under the first endpoint.
  auto failed = page.Listen("onJoinFailed");
  UninitializVeskSDK();
  ASSERT_TRUE(InitializVeskSDK("a", "b"));
  // Scripts the next join to be accepted and then reported as failed with code 3.
  VeskEngineControl(R"({"cmd":"failJoin","code":3})");
  EXPECT_EQ(page.Call(kEndpoint, "joinMeeting", "[\"m\"]").result, R"({"ResultData":1,"ResultStatus":true})");
  PumpUiQueue();
  // The listener from before the re-initialize still receives the failure, with the engine's code
  // as CallbackData.
  EXPECT_EQ(failed->successes, std::vector<std::string>{R"({"CallbackData":3})"});
  UninitializVeskSDK();
  VeskEngineControl(R"({"cmd":"clearResults"})");
  PumpUiQueue();
}

TEST(EndpointLifecycleTest, JoinReportAfterUninitializeReachesNobody) {
  Page page(0x9300);
  ASSERT_TRUE(InitializVeskSDK("a", "b"));
  auto joined = page.Listen("onJoinedSuccess");
  EXPECT_EQ(page.Call(kEndpoint, "joinMeeting", R"(["m"])").result, R"({"ResultData":1,"ResultStatus":true})");
  // Uninitializing before the queue runs drops the pending join report, so pumping afterwards
  // delivers nothing.
  UninitializVeskSDK();
  PumpUiQueue();
  EXPECT_TRUE(joined->successes.empty());
}

// ---- fixed answers ----

TEST_F(EndpointTest, BothRequestFormsReachGetVersion) {
  // The array form and the object form with serviceName, funcName and params are answered the same
  // way.
  const std::string expected = R"({"ResultData":"VeskClient simulated 1.0.0","ResultStatus":true})";
  EXPECT_EQ(page_.Send(R"(["OvRoom4CEF.Endpoint","getVersion",[]])").result, expected);
  EXPECT_EQ(page_.Send(R"({"serviceName":"OvRoom4CEF.Endpoint","funcName":"getVersion","params":[]})").result,
            expected);
}

TEST_F(EndpointTest, GetVersionWithoutEngineTextAnswersFailureWithEmptyText) {
  // With the engine giving no version text, ResultData is an empty string and the status is false.
  Script("GetVersion", "null");
  EXPECT_EQ(page_.Call(kEndpoint, "getVersion", "[]").result, R"({"ResultData":"","ResultStatus":false})");
}

struct FixedAnswerCase {
  const char* function;
  const char* params;
  const char* answer;
};

class EndpointFixedAnswerTest : public EndpointTest, public testing::WithParamInterface<FixedAnswerCase> {};

TEST_P(EndpointFixedAnswerTest, Answers) {
  const FixedAnswerCase& c = GetParam();
  // Each case makes one call and compares the whole answer. kTooFew covers missing arguments.
  // getDpi ignores extra parameters, and cancelMeeting answers kFalseTrue even for out-of-range
  // numbers.
  const Answer answer = page_.Call(kEndpoint, c.function, c.params);
  EXPECT_TRUE(answer.found);
  EXPECT_EQ(answer.result, c.answer);
}

INSTANTIATE_TEST_SUITE_P(
    Functions, EndpointFixedAnswerTest,
    testing::Values(FixedAnswerCase{"getDpi", "[]", R"({"ResultData":1,"ResultStatus":true})"},
                    FixedAnswerCase{"getDpi", "[1,2,3]", R"({"ResultData":1,"ResultStatus":true})"},
                    FixedAnswerCase{"getMeetingModuleConfigFileVersion", "[]",
                                    R"({"ResultData":1,"ResultStatus":true})"},
                    FixedAnswerCase{"getMeetingCount", "[]", R"({"ResultData":0,"ResultStatus":true})"},
                    FixedAnswerCase{"getMeetingIds", "[]", R"({"ResultData":[],"ResultStatus":true})"},
                    FixedAnswerCase{"cancelMeeting", "[1e20]", kFalseTrue},
                    FixedAnswerCase{"cancelMeeting", "[-5]", kFalseTrue},
                    FixedAnswerCase{"cancelMeeting", "[]", kTooFew},
                    FixedAnswerCase{"enableLogEncryption", "[true]", kTrueTrue},
                    FixedAnswerCase{"cameraControllerEnable", "[3]", kFalseStatus},
                    FixedAnswerCase{"cameraControllerEnable", "[5]", kFalseStatus},
                    FixedAnswerCase{"cameraControllerEnable", "[]", kFalseStatus},
                    FixedAnswerCase{"cameraControllerDisable", "[]", kTrueTrue},
                    FixedAnswerCase{"networkConnServiceDisable", "[]", kTrueTrue},
                    FixedAnswerCase{"setStreamDelayClosingTime", "[-1]", kFalseTrue},
                    FixedAnswerCase{"setStreamDelayClosingTime", "[-2.5]", kFalseTrue},
                    FixedAnswerCase{"setStreamDelayClosingTime", "[]", kTooFew},
                    FixedAnswerCase{"joinMeeting", "[\"\"]", kFalseStatus},
                    FixedAnswerCase{"joinMeeting", "[5]", kFalseStatus},
                    FixedAnswerCase{"joinMeeting", "[]", kTooFew},
                    FixedAnswerCase{"updateMeetingModuleConfigFile", "[]", kTooFew}));

TEST_F(EndpointTest, UpdateModuleConfigLeavesTheResultUntouched) {
  const Answer answer = page_.Call(kEndpoint, "updateMeetingModuleConfigFile", R"(["{\"module\":2}"])");
  EXPECT_TRUE(answer.found);
  // The engine receives the text as given, but the page's result stays "null".
  EXPECT_EQ(answer.result, "null");
  EXPECT_TRUE(EngineReceived("MeetingGroup", "UpdateModuleConfig", R"(["{\"module\":2}"])"));
}

TEST_F(EndpointTest, EnableLogEncryptionReachesTheEngine) {
  page_.Call(kEndpoint, "enableLogEncryption", "[true]");
  EXPECT_TRUE(EngineReceived("MeetingGroup", "EnableLogEncryption", "[true]"));
}

TEST_F(EndpointTest, StreamDelayClosingTimeChangesOnlyForNonNegativeValues) {
  const uint32_t before = StreamMonitor::Instance()->delayClosingTime();
  // A negative value is ignored, leaving the monitor unchanged.
  page_.Call(kEndpoint, "setStreamDelayClosingTime", "[-1]");
  EXPECT_EQ(StreamMonitor::Instance()->delayClosingTime(), before);
  // The value is truncated, so 3.7 becomes 3.
  EXPECT_EQ(page_.Call(kEndpoint, "setStreamDelayClosingTime", "[3.7]").result, kTrueTrue);
  EXPECT_EQ(StreamMonitor::Instance()->delayClosingTime(), 3u);
  // StreamMonitor is a process-wide singleton, so its earlier value is restored to keep later
  // tests unaffected.
  page_.Call(kEndpoint, "setStreamDelayClosingTime", "[" + std::to_string(before) + "]");
  EXPECT_EQ(StreamMonitor::Instance()->delayClosingTime(), before);
}

// ---- Logger ----

struct LoggerCase {
  const char* function;
  const char* operation;
};

class EndpointLoggerTest : public EndpointTest, public testing::WithParamInterface<LoggerCase> {};

TEST_P(EndpointLoggerTest, WritesTextToTheEngineLog) {
  const LoggerCase& c = GetParam();
  // The page's text is forwarded to the engine log operation that matches the level.
  EXPECT_EQ(page_.Call(kLogger, c.function, R"(["hello page"])").result, kTrueTrue);
  EXPECT_TRUE(EngineReceived("SDKLog", c.operation, R"(["hello page"])"));

  // The call log is cleared so the final check sees only the calls with bad input.
  ClearEngineCalls();
  // Empty or non-string text answers failure and is not forwarded.
  EXPECT_EQ(page_.Call(kLogger, c.function, R"([""])").result, kFalseStatus);
  EXPECT_EQ(page_.Call(kLogger, c.function, "[5]").result, kFalseStatus);
  EXPECT_EQ(page_.Call(kLogger, c.function, "[]").result, kTooFew);
  EXPECT_FALSE(EngineReceived("SDKLog", c.operation, R"([""])"));
}

INSTANTIATE_TEST_SUITE_P(Levels, EndpointLoggerTest,
                         testing::Values(LoggerCase{"debug", "Debug"}, LoggerCase{"info", "Info"},
                                         LoggerCase{"warning", "Warning"}, LoggerCase{"error", "Error"}));

// ---- joining ----

TEST_F(EndpointTest, JoinAnswersAtOnceAndReportsSuccessLater) {
  auto joined = page_.Listen("onJoinedSuccess");
  // The join is answered at once with ResultData 1, and its outcome is posted for later.
  EXPECT_EQ(page_.Call(kEndpoint, "joinMeeting", R"(["x"])").result, R"({"ResultData":1,"ResultStatus":true})");
  EXPECT_TRUE(EngineReceived("MeetingGroup", "Join", R"(["x"])"));
  EXPECT_TRUE(joined->successes.empty());  // reported after the call returned
  PumpUiQueue();
  // Success is reported once, with CallbackData true.
  EXPECT_EQ(joined->successes, std::vector<std::string>{R"({"CallbackData":true})"});
}

TEST_F(EndpointTest, FailedJoinIsReportedWithItsCode) {
  auto joined = page_.Listen("onJoinedSuccess");
  auto failed = page_.Listen("onJoinFailed");
  // The next join is accepted but reported as failed with code 7.
  VeskEngineControl(R"({"cmd":"failJoin","code":7})");
  EXPECT_EQ(page_.Call(kEndpoint, "joinMeeting", R"(["x"])").result, R"({"ResultData":1,"ResultStatus":true})");
  PumpUiQueue();
  EXPECT_EQ(failed->successes, std::vector<std::string>{R"({"CallbackData":7})"});
  // A failed join fires only onJoinFailed.
  EXPECT_TRUE(joined->successes.empty());
}

TEST_F(EndpointTest, RefusedJoinReportsNothing) {
  auto joined = page_.Listen("onJoinedSuccess");
  // An engine answer of 0 refuses the join outright, so no report is queued.
  Script("Join", "0");
  EXPECT_EQ(page_.Call(kEndpoint, "joinMeeting", R"(["x"])").result, kFalseStatus);
  PumpUiQueue();
  EXPECT_TRUE(joined->successes.empty());
}

TEST_F(EndpointTest, JoinWhileJoinedIsRefusedWithoutAskingTheEngine) {
  page_.Call(kEndpoint, "joinMeeting", R"(["first"])");
  PumpUiQueue();
  ClearEngineCalls();
  // Once joined, a further join answers failure without reaching the engine.
  EXPECT_EQ(page_.Call(kEndpoint, "joinMeeting", R"(["second"])").result, kFalseStatus);
  EXPECT_FALSE(EngineReceived("MeetingGroup", "Join", R"(["second"])"));
}

TEST_F(EndpointTest, SilentJoinReportFiresNoEvent) {
  auto joined = page_.Listen("onJoinedSuccess");
  // A join notice carrying false fires no page event but still marks the meeting joined.
  VeskEngineControl(R"({"cmd":"notify","object":"MeetingGroup","event":"OnMeetingJoined","args":[false]})");
  PumpUiQueue();
  EXPECT_TRUE(joined->successes.empty());
  // The meeting is joined all the same.
  EXPECT_EQ(page_.Call(kEndpoint, "joinMeeting", R"(["x"])").result, kFalseStatus);
}

TEST_F(EndpointTest, JoinedMeetingsAreCountedAndListed) {
  page_.Call(kEndpoint, "joinMeeting", R"(["x"])");
  PumpUiQueue();
  EXPECT_EQ(page_.Call(kEndpoint, "getMeetingCount", "[]").result, R"({"ResultData":1,"ResultStatus":true})");
  const std::string ids = page_.Call(kEndpoint, "getMeetingIds", "[]").result;
  // Exactly one comma means one id followed by the status, for example
  // {"ResultData":["id"],"ResultStatus":true}; two ids would give two commas.
  EXPECT_EQ(CountOccurrences(ids, ","), 1u) << ids;  // one id, then the status
}

// ---- timers ----

TEST_F(EndpointTest, TimerWithPeriodZeroIsRefused) {
  // A period of zero is refused, and the name is not reserved.
  EXPECT_EQ(page_.Call(kEndpoint, "startTimer", R"(["zeroPeriod",1,0])").result, kFalseTrue);
  // A refused name is not taken.
  EXPECT_EQ(page_.Call(kEndpoint, "startTimer", R"(["zeroPeriod",1000,1000])").result, kTrueTrue);
}

TEST_F(EndpointTest, TimerNameStaysTaken) {
  EXPECT_EQ(page_.Call(kEndpoint, "startTimer", R"(["taken",1,2])").result, kTrueTrue);
  // A running timer's name cannot be reused.
  EXPECT_EQ(page_.Call(kEndpoint, "startTimer", R"(["taken",5,5])").result, kFalseTrue);
  EXPECT_EQ(page_.Call(kEndpoint, "cancelTimer", R"(["taken"])").result, kTrueTrue);
  // Even after cancelling, the name stays taken.
  EXPECT_EQ(page_.Call(kEndpoint, "startTimer", R"(["taken",1,1])").result, kFalseTrue);
}

struct TimerCallCase {
  const char* function;
  const char* params;
  const char* answer;
};

class EndpointTimerCallTest : public EndpointTest, public testing::WithParamInterface<TimerCallCase> {};

TEST_P(EndpointTimerCallTest, Answers) {
  // Malformed names or argument counts answer kFalseStatus. A negative or huge delay is accepted.
  // A negative period or numbers given as text answer kFalseTrue, and cancelling an unknown name
  // succeeds.
  EXPECT_EQ(page_.Call(kEndpoint, GetParam().function, GetParam().params).result, GetParam().answer);
}

INSTANTIATE_TEST_SUITE_P(
    Calls, EndpointTimerCallTest,
    testing::Values(TimerCallCase{"startTimer", R"(["fewer",1])", kTooFew},
                    TimerCallCase{"startTimer", R"(["more",1,2,3])", kFalseStatus},
                    TimerCallCase{"startTimer", R"(["",1,2])", kFalseStatus},
                    TimerCallCase{"startTimer", R"([7,1,2])", kFalseStatus},
                    TimerCallCase{"startTimer", R"(["negativeDelay",-1,1000])", kTrueTrue},
                    TimerCallCase{"startTimer", R"(["huge",1e300,1e300])", kTrueTrue},
                    TimerCallCase{"startTimer", R"(["negativePeriod",1,-5])", kFalseTrue},
                    TimerCallCase{"startTimer", R"(["textNumbers","1","2"])", kFalseTrue},
                    TimerCallCase{"cancelTimer", "[]", kTooFew},
                    TimerCallCase{"cancelTimer", R"(["a","b"])", kFalseStatus},
                    TimerCallCase{"cancelTimer", R"(["neverStarted"])", kTrueTrue}));

// ---- authentication devices ----

TEST_F(EndpointTest, AuthenticationDeviceListComesFromTheEngine) {
  // The simulated engine's default list is passed through.
  EXPECT_EQ(page_.Call(kEndpoint, "getAuthenticationDeviceList", "[]").result,
            R"({"ResultData":["usb-key:simulated-0001"],"ResultStatus":true})");
  Script("GetAuthenticationDeviceList", R"(["a","b"])");
  EXPECT_EQ(page_.Call(kEndpoint, "getAuthenticationDeviceList", "[]").result,
            R"({"ResultData":["a","b"],"ResultStatus":true})");
  // A non-list engine answer becomes an empty list with success status.
  Script("GetAuthenticationDeviceList", "false");
  EXPECT_EQ(page_.Call(kEndpoint, "getAuthenticationDeviceList", "[]").result,
            R"({"ResultData":[],"ResultStatus":true})");
}

// ---- settings pages ----

TEST_F(EndpointTest, PrivacySettingsPagesAreOpened) {
  RecordingUriOpener opener;
  vesksdk::SetUriOpenerForTesting(&opener);
  EXPECT_EQ(page_.Call(kEndpoint, "openCameraPrivacy", "[]").result, kTrueTrue);
  EXPECT_EQ(page_.Call(kEndpoint, "openMicrophonePrivacy", "[]").result, kTrueTrue);
  // URIs are recorded in call order, one for each call.
  EXPECT_EQ(opener.opened,
            (std::vector<std::string>{"ms-settings:privacy-webcam", "ms-settings:privacy-microphone"}));
}

// ---- page events through the endpoint services ----

TEST_F(EndpointTest, EventServiceRegistersAndFiresRoomEvents) {
  CefRefPtr<FakeCallback> callback = new FakeCallback();
  // The event service registers the page callback directly, and the registration is confirmed with
  // kTrueTrue.
  EXPECT_EQ(page_.Call("OvRoom4CEF.Event", "registerEvent", R"(["endpointRoomEvent"])", callback.get()).result,
            kTrueTrue);
  // Firing delivers synchronously, without pumping, and the value 2.9 arrives as 2; the fire call
  // itself leaves the result null.
  const Answer fired = page_.Call("OvRoom4CEF.Event", "fireEvent", R"(["endpointRoomEvent",2.9])");
  EXPECT_TRUE(fired.found);
  EXPECT_EQ(fired.result, "null");
  EXPECT_EQ(callback->successes, std::vector<std::string>{R"({"CallbackData":2})"});
  EXPECT_EQ(page_.Call("OvRoom4CEF.Event", "fireEvent", R"(["endpointRoomEvent"])").result, kTooFew);
  // After willClose the event can no longer be dispatched, as the false return below shows.
  EXPECT_EQ(page_.Call("OvRoom4CEF.Window", "willClose", "[]").result, kTrueTrue);
  EXPECT_FALSE(N2JDispatchEvent("endpointRoomEvent", "x"));
}

// ---- the page script ----

TEST(SdkScriptTest, LoadJSSDKRegistersTheScriptBesideTheExecutable) {
  // The registered extensions are reset before and after, so no other test sees this registration.
  cef_lite::ResetRegisteredExtensions();
  EXPECT_TRUE(LoadJSSDK());
  const auto extensions = cef_lite::RegisteredExtensions();
  ASSERT_EQ(extensions.count(u"v8/cef_vesk_sdk"), 1u);
  const std::u16string& code = extensions.at(u"v8/cef_vesk_sdk");
  EXPECT_FALSE(code.empty()) << "PryxVeskSDK.js is missing beside the test binary (target vesk_js)";
  // The registered code must equal the file read from the executable's directory, converted to
  // UTF-16.
  EXPECT_EQ(code, CefString(vesksdk::ReadSdkScript(vesksdk::ExecutableDirectory())).ToString16());
  cef_lite::ResetRegisteredExtensions();
}

TEST(SdkScriptTest, ExecutableDirectoryEndsWithASlash) {
  const std::string directory = vesksdk::ExecutableDirectory();
  ASSERT_FALSE(directory.empty());
  EXPECT_EQ(directory.back(), '/');
}

class SdkScriptFileTest : public testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/vesk_sdk_script_XXXXXX";
    // mkdtemp replaces the X characters in place, so pattern must be a writable array; it then
    // names a new private directory.
    ASSERT_NE(mkdtemp(pattern), nullptr);
    directory_ = std::string(pattern) + "/";
  }
  void TearDown() override {
    // The file is removed first, because rmdir only succeeds on an empty directory.
    std::remove((directory_ + "PryxVeskSDK.js").c_str());
    rmdir(directory_.c_str());
  }

  void WriteScript(const std::string& bytes) {
    // Binary mode writes the bytes unchanged and truncates any earlier content.
    std::ofstream file(directory_ + "PryxVeskSDK.js", std::ios::binary);
    file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  }

  std::string directory_;
};

// A directory without the script file yields empty text.
TEST_F(SdkScriptFileTest, MissingFileGivesEmptyText) { EXPECT_EQ(vesksdk::ReadSdkScript(directory_), ""); }

TEST_F(SdkScriptFileTest, TextEndsAtTheFirstZeroByte) {
  // The explicit length of 21 keeps the embedded zero byte and the text after it.
  WriteScript(std::string("var a = 1;\0var b = 2;", 21));
  EXPECT_EQ(vesksdk::ReadSdkScript(directory_), "var a = 1;");
}

TEST_F(SdkScriptFileTest, DirectoryInPlaceOfTheFileGivesEmptyText) {
  const std::string path = directory_ + "PryxVeskSDK.js";
  // A directory stands where the script file is expected.
  ASSERT_EQ(mkdir(path.c_str(), 0700), 0);
  // LoadJSSDK reads through this; an exception here would escape the export.
  std::string text = "unread";
  EXPECT_NO_THROW(text = vesksdk::ReadSdkScript(directory_));
  EXPECT_EQ(text, "");
  // The inner directory is removed so TearDown can delete the now-empty temporary directory.
  rmdir(path.c_str());
}

TEST_F(SdkScriptFileTest, WholeFileIsRead) {
  std::string script = "// \xC3\xBC\n";
  // The 200000 filler bytes check that reading does not stop at a fixed buffer size.
  script += std::string(200000, 'x');
  WriteScript(script);
  EXPECT_EQ(vesksdk::ReadSdkScript(directory_), script);
  // An empty file gives empty text, just like a missing one.
  WriteScript("");
  EXPECT_EQ(vesksdk::ReadSdkScript(directory_), "");
}

}  // namespace
