// Every page function, whatever service registered it, called with hostile values.
//
// The test walks the router's live registration table (after a join, so the meeting's
// services are registered too), so functions added later are covered without editing
// it. Each function gets each value of a bounded table in every position up to its
// minimum count plus one, the other positions holding 0, alternately in the object and
// the array form of the request. Every call must be handled and answer a null result
// or a dictionary with a boolean "ResultStatus" that JSON can carry; the process must
// survive, which the sanitizer build checks for memory errors and undefined behaviour.
#include <gtest/gtest.h>

#include <glog/logging.h>

#include <algorithm>
#include <string>
#include <vector>

#include "Platform/IUriOpener.h"
#include "Vesk4CEFSDK/J2NCenterHandler.h"
#include "include/cef_parser.h"
#include "support/SdkTestSupport.h"
#include "vesk/Vesk4CEFSDK.h"
#include "vesk/composition/IRenderWndMgr.h"

namespace vesktest {
namespace {

constexpr char kWindowName[] = "torture-window";

// Hostile parameter values as JSON texts: wrong types, extremes, empty and huge texts,
// NUL and lone surrogates, containers, deep nesting, broken pictures.
std::vector<std::string> HostileValues() {
  return {"null",
          "true",
          "0",
          "-1",
          "2147483647",
          "-2147483648",
          "4294967296",
          "-9223372036854775808",
          "1e308",
          "-4.9e-324",
          R"("")",
          std::string("\"") + kWindowName + "\"",
          R"("a\u0000b\ud800\udc00x\udfff")",
          "\"" + std::string(64 * 1024, 'x') + "\"",
          "[]",
          "{}",
          R"({"0":1,"1":"a","k":[null]})",
          std::string(150, '[') + std::string(150, ']'),
          R"("data:image/png;base64,iVBORw0KGgoAAAANSUhEUgAAAAEAAAAB")"};
}

std::string ParamsText(size_t count, size_t position, const std::string& value) {
  std::string params = "[";
  for (size_t i = 0; i < count; ++i) {
    if (i > 0) params += ",";
    params += i == position ? value : "0";
  }
  return params + "]";
}

std::string RequestText(const J2NCenterHandler::Registration& target, const std::string& params, bool objectForm) {
  if (objectForm) {
    return R"({"serviceName":")" + target.service + R"(","funcName":")" + target.function + R"(","params":)" +
           params + "}";
  }
  return "[\"" + target.service + "\",\"" + target.function + "\"," + params + "]";
}

// Settings pages are not opened: the walk calls every function that opens one.
class NoUriOpener : public vesksdk::IUriOpener {
 public:
  bool Open(const std::string&) override { return true; }
};

class TypeTortureTest : public SdkPageTest {
 protected:
  TypeTortureTest() : SdkPageTest(0x7070) {}

  void SetUp() override {
    SdkPageTest::SetUp();
    vesksdk::SetUriOpenerForTesting(&uriOpener_);
    savedLogLevel_ = FLAGS_minloglevel;
    FLAGS_minloglevel = google::GLOG_ERROR;  // every call logs its whole request at INFO
    GetBrowserVideoWndMgr()->AddRenderWnd(kWindowName, nullptr);
    Join();
  }
  void TearDown() override {
    GetBrowserVideoWndMgr()->RemoveRenderWnd(kWindowName);
    SdkPageTest::TearDown();
    FLAGS_minloglevel = savedLogLevel_;
    vesksdk::SetUriOpenerForTesting(nullptr);
  }

  // A call may end the meeting (and so unregister its services): join again.
  bool EnsureRegistered(const J2NCenterHandler::Registration& target) {
    J2NCenterHandler* router = J2NCenterHandler::Instance();
    if (router->IsRegistered(target.service.c_str(), target.function.c_str())) return true;
    Call("OvRoom4CEF.Endpoint", "joinMeeting", R"(["room"])");
    PumpUiQueue();
    return router->IsRegistered(target.service.c_str(), target.function.c_str());
  }

  void CallAndCheck(const J2NCenterHandler::Registration& target, const std::string& request) {
    CefRefPtr<CefValue> result = CefValue::Create();
    const bool handled =
        J2NFunctionDispatch(browser_.get(), browser_->GetMainFrame(), ++queryId_, request, true, nullptr, result);
    PumpUiQueue();
    const std::string what = target.service + "/" + target.function + " " + request.substr(0, 120);
    EXPECT_TRUE(handled) << what;
    if (result->GetType() == VTYPE_NULL) return;
    CefRefPtr<CefDictionaryValue> answer = result->GetDictionary();
    ASSERT_TRUE(answer) << what;
    EXPECT_EQ(answer->GetType("ResultStatus"), VTYPE_BOOL) << what;
    EXPECT_NE(answer->GetString("ResultData").ToString(), "too few params") << what;
    EXPECT_FALSE(CefWriteJSON(result, JSON_WRITER_DEFAULT).empty()) << what;
  }

  NoUriOpener uriOpener_;
  int32_t savedLogLevel_ = 0;
};

TEST_F(TypeTortureTest, EveryRegisteredFunctionAnswersHostileValuesInEveryPosition) {
  const std::vector<J2NCenterHandler::Registration> registrations = J2NCenterHandler::Instance()->Registrations();
  ASSERT_GT(registrations.size(), 100u) << "the meeting's services are registered";
  const std::vector<std::string> values = HostileValues();
  size_t calls = 0;
  for (const J2NCenterHandler::Registration& target : registrations) {
    for (size_t position = 0; position <= target.minParams; ++position) {
      const size_t count = std::max<size_t>(target.minParams, position + 1);
      for (size_t v = 0; v < values.size(); ++v) {
        ASSERT_TRUE(EnsureRegistered(target)) << target.service << "/" << target.function;
        CallAndCheck(target, RequestText(target, ParamsText(count, position, values[v]), (v + position) % 2 == 0));
        ++calls;
      }
    }
  }
  EXPECT_GT(calls, registrations.size() * values.size());
}

}  // namespace
}  // namespace vesktest
