/*
 * Exercises the process-wide J2NCenterHandler router through Register, Unregister, IsRegistered
 * and Dispatch. It drives them with a FakeBrowser whose main frame records outgoing process
 * messages, and with LogCapture to inspect what gets logged. Each fixture instance registers
 * callables under a fresh service name, and TearDown unregisters every name it recorded, so tests
 * sharing the singleton never see each other's members. Requests are JSON text in either the array
 * form or the object form with serviceName, funcName and params keys. Dispatch reports whether a
 * member was found, and the answer lands in the fixture's result value.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "Vesk4CEFSDK/J2NCenterHandler.h"
#include "Vesk4CEFSDK/ResultWriter.h"
#include "include/cef_parser.h"
#include "support/FakeBrowser.h"
#include "support/LogCapture.h"

namespace {

using vesktest::FakeBrowser;
using vesktest::LogCapture;

// The expected strings below depend on this writer's output; for example, dictionary keys come out
// sorted, so ResultData precedes ResultStatus even though the recorder sets them in the other
// order.
std::string ToJson(const CefRefPtr<CefValue>& value) { return CefWriteJSON(value, JSON_WRITER_DEFAULT).ToString(); }

// CefWriteJSON takes a CefValue, so the list is wrapped in one before serialising.
std::string ToJson(const CefRefPtr<CefListValue>& list) {
  CefRefPtr<CefValue> value = CefValue::Create();
  value->SetList(list);
  return ToJson(value);
}

// What the test member saw of its calls.
struct CallRecord {
  int calls = 0;
  // Separates a null params list from an empty one; both would otherwise leave paramsJson looking
  // alike.
  bool paramsWereNull = false;
  std::string paramsJson;
  // The query id the router forwarded; Dispatch defaults it to 7, which the tests check.
  int64 queryId = 0;
  // Snapshot of the main frame's message count at call time, used to prove DIV messages are sent
  // only after the member returns.
  size_t messagesSentBeforeCall = 0;
};

// Registers test functions under a service name no other test uses (the router is
// process-wide) and takes them out again.
class RouterTest : public testing::Test {
 protected:
  RouterTest() : browser_(new FakeBrowser(0x1234)) {
    // The static counter gives each test its own service, e.g. the first fixture built uses
    // "Test.Router.1" and the next "Test.Router.2", because registrations live in a singleton.
    static int counter = 0;
    service_ = "Test.Router." + std::to_string(++counter);
  }

  void TearDown() override {
    // Unregistering a name that is already gone is ignored, so names removed by the test itself or
    // pushed twice are harmless here.
    for (const std::string& function : functions_) router()->Unregister(service_.c_str(), function.c_str());
  }

  static J2NCenterHandler* router() { return J2NCenterHandler::Instance(); }

  // A member that records its calls and answers {"ResultStatus":true,"ResultData":true}.
  void RegisterRecorder(const std::string& function, CallRecord& record, uint32_t minParams = 0) {
    // The lambda holds the record by reference, so the record must outlive every dispatch that
    // reaches this member.
    Register(function,
             [this, &record](CefRefPtr<CefListValue> params, CefRefPtr<CefBrowser>, CefRefPtr<CefFrame>, int64 queryId,
                             bool, CefRefPtr<CefMessageRouterBrowserSide::Callback>, CefRefPtr<CefValue> result) {
               ++record.calls;
               // Checked before ToJson because a null list cannot be serialised.
               record.paramsWereNull = !params;
               record.paramsJson = params ? ToJson(params) : "";
               record.queryId = queryId;
               // Read before the answer is written, so any DIV message sent by the router
               // afterwards is not counted.
               record.messagesSentBeforeCall = browser_->frame().messages.size();
               CefRefPtr<CefDictionaryValue> answer = CefDictionaryValue::Create();
               answer->SetBool("ResultStatus", true);
               answer->SetBool("ResultData", true);
               // Writes the answer through the result value the router passed in, which is the
               // fixture's result_ in these tests.
               result->SetDictionary(answer);
             },
             minParams);
  }

  // The name is recorded for TearDown even when the router keeps an earlier registration under it.
  void Register(const std::string& function, HandlerFunction fn, uint32_t minParams = 0) {
    router()->Register(service_.c_str(), function.c_str(), std::move(fn), minParams);
    functions_.push_back(function);
  }

  // Always passes the fake browser's main frame, the flag true, a null callback and the shared
  // result_; tests needing other arguments call the router directly.
  bool Dispatch(const CefString& request, int64 queryId = 7) {
    return router()->Dispatch(browser_.get(), browser_->GetMainFrame(), queryId, request, true, nullptr, result_);
  }

  // ["<service>","<function>",<params>]
  std::string ArrayRequest(const std::string& function, const std::string& params) const {
    // For service "Test.Router.3", function "f" and params "[\"x\"]" this yields
    // ["Test.Router.3","f",["x"]]; empty params leave out the third element entirely, e.g.
    // ["Test.Router.3","f"].
    return "[\"" + service_ + "\",\"" + function + "\"" + (params.empty() ? "" : "," + params) + "]";
  }

  // Every process message the fake main frame was asked to send, in order.
  const std::vector<vesktest::SentMessage>& sent() { return browser_->frame().messages; }

  std::string service_;
  std::vector<std::string> functions_;
  CefRefPtr<FakeBrowser> browser_;
  // Tests overwrite this with a sentinel int to detect whether Dispatch wrote an answer.
  CefRefPtr<CefValue> result_ = CefValue::Create();
};

// Both request forms, with the object keys in either order, must reach the same member with
// identical params.
TEST_F(RouterTest, BothRequestFormsReachTheSameMember) {
  CallRecord record;
  RegisterRecorder("f", record);
  const std::vector<std::string> requests = {
      ArrayRequest("f", "[\"x\"]"),
      R"({"serviceName":")" + service_ + R"(","funcName":"f","params":["x"]})",
      R"({"params":["x"],"funcName":"f","serviceName":")" + service_ + R"("})",
  };
  for (const std::string& request : requests) {
    EXPECT_TRUE(Dispatch(request)) << request;
  }
  // The record keeps only the last call's values, so equal fields here mean each of the three
  // calls agreed.
  EXPECT_EQ(record.calls, 3);
  EXPECT_EQ(record.paramsJson, R"(["x"])");
  EXPECT_EQ(record.queryId, 7);
  EXPECT_EQ(ToJson(result_), R"({"ResultData":true,"ResultStatus":true})");
}

// The parser tolerates a trailing comma inside the params list and after the last element or key
// of the request itself, in both forms.
TEST_F(RouterTest, TrailingCommasParse) {
  CallRecord record;
  RegisterRecorder("f", record);
  EXPECT_TRUE(Dispatch(ArrayRequest("f", "[1,2,],")));
  EXPECT_EQ(record.paramsJson, "[1,2]");
  EXPECT_TRUE(Dispatch(R"({"serviceName":")" + service_ + R"(","funcName":"f","params":[3,],})"));
  EXPECT_EQ(record.paramsJson, "[3]");
}

struct DictionaryParamsCase {
  const char* params;
  const char* expectedList;
  const char* expectedStdout;
};

class RouterDictionaryParamsTest : public RouterTest, public testing::WithParamInterface<DictionaryParamsCase> {};

// Stdout is captured because converting dictionary params prints one line for each entry it cannot
// place.
TEST_P(RouterDictionaryParamsTest, ArrayLikeObjectBecomesList) {
  const DictionaryParamsCase& c = GetParam();
  CallRecord record;
  RegisterRecorder("f", record);
  testing::internal::CaptureStdout();
  EXPECT_TRUE(Dispatch(ArrayRequest("f", c.params)));
  const std::string printed = testing::internal::GetCapturedStdout();
  EXPECT_EQ(record.calls, 1);
  EXPECT_FALSE(record.paramsWereNull);
  // Numeric-string keys become list positions by their value, not their order in the text, so
  // {"1":5,"0":"x"} still gives ["x",5].
  EXPECT_EQ(record.paramsJson, c.expectedList);
  EXPECT_EQ(printed, c.expectedStdout);
}

// Printed once per entry that cannot be placed, which is why two non-index keys print the line
// twice; entries that are placed print nothing.
constexpr char kNotHandled0[] = "J2NCenterHandler::cefDirectoryToCEFList, not handle type=0\n";
constexpr char kNotHandled0Twice[] =
    "J2NCenterHandler::cefDirectoryToCEFList, not handle type=0\n"
    "J2NCenterHandler::cefDirectoryToCEFList, not handle type=0\n";
constexpr char kNotHandled1[] = "J2NCenterHandler::cefDirectoryToCEFList, not handle type=1\n";

INSTANTIATE_TEST_SUITE_P(
    Objects, RouterDictionaryParamsTest,
    testing::Values(DictionaryParamsCase{R"({"0":"x","1":5})", R"(["x",5])", ""},
                    DictionaryParamsCase{R"({"1":5,"0":"x"})", R"(["x",5])", ""},
                    DictionaryParamsCase{R"({"0":{"a":[1]},"1":[true],"2":2.5})", R"([{"a":[1]},[true],2.5])", ""},
                    DictionaryParamsCase{R"({"b":2,"a":1})", "[]", kNotHandled0Twice},
                    DictionaryParamsCase{R"({"0":null})", "[]", kNotHandled1},
                    DictionaryParamsCase{R"({"0":"a","x":1})", R"(["a"])", kNotHandled0},
                    DictionaryParamsCase{R"({})", "[]", ""}));

// Params that are not a list reach the member as null, yet the call still counts as found. An
// object in the object form is nulled too, while an object in the array form is converted.
TEST_F(RouterTest, MissingParamsReachTheMemberAsNull) {
  CallRecord record;
  RegisterRecorder("f", record);
  const std::vector<std::string> requests = {
      ArrayRequest("f", ""),
      ArrayRequest("f", "5"),
      ArrayRequest("f", "\"text\""),
      ArrayRequest("f", "null"),
      R"({"serviceName":")" + service_ + R"(","funcName":"f"})",
      R"({"serviceName":")" + service_ + R"(","funcName":"f","params":{"0":1}})",
  };
  for (const std::string& request : requests) {
    // Reset per request so each iteration checks only its own call.
    record = CallRecord();
    EXPECT_TRUE(Dispatch(request)) << request;
    EXPECT_EQ(record.calls, 1) << request;
    EXPECT_TRUE(record.paramsWereNull) << request;
  }
}

// With a minimum of three, a shorter list, absent params and a one-entry object all get the
// failure answer. Dispatch still returns true and the member is never called.
TEST_F(RouterTest, TooFewParamsAnswersWithoutCallingTheMember) {
  CallRecord record;
  RegisterRecorder("f", record, 3);
  for (const std::string& params : {std::string("[1,2]"), std::string(""), std::string("{\"0\":1}")}) {
    // Sentinel proves the failure answer overwrote whatever result held.
    result_->SetInt(99);
    EXPECT_TRUE(Dispatch(ArrayRequest("f", params))) << params;
    EXPECT_EQ(ToJson(result_), R"({"ResultData":"too few params","ResultStatus":false})") << params;
  }
  EXPECT_EQ(record.calls, 0);
  // Exactly the minimum is enough to reach the member.
  EXPECT_TRUE(Dispatch(ArrayRequest("f", "[1,2,3]")));
  EXPECT_EQ(record.calls, 1);
}

// An unknown function, an unknown service and a differently cased name all return false without
// writing result.
TEST_F(RouterTest, UnknownFunctionReturnsFalseAndLeavesResultUntouched) {
  CallRecord record;
  RegisterRecorder("f", record);
  result_->SetInt(42);
  EXPECT_FALSE(Dispatch(ArrayRequest("g", "[]")));
  EXPECT_FALSE(Dispatch("[\"Test.Router.unknown\",\"f\",[]]"));
  EXPECT_FALSE(Dispatch(ArrayRequest("F", "[]")));  // names are case-sensitive
  EXPECT_EQ(result_->GetType(), VTYPE_INT);
  EXPECT_EQ(result_->GetInt(), 42);
  EXPECT_EQ(record.calls, 0);
}

TEST_F(RouterTest, UnregisteredFunctionIsUnknown) {
  CallRecord record;
  RegisterRecorder("f", record);
  router()->Unregister(service_.c_str(), "f");
  // Unregister takes effect immediately for IsRegistered and Dispatch alike.
  EXPECT_FALSE(router()->IsRegistered(service_.c_str(), "f"));
  EXPECT_FALSE(Dispatch(ArrayRequest("f", "[]")));
  EXPECT_EQ(record.calls, 0);
  router()->Unregister(service_.c_str(), "never-registered");  // ignored
}

// Every request here fails before a member is looked up. This covers non-JSON text, wrong
// top-level types, missing, empty or non-string names, trailing text and an empty list slot.
TEST_F(RouterTest, MalformedRequestsReturnFalseAndWriteNothing) {
  CallRecord record;
  RegisterRecorder("f", record);
  const std::vector<std::string> requests = {
      "",
      "not json",
      "{",
      "5",
      "\"" + service_ + "/f\"",
      "null",
      "true",
      "{}",
      "[]",
      "[\"" + service_ + "\"]",
      R"({"serviceName":")" + service_ + R"("})",
      R"({"funcName":"f","params":[]})",
      R"({"serviceName":"","funcName":"f","params":[]})",
      R"({"serviceName":")" + service_ + R"(","funcName":"","params":[]})",
      R"({"serviceName":5,"funcName":"f","params":[]})",
      ArrayRequest("f", "[]") + " trailing",
      ArrayRequest("f", "[1,,2]"),
  };
  LogCapture log;
  for (const std::string& request : requests) {
    result_->SetInt(42);
    EXPECT_FALSE(Dispatch(request)) << request;
    EXPECT_EQ(result_->GetInt(), 42) << request;
  }
  EXPECT_EQ(record.calls, 0);
  // No "do.it" line means these requests are rejected before the call would be logged.
  EXPECT_FALSE(log.Contains("do.it")) << log.All();
}

// A second registration of the same name is ignored rather than replacing the first.
TEST_F(RouterTest, DuplicateRegistrationKeepsTheFirst) {
  CallRecord first;
  CallRecord second;
  RegisterRecorder("f", first);
  RegisterRecorder("f", second);
  EXPECT_TRUE(Dispatch(ArrayRequest("f", "[]")));
  EXPECT_EQ(first.calls, 1);
  EXPECT_EQ(second.calls, 0);
}

struct DivCase {
  const char* function;
  const char* params;
  // When non-null, the name of the single message expected on the main frame.
  const char* message;  // null: nothing is sent
};

class RouterDivTest : public RouterTest, public testing::WithParamInterface<DivCase> {};

// No member is registered, so Dispatch returns false. The listed functions still send their DIV
// message when the first param is a non-empty string.
TEST_P(RouterDivTest, DivMessagesFollowTheCallEvenWhenUnknown) {
  const DivCase& c = GetParam();
  EXPECT_FALSE(Dispatch(ArrayRequest(c.function, c.params)));
  if (!c.message) {
    EXPECT_TRUE(sent().empty());
    return;
  }
  // Exactly one message, whose only argument is the DIV id taken from the first param.
  ASSERT_EQ(sent().size(), 1u);
  EXPECT_EQ(sent()[0].name, c.message);
  EXPECT_EQ(sent()[0].args, std::vector<std::string>{"div1"});
}

// addImage2DivView takes its id from an array-like object, showing the dictionary conversion
// applies before the DIV id is read. Empty, non-string, null, missing or nested ids, wrong case
// and other names send nothing.
INSTANTIATE_TEST_SUITE_P(
    Functions, RouterDivTest,
    testing::Values(DivCase{"addStreamView", R"(["div1"])", "RegisterDIV"},
                    DivCase{"addDivView", R"(["div1",2])", "RegisterDIV"},
                    DivCase{"addPreviewDivView", R"(["div1"])", "RegisterDIV"},
                    DivCase{"startImmersiveMode", R"(["div1"])", "RegisterDIV"},
                    DivCase{"renderImage", R"(["div1"])", "RegisterDIV"},
                    DivCase{"addPreviewView", R"(["div1"])", "RegisterDIV"},
                    DivCase{"addImage2DivView", R"({"0":"div1"})", "RegisterDIV"},
                    DivCase{"removeStreamView", R"(["div1"])", "UnregisterDIV"},
                    DivCase{"removeDivView", R"(["div1"])", "UnregisterDIV"},
                    DivCase{"removePreviewDivView", R"(["div1"])", "UnregisterDIV"},
                    DivCase{"stopImmersiveMode", R"(["div1"])", "UnregisterDIV"},
                    DivCase{"clearRenderImage", R"(["div1"])", "UnregisterDIV"},
                    DivCase{"removePreviewView", R"(["div1"])", "UnregisterDIV"},
                    DivCase{"removeImageFromDivView", R"(["div1"])", "UnregisterDIV"},
                    DivCase{"addStreamView", R"([""])", nullptr}, DivCase{"addStreamView", R"([5])", nullptr},
                    DivCase{"addStreamView", R"([null])", nullptr}, DivCase{"addStreamView", R"([])", nullptr},
                    DivCase{"addStreamView", "", nullptr}, DivCase{"removeStreamView", R"([["div1"]])", nullptr},
                    DivCase{"addstreamview", R"(["div1"])", nullptr},
                    DivCase{"otherFunction", R"(["div1"])", nullptr}));

TEST_F(RouterTest, DivMessageGoesOutAfterTheMemberRan) {
  CallRecord record;
  RegisterRecorder("addDivView", record);
  EXPECT_TRUE(Dispatch(ArrayRequest("addDivView", R"(["div9"])")));
  // Zero messages at call time shows the DIV message follows the member's run.
  EXPECT_EQ(record.messagesSentBeforeCall, 0u);
  ASSERT_EQ(sent().size(), 1u);
  EXPECT_EQ(sent()[0].name, "RegisterDIV");
  EXPECT_EQ(sent()[0].args, std::vector<std::string>{"div9"});
}

// A null frame falls back to the browser's main frame. A null browser still returns false without
// crashing.
TEST_F(RouterTest, DivMessageWithoutFrameGoesToTheMainFrame) {
  EXPECT_FALSE(router()->Dispatch(browser_.get(), nullptr, 1, ArrayRequest("addStreamView", R"(["d"])"), true,
                                  nullptr, result_));
  ASSERT_EQ(sent().size(), 1u);
  EXPECT_FALSE(router()->Dispatch(nullptr, nullptr, 1, ArrayRequest("addStreamView", R"(["d"])"), true, nullptr,
                                  result_));
}

// Each dispatch is logged at INFO as "do.it <service>, func:<function>, param:<raw request>,
// browser:…", including unknown functions. getPropertyValue, getConfigDataItem and any call to the
// logger service are not logged.
TEST_F(RouterTest, CallsAreLoggedExceptLoggerAndFrequentReads) {
  CallRecord record;
  RegisterRecorder("f", record);
  RegisterRecorder("getPropertyValue", record);
  RegisterRecorder("getConfigDataItem", record);
  {
    LogCapture log;
    EXPECT_TRUE(Dispatch(ArrayRequest("f", R"(["visible"])")));
    EXPECT_TRUE(log.Contains("do.it " + service_ + ", func:f, param:" + ArrayRequest("f", R"(["visible"])") +
                                 ", browser:",
                             google::GLOG_INFO))
        << log.All();
  }
  {
    LogCapture log;
    EXPECT_FALSE(Dispatch(ArrayRequest("unknownFunction", "[]")));
    EXPECT_TRUE(log.Contains("do.it " + service_ + ", func:unknownFunction")) << log.All();
  }
  {
    LogCapture log;
    EXPECT_TRUE(Dispatch(ArrayRequest("getPropertyValue", "[]")));
    EXPECT_TRUE(Dispatch(ArrayRequest("getConfigDataItem", "[]")));
    EXPECT_FALSE(Dispatch(R"(["OvRoom4CEF.Logger","routerTestUnknown",["x"]])"));
    EXPECT_FALSE(log.Contains("do.it")) << log.All();
  }
}

class RouterSecretTest : public RouterTest, public testing::WithParamInterface<const char*> {};

// For each of these names the call is logged by name only. The member still receives the
// parameters unchanged, but their text never appears in the log.
TEST_P(RouterSecretTest, SecretParametersNeverReachTheLog) {
  CallRecord record;
  RegisterRecorder(GetParam(), record);
  LogCapture log;
  EXPECT_TRUE(Dispatch(ArrayRequest(GetParam(), R"(["hunter2"])")));
  EXPECT_EQ(record.paramsJson, R"(["hunter2"])");
  EXPECT_TRUE(log.Contains(std::string("do.it ") + service_ + ", func:" + GetParam())) << log.All();
  EXPECT_FALSE(log.Contains("hunter2")) << log.All();
}

INSTANTIATE_TEST_SUITE_P(Functions, RouterSecretTest,
                         testing::Values("setRecordPassword", "joinWithPASSWORD", "setMeetingPsw", "setPasswd"));

// A member that throws still counts as found. A std::exception becomes a failure answer carrying
// what() and an ERROR log line.
TEST_F(RouterTest, ThrowingMemberAnswersFailureWithItsReason) {
  Register("throwsError", [](CefRefPtr<CefListValue>, CefRefPtr<CefBrowser>, CefRefPtr<CefFrame>, int64, bool,
                             CefRefPtr<CefMessageRouterBrowserSide::Callback>,
                             CefRefPtr<CefValue>) { throw std::runtime_error("engine went away"); });
  Register("throwsInt", [](CefRefPtr<CefListValue>, CefRefPtr<CefBrowser>, CefRefPtr<CefFrame>, int64, bool,
                           CefRefPtr<CefMessageRouterBrowserSide::Callback>, CefRefPtr<CefValue>) { throw 5; });
  LogCapture log;
  EXPECT_TRUE(Dispatch(ArrayRequest("throwsError", "[]")));
  EXPECT_EQ(ToJson(result_), R"({"ResultData":"engine went away","ResultStatus":false})");
  EXPECT_TRUE(log.Contains("engine went away", google::GLOG_ERROR)) << log.All();

  // A non-standard exception also yields a failure status, and the ERROR line names the function.
  EXPECT_TRUE(Dispatch(ArrayRequest("throwsInt", "[]")));
  EXPECT_EQ(ToJson(result_).find(R"("ResultStatus":false)") != std::string::npos, true) << ToJson(result_);
  EXPECT_TRUE(log.Contains("throwsInt", google::GLOG_ERROR)) << log.All();
}

// The router keeps the running callable alive after it unregisters itself, so the call finishes
// normally. The next dispatch finds nothing.
TEST_F(RouterTest, MemberMayUnregisterItselfWhileRunning) {
  int calls = 0;
  Register("once", [this, &calls](CefRefPtr<CefListValue>, CefRefPtr<CefBrowser>, CefRefPtr<CefFrame>, int64, bool,
                                  CefRefPtr<CefMessageRouterBrowserSide::Callback>, CefRefPtr<CefValue>) {
    ++calls;
    router()->Unregister(service_.c_str(), "once");
    calls += 10;  // the callable is still alive here
  });
  EXPECT_TRUE(Dispatch(ArrayRequest("once", "[]")));
  EXPECT_FALSE(Dispatch(ArrayRequest("once", "[]")));
  // One before unregistering plus ten after it makes 11, and the second dispatch adds nothing.
  EXPECT_EQ(calls, 11);
}

TEST_F(RouterTest, ReplacedCallableGoesWhenTheDispatchEndsEvenAfterAThrow) {
  // The token's use count tracks the first callable's lifetime: the test holds one reference and
  // the callable's copy the other.
  const auto token = std::make_shared<int>(0);
  Register("replace", [this, token](CefRefPtr<CefListValue>, CefRefPtr<CefBrowser>, CefRefPtr<CefFrame>, int64,
                                    bool, CefRefPtr<CefMessageRouterBrowserSide::Callback>, CefRefPtr<CefValue>) {
    router()->Unregister(service_.c_str(), "replace");
    Register("replace", [](CefRefPtr<CefListValue>, CefRefPtr<CefBrowser>, CefRefPtr<CefFrame>, int64, bool,
                           CefRefPtr<CefMessageRouterBrowserSide::Callback>,
                           CefRefPtr<CefValue> result) { vesksdk::SetStringResult(result, true, "second"); });
    EXPECT_EQ(token.use_count(), 2);  // this callable still runs
    throw std::runtime_error("after replacing");
  });
  // The throw after re-registering still turns into a failure answer for this call.
  EXPECT_TRUE(Dispatch(ArrayRequest("replace", "[]")));
  EXPECT_EQ(ToJson(result_), R"({"ResultData":"after replacing","ResultStatus":false})");
  // Back to one reference: the replaced callable was destroyed when the dispatch ended, despite
  // the throw.
  EXPECT_EQ(token.use_count(), 1);
  // A fresh value, so the next expectation can only pass if the replacement wrote it.
  result_ = CefValue::Create();
  EXPECT_TRUE(Dispatch(ArrayRequest("replace", "[]")));
  EXPECT_EQ(ToJson(result_), R"({"ResultData":"second","ResultStatus":true})");
}

// One param against a minimum of two takes the failure-answer path, which must cope with a null
// result and a null frame.
TEST_F(RouterTest, NullResultIsAccepted) {
  CallRecord record;
  RegisterRecorder("f", record, 2);
  EXPECT_TRUE(router()->Dispatch(browser_.get(), nullptr, 1, ArrayRequest("f", "[1]"), false, nullptr, nullptr));
}

struct HostileCase {
  const char* label;
  // The expected return value of Dispatch for this request.
  std::u16string request;  // "%S" and "%F" stand for the test's service and function
  bool found;
};

class RouterHostileTest : public RouterTest, public testing::WithParamInterface<HostileCase> {};

// Brackets only, e.g. Nested(2) is "[[]]", to stress parser depth.
std::u16string Nested(size_t depth) { return std::u16string(depth, u'[') + std::u16string(depth, u']'); }

// Only "%S" is substituted here. Output is captured and discarded because conversion prints, and
// the member runs exactly when Dispatch reports success.
TEST_P(RouterHostileTest, NeverCrashes) {
  CallRecord record;
  RegisterRecorder("f", record);
  std::u16string request = GetParam().request;
  const std::u16string service = CefString(service_).ToString16();
  for (size_t at; (at = request.find(u"%S")) != std::u16string::npos;) request.replace(at, 2, service);
  testing::internal::CaptureStdout();
  const bool found = Dispatch(CefString(request));
  testing::internal::GetCapturedStdout();
  EXPECT_EQ(found, GetParam().found);
  EXPECT_EQ(record.calls, found ? 1 : 0);
}

std::u16string WithLoneSurrogate() {
  std::u16string request = u"[\"%S\",\"f\",[\"a";
  // An unpaired raw high surrogate inside a params string; the request is still expected to reach
  // the member.
  request += char16_t(0xD800);
  request += u"\"]]";
  return request;
}

std::u16string WithLongString(size_t length) {
  return u"[\"%S\",\"f\",[\"" + std::u16string(length, u'x') + u"\"]]";
}

std::u16string WithManyParams(size_t count) {
  std::u16string request = u"[\"%S\",\"f\",[";
  // count copies of "1," plus a final 1 gives count+1 params.
  for (size_t i = 0; i < count; ++i) request += u"1,";
  request += u"1]]";
  return request;
}

std::u16string WithSparseObject(size_t count) {
  std::u16string request = u"[\"%S\",\"f\",{";
  // count non-index keys plus one far-out numeric key stresses the dictionary conversion; each
  // unplaced key prints a line that the test discards.
  for (size_t i = 0; i < count; ++i) request += u"\"k" + CefString(std::to_string(i)).ToString16() + u"\":1,";
  request += u"\"9999999\":1}]";
  return request;
}

// {"99999":0,"99998":0,...,"0":0}: every key ranks before all earlier ones.
std::u16string WithDescendingKeys(size_t count) {
  // The object sits inside the params list, so it stays a dictionary value instead of being
  // converted.
  std::u16string request = u"[\"%S\",\"f\",[{";
  for (size_t i = count; i-- > 0;) {
    request += u"\"" + CefString(std::to_string(i)).ToString16() + u"\":0";
    if (i > 0) request += u",";
  }
  request += u"}]]";
  return request;
}

// Numbers beyond double range, very deep or unclosed nesting, raw control characters and raw NULs
// are rejected. Escaped NULs and escaped lone surrogates in values and keys are accepted, and each
// case's label becomes its test name.
INSTANTIATE_TEST_SUITE_P(
    Requests, RouterHostileTest,
    testing::Values(
        HostileCase{"huge_numbers", u"[\"%S\",\"f\",[1e308,-1e308,4294967296,-2147483649,1e-320]]", true},
        HostileCase{"number_out_of_range", u"[\"%S\",\"f\",[-1e400]]", false},
        HostileCase{"deep_params", u"[\"%S\",\"f\"," + Nested(100000) + u"]", false},
        HostileCase{"deep_request", Nested(100000), false},
        HostileCase{"unclosed_nesting", std::u16string(100000, u'{'), false},
        HostileCase{"lone_surrogate", WithLoneSurrogate(), true},
        HostileCase{"lone_surrogate_in_name", std::u16string(u"[\"%S\",\"f") + char16_t(0xDC00) + u"\",[]]", false},
        HostileCase{"long_string", WithLongString(4 * 1024 * 1024), true},
        HostileCase{"long_unknown_service", u"[\"" + std::u16string(1024 * 1024, u's') + u"\",\"f\",[]]", false},
        HostileCase{"many_params", WithManyParams(200000), true},
        HostileCase{"sparse_object", WithSparseObject(20000), true},
        HostileCase{"control_character", std::u16string(u"[\"%S\",\"f\",[\"a") + char16_t(1) + u"\"]]", false},
        HostileCase{"embedded_nul_in_string", std::u16string(u"[\"%S\",\"f\",[\"a\0b\"]]", 18), false},
        HostileCase{"escaped_nul", u"[\"%S\",\"f\",[\"a\\u0000b\"]]", true},
        // Names compare by every character: one that only starts like "%S/f" is unknown.
        HostileCase{"nul_in_service", u"[\"%S\\u0000x\",\"f\",[]]", false},
        HostileCase{"nul_in_function", u"[\"%S\",\"f\\u0000x\",[]]", false},
        HostileCase{"nul_ending_function", u"[\"%S\",\"f\\u0000\",[]]", false},
        HostileCase{"nul_in_object_form", u"{\"serviceName\":\"%S\",\"funcName\":\"f\\u0000x\",\"params\":[]}",
                    false},
        HostileCase{"escaped_lone_high_surrogate", u"[\"%S\",\"f\",[\"\\ud800\"]]", true},
        HostileCase{"escaped_lone_low_surrogate", u"[\"%S\",\"f\",[\"\\udc00\"]]", true},
        HostileCase{"escaped_lone_surrogate_in_key", u"{\"serviceName\":\"%S\",\"funcName\":\"f\",\"params\":[{\"\\ud800\":1}]}", true},
        HostileCase{"descending_keys", WithDescendingKeys(100000), true}),
    [](const testing::TestParamInfo<HostileCase>& info) { return std::string(info.param.label); });

}  // namespace
